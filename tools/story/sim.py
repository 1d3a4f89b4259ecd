#!/usr/bin/env python3
"""A quick model of the story engine over the story source, for authoring only: plays every
choice with memoised states and prints which endings and achievements can be reached and which
days can dead-end. The authoritative check is `phonetale-tool explore`, which runs the game's
own engine; this model exists so the story can be checked while it is being written."""
import sys
import os
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dsl  # noqa: E402
import story  # noqa: E402,F401

dsl.resolve_day_ends()
TR = dsl.TRIGGERS
ACH_OF = {v: k for k, v in dsl.ACH_SPECIAL.items()}
NODES = {s.id: {n.id: n for n in s.nodes} for s in dsl.SCRIPTS.values()}
LIKE_POSTS = {t.trigger_id for t in TR if t.trigger_type == "LIKE"}


class State:
    def __init__(self):
        self.day = 1
        self.nextday = False
        self.flags = set()
        self.convs = {}   # account -> [script id or 0, current node]
        self.feed = []
        self.liked = set()
        self.prepared = []
        self.ending = 0
        self.achs = set()
        self.log = []

    def key(self):
        live = live_flags(self)
        return (self.day, self.nextday, frozenset(self.flags & live),
                tuple(sorted((a, tuple(c)) for a, c in self.convs.items())),
                frozenset(p for p in self.feed if p in LIKE_POSTS), frozenset(self.liked),
                tuple(self.prepared), self.ending)

    def copy(self):
        s = State()
        s.day, s.nextday, s.flags = self.day, self.nextday, set(self.flags)
        s.convs = {a: list(c) for a, c in self.convs.items()}
        s.feed, s.liked, s.prepared = list(self.feed), set(self.liked), list(self.prepared)
        s.ending, s.achs, s.log = self.ending, set(self.achs), list(self.log)
        return s


ROWS_BY_EVENT = {}
for _t in TR:
    ROWS_BY_EVENT.setdefault((_t.trigger_type, _t.trigger_id), []).append(_t)
HAS_FLAG_ROWS = {t.trigger_id for t in TR if t.trigger_type == "FLAG"}
_live_cache = {}


def reachable_nodes(cid, nid):
    seen, todo = set(), [nid]
    while todo:
        n = todo.pop()
        if n in seen:
            continue
        seen.add(n)
        todo.extend(NODES[cid][n].links)
    return seen


def live_flags(st):
    """Flags whose value can still change what happens: read as a condition by a row that can
    still fire, or raisable by such a row while the flag has rows of its own."""
    sig = (st.day, tuple(sorted((a, tuple(c)) for a, c in st.convs.items())), tuple(st.prepared),
           frozenset(p for p in st.feed if p in LIKE_POSTS and p not in st.liked))
    if sig in _live_cache:
        return _live_cache[sig]
    events = []
    for d in range(st.day + 1, 21):
        events.append(("SPECIAL", 60000 + d))
    for d in range(st.day, 21):
        events.append(("SPECIAL", 60020 + d))
    for acct, (cid, nid) in st.convs.items():
        if cid:
            events += [("MESSAGEOPTION", n) for n in reachable_nodes(cid, nid)]
            events.append(("MESSAGE", cid))
    events += [("POST", p) for p in st.prepared]
    events += [("LIKE", p) for p in sig[3]]
    seen = set()
    live = set()
    while events:
        e = events.pop()
        if e in seen:
            continue
        seen.add(e)
        for t in ROWS_BY_EVENT.get(e, ()):
            if t.cond1: live.add(t.cond1)
            if t.cond2: live.add(t.cond2)
            if t.target_type == "FLAG":
                if t.target in HAS_FLAG_ROWS:
                    live.add(t.target)
                events.append(("FLAG", t.target))
            elif t.target_type == "SPECIAL":
                events.append(("SPECIAL", t.target))
            elif t.target_type == "POST":
                events += [("POST", t.target), ("LIKE", t.target)]
            elif t.target_type == "MESSAGE":
                events += [("MESSAGEOPTION", n.id) for n in dsl.SCRIPTS[t.target].nodes]
                events.append(("MESSAGE", t.target))
    _live_cache[sig] = live
    return live


def walk(st, kind, tid, depth=0):
    assert depth < 200, ("event cycle", kind, tid)
    for t in TR:
        if t.trigger_type == kind and t.trigger_id == tid and \
                (not t.cond1 or t.cond1 in st.flags) and (not t.cond2 or t.cond2 in st.flags):
            do(st, t.target_type, t.target, depth + 1)


