#!/usr/bin/env python3
"""--help and --version of the player and every tool, as GNU programs give them.

  help_version_test.py BIN_FOLDER VERSION PROGRAM...

--help: exit 0, nothing on the error stream, "Usage: PROGRAM ..." first, lines that fit
80 columns, --help and --version among the options. --version: exit 0, "PROGRAM VERSION"
as its first line (the version after the last space).
"""
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True
from course_run import Checks  # noqa: E402


def main():
    bin_folder, version, programs = sys.argv[1], sys.argv[2], sys.argv[3:]
    c = Checks()
    for program in programs:
        path = os.path.join(bin_folder, program)
        r = subprocess.run([path, "--help"], capture_output=True, text=True, timeout=30)
        lines = r.stdout.splitlines()
        c.check(r.returncode == 0, "%s --help: exit %d" % (program, r.returncode))
        c.check(r.stderr == "", "%s --help wrote to the error stream: %r" % (program, r.stderr))
        c.check(lines and re.match(r"Usage: %s( |$)" % re.escape(program), lines[0]),
                "%s --help begins %r" % (program, lines[:1]))
        for line in lines:
            c.check(len(line) <= 80 and "\t" not in line,
                    "%s --help: line wider than 80 columns: %r" % (program, line))
        for option in ["--help", "--version"]:
            c.check(re.search(r"^\s+(-\w, )?%s\b" % option, r.stdout, re.M),
                    "%s --help does not list %s" % (program, option))

        r = subprocess.run([path, "--version"], capture_output=True, text=True, timeout=30)
        c.check(r.returncode == 0, "%s --version: exit %d" % (program, r.returncode))
        c.check(r.stderr == "", "%s --version wrote to the error stream" % program)
        first = r.stdout.splitlines()[:1]
        c.check(first == ["%s %s" % (program, version)],
                "%s --version begins %r, not %r" % (program, first, program + " " + version))
    return c.report()


if __name__ == "__main__":
    sys.exit(main())
