#!/usr/bin/env python3
"""scripts/test --help and -h print the usage and build nothing.

  test_help_test.py SOURCE_FOLDER
"""
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "install"))
from course_run import Checks  # noqa: E402


def main():
    source = sys.argv[1]
    c = Checks()
    with tempfile.TemporaryDirectory() as scratch:
        folder = os.path.join(scratch, "b")
        for args in (["--help"], ["-h"], [folder, "--help"]):
            r = subprocess.run(["sh", os.path.join(source, "scripts", "test")] + args,
                               capture_output=True, text=True, timeout=30, cwd=scratch)
            c.check(r.returncode == 0, "scripts/test %s: exit %d: %s" % (args, r.returncode,
                                                                         r.stderr))
            c.check(r.stdout.startswith("Usage: scripts/test"),
                    "scripts/test %s prints no usage: %r" % (args, r.stdout[:200]))
            c.check(not os.path.exists(folder), "scripts/test %s made a build folder" % args)
    return c.report()


if __name__ == "__main__":
    sys.exit(main())
