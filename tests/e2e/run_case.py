#!/usr/bin/env python3
"""Runs one end-to-end case: a folder with the course, its input and what to expect.

  course.vrs    the course in the readable format (assembled by vorlane-asm), or
  course.vrc    the course file as it is (only for a case about bytes that are no course)
  input.txt     the input script (optional)
  expect.txt    what the run must give, one item a line:
                  exit N              the exit code (default 0)
                  stderr TEXT         the error stream, exactly, with Python escapes (\\n);
                                      {C} stands for drive C:'s folder
                  args ARG...         the player's arguments (default: the course)
                  options OPT...      more host options (--time-limit, --adapter, ...)
                  file DOSNAME EXPECTED   drive C: must hold DOSNAME equal to EXPECTED
                  absent DOSNAME      drive C: must not hold DOSNAME
                  name DOSNAME        the course's file name on drive C: (COURSE.VRC)
                  put FILE DOSNAME    copies FILE (relative to the case) to drive C: first
                  touch DOSNAME YYYY-MM-DDTHH:MM:SS   gives a file on drive C: that
                                      modification time (local time) before the run
                  screen no           take no screenshot (the case is about codes and files)
                  report NAME.json    the run's --report must equal NAME.json field by field
                  shot NAME.png       the input script's screenshot NAME.png (written in
                                      drive C:, the run's folder) must show the
                                      pixels of NAME.png here
  drive-c/      files put on drive C: before the run (modes kept, so scripts stay
                executable)
  end.png       the expected screen at the end

A missing end.png is written from the run and the case fails, so that a person looks
at it and commits it; a different screen is written beside it as end.actual.png.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from png_pixels import read_rgb


def same_picture(a, b):
    """Whether two PNG files show the same pixels, however each is encoded."""
    return open(a, "rb").read() == open(b, "rb").read() or read_rgb(a) == read_rgb(b)


def fail(message):
    print("FAIL: " + message)
    return 1


def json_differences(got, want, where="report"):
    """Every field where got differs from want, as "where: got X, expected Y"."""
    if isinstance(want, dict) and isinstance(got, dict):
        out = []
        for key in sorted(set(want) | set(got)):
            if key not in got:
                out.append("%s: no field %r" % (where, key))
            elif key not in want:
                out.append("%s: unexpected field %r" % (where, key))
            else:
                out += json_differences(got[key], want[key], "%s.%s" % (where, key))
        return out
    if isinstance(want, list) and isinstance(got, list):
        out = []
        for i in range(max(len(got), len(want))):
            if i >= len(got):
                out.append("%s[%d]: missing %r" % (where, i, want[i]))
            elif i >= len(want):
                out.append("%s[%d]: unexpected %r" % (where, i, got[i]))
            else:
                out += json_differences(got[i], want[i], "%s[%d]" % (where, i))
        return out
    if got != want or type(got) != type(want):
        return ["%s: got %r, expected %r" % (where, got, want)]
    return []


def main():
    vorlane, case = sys.argv[1], sys.argv[2]
    asm = sys.argv[3] if len(sys.argv) > 3 else ""
    expect = {"exit": "0", "stderr": "", "args": None, "options": "", "name": "COURSE.VRC", "screen": "yes",
              "report": None}
    files = []
    shots = []
    absent = []
    puts = []
    touches = []
    path = os.path.join(case, "expect.txt")
    if os.path.exists(path):
        for line in open(path, encoding="latin-1").read().splitlines():
            if not line.strip() or line.startswith("#"):
                continue
            key, _, value = line.partition(" ")
            if key == "file":
                files.append(value.split())
            elif key == "shot":
                shots.append(value.strip())
            elif key == "absent":
                absent.append(value)
            elif key == "put":
                puts.append(value.split())
            elif key == "touch":
                touches.append(value.split())
            else:
                expect[key] = value
    with tempfile.TemporaryDirectory() as drive_c:
        if os.path.isdir(os.path.join(case, "drive-c")):
            shutil.copytree(os.path.join(case, "drive-c"), drive_c, dirs_exist_ok=True)
        course = os.path.join(drive_c, expect["name"])
        if os.path.exists(os.path.join(case, "course.vrs")):
            if not asm or not os.path.exists(asm):
                print("SKIP: vorlane-asm is not built")
                return 77
            r = subprocess.run([asm, os.path.join(case, "course.vrs"), "-o", course])
            if r.returncode != 0:
                return fail("vorlane-asm failed")
        elif os.path.exists(os.path.join(case, "course.vrc")):
            shutil.copy(os.path.join(case, "course.vrc"), course)
        for source, dos_name in puts:
            target = os.path.join(drive_c, dos_name.replace("C:\\", "").replace("\\", "/"))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy(os.path.join(case, source), target)
        for dos_name, when in touches:
            t = time.mktime(time.strptime(when, "%Y-%m-%dT%H:%M:%S"))
            os.utime(os.path.join(drive_c, dos_name.replace("\\", "/")), (t, t))
        shot = os.path.join(drive_c, "end.png")
        cmd = [vorlane, "--headless", "--mount", "C=" + drive_c]
        if expect["screen"] != "no":
            cmd += ["--screenshot", shot]
        cmd += expect["options"].split()
        report = os.path.join(drive_c, "run-report.json")  # no DOS name: courses cannot see it
        if expect["report"]:
            cmd += ["--report", report]
        if os.path.exists(os.path.join(case, "input.txt")):
            cmd += ["--input", os.path.join(case, "input.txt")]
        args = expect["args"].split() if expect["args"] is not None else [expect["name"]]
        r = subprocess.run(cmd + args, capture_output=True, cwd=drive_c, timeout=120)
        errors = []
        if str(r.returncode) != expect["exit"]:
            errors.append("exit code %d, expected %s" % (r.returncode, expect["exit"]))
        err = r.stderr.decode("latin-1")
        want_err = expect["stderr"].encode("latin-1").decode("unicode_escape")
        want_err = want_err.replace("{C}", drive_c)
        if err != want_err:
            errors.append("stderr %r, expected %r" % (err, expect["stderr"]))
        for dos_name, expected in files:
            got = os.path.join(drive_c, dos_name.replace("C:\\", "").replace("\\", "/"))
            want = os.path.join(case, expected)
            if not os.path.exists(got):
                errors.append("no file " + dos_name)
            elif open(got, "rb").read() != open(want, "rb").read():
                errors.append("file %s differs from %s" % (dos_name, expected))
        for dos_name in absent:
            if os.path.exists(os.path.join(drive_c, dos_name.replace("C:\\", "").replace("\\", "/"))):
                errors.append("file %s should not exist" % dos_name)
        if expect["report"]:
            want = os.path.join(case, expect["report"])
            if not os.path.exists(report):
                errors.append("no report written")
            elif not os.path.exists(want):
                shutil.copy(report, want)
                errors.append("wrote %s: look at it and commit it" % want)
            else:
                with open(report, encoding="utf-8") as g, open(want, encoding="utf-8") as w:
                    errors += json_differences(json.load(g), json.load(w))
        pictures = [(shot, "end.png")] if os.path.exists(shot) else []
        for name in shots:
            got = os.path.join(drive_c, name)
            if os.path.exists(got):
                pictures.append((got, name))
            else:
                errors.append("no screenshot " + name)
        for got, name in pictures:
            png = os.path.join(case, name)
            if not os.path.exists(png):
                shutil.copy(got, png)
                errors.append("wrote %s: look at it and commit it" % png)
            elif not same_picture(got, png):
                actual = name[:-4] + ".actual.png"
                shutil.copy(got, os.path.join(case, actual))
                errors.append("screen differs: see " + actual)
        if errors:
            return fail("; ".join(errors))
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
