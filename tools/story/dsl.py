"""A small authoring vocabulary for the story: accounts, posts, conversation scripts and
trigger rows, written as Python data so that ids stay consistent. build.py turns the registry
into the nine tables under assets/CSV/ and one script per conversation under assets/MessageJson/.
"""
from __future__ import annotations

import dataclasses
import os
import re
import sys

PLAYER = 20101

# ---------------------------------------------------------------- where each thing is written

_STORY = os.path.dirname(os.path.abspath(__file__))
_ROOT = os.path.dirname(os.path.dirname(_STORY))
_NOT_SOURCE = {os.path.join(_STORY, n) for n in ("dsl.py", "build.py", "sim.py", "playthrough.py")}
_written_here: list[tuple[str, int]] = []  # set while generated rows stand for another line


def written_at() -> tuple[str, int] | None:
    """The story source line that made the current call (the file relative to the repository):
    the nearest caller in this folder that is not the vocabulary or the build itself."""
    if _written_here:
        return _written_here[-1]
    frame = sys._getframe(1)
    while frame is not None:
        path = os.path.abspath(frame.f_code.co_filename)
        if os.path.dirname(path) == _STORY and path not in _NOT_SOURCE:
            return os.path.relpath(path, _ROOT).replace(os.sep, "/"), frame.f_lineno
        frame = frame.f_back
    return None

# ---------------------------------------------------------------- texts

class Texts:
    def __init__(self):
        self.rows: dict[int, tuple[str, str]] = {}
        self.next_by_block: dict[str, int] = {}
        self._by_text: dict[tuple[str, str], int] = {}
        self.at: dict[int, tuple[str, int] | None] = {}
        self.blocks = {"system": 10001, "account": 11001, "achievement": 12001, "ending": 13001,
                       "post": 20001, "chat": 40001}

    def fixed(self, tid: int, zh: str, en: str, at=None) -> int:
        assert tid not in self.rows, tid
        self.rows[tid] = (zh, en)
        self.at[tid] = at or written_at()
        return tid

    def same(self, tid: int, zh: str, en: str, at=None) -> int:
        """The id of an identical text written earlier in a post or chat, or a new text `tid`: a
        line repeated in several variants of a scene is one text."""
        found = self._by_text.get((zh, en))
        if found is not None:
            return found
        self.fixed(tid, zh, en, at)
        self._by_text[(zh, en)] = tid
        return tid

    def add(self, block: str, zh: str, en: str) -> int:
        tid = self.next_by_block.get(block, self.blocks[block])
        while tid in self.rows:
            tid += 1
        self.next_by_block[block] = tid + 1
        self.rows[tid] = (zh, en)
        self.at[tid] = written_at()
        return tid


TEXTS = Texts()

# ---------------------------------------------------------------- flags

FLAGS: dict[str, int] = {}
FLAG_NOTES: dict[str, str] = {}
_next_flag = [71001]
_next_story_flag = [72001]
# Saved games hold flag ids, so the numbers of the first draft's bookkeeping flags (the days'
# requirements and the partial steps of Circle and FullDesk) stay as they were: they come from
# 71001 up, in the order they are made; every other flag without a fixed id comes from 72001 up.
_BOOKKEEPING = re.compile(r"D\d\d\.(req\d+|over(\.\d+)?)|(Circle|FullDesk)\.\d+")


def flag(name: str, fid: int | None = None, note: str = "") -> int:
    if name in FLAGS:
        return FLAGS[name]
    if fid is None:
        counter = _next_flag if _BOOKKEEPING.fullmatch(name) else _next_story_flag
        fid = counter[0]
        counter[0] += 1
    assert fid not in FLAGS.values(), (name, fid)
    FLAGS[name] = fid
    if note:
        FLAG_NOTES[name] = note
    return fid

# ---------------------------------------------------------------- trigger rows

@dataclasses.dataclass
class Trigger:
    target_type: str
    target: int
    trigger_type: str
    trigger_id: int
    cond1: int = 0
    cond2: int = 0
    note: str = ""
    at: tuple[str, int] | None = None


TRIGGERS: list[Trigger] = []


@dataclasses.dataclass
class Effect:
    """What a trigger row does, before the event that fires it is known."""
    kind: str
    target: int
    conds: tuple[int, ...] = ()