def do(st, kind, target, depth):
    if kind == "SPECIAL":
        special(st, target, depth)
    elif kind == "POST":
        p = dsl.POSTS[target]
        if target in st.feed:
            st.feed.remove(target)
        if p.account == dsl.PLAYER:
            st.prepared.insert(0, target)
        else:
            st.feed.insert(0, target)
            walk(st, "POST", target, depth)
    elif kind == "MESSAGE":
        start(st, target, depth)
    elif kind == "FLAG":
        if target not in st.flags:
            walk(st, "FLAG", target, depth)
            st.flags.add(target)


def special(st, sid, depth):
    if 60041 <= sid <= 60060:
        st.nextday = True
        walk(st, "SPECIAL", sid, depth)
    elif 60101 <= sid <= 60199:
        if not st.ending:
            st.ending = sid - 60100
    else:
        walk(st, "SPECIAL", sid, depth)
        if sid in ACH_OF:
            st.achs.add(ACH_OF[sid])


def start(st, cid, depth):
    acct = dsl.SCRIPTS[cid].account
    c = st.convs.setdefault(acct, [0, 0])
    if c[0] and not NODES[c[0]][c[1]].links:
        old = c[0]
        c[0], c[1] = 0, 0
        walk(st, "MESSAGE", old, depth)
    c[0] = cid
    head = next(n for n in dsl.SCRIPTS[cid].nodes if n.head)
    c[1] = head.id
    walk(st, "MESSAGEOPTION", head.id, depth)
    advance(st, acct, depth)


def advance(st, acct, depth):
    while True:
        c = st.convs[acct]
        if not c[0]:
            return
        cur = NODES[c[0]][c[1]]
        if not cur.links:
            sid = c[0]
            walk(st, "MESSAGE", sid, depth)
            c = st.convs[acct]
            if c[0] == sid:
                c[0], c[1] = 0, 0
            return
        nxt = NODES[c[0]][cur.links[0]]
        if nxt.account == dsl.PLAYER and cur.account != dsl.PLAYER:
            return
        c[1] = nxt.id
        walk(st, "MESSAGEOPTION", nxt.id, depth)


def actions(st):
    out = []
    for acct, (cid, nid) in st.convs.items():
        if cid:
            cur = NODES[cid][nid]
            if cur.links and NODES[cid][cur.links[0]].account == dsl.PLAYER and cur.account != dsl.PLAYER:
                for l in cur.links:
                    out.append(("option", acct, l))
    for p in st.prepared:
        out.append(("publish", p))
    if st.prepared:
        out.append(("skip",))
    for p in st.feed:
        if p in LIKE_POSTS and p not in st.liked:
            out.append(("like", p))
    if st.nextday:
        out.append(("nextday",))
    return out


def apply(st, a):
    s = st.copy()
    s.log.append(a)
    if a[0] == "option":
        c = s.convs[a[1]]
        c[1] = a[2]
        walk(s, "MESSAGEOPTION", a[2])
        advance(s, a[1], 0)
    elif a[0] == "publish":
        s.prepared = []
        s.feed.insert(0, a[1])
        walk(s, "POST", a[1])
    elif a[0] == "skip":
        s.prepared = []
        special(s, 60020 + s.day, 0)
    elif a[0] == "like":
        s.liked.add(a[1])
        walk(s, "LIKE", a[1])
    elif a[0] == "nextday":
        s.nextday = False
        s.day += 1
        s.prepared = []
        special(s, 60000 + s.day, 0)
    return s


def main():
    st = State()
    special(st, 60001, 0)
    seen = set()
    stack = [st]
    endings, achs, dead, flags_seen = {}, set(), [], set()
    while stack:
        s = stack.pop()
        achs |= s.achs
        k = s.key()
        if k in seen:
            continue
        seen.add(k)
        flags_seen |= s.flags
        if s.ending:
            endings.setdefault(s.ending, s.log)
            continue
        if s.day > 20:
            dead.append(("day 21", s.log))
            continue
        acts = actions(s)
        if not acts:
            dead.append((f"day {s.day}", s.log))
            continue
        for a in acts:
            n = apply(s, a)
            n.achs |= s.achs
            stack.append(n)
    print(f"states {len(seen)}; endings {sorted(endings)}; achievements {sorted(achs)}")
    missing = set(range(1, 17)) - achs
    if missing:
        print("missing achievements", sorted(missing))
    for where, log in dead[:5]:
        print("dead end", where, log[-6:])
    never = [n for n, f in dsl.FLAGS.items() if f not in flags_seen]
    if never:
        print("flags never raised:", never)


if __name__ == "__main__":
    main()
