#!/usr/bin/env python3
"""Plays every script of tools/scripts (and the demo) headless with two builds of the game and compares
what they did: the event traces byte for byte and the screenshots pixel by pixel.

    python3 tools/compare_runs.py OLD_CRADLE NEW_CRADLE [--out DIR] [--keep]
                                  [--tolerance N] [--jobs N] [--verbose] [SCRIPT...]

Each script is run the way its first lines say (the `cradle --headless ...` line: its
--screen, --random-seed and other options), with a fresh settings file, --random-seed 1
unless the script names its own, once for the boy and once for the girl. A change that
only makes the game faster must leave every trace as it was and every picture as it was
(or, with --tolerance N, within N of it in every colour channel: the rounding of a
texture coordinate may move a filtered edge pixel by a step or two).

Exit status: 0 when everything matches, 1 when something differs or a run fails, 2 for
bad arguments.
"""

import argparse
import concurrent.futures
import os
import re
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPTS = os.path.join(ROOT, "tools", "scripts")
# Options whose value this tool chooses itself for each run.
OWN_OPTIONS = {"--script", "--shots", "--trace", "--settings", "--child"}


def usage_options(script_path):
    """The options of the usage line at the top of a script, without the ones chosen
    here. The line may continue over several comment lines ending in a backslash."""
    with open(script_path, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f]
    for i, line in enumerate(lines):
        if not line.startswith("#") or "--headless" not in line:
            continue
        text = line.lstrip("#").strip()
        while text.endswith("\\") and i + 1 < len(lines):
            i += 1
            text = text[:-1] + " " + lines[i].lstrip("#").strip()
        words = shlex.split(text)
        # Drop the program name, whatever path it was written with.
        words = words[1:] if words and words[0].endswith("cradle") else words
        options, skip = [], False
        for word in words:
            if skip:
                skip = False
                continue
            if word in OWN_OPTIONS:
                skip = True
                continue
            options.append(word)
        return options
    return ["--headless"]


def run(binary, script, options, child, out_dir):
    os.makedirs(os.path.join(out_dir, "shots"), exist_ok=True)
    command = [binary] + options
    if "--random-seed" not in options:
        command += ["--random-seed", "1"]
    command += [
        "--script", script,
        "--child", child,
        "--settings", "settings.txt",
        "--trace", "trace.jsonl",
        "--shots", "shots",
        "--quiet",
    ]
    # Paths relative to the run's own folder, so the traces of both builds name the same
    # files.
    result = subprocess.run(command, cwd=out_dir, capture_output=True, text=True)
    return result.returncode, result.stderr.strip()


