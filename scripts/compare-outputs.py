#!/usr/bin/env python3
"""Two builds of the program against each other, output for output, for a
change that should leave every output as it was. Each case runs in a fresh
folder of its own, at the same path for both builds, so that messages naming
files are equal; after each run its status, standard output, standard error
and every file in the folder (names and bytes) are compared. Kinds of cases:

    lines      random designs of every task (text, JSON, the charts as text
               and SVG, with ports, limits and drivers of the library)
    boxes      every box type with the circuit's options
    rankings   rankings under bounds
    dialogues  the dialogues over random piped sessions
    fit        --fit on synthetic impedance curves (in free air, with added
               mass, in a test box; in kHz, in radians, reversed, of a short
               range, over 5000 points, broken), --write-driver, --save
    files      designs saved (--save) and opened (--open) alone, with options
               beside them, up to four together, and edited by hand
    curves     --csv, --frd and --zma with --from, --to and --per-octave
    info       --help, --version, --list-drivers with words, --driver by a
               part of a name, names of several drivers
    usage      bad command lines: status and messages

Each build reads the driver library beside it, without a user folder
(HOME=/nonexistent) and without LANG, LC_ALL or any other LC_* variable.
Prints each difference, with the first differing line of each output or
file (old / new); the status is 1 when there is any. COUNT (300) sets how
many cases of each kind; they depend on it alone (a fixed seed).

    python3 scripts/compare-outputs.py OLD_BINARY NEW_BINARY [COUNT] [--only KIND,KIND] [--jobs N]
                                       [--ignore-diagnostics]
"""
import argparse
import cmath
import concurrent.futures
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

SEED = 20261231

# The environment of every run: no user folder, and no LANG, LC_ALL or other
# LC_* variable, so that neither build finds a locale or a user's drivers.
ENVIRONMENT = {"HOME": "/nonexistent", "PATH": "/usr/bin:/bin"}


def run(binary, args, stdin="", cwd=None):
    try:
        r = subprocess.run([binary] + args, input=stdin.encode(), capture_output=True, timeout=60,
                           env=dict(ENVIRONMENT), cwd=cwd)
        return r.returncode, r.stdout, r.stderr
    except subprocess.TimeoutExpired:
        return "timeout", b"", b""


def number(rng, low, high):
    return "%.6g" % (low * (high / low) ** rng.random())


class Case:
    """Runs in one folder: `files` (name: bytes, or None for a folder) written
    first, then each step in turn: ("run", args, stdin) or ("edit", name, how),
    `how` a function of the file's bytes. "{dir}" in an argument is the folder."""

    def __init__(self, kind, steps, files=None):
        self.kind, self.steps, self.files = kind, steps, files or {}

    def label(self):
        runs = [" ".join(s[1]) + (" < " + repr(s[2]) if s[2] else "") for s in self.steps if s[0] == "run"]
        edits = [s[1] + ": " + s[2].description for s in self.steps if s[0] == "edit"]
        return self.kind + ": " + " ; ".join(runs) + (" (" + ", ".join(edits) + ")" if edits else "")


def single(kind, args, stdin="", files=None):
    return Case(kind, [("run", [a for a in args if a], stdin)], files)


def folder_contents(folder):
    contents = []
    for root, dirs, names in os.walk(folder):
        dirs.sort()
        for d in dirs:
            contents.append((os.path.relpath(os.path.join(root, d), folder) + "/", None))
        for n in sorted(names):
            path = os.path.join(root, n)
            with open(path, "rb") as f:
                contents.append((os.path.relpath(path, folder), f.read()))
    return contents


