#!/usr/bin/env python3
"""Writes the story's tables (assets/CSV/*.csv, CR LF line ends, no line break after the last
row), one JSON script per conversation (assets/MessageJson/), the source map that leads from
each generated row and script node back to the line of this folder that wrote it
(assets/SourceMap.json), and the generated part of assets/STORY.md, from the story source in this folder, and the warm playthrough
tests/cli/story_playthrough.cmds. Run it from anywhere:
    python3 tools/story/build.py
    python3 tools/story/build.py --out DIR   (writes DIR/CSV, DIR/MessageJson, DIR/SourceMap.json,
                                              DIR/STORY.md and DIR/story_playthrough.cmds; the
                                              project is untouched)
It checks the source as it goes and stops on the first inconsistency."""
import argparse
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
OUT = ASSETS  # where the tables, scripts and STORY.md are written

import dsl  # noqa: E402
import story  # noqa: E402,F401
from calendar_days import RED_DAYS, date  # noqa: E402

dsl.resolve_day_ends()


def q(text: str) -> str:
    """A text cell: quoted (commas and line feeds may appear inside), quotes doubled."""
    if text == "":
        return ""
    return '"' + text.replace('"', '""') + '"'


# Where each generated row and node was written: table -> [place of line 2, line 3, ...],
# script -> {node id: place}; a place is (file, line) or None.
WRITTEN_ROWS: dict[str, list] = {}
WRITTEN_NODES: dict[str, dict[int, tuple[str, int] | None]] = {}


def write_table(name: str, header: list[str], rows: list[list], written: list):
    assert len(written) == len(rows), name
    WRITTEN_ROWS[name] = written
    lines = [",".join(header)] + [",".join(str(c) for c in row) for row in rows]
    with open(os.path.join(OUT, "CSV", name + ".csv"), "w", encoding="utf-8", newline="") as f:
        f.write("\r\n".join(lines))


def write_source_map():
    """SourceMap.json: one line per table and per script, files named once by index, so a finding
    at a generated line can name the source line. Tables: a [file, line] pair (or null) for each
    row from line 2 on; scripts: node id -> [file, line]."""
    files: list[str] = []

    def place(at):
        if at is None:
            return "null"
        if at[0] not in files:
            files.append(at[0])
        return f"[{files.index(at[0])},{at[1]}]"
    tables = [f'  "{name}":[{",".join(place(a) for a in rows)}]' for name, rows in WRITTEN_ROWS.items()]
    scripts = [f'  "{name}":{{{",".join(f"{chr(34)}{nid}{chr(34)}:{place(a)}" for nid, a in nodes.items())}}}'
               for name, nodes in sorted(WRITTEN_NODES.items())]
    with open(os.path.join(OUT, "SourceMap.json"), "w", encoding="utf-8", newline="\n") as f:
        f.write("{\n \"Files\":" + json.dumps(files) + ",\n \"Tables\":{\n" + ",\n".join(tables) +
                "\n },\n \"Scripts\":{\n" + ",\n".join(scripts) + "\n }\n}\n")


def placeholders(text: str) -> int:
    found = [int(m) for m in re.findall(r"\{(\d+)\}", text)]
    return max(found) + 1 if found else 0


def check_tags(where: str, tid: int, tags: list[int]):
    zh, en = dsl.TEXTS.rows[tid]
    for lang, text in (("zh", zh), ("en", en)):
        need = placeholders(text)
        if tags and need != len(tags):
            sys.exit(f"{where}: text {tid} ({lang}) has {need} placeholders but {len(tags)} tags")
        if not tags and need:
            sys.exit(f"{where}: text {tid} ({lang}) has placeholders but no tags")


def check_feed_order():
    """The newsfeed shows unread posts first, newest first. A post that arrives later in the day
    (after a chat ends, a post is published, a like) lands on top of what was already read, so
    its time must be later than the posts the day opened with, or the feed reads out of order."""
    opening = {}
    for t in dsl.TRIGGERS:
        if t.trigger_type == "SPECIAL" and 60001 <= t.trigger_id <= 60020 and t.target_type == "POST":
            opening.setdefault(t.trigger_id - 60000, set()).add(t.target)
    for p in dsl.POSTS.values():
        if p.account == dsl.PLAYER or p.id in opening.get(p.day, ()):
            continue
        first = [dsl.POSTS[q] for q in opening.get(p.day, ()) if dsl.POSTS[q].account != dsl.PLAYER]
        latest = max((q.time for q in first), default="")
        if p.time <= latest:
            sys.exit(f"post {p.id} arrives during day {p.day} but is timed {p.time}, "
                     f"not after the day's opening posts (latest {latest})")


