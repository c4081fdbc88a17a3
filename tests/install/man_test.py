#!/usr/bin/env python3
"""Every program has a man page, and every page renders without a warning.

  man_test.py BIN_FOLDER MAN_FOLDER PROGRAM...

Pages are rendered with man -l at 80 columns (man-db) and checked by groff with all its
warnings. The player's page names every option that vorlane --help lists, and the page
and the README give every input-script command as --help does.
"""
import glob
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True
from course_run import SKIP, Checks  # noqa: E402


def main():
    bin_folder, man_folder, programs = sys.argv[1], sys.argv[2], sys.argv[3:]
    if not shutil.which("man") and not shutil.which("groff"):
        print("SKIP: neither man nor groff is installed")
        return SKIP
    c = Checks()
    pages = sorted(glob.glob(os.path.join(man_folder, "*.1")))
    for program in programs:
        c.check(os.path.join(man_folder, program + ".1") in pages, "no man page for " + program)
    env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8", MAN_KEEP_STDERR="1")
    for page in pages:
        name = os.path.basename(page)
        if shutil.which("man"):
            r = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True,
                               env=env, timeout=60)
            c.check(r.returncode == 0 and r.stderr == "",
                    "man -l %s: exit %d: %s" % (name, r.returncode, r.stderr))
            c.check("NAME" in r.stdout and "SYNOPSIS" in r.stdout, name + " lacks NAME or SYNOPSIS")
        if shutil.which("groff"):
            r = subprocess.run(["groff", "-ww", "-man", "-Tutf8", "-z", page], capture_output=True,
                               text=True, timeout=60)
            c.check(r.returncode == 0 and r.stderr == "",
                    "groff -ww %s: exit %d: %s" % (name, r.returncode, r.stderr))

    player_page = os.path.join(man_folder, "vorlane.1")
    if os.path.exists(player_page):
        text = open(player_page, encoding="utf-8").read().replace("\\-", "-")
        r = subprocess.run([os.path.join(bin_folder, "vorlane"), "--help"], capture_output=True,
                           text=True, timeout=30)
        options = re.findall(r"^\s+(--[a-z-]+)", r.stdout, re.M)
        c.check(len(options) > 10, "vorlane --help lists no options")
        for option in options:
            c.check(re.search(r"\.B[IR]? %s(?![\w-])" % re.escape(option), text),
                    "vorlane.1 does not describe " + option)
        # The input-script grammar: the commands' lines of --help, rendered page, README.
        script = r.stdout.split("\nInput script", 1)[-1].split("\n\n", 1)[0]
        usages = re.findall(r"^  (\S+(?: \S+)*?)  +\S", script, re.M)
        c.check(len(usages) >= 8, "vorlane --help lists no input-script commands")
        rendered = ""
        if shutil.which("man"):
            rendered = subprocess.run(["man", "-l", player_page], capture_output=True,
                                      text=True, env=env, timeout=60).stdout
        readme = open(os.path.join(man_folder, "..", "..", "README.md"), encoding="utf-8").read()
        for usage in usages:
            if rendered:
                c.check(re.search(r"^\s+%s$" % re.escape(usage), rendered, re.M),
                        "vorlane.1 does not give the input-script command " + usage)
            c.check(re.search(r"^%s\s" % re.escape(usage), readme, re.M),
                    "README.md does not give the input-script command " + usage)
    return c.report()


if __name__ == "__main__":
    sys.exit(main())
