#!/usr/bin/env python3
"""Courses played straight from a zip and from a CD image, read-only.

  archives_test.py BIN_FOLDER SOURCE_FOLDER

- a zip made by Debian's zip holding the end-to-end picture course in a folder:
  played as ZIP/FOLDER/COURSE.VRC, it shows the same screen as from a folder;
- an ISO 9660 image made by genisoimage in one time zone holding a scrambled course:
  played under two other time zones, the course descrambles (keyed by the time the
  disc records) and shows its screen;
- the same course zipped by Info-ZIP there plays in those zones too (keyed by the
  zip's DOS time, not by its UTC extra field);
- saves of a course in a zip go to the save folder and come back the next run, and
  the zip is unchanged;
- vorlane-check, vorlane-dump and vorlane-stamp read courses in archives, and
  vorlane-stamp --restore --out writes a mended copy of a course in a zip;
- a hostile zip (an entry that inflates past the limit, "../x", an absolute name, a
  link, a name twice, names DOS cannot tell apart) plays what it can and names what
  it left out, without crashing or hanging.
HOME and XDG_DATA_HOME point into the scratch folder.
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "install"))
from course_run import SKIP, Checks  # noqa: E402
sys.path.insert(0, os.path.dirname(__file__))
from shelf_support import SAVING_COURSE  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from png_pixels import read_rgb  # noqa: E402

SAVING = SAVING_COURSE % ""


def digest(path):
    return hashlib.sha256(open(path, "rb").read()).hexdigest()


def main():
    bin_folder, source = (os.path.abspath(a) for a in sys.argv[1:3])
    vorlane = os.path.join(bin_folder, "vorlane")
    asm = os.path.join(bin_folder, "vorlane-asm")
    for tool in ("zip", "genisoimage"):
        if not shutil.which(tool):
            print("SKIP: %s is not installed (scripts/deps test)" % tool)
            return SKIP
    e2e = os.path.join(source, "tests", "e2e")
    c = Checks()
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, HOME=work, XDG_DATA_HOME=os.path.join(work, "data"))

        def play(target, *options, tz=None):
            shot = os.path.join(work, "shot.png")
            if os.path.exists(shot):
                os.remove(shot)
            run_env = dict(env, TZ=tz) if tz else env
            r = subprocess.run([vorlane, "--headless", "--screenshot", shot] + list(options) +
                               [target], cwd=work, env=run_env, capture_output=True, text=True,
                               timeout=120)
            # Screens compare by their pixels, however the files are encoded.
            return r, (read_rgb(shot) if os.path.exists(shot) else None)

        # A zip of the picture course, its files at their DOS names in a folder.
        tree = os.path.join(work, "zip", "kurs")
        os.makedirs(os.path.join(tree, "ART"))
        pictures = os.path.join(e2e, "pictures")
        for src, name in (("sixteen.pcx", "SIXTEEN.PCX"), ("clock.pcx", "ART/CLOCK.PCX"),
                          ("../../data/pcx/twelvemonkeys_DARKSTAR.PCX", "ART/DARK.PCX"),
                          ("../../data/pcx/twelvemonkeys_rose.pcx", "ROSE.PCX")):
            shutil.copy(os.path.join(pictures, src), os.path.join(tree, name))
        subprocess.run([asm, os.path.join(pictures, "course.vrs"), "-o",
                        os.path.join(tree, "COURSE.VRC")], check=True)
        with open(os.path.join(tree, "saving.vrs"), "w") as f:
            f.write(SAVING)
        subprocess.run([asm, os.path.join(tree, "saving.vrs"), "-o",
                        os.path.join(tree, "SAVING.VRC")], check=True)
        physik = os.path.join(work, "physik.zip")
        subprocess.run(["zip", "-qr", physik, "kurs"], cwd=os.path.join(work, "zip"), check=True)
        zip_before = digest(physik)
        r, shot = play("physik.zip/kurs/COURSE.VRC")
        c.check(r.returncode == 0, "zip: exit %d: %s" % (r.returncode, r.stderr))
        c.check(shot == read_rgb(os.path.join(pictures, "end.png")),
                "zip: the screen differs from the course's in a folder")
        r, shot = play("COURSE.VRC", "--mount", "C=physik.zip/kurs")
        c.check(r.returncode == 0 and shot == read_rgb(os.path.join(pictures, "end.png")),
                "--mount C=physik.zip/kurs: exit %d: %s" % (r.returncode, r.stderr))
        # Saves of a course in a zip: in a save folder of its own, read back next time.
        for run in (1, 2):
            r, _ = play("physik.zip/kurs/SAVING.VRC")
            c.check(r.returncode == 0, "saving from the zip: %s" % r.stderr)
            said = [l for l in r.stderr.splitlines() if "saves go to" in l]
            c.check(len(said) == 1, "where the saves go was not said once: %r" % r.stderr)
        saves = os.path.join(work, "data", "vorlane", "saves")
        found = [os.path.join(d, f) for d, _, fs in os.walk(saves) for f in fs if f == "SAVING.VAR"]
        c.check(len(found) == 1 and open(found[0]).readline().strip() == "2.000000",
                "the second run did not read back the first's variables: %s" % found)
        c.check(digest(physik) == zip_before, "the zip changed")

        # A CD image made in Central Europe, played in UTC and in Japan.
        cd = os.path.join(work, "cd", "KURS")
        os.makedirs(cd)
        case = os.path.join(e2e, "scrambled-by-name")
        subprocess.run([asm, os.path.join(case, "course.vrs"), "-o", os.path.join(cd, "KURS.VRL")],
                       check=True, env=dict(env, TZ="CET-1"))
        subprocess.run(["genisoimage", "-quiet", "-o", os.path.join(work, "kurs.iso"),
                        os.path.join(work, "cd")], check=True, env=dict(env, TZ="CET-1"))
        for tz in ("UTC0", "JST-9"):
            r, shot = play("kurs.iso/KURS/KURS.VRL", tz=tz)
            c.check(r.returncode == 0, "iso under TZ=%s: exit %d: %s" % (tz, r.returncode, r.stderr))
            c.check(shot == read_rgb(os.path.join(case, "end.png")),
                    "iso under TZ=%s: not the course's screen" % tz)

        # The same course zipped by Info-ZIP in Central Europe (which adds the UTC
        # "extended timestamp"): keyed by the zip's own DOS time in every zone.
        subprocess.run(["zip", "-q", os.path.join(work, "kurs-vrl.zip"), "KURS/KURS.VRL"],
                       cwd=os.path.join(work, "cd"), check=True, env=dict(env, TZ="CET-1"))
        for tz in ("UTC0", "JST-9"):
            r, shot = play("kurs-vrl.zip/KURS/KURS.VRL", tz=tz)
            c.check(r.returncode == 0, "zip under TZ=%s: exit %d: %s" % (tz, r.returncode, r.stderr))
            c.check(shot == read_rgb(os.path.join(case, "end.png")),
                    "zip under TZ=%s: not the course's screen" % tz)

        # The tools read archives: the checker every course of a zip, the CD's course
        # keyed by the disc's stamp in another zone.
        def tool(name, *args, tz=None):
            return subprocess.run([os.path.join(bin_folder, "vorlane-" + name)] + list(args),
                                  cwd=work, env=dict(env, TZ=tz) if tz else env,
                                  capture_output=True, text=True, timeout=60)
        r = tool("check", "--json", "--home", os.path.join(bin_folder, "..", "share", "vorlane"),
                 "physik.zip")
        checked = sorted(__import__("json").loads(l)["file"] for l in r.stdout.splitlines())
        c.check(checked == ["physik.zip/kurs/COURSE.VRC", "physik.zip/kurs/SAVING.VRC"],
                "vorlane-check physik.zip: %s %s" % (checked, r.stderr))
        r = tool("check", "kurs.iso/KURS/KURS.VRL", tz="UTC0")
        c.check(r.returncode == 0, "vorlane-check on the CD: %s%s" % (r.stdout, r.stderr))
        r = tool("dump", "kurs.iso/KURS/KURS.VRL", tz="UTC0")
        c.check(r.returncode == 0 and "scrambled 1994-03-15T10:30:04" in r.stdout,
                "vorlane-dump on the CD: %s" % r.stderr)
        # A course whose stamp a copy lost, zipped: mended into another folder.
        os.utime(os.path.join(cd, "KURS.VRL"), (978307200, 978307200))
        subprocess.run(["zip", "-qr", os.path.join(work, "lost.zip"), "KURS"],
                       cwd=os.path.join(work, "cd"), check=True)
        lost_before = digest(os.path.join(work, "lost.zip"))
        r = tool("stamp", "--restore", "lost.zip/KURS/KURS.VRL")
        c.check(r.returncode == 2 and "--out" in r.stdout, "restore in a zip: %s" % r.stdout)
        os.makedirs(os.path.join(work, "mended"))
        r = tool("stamp", "--restore", "--out", "mended", "lost.zip/KURS/KURS.VRL")
        c.check(r.returncode == 0, "restore --out: %s%s" % (r.stdout, r.stderr))
        r = tool("stamp", "mended/KURS.VRL")
        c.check(r.returncode == 0 and "fits" in r.stdout, "the mended copy: %s" % r.stdout)
        c.check(digest(os.path.join(work, "lost.zip")) == lost_before, "the zip changed")

        # A hostile zip: what cannot be held is left out, with a line each.
        hostile = os.path.join(work, "hostile.zip")
        course = open(os.path.join(tree, "COURSE.VRC"), "rb").read()
        with zipfile.ZipFile(hostile, "w", zipfile.ZIP_DEFLATED) as z:
            z.writestr("kurs/COURSE.VRC", course)
            z.writestr("kurs/course.vrc", b"@other")
            z.writestr("kurs/ROSE.PCX", b"\0" * (80 << 20))  # inflates past the limit
            z.writestr("../x", b"out")
            z.writestr("/etc/abs", b"out")
            link = zipfile.ZipInfo("kurs/LINK.PCX")
            link.external_attr = 0o120777 << 16
            z.writestr(link, "/etc/passwd")
        with zipfile.ZipFile(hostile, "a") as z, __import__("warnings").catch_warnings():
            __import__("warnings").simplefilter("ignore")
            z.writestr("kurs/COURSE.VRC", b"@second")
        r, _ = play("hostile.zip/kurs/COURSE.VRC", "--time-limit", "20000", "--report", "h.json")
        files = open(os.path.join(work, "h.json")).read() if os.path.exists(os.path.join(work, "h.json")) else ""
        c.check("ROSE.PCX\", \"use\": \"missing\"" in files, "the zip bomb was not refused: %s" % files)
        c.check(r.returncode in (0, 124), "hostile zip: exit %d: %s" % (r.returncode, r.stderr))
        for what in ("../x", "/etc/abs", "kurs/LINK.PCX", "kurs/course.vrc",
                     "a second entry of that name"):
            c.check(what in r.stderr, "hostile zip: nothing said about %s: %r" % (what, r.stderr))
        open(os.path.join(work, "broken.zip"), "wb").write(b"PK\3\4 not really")
        r = subprocess.run([vorlane, "--headless", "broken.zip"], cwd=work, env=env,
                           capture_output=True, text=True, timeout=60)
        c.check(r.returncode == 2 and "broken.zip" in r.stderr,
                "a broken zip: exit %d: %r" % (r.returncode, r.stderr))
    return c.report()


if __name__ == "__main__":
    sys.exit(main())
