#!/usr/bin/env python3
"""The archive recipe of docs/archives.md, run as written over a shelf made of the
end-to-end courses and the demo.

  archives_test.py BIN_FOLDER SOURCE_FOLDER HOME [KEEP]

Every ```sh recipe block of the guide runs in order in a scratch folder holding
shelf/ (one folder a course, with the files the course expects beside it) and the
source tree's scripts/, with BIN_FOLDER first on PATH. Then the index must list every
page shot, runs.tsv must have a line for every course, and each report must have as
many shots as pages shown. The shelf is read-only (as root the recipe runs as the
user "nobody", for whom it is), and the recipe runs twice: the reports and shots of
both runs are the same, and the shelf is as it was. The search page must hold the
text of the pages shown. KEEP, if given, gets a copy of out/ (the search page's test
in Chromium opens it).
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
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "shelves"))
from shelf_support import NOBODY, as_user, snapshot  # noqa: E402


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


def read_only(top, on):
    for folder, dirs, files in os.walk(top):
        for name in files:
            os.chmod(os.path.join(folder, name), 0o444 if on else 0o644)
        os.chmod(folder, 0o555 if on else 0o755)


def main():
    bin_folder, source, home = (os.path.abspath(a) for a in sys.argv[1:4])
    keep = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else None
    if keep:
        shutil.rmtree(keep, ignore_errors=True)
    env = dict(os.environ, PATH=bin_folder + os.pathsep + os.environ.get("PATH", ""))
    if not shutil.which("parallel"):
        print("SKIP: GNU parallel is not installed (scripts/deps test)")
        return SKIP
    if os.geteuid() == 0 and not shutil.which("setpriv"):
        print("SKIP: running as root without setpriv, which could drop to a plain user")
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
        shelf = os.path.join(work, "shelf")
        make_shelf(shelf, source, home, os.path.join(bin_folder, "vorlane-asm"))
        os.symlink(os.path.join(source, "scripts"), os.path.join(work, "scripts"))
        user_home = os.path.join(work, "home")
        os.makedirs(user_home)
        env.update(HOME=user_home, XDG_DATA_HOME=os.path.join(user_home, "data"))
        os.chmod(work, 0o755)
        if os.geteuid() == 0:
            os.chown(work, NOBODY, NOBODY)
            os.chown(user_home, NOBODY, NOBODY)
        read_only(shelf, True)
        before = snapshot(shelf)
        runs = []
        for run in (1, 2):
            for block in recipe:
                r = subprocess.run(as_user(["bash", "-e", "-o", "pipefail", "-c", block]),
                                   cwd=work, env=env, capture_output=True, text=True, timeout=600)
                c.check(r.returncode == 0, "recipe block failed (%d): %s\n%s" % (
                    r.returncode, block.strip(), r.stderr))
            out = os.path.join(work, "out")
            # What must come out the same: the reports and the shots (the job log
            # holds times, the index and table the log's figures).
            runs.append({k: v for k, v in snapshot(out).items()
                         if k.endswith(".json") or k.endswith(".png")})
            if run == 1:
                os.rename(out, os.path.join(work, "out-1"))
        print(len(runs[0]), "reports and shots")
        c.check(runs[0] and runs[0] == runs[1], "the second run gave other reports or shots: %s" %
                sorted(set(runs[0].items()) ^ set(runs[1].items()))[:6])
        c.check(snapshot(shelf) == before, "the recipe changed the shelf")
        read_only(shelf, False)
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
        texts = open(os.path.join(out, "texts.jsonl"), encoding="utf-8").read().splitlines()
        c.check(len(texts) == len(courses), "%d text lines for %d courses" % (
            len(texts), len(courses)))
        search = os.path.join(out, "search.html")
        if c.check(os.path.exists(search), "no out/search.html"):
            found = open(search, encoding="utf-8").read()
            data = re.search(r'<script type="application/json" id="index">(.*?)</script>',
                             found, re.S)
            if c.check(data, "the search page has no index"):
                c.check("<" not in data.group(1), "the index holds a raw '<'")
                index = json.loads(data.group(1))
                lines = [line for course in index["courses"] for page in course["pages"]
                         for line in page["lines"]]
                for want in ("Der Kreis", "Zeichen wie </script> & <!-- bleiben Text.",
                             "TERM24: Größe 24, ÄÖÜ äöü ß", "Ihr Name: [ ] (Eingabetaste)"):
                    c.check(want in lines, "the search index lacks %r" % want)
        if keep:
            shutil.copytree(out, keep)
    return c.report()


if __name__ == "__main__":
    sys.exit(main())
