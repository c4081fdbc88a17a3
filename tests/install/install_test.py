#!/usr/bin/env python3
"""cmake --install into a temporary prefix, then the installed tree is checked and played.

  install_test.py CMAKE BUILD_FOLDER SOURCE_FOLDER RELEASE_DATE VERSION

The prefix is moved after installing, so the player must find its home relative to its
own program, with no path of the build baked in. It must play like the built player, and
read its setup file from the installed home.
"""
import configparser
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True
from course_run import Checks, e2e_course, run_course  # noqa: E402

MIME = "{http://www.freedesktop.org/standards/shared-mime-info}"


def tree_files(root):
    out = []
    for folder, _, names in os.walk(root):
        for n in names:
            out.append(os.path.relpath(os.path.join(folder, n), root))
    return sorted(out)


def check_layout(c, prefix, build, source, date, version):
    tools = [os.path.basename(d) for d in glob.glob(os.path.join(source, "tools", "*"))
             if glob.glob(os.path.join(d, "*.cpp"))]
    for program in ["vorlane", "vorlane-window", "vorlane-archive-index"] + [
            "vorlane-" + t for t in tools]:
        path = os.path.join(prefix, "bin", program)
        c.check(os.access(path, os.X_OK), "no program bin/" + program)

    home = os.path.join(build, "share", "vorlane")
    installed_home = os.path.join(prefix, "share", "vorlane")
    c.check(os.path.exists(os.path.join(installed_home, "setup.vrr")), "no share/vorlane/setup.vrr")
    for rel in tree_files(home):
        got = os.path.join(installed_home, rel)
        if c.check(os.path.exists(got), "home file %s not installed" % rel):
            c.check(open(got, "rb").read() == open(os.path.join(home, rel), "rb").read(),
                    "home file %s differs from the build's" % rel)

    # The web site, where the build made it, and vorlane-web-export finding it there.
    c.check(os.access(os.path.join(prefix, "bin", "vorlane-web-export"), os.X_OK),
            "no program bin/vorlane-web-export")
    site = os.path.join(build, "web", "site")
    if os.path.exists(os.path.join(site, "index.html")):
        installed_site = os.path.join(installed_home, "web")
        for rel in tree_files(site):
            got = os.path.join(installed_site, rel)
            if c.check(os.path.exists(got), "site file %s not installed" % rel):
                c.check(open(got, "rb").read() == open(os.path.join(site, rel), "rb").read(),
                        "site file %s differs from the build's" % rel)
        with tempfile.TemporaryDirectory() as scratch:
            course = os.path.join(scratch, "Kurs")
            os.mkdir(course)
            shutil.copy(os.path.join(home, "demo", "DEMO.VRC"), course)
            out = os.path.join(scratch, "out")
            r = subprocess.run([os.path.join(prefix, "bin", "vorlane-web-export"), course, out],
                               capture_output=True, text=True, timeout=60,
                               env=dict(os.environ, VORLANE_WEB_SITE=""))
            c.check(r.returncode == 0 and os.path.exists(os.path.join(out, "vorlane-web.wasm")) and
                    os.path.exists(os.path.join(out, "courses", "Kurs", "DEMO.VRC")),
                    "the installed vorlane-web-export: exit %d: %s" % (r.returncode, r.stderr))

    pages = glob.glob(os.path.join(source, "docs", "man", "*.1"))
    man1 = os.path.join(prefix, "share", "man", "man1")
    for name in sorted(os.listdir(man1)) if os.path.isdir(man1) else []:
        c.check(name[:-3] in map(os.path.basename, pages) and name.endswith(".gz"),
                "share/man/man1/%s is no compressed page of docs/man (installed twice?)" % name)
    for page in pages:
        got = os.path.join(man1, os.path.basename(page) + ".gz")
        if c.check(os.path.exists(got), "man page %s not installed" % os.path.basename(page)):
            text = gzip.open(got).read().decode("utf-8")
            source_text = open(page, encoding="utf-8").read()
            # The source with the release date and the version in its header.
            header = '.TH %s 1 "%s" "vorlane %s"' % (os.path.basename(page)[:-2].upper(), date,
                                                    version)
            c.check(text.startswith(header), "installed man page %s begins %r, not %r"
                    % (os.path.basename(page), text.splitlines()[0], header))
            c.check(text.split("\n", 1)[1:] == source_text.split("\n", 1)[1:],
                    "installed man page %s is not its source" % os.path.basename(page))

    doc = os.path.join(prefix, "share", "doc", "vorlane")
    for name in ["README.md", "LICENSE", "copyright"]:
        c.check(os.path.exists(os.path.join(doc, name)), "no share/doc/vorlane/" + name)
    if os.path.exists(os.path.join(doc, "copyright")):
        text = open(os.path.join(doc, "copyright"), encoding="utf-8").read()
        c.check(open(os.path.join(source, "LICENSE"), encoding="utf-8").read() in text,
                "share/doc/vorlane/copyright lacks the licence")
        for package in ["xfonts-base", "xfonts-75dpi", "xfonts-terminus"]:
            if os.path.exists(os.path.join(installed_home, "VRFONTS", package + ".copyright")):
                c.check("Debian package " + package in text,
                        "share/doc/vorlane/copyright lacks the fonts of " + package)
    # The demo's source and its walk beside it, as they are in the repository.
    for name in ["demo.vrs", "input.txt"]:
        got = os.path.join(installed_home, "demo", name)
        if c.check(os.path.exists(got), "no share/vorlane/demo/" + name):
            c.check(open(got, "rb").read() ==
                    open(os.path.join(source, "examples", "demo", name), "rb").read(),
                    "share/vorlane/demo/%s is not the repository's" % name)