def F(name: str) -> Effect:
    return Effect("FLAG", flag(name))


def P(post_id: int) -> Effect:
    return Effect("POST", post_id)


def M(conv_id: int) -> Effect:
    return Effect("MESSAGE", conv_id)


def S(special: int) -> Effect:
    return Effect("SPECIAL", special)


ACH_SPECIAL = {1: 60002, **{n: 60078 + n for n in range(2, 17)}}


def ACH(n: int) -> Effect:
    return Effect("SPECIAL", ACH_SPECIAL[n])


def END(n: int) -> Effect:
    return Effect("SPECIAL", 60100 + n)


def when(*cond_names: str):
    """when("A", "B")(effect, ...) gives the effects gated by the named flags."""
    conds = tuple(flag(c) for c in cond_names)
    assert len(conds) <= 2

    def wrap(*effects: Effect) -> list[Effect]:
        return [Effect(e.kind, e.target, conds) for e in effects]
    return wrap


def _flatten(effects) -> list[Effect]:
    out = []
    for e in effects:
        if isinstance(e, (list, tuple)):
            out.extend(_flatten(e))
        else:
            out.append(e)
    return out


def on(trigger_type: str, trigger_id: int, *effects, note: str = "", at=None):
    at = at or written_at()
    for e in _flatten(effects):
        c = list(e.conds) + [0, 0]
        TRIGGERS.append(Trigger(e.kind, e.target, trigger_type, trigger_id, c[0], c[1], note, at))


def on_day(d: int, *effects):
    on("SPECIAL", 60000 + d, *effects, note=f"day {d} starts")


def on_flag(name: str, *effects):
    on("FLAG", flag(name), *effects, note=name)


def all_of(result: str, *names: str):
    """Raises flag `result` once every named flag is set, whatever the order they come in.
    The rows test the partner flag as a condition; flags are recorded after their own walk, so
    each pair needs a row on both sides."""
    assert len(names) >= 1
    if len(names) == 1:
        on_flag(names[0], F(result))
        return
    acc = names[0]
    for i, name in enumerate(names[1:], start=1):
        out = result if i == len(names) - 1 else f"{result}.{i}"
        on_flag(acc, when(name)(F(out)))
        on_flag(name, when(acc)(F(out)))
        acc = out

# ---------------------------------------------------------------- accounts

@dataclasses.dataclass
class Account:
    id: int
    name: int
    profile: int
    type: str
    image: str
    followers: int
    at: tuple[str, int] | None = dataclasses.field(default_factory=written_at)


ACCOUNTS: dict[int, Account] = {}


def account(aid: int, zh: str, en: str, pzh: str, pen: str, typ: str, followers: int, image: str):
    ACCOUNTS[aid] = Account(aid, TEXTS.add("account", zh, en), TEXTS.add("account", pzh, pen),
                            typ, image, followers)
    return aid

# ---------------------------------------------------------------- posts

@dataclasses.dataclass
class Post:
    id: int
    account: int
    time: str
    likes: int
    image: str
    day: int
    body: int
    tags: list[int]
    comments: list[tuple[int, int, list[int], tuple[str, int] | None]]
    at: tuple[str, int] | None = dataclasses.field(default_factory=written_at)


POSTS: dict[int, Post] = {}


def C(acct: int, zh: str, en: str, tags=None):
    """A comment under a post; its text id is given when the post is declared."""
    return (acct, (zh, en), list(tags or []), written_at())


def post(pid: int, acct: int, day: int, hhmm: str, likes: int, zh: str, en: str, *comments,
         tags=None, image: str = ""):
    assert pid not in POSTS, pid
    from calendar_days import date_of
    # Text ids follow the post id (200000 + 10 x post id + place), so editing one post never
    # renumbers the texts of another; saved chat histories keep text ids.
    assert len(comments) <= 9, pid
    body = TEXTS.same(200000 + pid * 10, zh, en)
    rows = [(a, TEXTS.same(200000 + pid * 10 + i, *texts, at=at), t, at)
            for i, (a, texts, t, at) in enumerate(comments, start=1)]
    POSTS[pid] = Post(pid, acct, f"{date_of(day)} {hhmm}", likes, image, day, body,
                      list(tags or []), rows)
    return pid