def outcome(binary, case, folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.mkdir(folder)
    for name, data in case.files.items():
        path = os.path.join(folder, name)
        if data is None:
            os.makedirs(path, exist_ok=True)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    results = []
    for step in case.steps:
        if step[0] == "run":
            args = [a.replace("{dir}", folder) for a in step[1]]
            results.append(run(binary, args, step[2], folder) + (folder_contents(folder),))
        else:
            path = os.path.join(folder, step[1])
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    data = f.read()
                with open(path, "wb") as f:
                    f.write(step[2](data))
    shutil.rmtree(folder, ignore_errors=True)
    return results


def without_diagnostics(results):
    """The outcomes with each JSON standard output read as its values, in
    their order and with their numbers' digits, less any "diagnostics"
    member: for a build that adds them and should change nothing else."""
    def members(pairs):
        return ("object", tuple((k, v) for k, v in pairs if k != "diagnostics"))

    def read(out):
        try:
            return json.loads(out.decode(), object_pairs_hook=members, parse_float=str, parse_int=str,
                              parse_constant=str)
        except ValueError:
            return out
    return [(r[0], read(r[1])) + r[2:] for r in results]


def first_different_line(a, b):
    if not (isinstance(a, bytes) and isinstance(b, bytes)):
        return "%.300r / %.300r" % (a, b)
    lines_a, lines_b = a.split(b"\n"), b.split(b"\n")
    for k, (x, y) in enumerate(zip(lines_a + [b"(end)"], lines_b + [b"(end)"])):
        if x != y:
            at = next((i for i, (c, d) in enumerate(zip(x, y)) if c != d), min(len(x), len(y)))
            start = max(0, at - 60)
            return "line %d, byte %d: %r / %r" % (k + 1, at + 1, x[start:at + 100], y[start:at + 100])
    return "(equal)"


def what_differs(old, new):
    """The first run whose outcome differs: what differs, with the first
    differing line (old / new)."""
    for i, (a, b) in enumerate(zip(old, new)):
        parts = ["%s, %s" % (name, first_different_line(x, y))
                 for name, x, y in zip(("status", "stdout", "stderr"), a, b) if x != y]
        files = dict(a[3]), dict(b[3])
        for name in sorted(set(files[0]) | set(files[1])):
            x, y = files[0].get(name, "(none)"), files[1].get(name, "(none)")
            if x != y:
                parts.append("file %s, %s" % (name, first_different_line(x, y)))
        if parts:
            return "run %d: %s" % (i + 1, "\n    ".join(parts))
    return "number of runs"


# ---------------------------------------------------------------- designs

def command_lines(rng, count):
    sets = [["fs", "qts", "vas"], ["vb", "f3", "fb"], ["vb", "f3", "fs"], ["vb", "f3", "qts"], ["vb", "f3", "vas"],
            ["vb", "fs", "qts"], ["vb", "fs", "vas"], ["vb", "fb"]]
    ranges = {"fs": (10, 150), "qts": (0.2, 0.6), "vas": (1, 1000), "vb": (1, 1000), "f3": (10, 150), "fb": (10, 150)}
    ports = [[], ["--area", None, 1, 500], ["--diameter", None, 1, 30], ["--square", None, 1, 25],
             ["--length", None, 1, 100], ["--rect", "rect"]]
    drivers = ["Dayton RS225-8", "00 WT3 Dayton DS315-8", "Dayton UM18-22", "00 Eminence LAB15"]
    for i in range(count):
        if rng.random() < 0.15:
            args = ["--driver", rng.choice(drivers)]
        else:
            chosen = rng.choice(sets)
            args = []
            for q in chosen:
                args += ["--" + q, number(rng, *ranges[q])]
        port = rng.choice(ports)
        if port and port[1] == "rect":
            args += ["--rect", number(rng, 1, 20) + "x" + number(rng, 1, 20)]
        elif port:
            args += [port[0], number(rng, port[2], port[3])]
        elif args[0] == "--vb" and len(args) == 4:
            args += ["--length", number(rng, 1, 100)]
        if args[0] != "--vb" or len(args) > 6:
            if rng.random() < 0.5:
                args += ["--qes", number(rng, 0.2, 2), "--sd", number(rng, 20, 2000), "--xmax", number(rng, 1, 30),
                         "--pe", number(rng, 10, 1000)]
            if rng.random() < 0.3:
                args += ["--at", number(rng, 10, 300), "--power", number(rng, 1, 500)]
        yield args + [rng.choice(["--json", "--plot", "", ""])]
        yield args + ["--svg", "-"]


def box_types(rng, count):
    drivers = [["--driver", "Dayton RS225-8"], ["--driver", "Dayton UM18-22"],
               ["--fs", "30", "--qts", "0.38", "--vas", "60", "--qes", "0.42", "--re", "6.2", "--sd", "330",
                "--xmax", "8", "--pe", "150"]]
    for i in range(count):
        args = list(rng.choice(drivers))
        box = rng.choice(["closed", "vented", "radiator", "bandpass4", "bandpass6"])
        args += ["--box", box]
        if box == "closed":
            args += rng.choice([["--vb", number(rng, 5, 200)], ["--qtc", number(rng, 0.6, 1.2)], []])
        elif box == "vented":
            args += ["--vb", number(rng, 10, 200), "--fb", number(rng, 20, 60), "--diameter", number(rng, 5, 12)]
        elif box == "radiator":
            args += ["--vb", number(rng, 20, 200), "--pr-fs", number(rng, 15, 30), "--pr-vas", number(rng, 20, 200),
                     "--pr-sd", number(rng, 200, 600), "--pr-qms", number(rng, 3, 20), "--pr-xmax", number(rng, 5, 20)]
            args += rng.choice([["--fb", number(rng, 20, 40)], ["--pr-added", number(rng, 1, 200)]])
        elif box == "bandpass4":
            args += rng.choice([["--vr", number(rng, 10, 100), "--vf", number(rng, 10, 100), "--fb",
                                 number(rng, 30, 90), "--diameter", number(rng, 5, 12)],
                                ["--s", number(rng, 0.5, 0.7), "--gain", number(rng, 0.5, 6)]])
        else:
            args += ["--vr", number(rng, 10, 100), "--fr", number(rng, 20, 50), "--vf", number(rng, 10, 100),
                     "--ff", number(rng, 50, 120), "--diameter", number(rng, 5, 12), "--rear-diameter",
                     number(rng, 5, 12)]
        for option, low, high in [("--le", 0.01, 2), ("--rg", 0.01, 1), ("--ql", 2, 30), ("--qa", 2, 50),
                                  ("--qp", 5, 100)]:
            if rng.random() < 0.25:
                args += [option, number(rng, low, high)]
        if rng.random() < 0.3:
            args += ["--count", str(rng.randint(2, 4)), "--wiring", rng.choice(["parallel", "series"])]
            if rng.random() < 0.3:
                args += ["--isobaric"]
        if rng.random() < 0.4:
            args += ["--at", number(rng, 10, 300)] + rng.choice([["--power", number(rng, 1, 300)],
                                                                  ["--voltage", number(rng, 1, 40)], []])
        yield args + [rng.choice(["--json", "--plot", "", ""])]
        yield args + ["--svg", "-"]
        yield args + ["--csv", "-"]


def rankings(rng, count):
    for i in range(count):
        args = ["--rank", "--goal", rng.choice(["deep", "loud", "small"]), "--top", str(rng.randint(1, 40))]
        if rng.random() < 0.7:
            args += ["--max-vb", number(rng, 5, 200)]
        if rng.random() < 0.5:
            args += ["--max-f3", number(rng, 20, 80)]
        if "loud" in args or rng.random() < 0.4:
            args += ["--at", number(rng, 20, 100)]
            if rng.random() < 0.5:
                args += ["--min-spl", number(rng, 90, 115)]
        if rng.random() < 0.3:
            args += ["--max-velocity", number(rng, 5, 30)]
        if rng.random() < 0.3:
            args += ["--boxes", rng.choice(["closed", "vented", "closed,vented"])]
        if rng.random() < 0.3:
            args += ["--power", number(rng, 10, 500)]
        yield args + [rng.choice(["--json", "--why", "", ""])]


def sessions(rng, count):
    for i in range(count):
        keys = []
        for _ in range(rng.randint(1, 4)):
            key = rng.choice("123456789")
            keys.append(key)
            if key in "1234567":
                keys.append("\n".join(number(rng, 0.2, 200) for _ in range(3)) + "\n0\n")
            elif key == "8":
                keys.append(rng.choice("12") + "\n" + number(rng, 1, 100) + "\n0\n0\n0\n")
            else:
                keys.append("x")
        yield "".join(keys) + "0"


# A driver's and a passive radiator's files as their makers write them (SI units).
DRIVER_WDR = (b"[Driver]\r\nBrand=Moj\r\nModel=W8 test\r\nFs=38.5\r\nQts=0.41\r\nQes=0.46\r\nQms=3.8\r\nVas=0,048\r\n"
              b"Re=5.8\r\nLe=0.00045\r\nSd=0.0214\r\nXmax=0.0065\r\nPe=90\r\nBL=7.1\r\nMms=0.0224\r\n")
RADIATOR_WDR = b"[Driver]\nBrand=Test\nModel=PR-12\nFs=21\nVas=0,08\nSd=0,05\nQms=8\nXmax=0,012\n"


def design_pool(rng):
    """Command lines of designs of every task and box type, with drivers of
    the library, of a file in the folder and typed."""
    designs = [a for a in command_lines(rng, 12)][::2] + [a for a in box_types(rng, 30)][::3]
    designs += [["--driver", "own.wdr", "--box", "closed", "--qtc", "0.8", "--count", "2", "--wiring", "series"],
                ["--driver", "{dir}/own.wdr", "--vb", "30", "--fb", "40", "--rect", "4x10"],
                ["--driver", "Dayton RS225-8", "--box", "radiator", "--vb", "40", "--pr-added", "20",
                 "--radiator", "pr.wdr", "--pr-count", "2", "--voltage", "10", "--rg", "0.5"],
                ["--driver", "Dayton RS225-8", "--box", "bandpass6", "--vr", "30", "--fr", "40", "--vf", "20",
                 "--ff", "90", "--rear-square", "5", "--area", "40", "--le", "0", "--l2", "0.5", "--r2", "3"],
                ["--fs", "40", "--qts", "0.4", "--qes", "0.44", "--vas", "50", "--re", "6", "--sd", "220",
                 "--box", "bandpass4", "--s", "0.7", "--gain", "-1.5"],
                ["--vb", "50", "--fs", "40", "--vas", "50", "--qes", "0.5", "--sd", "220", "--xmax", "6",
                 "--pe", "100", "--at", "40", "--at", "80"]]
    return [[a for a in d if a not in ("--json", "--plot", "")] for d in designs]


def driver_files():
    return {"own.wdr": DRIVER_WDR, "pr.wdr": RADIATOR_WDR}


# ---------------------------------------------------------------- fit

RHO0, SOUND = 1.204, 343.0


def driver_parts(rng):
    fs, qms, qes, re = float(number(rng, 20, 120)), float(number(rng, 2, 10)), float(number(rng, 0.25, 0.8)), \
        float(number(rng, 2.5, 16))
    mms = float(number(rng, 2, 200)) / 1000
    ws = 2 * math.pi * fs
    parts = {"re": re, "le": rng.choice([0, float(number(rng, 0.02, 2)) / 1000]), "l2": 0, "r2": 0, "mms": mms,
             "cms": 1 / (ws * ws * mms), "rms": ws * mms / qms, "bl2": ws * mms * re / qes}
    if parts["le"] and rng.random() < 0.5:
        parts["l2"], parts["r2"] = float(number(rng, 0.1, 3)) / 1000, float(number(rng, 1, 20))
    return parts


def impedance(p, f):
    s = complex(0, 2 * math.pi * f)
    z = p["re"] + s * p["le"] + p["bl2"] / (p["rms"] + s * p["mms"] + 1 / (s * p["cms"]))
    if p["l2"]:
        z += s * p["l2"] * p["r2"] / (s * p["l2"] + p["r2"])
    return z


def curve_text(rng, p, fault=None, points=None):
    """A .zma curve of the parts as a measuring program writes it, perhaps with
    its columns amiss (`fault`)."""
    points = points or rng.randint(40, 600)
    low, high = float(number(rng, 4, 15)), float(number(rng, 2000, 25000))
    if fault == "short-low":
        low = float(number(rng, 110, 300))
    if fault == "short-high":
        high = float(number(rng, 200, 900))
    noise = rng.choice([0, 0, 0.002, 0.02])
    separator, end = rng.choice([(" ", "\n"), ("\t", "\n"), (" ", "\r\n"), (",", "\r\n"), ("  ", "\n")])
    digits = rng.choice(["%.17g", "%.6g", "%.4f"])
    lines = [rng.choice(["* Freq(Hz) Z(ohm) Phase(deg)", "* measured", "Freq Z Phase", ""])]
    noise_rng = random.Random(rng.random())
    for i in range(points):
        f = low * (high / low) ** (i / (points - 1))
        z = impedance(p, f)
        magnitude, phase = abs(z) * (1 + noise * noise_rng.gauss(0, 1)), math.degrees(cmath.phase(z))
        phase += noise * 50 * noise_rng.gauss(0, 1)
        if fault in ("radians", "reversed-radians"):
            phase = math.radians(phase)
        if fault in ("reversed", "reversed-radians"):
            phase = -phase
        if fault == "kilohertz":
            f /= 1000
        if fault == "phase-offset":
            phase += 30
        columns = [f, magnitude] if fault == "no-phase" else [f, magnitude, phase]
        lines.append(separator.join(digits % c for c in columns))
    if fault == "descending":
        lines[1:] = lines[:0:-1]
    return (end.join(line for line in lines if line) + end).encode()


def broken_curves(rng, p):
    good = curve_text(rng, p).decode().splitlines()
    return {"missing": b"",
            "short": ("\n".join(good[:rng.randint(2, 19)]) + "\n").encode(),
            "empty": b"",
            "words": b"nie jest krzywa\nani troche\n",
            "flat": "".join("%g 6 0\n" % (10 * 1.1 ** i) for i in range(60)).encode(),
            "not-numbers": ("\n".join(good[:30]) + "\n20000 nan 0\n30000 inf 0\n").encode(),
            "negative": ("\n".join(good[:25]) + "\n-5 6 0\n").encode(),
            "driver": DRIVER_WDR,
            "folder": None}


def fit_cases(rng, count):
    faults = [None] * 6 + ["kilohertz", "radians", "reversed", "reversed-radians", "short-low", "short-high",
                           "no-phase", "phase-offset", "descending", "thinned"]
    for i in range(count):
        p = driver_parts(rng)
        fault = rng.choice(faults)
        files = {"free.zma": curve_text(rng, p, fault, rng.randint(5001, 9000) if fault == "thinned" else None)}
        free = rng.choice(["free.zma", "free.zma", "{dir}/free.zma"])
        args = ["--fit", free]
        if rng.random() < 0.6:
            args += ["--re", "%.4g" % (p["re"] * rng.choice([1, 1, 0.97, 1.02]))]
        sd = number(rng, 20, 1200)
        second = rng.choice(["none", "mass", "mass", "box", "box"])
        if second == "mass":
            grams = float(number(rng, 2, 100))
            loaded = dict(p, mms=p["mms"] + grams / 1000)
            files["mass.zma"] = curve_text(rng, loaded, rng.choice([fault, fault, fault, None]))
            args += ["--added-mass", "%.4g" % (grams * rng.choice([1, 1, 1.05])), "--loaded", "mass.zma"]
            if rng.random() < 0.85:
                args += ["--sd", sd]
        elif second == "box":
            litres = float(number(rng, 3, 200))
            air = (litres / 1000) / (RHO0 * SOUND * SOUND * (float(sd) / 1e4) ** 2)
            boxed = dict(p, cms=p["cms"] * air / (p["cms"] + air))
            files["box.zma"] = curve_text(rng, boxed, rng.choice([fault, fault, fault, None]))
            args += ["--test-box", "%.4g" % litres, "--boxed", "box.zma"]
            if rng.random() < 0.7:
                args += ["--sd", sd]
        if rng.random() < 0.3:
            args += ["--xmax", number(rng, 2, 15), "--pe", number(rng, 20, 500)]
        if rng.random() < 0.1:
            args += ["--vas", number(rng, 5, 300)]
        box = rng.choice([[]] * 5 + [["--box", "closed", "--qtc", number(rng, 0.6, 1.1)],
                                     ["--vb", number(rng, 10, 100), "--fb", number(rng, 20, 60), "--diameter", "7"],
                                     ["--box", "closed", "--vb", number(rng, 5, 80)]])
        args += box
        args += rng.choice([[], [], ["--json"], ["--plot"], ["--svg", "-"], ["--svg", "fit.svg"]])
        steps = []
        written = rng.random()
        if written < 0.3:
            args += ["--write-driver", rng.choice(["w.wdr", "w.wdr", "-", "sub/w.wdr", "{dir}"])]
            if rng.random() < 0.5:
                args += ["--brand", rng.choice(["Moj", "Zolw \u017c"]), "--model", rng.choice(["W8", "A B"])]
        elif written < 0.55:
            args += ["--save", rng.choice(["d.rzx.json", "d.rzx.json", "-"])]
            if rng.random() < 0.5:
                args += ["--title", "Pomiar %d" % i, "--note", "uwagi"]
        steps.append(("run", args, ""))
        if "w.wdr" in args:  # the driver written, read back
            steps.append(("run", ["--driver", "w.wdr", "--json"], ""))
        if "d.rzx.json" in args:  # the design saved, opened
            steps.append(("run", ["--open", "d.rzx.json"] + rng.choice([[], ["--json"], ["--csv", "-"]]), ""))
        yield Case("fit", steps, files)
        if i % 4 == 0:
            kind, data = rng.choice(sorted(broken_curves(rng, p).items()))
            files = {"free.zma": curve_text(rng, p)}
            if kind != "missing":
                files["bad.zma"] = data
            where = rng.choice([["--fit", "bad.zma", "--re", "6"],
                                ["--fit", "free.zma", "--added-mass", "20", "--loaded", "bad.zma", "--sd", "220"],
                                ["--fit", "free.zma", "--test-box", "30", "--boxed", "bad.zma"],
                                ["--fit", "free.zma", "--test-box", "30", "--boxed", "free.zma"],
                                ["--fit", "free.zma", "--added-mass", "20", "--loaded", "free.zma", "--sd", "220"]])
            yield single("fit", where + rng.choice([[], ["--json"]]), files=files)


# ---------------------------------------------------------------- design files

def edited_member(rng):
    """An edit of one member of a saved design: changed, removed, or one added."""
    how, pick, value = rng.choice(["change", "change", "remove", "add"]), rng.random(), rng.choice(
        [0, -1, 2.5, 1e300, 7, "7", None, True, [], {}, "closed", "bandpass6", 0.5, 1e-300, 123456789012])
    name = rng.choice(["qtc", "vb", "fb", "type", "form", "from", "count", "source", "extra", "isobaric"])
    indent = rng.choice([2, None])

    def edit(data):
        design = json.loads(data.decode())
        groups = [("", design)]
        for key, v in list(design.items()):
            if isinstance(v, dict):
                groups.append((key, v))
                groups += [(key + "." + k, w) for k, w in v.items() if isinstance(w, dict)]
        leaves = [(g, k) for _, g in groups for k, v in g.items() if not isinstance(v, dict)]
        if how == "add" or not leaves:
            groups[int(pick * len(groups))][1][name] = value
        else:
            group, key = leaves[int(pick * len(leaves))]
            if how == "remove":
                del group[key]
            else:
                group[key] = value
        return json.dumps(design, indent=indent).encode()
    edit.description = "%s %s (at %.3f) %r" % (how, name if how == "add" else "a member", pick, value)
    return edit


def broken_text(rng):
    """An edit that breaks the design's JSON or its format."""
    how, pick = rng.choice(["truncate", "drop", "garbage", "empty", "bom", "version", "format", "array",
                            "bytes", "duplicate"]), rng.random()

    def edit(data):
        at = int(pick * len(data))
        if how == "truncate":
            return data[:at]
        if how == "drop":
            return data[:at] + data[at + 1:]
        if how == "garbage":
            return data + b"\n}"
        if how == "empty":
            return b""
        if how == "bom":
            return b"\xef\xbb\xbf" + data
        if how == "version":
            return data.replace(b'"version": 1', b'"version": 2')
        if how == "format":
            return data.replace(b"rezonatrix-design", b"rezonatrix-projekt")
        if how == "array":
            return b"[" + data + b"]"
        if how == "bytes":
            return data.replace(b'"version": 1', b'"title": "\xff\xfe", "version": 1')
        return data.replace(b'"version": 1', b'"version": 1, "version": 1')
    edit.description = "%s (at %.3f)" % (how, pick)
    return edit


def design_file_cases(rng, count):
    pool = design_pool(rng)
    outputs = [[], [], ["--json"], ["--plot"], ["--csv", "-"], ["--svg", "-"], ["--frd", "-"], ["--zma", "-"]]
    beside = [["--vb", "60"], ["--box", "closed"], ["--box", "closed", "--qtc", "0.9"], ["--fb", "30"],
              ["--length", "25"], ["--driver", "Dayton UM18-22"], ["--title", "Inny"], ["--note", "n"],
              ["--qtc", "0.7"], ["--count", "2"], ["--from", "20", "--to", "200"], ["--power", "10", "--at", "40"],
              ["--box", "vented", "--vb", "30", "--fb", "35"], ["--pr-fs", "20"], ["--re", "5"], ["--vr", "20"]]
    for i in range(count):
        design = list(rng.choice(pool))
        if rng.random() < 0.3:
            design += ["--title", rng.choice(["Sub \"40 l\", 32 Hz", "t%d" % i, "zolw \u017c\u00f3\u0142w"])]
        if rng.random() < 0.2:
            design += ["--note", rng.choice(["wiersz 1\nwiersz 2", "uwagi", "\t"])]
        if rng.random() < 0.2:
            design += ["--from", number(rng, 10, 100), "--per-octave", str(rng.randint(1, 48))]
        kind = i % 4
        steps = [("run", design + rng.choice(outputs[:4]) + ["--save", "d.rzx.json"], "")]
        if kind == 0:  # opened alone, with options beside it, saved again
            steps.append(("run", ["--open", "d.rzx.json"] + rng.choice(outputs), ""))
            steps.append(("run", ["--open", "{dir}/d.rzx.json"] + rng.choice(beside) + rng.choice(outputs), ""))
            steps.append(("run", ["--open", "d.rzx.json"] + rng.choice(beside) + ["--save", rng.choice(
                ["-", "e.rzx.json", "d.rzx.json"])], ""))
            steps.append(("run", design + ["--save", "-"], ""))
        elif kind == 1:  # a comparison of up to four (five are refused)
            n = rng.choice([2, 2, 3, 3, 4, 4, 5])
            for k in range(1, n):
                steps.append(("run", list(rng.choice(pool)) + ["--title", "p%d" % k, "--save", "d%d.rzx.json" % k], ""))
            opened = ["--open", "d.rzx.json"] + sum((["--open", "d%d.rzx.json" % k] for k in range(1, n)), [])
            steps.append(("run", opened + rng.choice([[], ["--plot"], ["--csv", "-"], ["--csv", "all.csv"],
                                                      ["--svg", "-"], ["--json"], ["--vb", "60"]]), ""))
        elif kind == 2:  # a member edited by hand
            steps.append(("edit", "d.rzx.json", edited_member(rng)))
            steps.append(("run", ["--open", "d.rzx.json"] + rng.choice(outputs + beside), ""))
        else:  # the JSON or the format broken
            steps.append(("edit", "d.rzx.json", broken_text(rng)))
            steps.append(("run", ["--open", "d.rzx.json"] + rng.choice(outputs[:3]), ""))
        yield Case("files", steps, driver_files())
    for args in [["--open", "none.rzx.json"], ["--open", "sub"], ["--open", ""], ["--open"],
                 ["--open", "own.wdr"], ["--open", "pr.wdr", "--json"]]:
        yield Case("files", [("run", args, "")], dict(driver_files(), **{"sub/x": b""}))


# ---------------------------------------------------------------- curve files

def curve_file_cases(rng, count):
    pool = design_pool(rng)
    for i in range(count):
        args = list(rng.choice(pool))
        span = rng.random()
        if span < 0.3:
            args += ["--from", number(rng, 5, 200)]
        elif span < 0.5:
            args += ["--to", number(rng, 30, 30000)]
        elif span < 0.8:
            args += ["--from", number(rng, 5, 200), "--to", number(rng, 50, 20000)]
        if rng.random() < 0.5:
            args += ["--per-octave", rng.choice([str(rng.randint(1, 96))] * 4 + ["1", "200", "2.5"])]
        kinds = ["--csv", "--frd", "--zma"]
        if rng.random() < 0.4:
            args += [rng.choice(kinds), "-"]
        else:
            for option in rng.sample(kinds, rng.randint(1, 3)):
                args += [option, rng.choice(["c" + option[2:] + "." + option[2:], "{dir}/k." + option[2:]])]
            if rng.random() < 0.2:
                args += rng.choice([["--csv", "-"], ["--frd", "c.csv"], ["--zma", "no/z.zma"], ["--json"],
                                    ["--plot"], ["--svg", "-"], ["--svg", "k.svg"]])
        yield single("curves", args, files=driver_files())


# ---------------------------------------------------------------- information

def library_names(binary):
    folder = os.path.join(os.path.dirname(os.path.abspath(binary)), "share", "rezonatrix", "drivers")
    try:
        return sorted(n for n in os.listdir(folder) if n.endswith(".wdr"))
    except OSError:
        return ["Dayton RS225-8.wdr", "00 Eminence LAB15.wdr"]


def information_cases(rng, count, names):
    fixed = [["--help"], ["--version"], ["--help", "--fs", "40"], ["--version", "--json"], ["--list-drivers"],
             ["--list-drivers", "--json"], ["--list-drivers", "Dayton"], ["--list-drivers", "dayton rs"], ["--list-drivers", "dayton", "rs"],
             ["--list-drivers", "nic-takiego"], ["--list-drivers", "--library", "lib"],
             ["--list-drivers", "--library", "lib", "--json"], ["--list-drivers", "--library", "none"],
             ["--list-drivers", "--library", "lib", "--library", "lib2"], ["--driver", "Dayton"],
             ["--driver", "RS225"], ["--driver", "rs225-8"], ["--driver", "Dayton RS225-8.wdr"],
             ["--driver", "nic-takiego"], ["--driver", "own.wdr"], ["--driver", "{dir}/own.wdr", "--json"],
             ["--driver", "lib/a.wdr"], ["--driver", "W8", "--library", "lib"],
             ["--driver", "Moj", "--library", "lib", "--library", "lib2"], ["--driver", "x", "--library", "lib"],
             ["--driver", ""], ["--driver", "pr.wdr"], ["--driver", "Dayton RS225-8", "--json"]]
    library = {"lib/a.wdr": DRIVER_WDR, "lib/sub/b.wdr": DRIVER_WDR.replace(b"W8 test", b"W10"),
               "lib2/c.wdr": RADIATOR_WDR, "lib/x.txt": b"x"}
    files = dict(driver_files(), **library)
    for args in fixed:
        yield single("info", args, files=files)
    words = sorted({w for n in names for w in n[:-4].split()} | {n[:-4] for n in names})
    for i in range(count):
        name = rng.choice(names)[:-4]
        word = rng.choice(words)
        part = name[:rng.randint(1, len(name))]
        choice = rng.random()
        if choice < 0.35:
            args = ["--list-drivers", " ".join(rng.sample(words, rng.randint(1, 2)))] + rng.choice([[], ["--json"]])
        elif choice < 0.5:
            args = ["--list-drivers", rng.choice([part, part.lower(), part.upper()])]
        elif choice < 0.8:
            args = ["--driver", rng.choice([part, name, word, part.lower(), name + ".wdr"])]
        else:
            args = ["--driver", rng.choice([part, name, word]), "--vb", "40", "--fb", "35", "--diameter", "7"]
        yield single("info", args + rng.choice([[], [], ["--json"]]))


# ---------------------------------------------------------------- usage errors

USAGE_ERRORS = [
    ["--nic"], ["-x"], ["fs"], ["--fs"], ["--fs", "40", "--qts", "0.4", "--vas"], ["--fs", "40", "--qts"],
    ["--fs", "abc", "--qts", "0.4", "--vas", "50"], ["--fs", "40,5", "--qts", "0.4", "--vas", "50"],
    ["--fs", "1e400", "--qts", "0.4", "--vas", "50"], ["--fs", "1e-400", "--qts", "0.4", "--vas", "50"],
    ["--fs", "-40", "--qts", "0.4", "--vas", "50"], ["--fs", "0", "--qts", "0.4", "--vas", "50"],
    ["--fs", "nan", "--qts", "0.4", "--vas", "50"], ["--fs", "inf", "--qts", "0.4", "--vas", "50"],
    ["--fs", "0x10", "--qts", "0.4", "--vas", "50"], ["--fs", " 40", "--qts", "0.4", "--vas", "50"],
    ["--fs", "40 ", "--qts", "0.4", "--vas", "50"], ["--fs", "", "--qts", "0.4", "--vas", "50"],
    ["--fs", "40", "--fs", "41", "--qts", "0.4", "--vas", "50"], ["--fs", "40", "--qts", "0.4"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--vb", "40"], ["--vb", "40"], ["--vb", "40", "--f3", "30"],
    ["--vb", "50", "--f3", "40", "--fb", "35", "--fs", "30"], ["--fs", "40", "--qts", "0.4", "--vas", "50", "--plot",
                                                               "--json"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--svg", "-", "--json"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--svg-width", "400"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--svg", "-", "--svg-width", "10"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--svg", "-", "--svg-width", "1e9"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--diameter", "7", "--length", "20"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--rect", "5"], ["--fs", "40", "--qts", "0.4", "--vas", "50",
                                                                    "--rect", "5x"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--rect", "axb"], ["--fs", "40", "--qts", "0.4", "--vas", "50",
                                                                      "--rect", "5x-3"],
    ["--fs", "40", "--qts", "2", "--vas", "50"], ["--fs", "40", "--qts", "0.05", "--vas", "50"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--qes", "2000"], ["--fs", "40", "--qts", "0.4", "--vas", "50",
                                                                      "--re", "0.0001"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--sd", "1e6"], ["--fs", "40", "--qts", "0.4", "--vas", "50",
                                                                    "--xmax", "5000"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--power", "1e7"], ["--fs", "40", "--qts", "0.4", "--vas", "50",
                                                                       "--voltage", "1e5"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--power", "10", "--voltage", "3"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--le", "-1"], ["--fs", "40", "--qts", "0.4", "--vas", "50",
                                                                   "--le", "2"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--l2", "1"], ["--fs", "40", "--qts", "0.4", "--vas", "50",
                                                                  "--r2", "1"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--at", "40", "--at"],
    ["--driver"], ["--driver", "Dayton RS225-8", "--fs", "40"], ["--driver", "Dayton RS225-8", "--vb", "40"],
    ["--driver", "Dayton RS225-8", "--box", "cube"], ["--driver", "Dayton RS225-8", "--box"],
    ["--driver", "Dayton RS225-8", "--box", "closed", "--fb", "30"],
    ["--driver", "Dayton RS225-8", "--box", "closed", "--vb", "30", "--qtc", "0.7"],
    ["--driver", "Dayton RS225-8", "--box", "closed", "--diameter", "7"],
    ["--driver", "Dayton RS225-8", "--box", "closed", "--pr-fs", "20"],
    ["--driver", "Dayton RS225-8", "--box", "closed", "--vr", "20"],
    ["--driver", "Dayton RS225-8", "--box", "closed", "--qtc", "0.1"],
    ["--driver", "Dayton RS225-8", "--box", "closed", "--qtc", "5"],
    ["--driver", "Dayton RS225-8", "--box", "vented", "--vb", "30"],
    ["--driver", "Dayton RS225-8", "--box", "vented", "--vb", "30", "--fb", "30", "--qtc", "0.7"],
    ["--driver", "Dayton RS225-8", "--box", "vented", "--vb", "30", "--fb", "30", "--s", "0.6"],
    ["--driver", "Dayton RS225-8", "--box", "radiator", "--vb", "30", "--fb", "30"],
    ["--driver", "Dayton RS225-8", "--box", "radiator", "--vb", "30", "--fb", "30", "--pr-fs", "20"],
    ["--driver", "Dayton RS225-8", "--box", "radiator", "--vb", "30", "--fb", "30", "--radiator", "pr.wdr",
     "--pr-fs", "20"],
    ["--driver", "Dayton RS225-8", "--box", "radiator", "--vb", "30", "--fb", "30", "--pr-added", "10",
     "--radiator", "pr.wdr"],
    ["--driver", "Dayton RS225-8", "--box", "radiator", "--vb", "30", "--radiator", "none.wdr", "--fb", "30"],
    ["--driver", "Dayton RS225-8", "--box", "bandpass4", "--vr", "30"],
    ["--driver", "Dayton RS225-8", "--box", "bandpass4", "--s", "0.9"],
    ["--driver", "Dayton RS225-8", "--box", "bandpass4", "--s", "0.6", "--vr", "30", "--vf", "20", "--fb", "50"],
    ["--driver", "Dayton RS225-8", "--box", "bandpass4", "--gain", "3"],
    ["--driver", "Dayton RS225-8", "--box", "bandpass6", "--vr", "30", "--fr", "40", "--vf", "20"],
    ["--driver", "Dayton RS225-8", "--box", "bandpass6", "--vr", "30", "--fr", "40", "--vf", "20", "--ff", "90",
     "--rear-diameter", "5", "--rear-area", "20"],
    ["--driver", "Dayton RS225-8", "--box", "vented", "--vb", "30", "--fb", "30", "--rear-diameter", "5"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--count", "0"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--count", "2.5"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--count", "99999999999"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--wiring", "star"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--wiring", "series"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--isobaric"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--isobaric", "--isobaric", "--count", "2"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--ql", "0"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--from", "100", "--to", "50", "--csv", "-"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--from", "30000", "--csv", "-"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--from", "20"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--per-octave", "0", "--csv", "-"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--per-octave", "100000", "--csv", "-"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--csv", "-", "--frd", "-"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--csv", "a", "--frd", "a"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--csv", "-", "--json"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--csv", "-", "--plot"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--csv", ""],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--csv", "."],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--svg", "no/k.svg"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--save", "-", "--plot"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--save", "no/d.rzx.json"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--title"],
    ["--driver", "Dayton RS225-8", "--vb", "30", "--fb", "30", "--title", "a", "--title", "b"],
    ["--rank"], ["--rank", "--top", "0"], ["--rank", "--top", "x"], ["--rank", "--goal", "wide"],
    ["--rank", "--goal", "loud"], ["--rank", "--min-spl", "100"], ["--rank", "--boxes", "bandpass4"],
    ["--rank", "--boxes", "radiator"], ["--rank", "--max-vb", "40", "--vb", "40"], ["--why"],
    ["--vb", "50", "--f3", "40", "--fb", "35", "--rank", "--why"], ["--top", "5"],
    ["--vb", "50", "--f3", "40", "--fb", "35", "--rank", "--library", "none"],
    ["--vb", "50", "--f3", "40", "--fb", "35", "--rank", "--library", "lib"],
    ["--list-drivers", "--fs", "40"], ["--list-drivers", "--plot"], ["--version", "x"], ["--help", "--nic"],
    ["--fit"], ["--fit", "free.zma", "--fit", "free.zma"], ["--fit", "free.zma", "--loaded", "free.zma"],
    ["--fit", "free.zma", "--added-mass", "20"], ["--fit", "free.zma", "--boxed", "free.zma"],
    ["--fit", "free.zma", "--test-box", "30"], ["--fit", "free.zma", "--driver", "own.wdr"],
    ["--fit", "free.zma", "--added-mass", "20", "--loaded", "free.zma", "--test-box", "30", "--boxed", "free.zma"],
    ["--fit", "free.zma", "--at", "40", "--qes", "0.4"], ["--fit", "free.zma", "--plot", "--json"],
    ["--fit", "free.zma", "--write-driver", "x.wdr"], ["--fit", "free.zma", "--save", "x.rzx.json"],
    ["--fit", "free.zma", "--box", "closed", "--qtc", "0.707"], ["--fit", "free.zma", "--brand", ""],
    ["--fit", "free.zma", "--added-mass", "0", "--loaded", "free.zma"], ["--fit", "free.zma", "--re", "1e5"],
    ["--fit", "free.zma", "--test-box", "20000", "--boxed", "free.zma"], ["--fit", "free.zma", "--list-drivers"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--write-driver", "x.wdr"], ["--loaded", "free.zma"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--brand", "X"],
    ["--open", "d.rzx.json", "--open", "d.rzx.json", "--vb", "60"],
    ["--open", "d.rzx.json", "--save", "-", "--json"], ["--open", "d.rzx.json", "--open", "d.rzx.json", "--plot",
                                                         "--json"],
    ["--open", "d.rzx.json", "--fs", "40"], ["--open", "d.rzx.json", "--box", "closed", "--fb", "20"],
    ["--vb", "50", "--f3", "40", "--fb", "35", "--rank", "--save", "d.rzx.json"],
    ["--fs", "40", "--qts", "0.4", "--vas", "50", "--", "--json"], ["--"], ["--fs=40"], ["---fs", "40"],
    ["--FS", "40"], ["--fs", "40", "--qts", "0.4", "--vas", "50", "extra"],
]

MUTATIONS = ["unknown", "missing", "text", "range", "zero", "negative", "repeat", "other-box", "together", "empty"]


def usage_cases(rng, count):
    design = ["--vb", "45", "--fb", "40", "--length", "20", "--save", "d.rzx.json"]
    files = dict(driver_files(), **{"lib/a.wdr": DRIVER_WDR})
    files["free.zma"] = curve_text(random.Random(SEED), driver_parts(random.Random(SEED)))
    for args in USAGE_ERRORS:
        yield usage_case(design, args, files)
    pool = design_pool(rng)
    options = sorted({a for d in pool for a in d if a.startswith("--")} |
                     {"--qtc", "--pr-fs", "--vr", "--ff", "--s", "--gain", "--rear-area", "--top", "--max-vb",
                      "--per-octave", "--svg-width", "--count", "--from", "--added-mass", "--test-box"})
    for i in range(count):
        args = list(rng.choice(pool))
        how = rng.choice(MUTATIONS)
        option = rng.choice(options)
        at = rng.randrange(0, len(args) + 1)
        if how == "unknown":
            args.insert(at, rng.choice(["--nic", "--fss", "-f", "--Vb", "--pr", "--json=1", "x"]))
        elif how == "missing":
            args.append(option)
        elif how == "text":
            args += [option, rng.choice(["abc", "4O", "1,5", "1e", "--", ".", "1e400", "nan", "0x1p3", "+5"])]
        elif how == "range":
            args += [option, rng.choice(["1e300", "1e-300", "1e9", "5000", "123456789"])]
        elif how == "zero":
            args += [option, "0"]
        elif how == "negative":
            args += [option, "-" + number(rng, 0.1, 100)]
        elif how == "repeat":
            repeated = [a for a in args if a.startswith("--")]
            if repeated:
                chosen = rng.choice(repeated)
                k = args.index(chosen)
                args += args[k:k + 2] if k + 1 < len(args) and not args[k + 1].startswith("--") else [chosen]
        elif how == "other-box":
            args += rng.choice([["--qtc", "0.7"], ["--pr-fs", "20"], ["--vr", "20"], ["--ff", "80"], ["--s", "0.6"],
                                ["--rear-diameter", "5"], ["--fr", "30"], ["--pr-added", "10"], ["--radiator",
                                                                                                  "pr.wdr"]])
        elif how == "together":
            args += rng.choice([["--plot", "--json"], ["--svg", "-", "--plot"], ["--rank"], ["--list-drivers"],
                                ["--fit", "free.zma"], ["--open", "d.rzx.json"], ["--csv", "-", "--zma", "-"],
                                ["--why"], ["--write-driver", "w.wdr"], ["--power", "5", "--voltage", "2"]])
        else:
            args += [option, ""]
        yield usage_case(design, args, files)


def usage_case(design, args, files):
    """The command line, after the design it opens is saved where it opens one."""
    steps = [("run", design, "")] if "d.rzx.json" in args else []
    return Case("usage", steps + [("run", args, "")], files)


# ---------------------------------------------------------------- the comparison

KINDS = ["lines", "boxes", "rankings", "dialogues", "fit", "files", "curves", "info", "usage"]


def all_cases(count, kinds, old):
    rng = random.Random(SEED)  # the first four kinds draw from one generator, as they always have
    cases = [single("lines", args) for args in command_lines(rng, count)]
    cases += [single("boxes", args) for args in box_types(rng, count // 3)]
    cases += [single("rankings", args) for args in rankings(rng, count // 5)]
    cases += [single("dialogues", [], stdin) for stdin in sessions(rng, count // 3)]
    cases = [c for c in cases if c.kind in kinds]
    generators = {"fit": lambda r: fit_cases(r, count),
                  "files": lambda r: design_file_cases(r, count // 2),
                  "curves": lambda r: curve_file_cases(r, count // 2),
                  "info": lambda r: information_cases(r, count // 3, library_names(old)),
                  "usage": lambda r: usage_cases(r, count // 2)}
    for index, kind in enumerate(KINDS[4:]):
        if kind in kinds:
            cases += list(generators[kind](random.Random(SEED + index + 1)))
    return cases


def main():
    parser = argparse.ArgumentParser(description="Two builds of the program against each other, output for output.")
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("count", nargs="?", type=int, default=300)
    parser.add_argument("--only", default=",".join(KINDS), help="kinds of cases, comma-separated: " + ",".join(KINDS))
    parser.add_argument("--jobs", type=int, default=3, help="runs at a time (3)")
    parser.add_argument("--ignore-diagnostics", action="store_true",
                        help="JSON outputs compared as values (member order and digits kept) without \"diagnostics\"")
    options = parser.parse_intermixed_args()
    kinds = options.only.split(",")
    unknown = [k for k in kinds if k not in KINDS]
    if unknown:
        parser.error("no such kind: " + ",".join(unknown))
    old, new = os.path.abspath(options.old), os.path.abspath(options.new)
    cases = all_cases(options.count, kinds, old)
    base = tempfile.mkdtemp(prefix="rez-compare-")

    def compare(numbered):
        index, case = numbered
        folder = os.path.join(base, "case%d" % index)
        a, b = outcome(old, case, folder), outcome(new, case, folder)
        if options.ignore_diagnostics and a != b:
            a, b = without_diagnostics(a), without_diagnostics(b)
        return None if a == b else case.label() + "\n    " + what_differs(a, b)

    differences = runs = 0
    try:
        with concurrent.futures.ThreadPoolExecutor(max(1, options.jobs)) as pool:
            for difference in pool.map(compare, enumerate(cases)):
                if difference:
                    differences += 1
                    print("differs:", difference)
    finally:
        shutil.rmtree(base, ignore_errors=True)
    runs = sum(1 for c in cases for s in c.steps if s[0] == "run")
    print(f"{len(cases)} cases ({runs} runs of each build) compared, {differences} differ")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
