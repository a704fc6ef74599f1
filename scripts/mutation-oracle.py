#!/usr/bin/env python3
"""Runs the built binary on mutated command lines, level records and sim scripts, and checks what
every run must do whatever the input: end by itself (no signal, no hang), exit with 0, 1 or 2, and
on exit 2 say what was wrong in one line starting with "hexpile".

    scripts/mutation-oracle.py build/hexpile            # 150 runs of each kind, seed 1
    scripts/mutation-oracle.py build/hexpile --runs 1000 --seed 7

A failing case is printed with its command line and kept under the work folder (--keep DIR);
the exit status is the number of failing cases (0: the oracle held).
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile

GOOD_RECORD = (
    '{"index":0,"WhichGrid":0,"GridNumbersToLock":[22,31,23,32],"GridNumbersForRewardedGrid":[22,31],'
    '"GridNumbersForLockedGrid":[23,32],"GridNumbersForStacks":[],"GridNumbersForPermanentLockedGrid":[],'
    '"ScoreToWin":80}'
)

GOOD_SCRIPT = "\n".join(
    [
        '{"frame": 2, "game": {"set": {"TotalCoins": 100, "StackHammerPowerUp": 2}}}',
        '{"frame": 3, "click": {"cell": 0}}',
        '{"frame": 4, "drag": {"from": {"path": "GamePlay/Offers/Slot 0"}, "to": {"cell": 3}, "frames": 6}}',
        '{"frame": 12, "game": {"call": "CheckForFail"}}',
        '{"frame": 14, "key": "Space"}',
        '{"frame": 15, "appState": "background"}',
        '{"frame": 16, "appState": "foreground"}',
        '{"frame": 18, "reachability": "offline"}',
    ]
)

# Values that have broken readers before, or would: range edges, overflow, odd kinds.
NASTY = [
    "0", "-1", "-0", "1e400", "-1e400", "1e39", "3000000000", "2147483648", "-2147483649",
    "18446744073709551615", "99999999999999999999999", "1.5", "NaN", "Infinity", "null", "true",
    '""', '"x"', "[]", "{}", "[5,5,5,5]", '"\\u0000"', "0x10", "1e-400", "37", "36",
]

VERBS = {
    "sim": ["--scene", "--level", "--seed", "--fps", "--frames", "--screen", "--script", "--dump",
            "--board", "--level-record", "--platform", "--ads", "--consent-region", "--network",
            "--offline", "--data-dir", "--replay"],
    "levels": ["--seed", "--generate", "--file", "--range"],
    "bot": ["--levels", "--attempts", "--seed", "--jobs", "--level-record", "--out", "--shard"],
}
ARG_VALUES = ["GamePlay", "Consent", "Showcase", "Empty", "NoSuchScene", "ios", "android", "eea",
              "other", "fail", "none", "slow", "flaky", "0-0", "3-1", "1/2", "0/0", "10x10", "0x0",
              "99999x99999", "/dev/zero", "/nonexistent", "", "-", "--", "\n", "a\tb", "é"] + NASTY


def mutate_text(rng, text):
    """One to four edits of JSON text: byte flips, cuts, duplicated spans, nasty values spliced in."""
    s = text
    for _ in range(rng.randint(1, 4)):
        k = rng.randrange(6)
        i = rng.randrange(len(s) + 1)
        if k == 0 and s:
            j = min(len(s) - 1, i)
            s = s[:j] + chr(rng.randrange(256)) + s[j + 1:]
        elif k == 1:
            s = s[:i]
        elif k == 2 and s:
            j = rng.randrange(len(s))
            a, b = sorted((i, j))
            s = s[:b] + s[a:b] * rng.randint(1, 50) + s[b:]
        elif k == 3:
            s = s[:i] + rng.choice(NASTY) + s[i:]
        elif k == 4:
            s = s[:i] + "\0" + s[i:]
        else:
            # Replace one number with a nasty value.
            digits = [p for p, c in enumerate(s) if c.isdigit()]
            if digits:
                p = rng.choice(digits)
                q = p
                while q < len(s) and (s[q].isdigit() or s[q] in ".eE+-"):
                    q += 1
                s = s[:p] + rng.choice(NASTY) + s[q:]
    return s


EXITS = {}


def run(binary, args, timeout):
    try:
        p = subprocess.run([binary] + args, stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout,
                           env=dict(os.environ, ALSOFT_DRIVERS="null"))
    except subprocess.TimeoutExpired:
        return "hang (no exit within %g s)" % timeout
    EXITS[p.returncode] = EXITS.get(p.returncode, 0) + 1
    if p.returncode < 0:
        return "killed by signal %d" % -p.returncode
    if p.returncode not in (0, 1, 2):
        return "exit code %d" % p.returncode
    if p.returncode == 2:
        err = p.stderr.decode("utf-8", "replace")
        lines = err.split("\n")[:-1]  # a line ends with a newline (not with U+0085 and the like)
        if len(lines) != 1 or not err.endswith("\n"):
            return "exit 2 with %d lines on stderr: %r" % (len(lines), err[:300])
        if not lines[0].startswith("hexpile"):
            return "exit 2 message does not start with 'hexpile': %r" % lines[0][:300]
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("binary")
    ap.add_argument("--runs", type=int, default=150, help="runs of each kind (command line, record, script)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--timeout", type=float, default=30.0)
    ap.add_argument("--keep", help="folder for the inputs of failing cases")
    o = ap.parse_args()
    rng = random.Random(o.seed)
    work = tempfile.mkdtemp(prefix="hexpile-oracle-")
    keep = o.keep or os.path.join(work, "failures")
    failures = 0
    counts = {"command line": 0, "record": 0, "script": 0}

    def check(kind, args, files):
        nonlocal failures
        counts[kind] += 1
        why = run(o.binary, args, o.timeout)
        if why:
            failures += 1
            os.makedirs(keep, exist_ok=True)
            n = failures
            for name, data in files.items():
                with open(os.path.join(keep, "%d-%s" % (n, name)), "wb") as f:
                    f.write(data)
            print("FAIL %s #%d: %s\n  %s" % (kind, n, why, " ".join(repr(a) for a in args)), flush=True)

    record_path = os.path.join(work, "record.json")
    script_path = os.path.join(work, "script.jsonl")
    for i in range(o.runs):
        # A command line: a verb and a handful of options with values from the nasty list.
        verb = rng.choice(list(VERBS))
        args = [verb]
        for _ in range(rng.randint(0, 5)):
            args.append(rng.choice(VERBS[verb] + ["--bogus", "-x"]))
            if rng.random() < 0.8:
                args.append(rng.choice(ARG_VALUES))
        if verb == "sim" and "--frames" not in args:
            args += ["--frames", "30"]
        if verb == "bot" and "--levels" not in args:
            args += ["--levels", "0-0", "--attempts", "1", "--jobs", "1"]
        args = [a.replace("\0", "") for a in args]
        if not (verb == "levels" and "--generate" in args):  # that one writes where it is told
            check("command line", args, {})

        # A level record for the level played.
        text = mutate_text(rng, GOOD_RECORD)
        with open(record_path, "wb") as f:
            f.write(text.encode("utf-8", "surrogateescape"))
        check("record", ["sim", "--scene", "GamePlay", "--level", "3", "--seed", str(i), "--frames", "20",
                         "--level-record", record_path], {"record.json": text.encode("utf-8", "surrogateescape")})

        # A sim script on the level.
        text = mutate_text(rng, GOOD_SCRIPT)
        with open(script_path, "wb") as f:
            f.write(text.encode("utf-8", "surrogateescape"))
        check("script", ["sim", "--scene", "GamePlay", "--level", "3", "--seed", str(i), "--frames", "60",
                         "--script", script_path], {"script.jsonl": text.encode("utf-8", "surrogateescape")})

    print("mutation oracle: %s; exit codes %s; %d failing" %
          (", ".join("%d %ss" % (n, k) for k, n in counts.items()),
           ", ".join("%d: %d" % (c, n) for c, n in sorted(EXITS.items())), failures))
    if not failures:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(min(failures, 125))


if __name__ == "__main__":
    main()
