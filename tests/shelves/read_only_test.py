#!/usr/bin/env python3
"""A course on a read-only folder keeps its learner's results: what it writes (a
variable file, the course itself) goes to a save folder, and the next run reads it
back from there, while the course folder stays as it was.

  read_only_test.py BIN_FOLDER

The folder is made read-only for the user that plays: as root (who may write
anywhere) the player runs as the user "nobody" (setpriv), else chmod suffices. Runs
as given (--save-dir) and without (a save folder below $XDG_DATA_HOME, said once).
HOME and XDG_DATA_HOME point into the scratch folder: nothing is written elsewhere.
"""
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "install"))
from course_run import SKIP, Checks  # noqa: E402
sys.path.insert(0, os.path.dirname(__file__))
from shelf_support import NOBODY, SAVING_COURSE, as_user as as_player, snapshot  # noqa: E402

COURSE = SAVING_COURSE % "    d sub=S\n"


def variable_uses(report):
    return [f["use"] for f in json.load(open(report))["files"] if f["kind"] == "variables"]


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    vorlane = os.path.join(bin_folder, "vorlane")
    if os.geteuid() == 0 and not shutil.which("setpriv"):
        print("SKIP: running as root without setpriv, which could drop to a plain user")
        return SKIP
    c = Checks()
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o755)
        shelf, user = os.path.join(work, "shelf"), os.path.join(work, "user")
        os.makedirs(shelf)
        os.makedirs(user)
        with open(os.path.join(work, "kurs.vrs"), "w") as f:
            f.write(COURSE)
        subprocess.run([os.path.join(bin_folder, "vorlane-asm"), os.path.join(work, "kurs.vrs"),
                        "-o", os.path.join(shelf, "KURS.VRC")], check=True)
        os.chmod(os.path.join(shelf, "KURS.VRC"), 0o444)
        os.chmod(shelf, 0o555)
        if os.geteuid() == 0:
            os.chown(user, NOBODY, NOBODY)
        env = dict(os.environ, HOME=user, XDG_DATA_HOME=os.path.join(user, "data"))
        before = snapshot(shelf)

        def play(name, options):
            report = os.path.join(user, name + ".json")
            r = subprocess.run(as_player([vorlane, "--headless", "--report", report] + options +
                                         [os.path.join(shelf, "KURS.VRC")]),
                               env=env, capture_output=True, text=True, timeout=120)
            c.check(r.returncode == 0, "%s: exit %d: %s" % (name, r.returncode, r.stderr))
            return r, (variable_uses(report) if os.path.exists(report) else [])

        # A save folder given: the first run finds no variable file, the second reads
        # back what the first wrote.
        saves = os.path.join(user, "saves")
        _, uses1 = play("given1", ["--save-dir", saves])
        _, uses2 = play("given2", ["--save-dir", saves])
        c.check(uses1 == ["missing", "written"], "first run: %s" % uses1)
        c.check(uses2 == ["read", "written"], "second run did not read it back: %s" % uses2)
        var = os.path.join(saves, "KURS.VAR")
        c.check(os.path.exists(var) and open(var).readline().strip() == "2.000000",
                "the save folder's KURS.VAR does not count two runs")
        c.check(os.path.exists(os.path.join(saves, "KURS.VRC")), "the course was not saved")
        c.check(not [n for n in os.listdir(saves) if n.startswith(".vorlane-save-")],
                "a temporary file was left in the save folder")

        # None given: one below $XDG_DATA_HOME/vorlane/saves, said once a run.
        r1, uses1 = play("default1", [])
        r2, uses2 = play("default2", [])
        c.check(uses1 == ["missing", "written"] and uses2 == ["read", "written"],
                "default save folder: %s then %s" % (uses1, uses2))
        folders = glob.glob(os.path.join(user, "data", "vorlane", "saves", "shelf-*"))
        c.check(len(folders) == 1, "save folders: %s" % folders)
        for r in (r1, r2):
            said = [l for l in r.stderr.splitlines() if "saves go to" in l]
            c.check(len(said) == 1 and folders and folders[0] in said[0],
                    "where the saves go was not said once: %r" % r.stderr)
        c.check(snapshot(shelf) == before, "the read-only course folder changed")
        os.chmod(shelf, 0o755)  # so that the scratch folder can go
    return c.report()


if __name__ == "__main__":
    sys.exit(main())