def png_pixels(path):
    """The size and the unfiltered rows of an 8-bit PNG (the kinds the game writes)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (0, 2, 4, 6):
                raise ValueError(f"{path}: unsupported PNG kind")
            channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind in (0, 2):
            if kind == 2:
                # Bytewise sums without carries, a whole row at once.
                a, b = int.from_bytes(row, "big"), int.from_bytes(previous, "big")
                low = int.from_bytes(b"\x7f" * stride, "big")
                high = int.from_bytes(b"\x80" * stride, "big")
                row = bytearray((((a & low) + (b & low)) ^ ((a ^ b) & high)).to_bytes(stride, "big"))
            rows.append(bytes(row))
            previous = row
            continue
        for x in range(stride):
            left = row[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                row[x] = (row[x] + guess) & 255
        rows.append(bytes(row))
        previous = row
    return (width, height, channels), rows


def compare_png(old, new):
    """(pixels that differ, the largest difference of a channel), or a text when the
    pictures cannot be compared."""
    with open(old, "rb") as a, open(new, "rb") as b:
        if a.read() == b.read():
            return 0, 0
    old_kind, old_rows = png_pixels(old)
    new_kind, new_rows = png_pixels(new)
    if old_kind != new_kind:
        return f"size or kind {old_kind} -> {new_kind}"
    channels = old_kind[2]
    differing, largest = 0, 0
    for a, b in zip(old_rows, new_rows):
        if a == b:
            continue
        for x in range(0, len(a), channels):
            if a[x:x + channels] != b[x:x + channels]:
                differing += 1
                largest = max(largest, max(abs(p - q) for p, q in
                                           zip(a[x:x + channels], b[x:x + channels])))
    return differing, largest


def first_difference(old, new):
    with open(old, encoding="utf-8") as a, open(new, encoding="utf-8") as b:
        old_lines, new_lines = a.readlines(), b.readlines()
    for number, (x, y) in enumerate(zip(old_lines, new_lines), start=1):
        if x != y:
            return f"line {number}:\n      old {x.strip()}\n      new {y.strip()}"
    return f"{len(old_lines)} lines -> {len(new_lines)} lines"


def compare(old_dir, new_dir, tolerance):
    """What differs, and notes on pictures that differ within `tolerance` only."""
    problems, notes = [], []
    old_trace, new_trace = (os.path.join(d, "trace.jsonl") for d in (old_dir, new_dir))
    with open(old_trace, "rb") as a, open(new_trace, "rb") as b:
        if a.read() != b.read():
            problems.append("trace differs at " + first_difference(old_trace, new_trace))
    old_shots = sorted(os.listdir(os.path.join(old_dir, "shots")))
    new_shots = sorted(os.listdir(os.path.join(new_dir, "shots")))
    if old_shots != new_shots:
        problems.append(f"shots {sorted(set(old_shots) ^ set(new_shots))} made by one build only")
    for name in sorted(set(old_shots) & set(new_shots)):
        difference = compare_png(os.path.join(old_dir, "shots", name),
                                 os.path.join(new_dir, "shots", name))
        if isinstance(difference, str):
            problems.append(f"{name}: {difference}")
            continue
        differing, largest = difference
        if differing == 0:
            continue
        text = f"{name}: {differing} pixels differ, by at most {largest} in a channel"
        (notes if largest <= tolerance else problems).append(text)
    return problems, notes, len(old_shots)


def check_one(task):
    """Plays one script for one child with both builds; (1 if they differ, report lines)."""
    args, out, script, child = task
    name = os.path.splitext(os.path.basename(script))[0]
    options = usage_options(script)
    label = f"{name} ({child})"
    dirs = []
    for side, binary in (("old", args.old), ("new", args.new)):
        run_dir = os.path.join(out, f"{name}.{child}", side)
        shutil.rmtree(run_dir, ignore_errors=True)
        status, errors = run(os.path.abspath(binary), os.path.abspath(script), options, child,
                             run_dir)
        dirs.append((run_dir, status, errors))
    (old_dir, old_status, old_errors), (new_dir, new_status, new_errors) = dirs
    problems, notes, shots = [], [], 0
    if old_status != new_status:
        problems.append(f"exit status {old_status} -> {new_status}: {new_errors or old_errors}")
    if not problems:
        more, notes, shots = compare(old_dir, new_dir, args.tolerance)
        problems += more
    if problems:
        return 1, [f"DIFFERS {label}"] + ["    " + line for line in problems + notes]
    if notes:
        lines = [f"close   {label}: trace the same, {len(notes)} of {shots} shots within "
                 f"{args.tolerance} per channel (exit {new_status})"]
        return 0, lines + (["    " + note for note in notes] if args.verbose else [])
    return 0, [f"same    {label}: trace and {shots} shots (exit {new_status})"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("old", help="the game binary to compare against")
    parser.add_argument("new", help="the game binary being checked")
    parser.add_argument("scripts", nargs="*", help="scripts to play (default: all of tools/scripts)")
    parser.add_argument("--out", help="where the runs are written (default: a temporary folder)")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    parser.add_argument("--tolerance", type=int, default=0,
                        help="largest difference of a colour channel that still counts as the "
                             "same picture (default 0: pixel for pixel)")
    parser.add_argument("--jobs", type=int, default=4, help="runs at the same time (default 4)")
    parser.add_argument("--verbose", action="store_true",
                        help="list the pictures that differ within the tolerance")
    args = parser.parse_args()
    for binary in (args.old, args.new):
        if not os.access(binary, os.X_OK):
            parser.error(f"{binary} is not an executable")
    scripts = args.scripts or sorted(
        os.path.join(SCRIPTS, name) for name in os.listdir(SCRIPTS) if name.endswith(".script"))
    if not args.scripts:
        scripts.append(os.path.join(ROOT, "tools", "demo.script"))
    out = args.out or tempfile.mkdtemp(prefix="compare_runs.")
    tasks = [(script, child) for script in scripts for child in ("boy", "girl")]
    failures = 0
    # Each run and its comparison on its own worker; the results in the order of the list.
    with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
        reports = pool.map(check_one, [(args, out, script, child) for script, child in tasks])
        for failed, lines in reports:
            failures += failed
            print("\n".join(lines), flush=True)
    print(f"{failures} of {2 * len(scripts)} runs differ; runs in {out}")
    if not args.out and not args.keep and failures == 0:
        shutil.rmtree(out, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
