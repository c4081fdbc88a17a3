#!/usr/bin/env python3
"""The Debian package that CPack builds from this build folder.

  package_test.py contents CPACK BUILD_FOLDER SOURCE_FOLDER VERSION
      the package's fields and files; its dependencies are the packages that hold the
      libraries the player and its window program link (libpng, SDL2), as dpkg itself
      knows them; then the package unpacked (dpkg-deb -x) into a temporary folder: its
      player plays a course as the built one does, and the desktop tools, pointed at
      that folder, open course files with it. Nothing on the machine changes.
  package_test.py dpkg CPACK BUILD_FOLDER SOURCE_FOLDER VERSION
      dpkg -i, the installed vorlane plays a course, dpkg -r: a real install on this
      machine, so only when asked for (VORLANE_TEST_DPKG_INSTALL=1), only as root, and
      never when a vorlane package is installed already

Skips (exit 77) where dpkg's tools are missing.
"""
import fcntl
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
from course_run import SKIP, Checks, e2e_course, run_course  # noqa: E402
from install_test import check_desktop  # noqa: E402

NEEDED = ["dpkg-deb", "dpkg-shlibdeps", "dpkg-query", "file"]
GLOBS = "/usr/share/mime/globs2"
CACHE = "/usr/share/applications/mimeinfo.cache"


def read(path):
    return open(path).read() if os.path.exists(path) else ""


def build_package(cpack, build, out):
    r = subprocess.run([cpack, "--config", os.path.join(build, "CPackConfig.cmake"), "-B", out],
                       capture_output=True, text=True, timeout=280)
    debs = glob.glob(os.path.join(out, "*.deb"))
    if r.returncode != 0 or len(debs) != 1:
        print("cpack failed:\n" + r.stdout + r.stderr)
        return None
    return debs[0]


def field(deb, name):
    return subprocess.run(["dpkg-deb", "-f", deb, name], capture_output=True, text=True,
                          check=True).stdout.strip()


def linked_packages(program):
    """The Debian packages holding the libpng and SDL2 libraries that PROGRAM links."""
    ldd = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
    packages = {}
    for lib, path in re.findall(r"^\s*(lib(?:png|SDL2)\S*) => (\S+)", ldd, re.M):
        r = subprocess.run(["dpkg-query", "-S", os.path.realpath(path)], capture_output=True,
                           text=True)
        if r.returncode != 0:  # a library from outside dpkg: nothing to depend on
            continue
        packages[lib] = r.stdout.split(":")[0]
    return packages


def contents(c, deb, build, source, version):
    c.check(field(deb, "Package") == "vorlane", "Package: " + field(deb, "Package"))
    c.check(field(deb, "Version") == version, "Version %r, project %r" % (field(deb, "Version"),
                                                                         version))
    c.check(re.fullmatch(r".+ <[^@ ]+@[^@ ]+>", field(deb, "Maintainer")),
            "Maintainer: " + field(deb, "Maintainer"))
    description = field(deb, "Description")
    c.check(len(description.splitlines()) > 2, "Description has no long text")
    depends = [d.split()[0] for d in field(deb, "Depends").replace("|", ",").split(",") if d]
    c.check("libc6" in depends, "Depends lacks libc6: %r" % depends)
    linked = linked_packages(os.path.join(build, "bin", "vorlane"))
    c.check(any(lib.startswith("libpng") for lib in linked), "vorlane links no libpng of dpkg's")
    c.check(not any(lib.startswith("libSDL2") for lib in linked),
            "vorlane itself links SDL2: headless runs would load it")
    # SDL2 comes with the window program, and the package depends on it for that.
    window = linked_packages(os.path.join(build, "bin", "vorlane-window"))
    c.check(any(lib.startswith("libSDL2") for lib in window),
            "vorlane-window links no SDL2 of dpkg's")
    linked.update(window)
    # libarchive is loaded when an archive is opened: the package names it itself.
    c.check(any(d.startswith("libarchive") for d in depends), "Depends lacks libarchive: %r" % depends)
    for lib, package in sorted(linked.items()):
        c.check(package in depends, "Depends lacks %s (for %s): %r" % (package, lib, depends))

    listing = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True,
                             check=True).stdout
    files = set(re.findall(r"\./(\S+)$", listing, re.M))
    for want in ["usr/bin/vorlane", "usr/bin/vorlane-window", "usr/bin/vorlane-archive-index", "usr/share/vorlane/setup.vrr",
                 "usr/share/man/man1/vorlane.1.gz", "usr/share/doc/vorlane/LICENSE",
                 "usr/share/doc/vorlane/README.md", "usr/share/doc/vorlane/copyright",
                 "usr/share/vorlane/demo/demo.vrs", "usr/share/vorlane/demo/input.txt",
                 "usr/share/applications/vorlane.desktop",
                 "usr/share/mime/packages/vorlane.xml",
                 "usr/share/icons/hicolor/scalable/apps/vorlane.svg"]:
        c.check(want in files, "the package lacks /" + want)
    for tool in glob.glob(os.path.join(source, "tools", "*", "")):
        name = "vorlane-" + os.path.basename(os.path.dirname(tool))
        if os.path.exists(os.path.join(build, "bin", name)):
            c.check("usr/bin/" + name in files, "the package lacks /usr/bin/" + name)
    c.check("usr/bin/vorlane-web-export" in files, "the package lacks /usr/bin/vorlane-web-export")
    if os.path.exists(os.path.join(build, "web", "site", "index.html")):
        c.check("usr/share/vorlane/web/index.html" in files and
                "usr/share/vorlane/web/vorlane-web.wasm" in files, "the package lacks the web site")