# ---------------------------------------------------------------- conversation scripts

@dataclasses.dataclass
class Node:
    id: int
    account: int
    tid: int
    frame: str
    image: str = ""
    tags: list[int] = dataclasses.field(default_factory=list)
    links: list[int] = dataclasses.field(default_factory=list)
    head: bool = False
    at: tuple[str, int] | None = None


@dataclasses.dataclass
class Script:
    id: int
    account: int
    file: str
    day: int
    nodes: list[Node]
    at: tuple[str, int] | None = None


SCRIPTS: dict[int, Script] = {}

LIKE_TID = 10010


@dataclasses.dataclass
class Line:
    speaker: int
    zh: str = ""
    en: str = ""
    tags: list[int] | None = None
    frame: str = "Normal"
    image: str = ""
    effects: list[Effect] = dataclasses.field(default_factory=list)
    at: tuple[str, int] | None = dataclasses.field(default_factory=written_at)

    def then(self, *effects) -> "Line":
        self.effects.extend(_flatten(effects))
        return self


@dataclasses.dataclass
class Choice:
    options: list[list]


def L(speaker: int, zh: str, en: str, tags=None) -> Line:
    return Line(speaker, zh, en, tags)


def ME(zh: str, en: str, tags=None) -> Line:
    return Line(PLAYER, zh, en, tags)


def IMG(speaker: int, name: str, zh: str = "", en: str = "") -> Line:
    """A picture line. A picture the player sends is offered as an answer first, so it needs the
    text its answer button shows."""
    return Line(speaker, zh, en, frame="Image", image=name)


def LIKE(speaker: int) -> Line:
    return Line(speaker, frame="Like")


def EMPTY(speaker: int) -> Line:
    return Line(speaker, frame="Empty")


def OPT(zh: str, en: str, *rest, tags=None) -> list:
    """One answer the player may pick: the player's line, then what follows it on that branch.
    Effects given directly after the answer fire when it is chosen."""
    first = ME(zh, en, tags)
    items: list = [first]
    for r in rest:
        if isinstance(r, Effect) or (isinstance(r, list) and r and isinstance(r[0], Effect)):
            items[-1].then(r)
        else:
            items.append(r)
    return items


def CHOOSE(*options) -> Choice:
    return Choice(list(options))


def script(cid: int, acct: int, day: int, file: str, *items, on_end=()):
    """Builds a script graph from a list of lines and choices. A choice follows a line of another
    speaker (the walk stops there for the player); every branch joins the item after the choice."""
    assert cid not in SCRIPTS, cid
    at = written_at()
    nodes: list[Node] = []
    counter = [0]

    def new_node(line: Line) -> Node:
        counter[0] += 1
        nid = cid * 100 + counter[0]
        tid = 0
        if line.frame == "Normal" or (line.frame == "Image" and line.zh):
            tid = TEXTS.same(nid, line.zh, line.en, at=line.at)  # a line's text id is its node id, unless said before
        elif line.frame == "Like":
            tid = LIKE_TID
        n = Node(nid, line.speaker, tid, line.frame, line.image, list(line.tags or []), at=line.at or at)
        nodes.append(n)
        if line.effects:
            on("MESSAGEOPTION", nid, *line.effects, note=f"{file} node {nid}", at=n.at)
        return n

    def build(seq: list) -> tuple[list[Node], list[Node]]:
        """Returns (entry nodes, exit nodes) of a sequence; entries are what a predecessor links
        to, exits are the nodes that link on to whatever follows."""
        entries: list[Node] = []
        exits: list[Node] = []
        for item in seq:
            if isinstance(item, Choice):
                assert exits, f"{file}: a choice needs a line before it"
                for ex in exits:
                    assert ex.account != PLAYER, f"{file}: a choice must follow another speaker"
                new_exits = []
                branch_entries = []
                for opt in item.options:
                    e, x = build(opt)
                    branch_entries.extend(e)
                    new_exits.extend(x)
                for ex in exits:
                    ex.links.extend(n.id for n in branch_entries)
                exits = new_exits
            else:
                n = new_node(item)
                if not entries and not exits:
                    entries = [n]
                for ex in exits:
                    ex.links.append(n.id)
                exits = [n]
        return entries, exits

    seq = list(items)
    if isinstance(seq[0], Choice):
        seq.insert(0, EMPTY(acct))
    entries, _ = build(seq)
    entries[0].head = True
    by_id = {n.id: n for n in nodes}
    for n in nodes:
        for link in n.links if n.account != PLAYER else ():
            # The walk stops before a player line that follows another speaker and offers it as
            # an answer, whose button shows the line's text.
            assert by_id[link].account != PLAYER or by_id[link].tid, \
                f"{file}: node {link} is offered as an answer but has no text"
    SCRIPTS[cid] = Script(cid, acct, file, day, nodes, at)
    if on_end:
        on("MESSAGE", cid, *on_end, note=f"{file} ends", at=at)
    return cid


