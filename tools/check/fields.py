#!/usr/bin/env python3
"""Bound fields of the screens against their templates.

Reads every field table in the game's sources (`engine::FieldTable<TYPE> NAME = { {"Field",
&TYPE::Member}, ... };`) and every template under assets/. Each template entry of a component
whose type has a table must bind every field of that table in its "fields" object; a field the
template does not bind would leave the screen's handle empty at run time. Entries marked
`engine::FieldUse::Optional` belong to only some of the component's templates and are skipped. (The other way round,
a binding that no table asks for, the template loader already rejects as an unknown field.)
A table whose type no template uses is reported too: its names cannot be checked.

Prints one line per fault and exits 1 when there is one.

Usage: tools/check/fields.py
"""
import glob
import json
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

TABLE = re.compile(r"FieldTable<(\w+)>\s+\w+\s*=\s*\{(.*?)\n\};", re.S)
ENTRY = re.compile(r'\{\s*"([^"]+)"\s*,\s*&[\w:]+\s*(,\s*engine::FieldUse::Optional\s*)?\}')


def read_tables():
    tables = {}
    for path in sorted(glob.glob(os.path.join(ROOT, "src", "game", "**", "*.cpp"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for match in TABLE.finditer(text):
            where = os.path.relpath(path, ROOT)
            required = [name for name, optional in ENTRY.findall(match.group(2)) if not optional]
            tables[match.group(1)] = (where, required)
    return tables


def component_entries(node, found):
    if not isinstance(node, dict):
        return
    for component in node.get("components", []):
        if isinstance(component, dict) and isinstance(component.get("type"), str):
            found.append(component)
    for child in node.get("children", []):
        component_entries(child, found)


def main():
    tables = read_tables()
    faults = []
    used = set()
    for path in sorted(glob.glob(os.path.join(ROOT, "assets", "**", "*.json"), recursive=True)):
        try:
            with open(path, encoding="utf-8") as f:
                document = json.load(f)
        except (OSError, ValueError):
            continue  # not a template (or broken JSON, which the template tests report)
        entries = []
        component_entries(document, entries)
        for entry in entries:
            kind = entry["type"]
            if kind not in tables:
                continue
            used.add(kind)
            bound = entry.get("fields", {})
            if not isinstance(bound, dict):
                bound = {}
            for name in tables[kind][1]:
                if name not in bound:
                    faults.append("%s: %s binds no field \"%s\" (asked for in %s)"
                                  % (os.path.relpath(path, ROOT), kind, name, tables[kind][0]))
    for kind, (where, _) in sorted(tables.items()):
        if kind not in used:
            faults.append("%s: no template under assets/ uses %s, whose fields cannot be checked" % (where, kind))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