def unpacked(c, deb, build, source, version, scratch):
    """The package's files unpacked, as dpkg would lay them out under /."""
    root = os.path.join(scratch, "root")
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True, capture_output=True)
    usr = os.path.join(root, "usr")
    player = os.path.join(usr, "bin", "vorlane")
    r = subprocess.run([player, "--version"], capture_output=True, text=True)
    c.check(r.returncode == 0 and r.stdout.splitlines()[:1] == ["vorlane " + version],
            "unpacked vorlane --version: %d %r" % (r.returncode, r.stdout))
    course = e2e_course(build, source, "shapes")
    code, err, png = run_course(player, course)
    c.check(code == 0 and png, "unpacked vorlane on a course: exit %d %s" % (code, err))
    c.check((code, err, png) == run_course(os.path.join(build, "bin", "vorlane"), course),
            "the packaged and the built player play the course differently")
    check_desktop(c, usr)
    # The archive index on the PATH makes its page from a folder of runs.
    runs = os.path.join(scratch, "runs")
    os.makedirs(runs)
    r = subprocess.run([os.path.join(usr, "bin", "vorlane-archive-index"), runs],
                       capture_output=True, text=True)
    c.check(r.returncode == 0 and os.path.exists(os.path.join(runs, "index.html")),
            "unpacked vorlane-archive-index: exit %d %s" % (r.returncode, r.stderr))


def dpkg_cycle(c, deb, build, source, version):
    course = e2e_course(build, source, "shapes")
    r = subprocess.run(["dpkg", "-i", deb], capture_output=True, text=True, timeout=280)
    try:
        if not c.check(r.returncode == 0, "dpkg -i: " + r.stdout + r.stderr):
            return
        r = subprocess.run(["/usr/bin/vorlane", "--version"], capture_output=True, text=True)
        c.check(r.returncode == 0 and r.stdout.splitlines()[:1] == ["vorlane " + version],
                "installed vorlane --version: %d %r" % (r.returncode, r.stdout))
        code, err, png = run_course("/usr/bin/vorlane", course)
        c.check(code == 0 and png, "installed vorlane on a course: exit %d %s" % (code, err))
        c.check((code, err, png) == run_course(os.path.join(build, "bin", "vorlane"), course),
                "the packaged and the built player play the course differently")
        # dpkg's triggers have told the desktop: course files open with vorlane.
        if shutil.which("update-mime-database"):
            c.check(re.search(r"^\d+:application/x-vorlane-course:\*\.vrc$", read(GLOBS), re.M),
                    "the system's MIME database does not know *.vrc")
        if shutil.which("update-desktop-database"):
            c.check(re.search(r"^application/x-vorlane-course=.*vorlane\.desktop", read(CACHE),
                              re.M), "mimeinfo.cache does not open courses with vorlane")
    finally:
        r = subprocess.run(["dpkg", "-r", "vorlane"], capture_output=True, text=True, timeout=280)
        c.check(r.returncode == 0, "dpkg -r: " + r.stdout + r.stderr)
        c.check(not os.path.exists("/usr/bin/vorlane"), "/usr/bin/vorlane is left after dpkg -r")
        c.check("x-vorlane-course" not in read(GLOBS), "the MIME types are left after dpkg -r")


def installed_already():
    r = subprocess.run(["dpkg-query", "-W", "-f=${Status}", "vorlane"], capture_output=True,
                       text=True)
    return r.returncode == 0 and "installed" in r.stdout.split()[-1:]


def main():
    mode, cpack, build, source, version = sys.argv[1:6]
    missing = [t for t in NEEDED if not shutil.which(t)]
    if missing:
        print("SKIP: missing " + " ".join(missing) + " (Debian packages dpkg-dev, file)")
        return SKIP
    if mode == "dpkg" and os.environ.get("VORLANE_TEST_DPKG_INSTALL") != "1":
        print("SKIP: installs on this machine only with VORLANE_TEST_DPKG_INSTALL=1")
        return SKIP
    if mode == "dpkg" and os.geteuid() != 0:
        print("SKIP: dpkg -i needs root")
        return SKIP
    c = Checks()
    with tempfile.TemporaryDirectory() as out:
        if mode == "contents":
            deb = build_package(cpack, build, out)
            if c.check(deb, "no package built"):
                contents(c, deb, build, source, version)
                unpacked(c, deb, build, source, version, out)
            return c.report()
        # One install on the machine at a time, whichever build folder runs it.
        with open(os.path.join(tempfile.gettempdir(), "vorlane-dpkg-test.lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if installed_already():
                print("SKIP: a vorlane package is installed already; not replacing it")
                return SKIP
            deb = build_package(cpack, build, out)
            if c.check(deb, "no package built"):
                dpkg_cycle(c, deb, build, source, version)
    return c.report()


if __name__ == "__main__":
    sys.exit(main())