def check_desktop(c, prefix):
    desktop = os.path.join(prefix, "share", "applications", "vorlane.desktop")
    xml = os.path.join(prefix, "share", "mime", "packages", "vorlane.xml")
    icon = os.path.join(prefix, "share", "icons", "hicolor", "scalable", "apps", "vorlane.svg")
    if not (c.check(os.path.exists(desktop), "no desktop entry")
            and c.check(os.path.exists(xml), "no MIME package")
            and c.check(os.path.exists(icon), "no icon")):
        return
    if shutil.which("desktop-file-validate"):
        r = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
        c.check(r.returncode == 0 and "error" not in r.stdout,
                "desktop-file-validate: " + r.stdout + r.stderr)
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(desktop, encoding="utf-8")
    d = entry["Desktop Entry"]
    c.check(d.get("Exec", "").split()[0] == "vorlane" and "%f" in d.get("Exec", ""),
            "Exec must run vorlane on the file: " + d.get("Exec", ""))
    c.check(d.get("Icon") == "vorlane", "Icon must name the installed icon")
    ET.parse(icon)  # the icon is well-formed SVG

    # Every MIME type of the package is one the desktop entry opens, with both cases of
    # its extension.
    types = {}
    for t in ET.parse(xml).getroot().iter(MIME + "mime-type"):
        types[t.get("type")] = [g.get("pattern") for g in t.iter(MIME + "glob")]
    c.check(sorted(types) == sorted(filter(None, d.get("MimeType", "").split(";"))),
            "desktop MimeType %r and MIME package %r differ" % (d.get("MimeType"), sorted(types)))
    patterns = sorted(p for ps in types.values() for p in ps)
    c.check(patterns == ["*.VRC", "*.VRL", "*.vrc", "*.vrl"], "glob patterns: %r" % patterns)

    # What a file manager sees: the database that shared-mime-info builds from the package.
    if shutil.which("update-mime-database"):
        subprocess.run(["update-mime-database", os.path.join(prefix, "share", "mime")],
                       capture_output=True, check=True)
        globs = open(os.path.join(prefix, "share", "mime", "globs2")).read()
        for ext, kind in [("vrc", "application/x-vorlane-course"),
                          ("vrl", "application/x-vorlane-scrambled-course")]:
            c.check(re.search(r"^\d+:%s:\*\.%s$" % (re.escape(kind), ext), globs, re.M),
                    "the MIME database does not map *.%s to %s" % (ext, kind))
    # ... and which program opens them: the cache that desktop-file-utils builds.
    if shutil.which("update-desktop-database"):
        applications = os.path.dirname(desktop)
        subprocess.run(["update-desktop-database", applications], capture_output=True,
                       check=True)
        cache = open(os.path.join(applications, "mimeinfo.cache")).read()
        for kind in sorted(types):
            c.check(re.search(r"^%s=.*vorlane\.desktop" % re.escape(kind), cache, re.M),
                    "mimeinfo.cache does not open %s with vorlane" % kind)


def check_plays(c, prefix, build, source):
    installed = os.path.join(prefix, "bin", "vorlane")
    built = os.path.join(build, "bin", "vorlane")
    shapes = e2e_course(build, source, "shapes")
    courses = [(shapes, [], 0)]
    # The demo's title page, drawn in the home's fonts; the run ends at the time limit.
    demo = os.path.join(prefix, "share", "vorlane", "demo", "DEMO.VRC")
    if os.path.exists(demo):
        courses.append((demo, ["--time-limit", "6000"], 124))
    for course, options, exit_code in courses:
        name = os.path.basename(course)
        code, err, png = run_course(installed, course, options)
        c.check(code == exit_code, "%s: installed player exit %d: %s" % (name, code, err))
        c.check(png is not None and png.startswith(b"\x89PNG"), name + ": no screenshot")
        want = run_course(built, course, options)
        c.check((code, err, png) == want, name + ": installed and built player differ")

    # The installed player reads the setup file of its own home: allowing Hercules
    # only, a VGA course cannot start.
    setup = os.path.join(prefix, "share", "vorlane", "setup.vrr")
    if not os.path.exists(setup):
        return
    with open(setup, "w") as f:
        f.write("Microsoft Mouse\nStandard Memory\nHercules Mode\nNo Extension\n")
    code, err, _ = run_course(installed, shapes)
    c.check(code == 1, "with a Hercules-only setup.vrr in its home, exit %d (%s)" % (code, err))


def main():
    cmake, build, source, date, version = sys.argv[1:6]
    c = Checks()
    with tempfile.TemporaryDirectory() as scratch:
        prefix = os.path.join(scratch, "prefix")
        r = subprocess.run([cmake, "--install", build, "--prefix", prefix],
                           capture_output=True, text=True)
        if not c.check(r.returncode == 0, "cmake --install: " + r.stdout + r.stderr):
            return c.report()
        moved = os.path.join(scratch, "moved")
        os.rename(prefix, moved)
        check_layout(c, moved, build, source, date, version)
        check_desktop(c, moved)
        check_plays(c, moved, build, source)
    return c.report()


if __name__ == "__main__":
    sys.exit(main())