def last_node(cid: int) -> int:
    s = SCRIPTS[cid]
    ends = [n for n in s.nodes if not n.links]
    assert len(ends) == 1, f"{s.file} has {len(ends)} last nodes"
    return ends[0].id

# ---------------------------------------------------------------- achievements and endings

ACHIEVEMENTS: dict[int, tuple[str, int, int]] = {}
ACHIEVEMENTS_AT: dict[int, tuple[str, int] | None] = {}


def achievement(n: int, key: str, zh: str, en: str, dzh: str, den: str):
    ACHIEVEMENTS[n] = (key, TEXTS.add("achievement", zh, en), TEXTS.add("achievement", dzh, den))
    ACHIEVEMENTS_AT[n] = written_at()


@dataclasses.dataclass
class Ending:
    id: int
    key: str
    calendar: list[int] = dataclasses.field(default_factory=list)
    door: bool = False
    figures: tuple[bool, bool, bool, bool] = (False, False, False, False)  # JC, Rainbow, Cate, Newbie
    room: list[int] | None = None
    props: tuple[bool, bool, bool, bool] = (False, False, False, False)  # toy, giraffe, dessert, trophy
    lobby: list[int] | None = None
    gate: bool = False
    train: list[int] | None = None
    train_props: tuple[bool, bool, bool, bool, bool] = (False,) * 5  # bag, ticket, cap, dessert, hotdog
    at: tuple[str, int] | None = dataclasses.field(default_factory=written_at)


ENDINGS: dict[int, Ending] = {}


def ET(zh: str, en: str) -> int:
    return TEXTS.add("ending", zh, en)


EMOJI_RE = re.compile("[\U0001F000-\U0001FAFF\u2600-\u27BF\u2B50\u2B55\u2764][\uFE0F]?")

# ---------------------------------------------------------------- the end of each day

DAY_ENDS: dict[int, list] = {}
DAY_ENDS_AT: dict[int, tuple[str, int] | None] = {}


def day_end(d: int, *reqs):
    """The day is over once every requirement is met: an int is a conversation that must have
    ended, a tuple of ints is a set of conversations of which one must have ended (only one of
    them is ever started), and "post" means the player published one of the day's prepared
    posts or skipped posting. The rows are generated by resolve_day_ends()."""
    DAY_ENDS[d] = list(reqs)
    DAY_ENDS_AT[d] = written_at()


_resolved = [False]


def resolve_day_ends():
    if _resolved[0]:  # build.py and the simulator share one registry
        return
    _resolved[0] = True
    for d, reqs in sorted(DAY_ENDS.items()):
        # The rows of a day's end stand for the day_end() line that asks for them.
        _written_here.append(DAY_ENDS_AT[d])
        names = []
        for i, req in enumerate(reqs, start=1):
            name = f"D{d:02}.req{i}"
            names.append(name)
            if req == "post":
                for p in POSTS.values():
                    if p.account == PLAYER and p.day == d:
                        on("POST", p.id, F(name), note=f"day {d}: published")
                on("SPECIAL", 60020 + d, F(name), note=f"day {d}: skipped posting")
                on("SPECIAL", 60020 + d, ACH(7), note=f"day {d}: skipped posting")
            else:
                for cid in (req if isinstance(req, tuple) else (req,)):
                    on("MESSAGE", cid, F(name), note=f"day {d}: {SCRIPTS[cid].file} ends")
        all_of(f"D{d:02}.over", *names)
        on_flag(f"D{d:02}.over", S(60040 + d))
        _written_here.pop()