def main():
    check_feed_order()
    os.makedirs(os.path.join(OUT, "CSV"), exist_ok=True)
    os.makedirs(os.path.join(OUT, "MessageJson"), exist_ok=True)

    for tid, (zh, en) in dsl.TEXTS.rows.items():
        if not zh or not en:
            sys.exit(f"text {tid} lacks a language")
        # An ending scene's text label holds two lines.
        if 13001 <= tid < 14000 and (len(zh) > 36 or len(en) > 90):
            sys.exit(f"ending text {tid} is longer than two lines of its label ({len(zh)} / {len(en)} characters)")
    texts = sorted(dsl.TEXTS.rows.items())
    write_table("LocalizationText", ["Id", "zh-Hant", "en"],
                [[tid, q(zh), q(en)] for tid, (zh, en) in texts], [dsl.TEXTS.at[tid] for tid, _ in texts])

    write_table("Account", ["Id", "NameTID", "ProfileTID", "AccountType", "ImageName", "FollowerCount"],
                [[a.id, a.name, a.profile, a.type, q(a.image), a.followers] for a in dsl.ACCOUNTS.values()],
                [a.at for a in dsl.ACCOUNTS.values()])

    posts = sorted(dsl.POSTS.values(), key=lambda p: p.id)
    write_table("Post", ["Id", "AccountID", "TimeStamp", "LikeCount", "Day", "ImageName"],
                [[p.id, p.account, p.time, p.likes, f"day {p.day}", q(p.image)] for p in posts],
                [p.at for p in posts])
    ctx = []
    ctx_at = []
    for p in posts:
        assert p.account in dsl.ACCOUNTS, p.id
        check_tags(f"post {p.id}", p.body, p.tags)
        ctx.append([p.id * 10, p.id, 1, p.account, p.body] + (p.tags + [0, 0, 0])[:3])
        ctx_at.append(p.at)
        for i, (acct, tid, tags, at) in enumerate(p.comments, start=2):
            assert acct in dsl.ACCOUNTS, (p.id, acct)
            check_tags(f"post {p.id} comment {i}", tid, tags)
            ctx.append([p.id * 10 + i - 1, p.id, i, acct, tid] + (tags + [0, 0, 0])[:3])
            ctx_at.append(at)
    write_table("PostContext", ["Id", "RefPostID", "Order", "AccountID", "PostContentTID", "Tag1", "Tag2", "Tag3"],
                ctx, ctx_at)

    msg_rows = []
    msg_at = []
    for s in sorted(dsl.SCRIPTS.values(), key=lambda s: s.id):
        msg_rows.append([s.id, s.account, q(s.file)])
        msg_at.append(s.at)
        WRITTEN_NODES[s.file] = {n.id: n.at for n in s.nodes}
        speakers = sorted({n.account for n in s.nodes} | {s.account})
        for n in s.nodes:
            if n.frame == "Normal":
                check_tags(f"{s.file} node {n.id}", n.tid, n.tags)
        doc = {"ID": s.id, "Accounts": speakers, "Contents": [
            {"Account": n.account, "NodeID": n.id, "TID": n.tid, "Tags": n.tags, "Links": n.links,
             "Frame": n.frame, "ImageName": n.image, "IsHead": n.head} for n in s.nodes]}
        with open(os.path.join(OUT, "MessageJson", s.file + ".json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")
    # A script the source no longer has would otherwise stay behind and ship.
    made = {s.file + ".json" for s in dsl.SCRIPTS.values()}
    for name in os.listdir(os.path.join(OUT, "MessageJson")):
        if name.endswith(".json") and name not in made:
            os.remove(os.path.join(OUT, "MessageJson", name))
    write_table("Message", ["Id", "AccountID", "MessageFileName"], msg_rows, msg_at)

    emoji = []
    emoji_at = []  # the first text that uses each
    for tid, (zh, en) in dsl.TEXTS.rows.items():
        for m in dsl.EMOJI_RE.findall(zh + en):
            if m not in emoji:
                emoji.append(m)
                emoji_at.append(dsl.TEXTS.at[tid])
    emoji_name = {e: "emoji_u" + "_".join(f"{ord(c):x}" for c in e if c != "\ufe0f") for e in emoji}
    write_table("Emoji", ["Id", "Emoji", "EmojiImageName"],
                [[i, q(e), q(emoji_name[e])] for i, e in enumerate(emoji, start=1)], emoji_at)

    write_table("Trigger", ["Id", "TargetID", "TargetType", "TriggerID", "TriggerType", "Condition1", "Condition2"],
                [[i, t.target, t.target_type, t.trigger_id, t.trigger_type, t.cond1 or "", t.cond2 or ""]
                 for i, t in enumerate(dsl.TRIGGERS, start=1)], [t.at for t in dsl.TRIGGERS])

    achievements = sorted(dsl.ACHIEVEMENTS.items())
    write_table("Achievement", ["Id", "Key", "Name", "Description"],
                [[n, key, name, desc] for n, (key, name, desc) in achievements],
                [dsl.ACHIEVEMENTS_AT[n] for n, _ in achievements])

    def b(v):
        return "True" if v else "False"

    def three(tids, keep_zero=False):
        tids = list(tids or [])
        assert len(tids) <= 3
        return [str(t) for t in tids] + [""] * (3 - len(tids))

    end_rows = []
    endings = sorted(dsl.ENDINGS.values(), key=lambda e: e.id)
    for e in endings:
        end_rows.append([e.id, q(e.key), "", "", b(e.calendar), *three(e.calendar),
                         b(e.door), *map(b, e.figures), b(e.room is not None), *map(b, e.props),
                         *three(e.room), b(e.lobby is not None), *three(e.lobby), b(e.gate),
                         b(e.train is not None), *map(b, e.train_props), *three(e.train)])
    write_table("Ending", ["Id", "Key", "-", "-", "Calendar", "CT1", "CT2", "CT3", "Door", "JC", "Rainbow",
                           "Cate", "Newbie", "Room", "Toy", "Giraffe", "Dessert", "Trophy", "RT1", "RT2", "RT3",
                           "Lobby", "LT1", "LT2", "LT3", "Gate", "Train", "Bag", "Ticket", "Cap",
                           "TrainDessert", "Hotdog", "TT1", "TT2", "TT3"], end_rows, [e.at for e in endings])

    write_source_map()
    write_story_md(emoji, emoji_name)
    print(f"{len(dsl.ACCOUNTS)} accounts, {len(dsl.POSTS)} posts, {len(ctx)} post rows, "
          f"{len(dsl.SCRIPTS)} scripts, {sum(len(s.nodes) for s in dsl.SCRIPTS.values())} nodes, "
          f"{len(dsl.TEXTS.rows)} texts, {len(dsl.TRIGGERS)} trigger rows, {len(emoji)} emoji")


def write_story_md(emoji, emoji_name):
    post_pics = sorted({p.image for p in dsl.POSTS.values() if p.image})
    chat_pics = sorted({n.image for s in dsl.SCRIPTS.values() for n in s.nodes if n.frame == "Image"})
    out = ["<!-- generated: pictures -->", "",
           "Post pictures (`Post/NAME`; none of them needs writing, so no `_EN` variants): " +
           ", ".join(f"Post/{n}" for n in post_pics) + ".", "",
           "Chat pictures (`MessageImage/NAME`): " + ", ".join(f"MessageImage/{n}" for n in chat_pics) + ".", "",
           "Emoji used by the texts (`Emoji/NAME`, Noto file names): " +
           ", ".join(f"{e} Emoji/{emoji_name[e]}" for e in emoji) + ".", "",
           "## Flags", "", "| id | name | meaning |", "|---|---|---|"]
    for name, fid in sorted(dsl.FLAGS.items(), key=lambda kv: kv[1]):
        note = dsl.FLAG_NOTES.get(name, "")
        if 72001 <= fid and not note:
            note = "a step of the story (see tools/story)"
        if fid >= 71001 and not note:
            note = ("day over: runs special event 600" + str(40 + int(name[1:3])) if name.endswith(".over")
                    else "a requirement of the day is met" if ".req" in name else "a partial step")
        out.append(f"| {fid} | {name} | {note} |")
    out += ["", "Flags from 71001 up are bookkeeping: `Dnn.reqK` (a requirement of day nn met) and "
            "`Dnn.over` (day nn is over; raises special event 60040 + nn), and the partial steps of "
            "`Circle` and `FullDesk`. `phonetale-tool graph` names flags from this table.", "",
            "## Day by day (generated)", ""]
    for d in range(1, 21):
        dt = date(d)
        posts = [p for p in dsl.POSTS.values() if p.day == d]
        mine = [p.id for p in posts if p.account == dsl.PLAYER]
        others = [p.id for p in posts if p.account != dsl.PLAYER]
        scripts = [s.file for s in dsl.SCRIPTS.values() if s.day == d]
        red = " (red)" if d in RED_DAYS else ""
        line = f"- Day {d}, {dt:%a %Y-%m-%d}{red}: posts {', '.join(map(str, others))}"
        if mine:
            line += f"; prepared posts {', '.join(map(str, mine))}"
        line += f"; chats {', '.join(scripts)}"
        out.append(line + ".")
    out.append("<!-- end generated -->")
    text = open(os.path.join(ASSETS, "STORY.md"), encoding="utf-8").read()
    start = text.index("<!-- generated: pictures -->")
    end = text.index("<!-- end generated -->") + len("<!-- end generated -->")
    with open(os.path.join(OUT, "STORY.md"), "w", encoding="utf-8") as f:
        f.write(text[:start] + "\n".join(out) + text[end:])


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="Generates the story's content from its source.")
    parser.add_argument("--out", help="write into this folder instead of the project")
    args = parser.parse_args()
    cmds = os.path.join(ROOT, "tests", "cli", "story_playthrough.cmds")
    if args.out:
        OUT = os.path.abspath(args.out)
        os.makedirs(OUT, exist_ok=True)
        cmds = os.path.join(OUT, "story_playthrough.cmds")
    main()
    import playthrough  # noqa: E402
    playthrough.main(cmds)
