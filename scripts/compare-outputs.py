#!/usr/bin/env python3
"""Two builds of the program against each other, output for output: the
command line over random designs of every task (text, JSON, the charts as
text and SVG, with ports, limits and drivers of the library), every box
type with the circuit's options, rankings under bounds, and the dialogues
over random piped sessions. Prints each difference; the status is
1 when there is any. For a change that should leave every output as it was.

    python3 scripts/compare-outputs.py OLD_BINARY NEW_BINARY [COUNT]
"""
import random
import subprocess
import sys


def run(binary, args, stdin=""):
    r = subprocess.run([binary] + args, input=stdin.encode(), capture_output=True, timeout=60,
                       env={"HOME": "/nonexistent", "PATH": "/usr/bin:/bin"})
    return r.returncode, r.stdout, r.stderr


def number(rng, low, high):
    return "%.6g" % (low * (high / low) ** rng.random())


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


def main():
    old, new = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    rng = random.Random(20261231)
    differences = compared = 0
    for args in command_lines(rng, count):
        args = [a for a in args if a]
        compared += 1
        if run(old, args) != run(new, args):
            differences += 1
            print("differs:", " ".join(args))
    for args in list(box_types(rng, count // 3)) + list(rankings(rng, count // 5)):
        compared += 1
        if run(old, args) != run(new, args):
            differences += 1
            print("differs:", " ".join(args))
    for stdin in sessions(rng, count // 3):
        compared += 1
        if run(old, [], stdin) != run(new, [], stdin):
            differences += 1
            print("differs: dialogues with", repr(stdin))
    print(f"{compared} runs compared, {differences} differ")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
