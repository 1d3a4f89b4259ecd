#!/usr/bin/env python3
"""Runs every benchmark program of a build and rewrites the table in bench/README.md: each
benchmark, the floor or peer it is measured against in the same run, its goal and today's
figure as a ratio to that floor (or the plain figure where there is none).

    bench/report.py [BUILD_DIR]     (default: build)
"""
import json
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
README = HERE / "README.md"
BEGIN, END = "<!-- table: bench/report.py -->", "<!-- end of table -->"

# (program, benchmark, floor or peer benchmark in the same program (or a counter of the row
# itself), what the floor is, goal as a ratio (or None), how to show the figure)
ROWS = [
    ("StartupBench", "BM_StartToFirstFrame", "counter:ratio", "bare SDL window, one frame", 1.5, "ratio"),
    ("StartupBench", "BM_StartToFirstFrame", "counter:over_floor_MB", "bare SDL window's peak memory",
     None, "peak_over"),
    ("WindowBench", "BM_NewsfeedScrollingFrame", "counter:ratio",
     "one full-window textured quad, a floor frame after each", 1.5, "ratio"),
    ("WindowBench", "BM_SmallChangeFrame", "counter:ratio", "one full-window textured quad, a floor frame after each",
     1.5, "ratio"),
    ("WindowBench", "BM_StillFrame", "counter:presented", "nothing presented", None, "presented"),
    ("ChatOpenBench", "BM_OpenChatOfDay1", "BM_FloorHomeFrame", "a home-screen frame", None, "ms"),
    ("ChatOpenBench", "BM_OpenChatOfDay20", "BM_FloorHomeFrame", "a home-screen frame", None, "ms"),
    ("CoreBench", "BM_SaveGame", "BM_LibprotobufPipeline", "libprotobuf + a plain Base64 (peer)", 1.0, "ratio"),
    ("CoreBench", "BM_SaveGame", "BM_MemcpyBase64", "copying the Base64 bytes", None, "ratio"),
    ("CoreBench", "BM_StoryLogObserve", "BM_SaveGame", "the frame's save of the same state", 0.1, "ratio"),
]
GOALS = {  # goals that are not a ratio, keyed like ROWS
    ("StartupBench", "BM_StartToFirstFrame", "counter:over_floor_MB"): "floor + 60 MiB",
    ("WindowBench", "BM_StillFrame", "counter:presented"): "0 presented",
    ("ChatOpenBench", "BM_OpenChatOfDay1"): "< 8 ms",
    ("ChatOpenBench", "BM_OpenChatOfDay20"): "< 8 ms",
}


def run(build, program):
    exe = build / "bench" / program
    if not exe.exists():
        return None
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([str(exe), "--benchmark_out=" + out.name, "--benchmark_out_format=json"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False, timeout=900)
        try:
            return json.load(open(out.name))
        except (json.JSONDecodeError, OSError):
            return None


def seconds(row):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[row.get("time_unit", "ns")]
    key = "real_time" if "manual_time" in row["name"] or "real_time" in row["name"] else "cpu_time"
    return row[key] * scale


def find(results, name):
    for row in results.get("benchmarks", []) if results else []:
        if row.get("run_type", "iteration") == "iteration" and row["name"].split("/")[0] == name:
            return row
    return None


def figure(row):
    t = seconds(row)
    return f"{t * 1e3:.3g} ms" if t >= 1e-3 else f"{t * 1e6:.3g} µs"


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build").resolve()
    programs = sorted(p.stem for p in HERE.glob("*.cpp"))
    results = {p: run(build, p) for p in programs}
    lines = ["| program | benchmark | floor or peer | goal | today |", "|---|---|---|---|---|"]
    covered = set()
    for program, name, floor, floor_text, goal, kind in ROWS:
        covered.add((program, name))
        row = find(results.get(program), name)
        goal_text = GOALS.get((program, name, floor)) or GOALS.get((program, name)) or (
            f"≤ {goal}×" if goal else "—")
        if not row or row.get("error_occurred"):
            today = "not run" if not row else "error: " + row.get("error_message", "")
        elif floor.startswith("counter:"):
            value = row.get(floor.split(":", 1)[1])
            if kind == "ratio":
                today = f"{value:.2f}× ({figure(row)})"
            elif kind == "peak_over":
                today = f"+{value:.0f} MiB ({row.get('game_peak_MB', 0):.0f} against {row.get('floor_peak_MB', 0):.0f})"
            else:
                today = f"{value:.2f} presented a frame"
        else:
            base = find(results.get(program), floor)
            if not base:
                today = figure(row) + ", floor not run"
            else:
                ratio = seconds(row) / seconds(base)
                today = f"{ratio:.2f}× ({figure(row)} against {figure(base)})"
        lines.append(f"| {program} | {name} | {floor_text if not floor.startswith('BM_') else floor_text + ' (`' + floor + '`)'} | {goal_text} | {today} |")
    floors = {f for _, _, f, _, _, _ in ROWS}
    for program in programs:
        for row in (results.get(program) or {}).get("benchmarks", []):
            base = row["name"].split("/")[0]
            if row.get("run_type", "iteration") != "iteration" or (program, base) in covered or base in floors:
                continue
            covered.add((program, row["name"]))
            today = "error" if row.get("error_occurred") else figure(row)
            lines.append(f"| {program} | {row['name']} | none: a plain figure | — | {today} |")
    text = README.read_text() if README.exists() else f"{BEGIN}\n{END}\n"
    head, rest = text.split(BEGIN, 1)
    tail = rest.split(END, 1)[1]
    README.write_text(head + BEGIN + "\n" + "\n".join(lines) + "\n" + END + tail)


if __name__ == "__main__":
    main()
