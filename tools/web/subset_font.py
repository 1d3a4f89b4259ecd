#!/usr/bin/env python3
"""Cuts the label font down to the characters the game can show, for builds that carry their own
font (the web build has no fontconfig and no system fonts).

Two files are written into OUT: NotoSansCJKtc-Regular.otf and NotoSansCJKtc-Bold.otf, the
Traditional Chinese faces of Debian's fonts-noto-cjk collections, keeping

  * every character of the content's texts (tables, conversation scripts, templates: every
    .csv, .json and .txt file under the content folder) and of the sources' string literals
    (the interface's own words, both languages);
  * the characters a player's name may use beyond those: Big5's symbols and its level-1
    characters (the 5401 common traditional characters), enumerated through Python's big5 codec;
  * ASCII, Latin-1 and the punctuation blocks (general, CJK, full-width forms).

Shaping stays as it was: the horizontal layout features are kept with their closure, and so is
the BASE table (the engine places full-width characters on its ideographic em box).
The font is under the SIL Open Font License 1.1, which allows a subset to be shipped.

    tools/web/subset_font.py --content assets --sources src --out build-web/fonts
    tools/web/subset_font.py --content DIR --no-name-characters --out DIR   (content only)

Needs Debian's python3-fonttools. The output is written only when it changed (by its character
list), so a build step that runs it again costs little.
"""

import argparse
import hashlib
import os
import sys
from pathlib import Path

try:
    from fontTools import subset
    from fontTools.ttLib import TTCollection, TTFont
except ImportError:
    sys.exit("subset_font.py: fontTools is missing (Debian: apt-get install python3-fonttools)")

FONT_FOLDER = Path("/usr/share/fonts/opentype/noto")
FAMILY = "Noto Sans CJK TC"
# (collection file, output file) for the two styles the engine uses.
STYLES = [("NotoSansCJK-Regular.ttc", "NotoSansCJKtc-Regular.otf"),
          ("NotoSansCJK-Bold.ttc", "NotoSansCJKtc-Bold.otf")]
TEXT_SUFFIXES = {".csv", ".json", ".txt"}
SOURCE_SUFFIXES = {".cpp", ".h"}

# Always kept: printable ASCII, Latin-1, general punctuation (with the em quad that emoji
# pictures are laid over), arrows, CJK symbols and punctuation, full-width and half-width forms,
# and the replacement character.
BASE_RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x2000, 0x206F), (0x2190, 0x2193), (0x3000, 0x303F),
               (0xFF01, 0xFF65), (0xFFFD, 0xFFFD)]


def text_characters(folder, suffixes, non_ascii_only=False):
    """Every character of the files under `folder` whose suffix is in `suffixes`."""
    found = set()
    for path in sorted(Path(folder).rglob("*")):
        if not path.is_file() or path.suffix.lower() not in suffixes:
            continue
        try:
            text = path.read_text(encoding="utf-8")
        except UnicodeDecodeError as error:
            sys.exit(f"subset_font.py: {path} is not UTF-8 ({error})")
        found.update(ord(c) for c in text if not non_ascii_only or ord(c) > 0x7F)
    return found


def big5_characters():
    """Big5's symbols (lead bytes A1-A3) and level-1 characters (A4 40 to C6 7E)."""
    found = set()
    for lead in range(0xA1, 0xC7):
        for trail in list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF)):
            if lead == 0xC6 and trail > 0x7E:
                break
            try:
                text = bytes([lead, trail]).decode("big5")
            except UnicodeDecodeError:
                continue
            found.update(ord(c) for c in text)
    return found


def printable(characters):
    # Control characters and line breaks have no glyph to keep.
    return {c for c in characters if c >= 0x20 and not 0x7F <= c < 0xA0}


def wanted_characters(content, sources, names):
    """(every character to keep, the ones the game's own texts use)."""
    shown = text_characters(content, TEXT_SUFFIXES)
    if sources:
        shown |= text_characters(sources, SOURCE_SUFFIXES, non_ascii_only=True)
    wanted = set(shown)
    for first, last in BASE_RANGES:
        wanted.update(range(first, last + 1))
    if names:
        wanted |= big5_characters()
    return sorted(printable(wanted)), printable(shown)


def traditional_face(collection_file):
    collection = TTCollection(str(collection_file), lazy=True)
    for index, font in enumerate(collection.fonts):
        if font["name"].getDebugName(1) == FAMILY:
            return TTFont(str(collection_file), fontNumber=index, lazy=False), index
    sys.exit(f"subset_font.py: {collection_file} has no face named {FAMILY}")


def keep_languages(font, tags):
    """Drops the layout rules of the languages the engine never shapes as (it asks for zh-Hant or
    English, which falls to a script's default rules): their alternates (the Japanese, Korean
    and Simplified forms) would otherwise double the glyphs kept."""
    for tag in ("GSUB", "GPOS"):
        if tag not in font:
            continue
        for record in font[tag].table.ScriptList.ScriptRecord:
            script = record.Script
            script.LangSysRecord = [r for r in script.LangSysRecord if r.LangSysTag.strip() in tags]
            script.LangSysCount = len(script.LangSysRecord)


def make_subset(collection_file, out_file, characters):
    font, _ = traditional_face(collection_file)
    keep_languages(font, {"ZHT"})
    options = subset.Options()
    options.drop_tables = [t for t in options.drop_tables if t != "BASE"]
    options.no_subset_tables = options.no_subset_tables + ["BASE"]
    # Labels are laid out horizontally only.
    vertical = set(subset.Options._layout_features_groups["vertical"])
    options.layout_features = [f for f in options.layout_features if f not in vertical]
    # The copyright and the licence stay in the file with the rest of its names.
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters)
    subsetter.subset(font)
    kept = set(font.getBestCmap())
    temporary = out_file.with_suffix(".tmp")
    font.save(str(temporary))
    os.replace(temporary, out_file)
    return kept


def main():
    parser = argparse.ArgumentParser(description="Subsets Noto Sans CJK TC to the game's characters.")
    parser.add_argument("--content", required=True, help="the content folder (assets)")
    parser.add_argument("--sources", help="the source folder whose string literals are shown (src)")
    parser.add_argument("--out", required=True, help="the folder the two fonts are written to")
    parser.add_argument("--fonts", default=str(FONT_FOLDER), help="where the .ttc collections are")
    parser.add_argument("--no-name-characters", action="store_true",
                        help="leave out the Big5 characters a player's name may use")
    args = parser.parse_args()

    characters, shown = wanted_characters(args.content, args.sources, not args.no_name_characters)
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    # The character list names what was asked; an unchanged list leaves the fonts as they are.
    listing = "".join(chr(c) for c in characters)
    digest = hashlib.sha256(listing.encode("utf-8", "surrogatepass")).hexdigest()
    stamp = out / "characters.sha256"
    outputs = [out / name for _, name in STYLES]
    if stamp.exists() and stamp.read_text().strip() == digest and all(p.exists() for p in outputs):
        return 0
    for collection, name in STYLES:
        kept = make_subset(Path(args.fonts) / collection, out / name, characters)
        # The game's texts showing a character the font lacks show it as a box natively too.
        missing = "".join(chr(c) for c in sorted(shown - kept))
        print(f"{name}: {len(kept)} characters, {(out / name).stat().st_size} bytes"
              + (f"; not in the font: {missing[:40]}" if missing else ""))
    (out / "characters.txt").write_text(listing, encoding="utf-8", errors="surrogatepass")
    stamp.write_text(digest + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
