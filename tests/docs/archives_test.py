#!/usr/bin/env python3
"""The archive recipe of docs/archives.md, run as written over a shelf made of the
end-to-end courses and the demo.

  archives_test.py BIN_FOLDER SOURCE_FOLDER HOME

Every ```sh recipe block of the guide runs in order in a scratch folder holding
shelf/ (one folder a course, with the files the course expects beside it) and the
source tree's scripts/, with BIN_FOLDER first on PATH. Then the index must list every
page shot, runs.tsv must have a line for every course, and each report must have as
many shots as pages shown.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "install"))
from course_run import SKIP, Checks  # noqa: E402


def layout(case):
    """The course's name on drive C: and the files the case puts beside it."""
    name, puts = "COURSE.VRC", []
    expect = os.path.join(case, "expect.txt")
    if os.path.exists(expect):
        for line in open(expect, encoding="latin-1"):
            words = line.split()
            if words[:1] == ["name"]:
                name = words[1]
            elif words[:1] == ["put"]:
                puts.append((words[1], words[2].replace("C:\\", "").replace("\\", "/")))
    return name, puts


def make_shelf(shelf, source, home, asm):
    e2e = os.path.join(source, "tests", "e2e")
    for case in sorted(os.listdir(e2e)):
        folder = os.path.join(e2e, case)
        vrs, vrc = os.path.join(folder, "course.vrs"), os.path.join(folder, "course.vrc")
        if not os.path.exists(vrs) and not os.path.exists(vrc):
            continue
        target = os.path.join(shelf, case)
        if os.path.isdir(os.path.join(folder, "drive-c")):
            shutil.copytree(os.path.join(folder, "drive-c"), target)
        os.makedirs(target, exist_ok=True)
        name, puts = layout(folder)
        for put, dos_name in puts:
            os.makedirs(os.path.dirname(os.path.join(target, dos_name)), exist_ok=True)
            shutil.copy(os.path.join(folder, put), os.path.join(target, dos_name))
        course = os.path.join(target, name)
        if os.path.exists(vrs):
            subprocess.run([asm, vrs, "-o", course], check=True, capture_output=True)
        else:
            shutil.copy(vrc, course)
    shutil.copytree(os.path.join(home, "demo"), os.path.join(shelf, "demo"))


def main():
    bin_folder, source, home = (os.path.abspath(a) for a in sys.argv[1:4])
    env = dict(os.environ, PATH=bin_folder + os.pathsep + os.environ.get("PATH", ""))
    if not shutil.which("parallel"):
        print("SKIP: GNU parallel is not installed (scripts/deps test)")
        return SKIP
    helptext = subprocess.run([os.path.join(bin_folder, "vorlane"), "--help"],
                              capture_output=True, text=True).stdout
    if "--page-shots" not in helptext or "--report" not in helptext:
        print("SKIP: this player has no --page-shots and --report")
        return SKIP
    guide = open(os.path.join(source, "docs", "archives.md"), encoding="utf-8").read()
    recipe = re.findall(r"^```sh recipe\n(.*?)^```$", guide, re.M | re.S)
    c = Checks()
    c.check(len(recipe) >= 4, "the guide has %d recipe blocks" % len(recipe))
    with tempfile.TemporaryDirectory() as work:
        make_shelf(os.path.join(work, "shelf"), source, home,
                   os.path.join(bin_folder, "vorlane-asm"))
        os.symlink(os.path.join(source, "scripts"), os.path.join(work, "scripts"))
        for block in recipe:
            r = subprocess.run(["bash", "-e", "-o", "pipefail", "-c", block], cwd=work, env=env,
                               capture_output=True, text=True, timeout=600)
            c.check(r.returncode == 0, "recipe block failed (%d): %s\n%s" % (
                r.returncode, block.strip(), r.stderr))
        out = os.path.join(work, "out")
        index = os.path.join(out, "index.html")
        if not c.check(os.path.exists(index), "no out/index.html"):
            return c.report()
        page = open(index, encoding="utf-8").read()
        courses = open(os.path.join(work, "courses.txt")).read().split()
        rows = open(os.path.join(out, "runs.tsv"), encoding="utf-8").read().splitlines()[1:]
        listed = {row.split("\t")[0] for row in rows}
        for course in courses:
            c.check(course in listed, "runs.tsv lacks " + course)
            report = os.path.join(out, course + ".json")
            if not c.check(os.path.exists(report), "no report for " + course):
                continue
            pages = json.load(open(report, encoding="utf-8"))["pages"]
            shots_dir = os.path.join(out, course + ".shots")
            shots = sorted(os.listdir(shots_dir)) if os.path.isdir(shots_dir) else []
            c.check(len(shots) == len(pages), "%s: %d shots for %d pages shown" % (
                course, len(shots), len(pages)))
            for shot in shots:
                link = "%s.shots/%s" % (course, shot)
                c.check('src="%s"' % link in page, "the index does not show " + link)
        demo = [r for r in rows if r.startswith("shelf/demo/")]
        c.check(demo and int(demo[0].split("\t")[4]) >= 2, "the demo has no shots: %s" % demo)
        checks = open(os.path.join(out, "check.jsonl"), encoding="utf-8").read().splitlines()
        c.check(len(checks) == len(courses), "%d checker lines for %d courses" % (
            len(checks), len(courses)))
    return c.report()


if __name__ == "__main__":
    sys.exit(main())
