#!/usr/bin/env python3
"""What the player and the tools do with the files around them: nothing written where
it should not be, nothing read that is no file, nothing lost when a run is cut short.

  files_test.py CASE BIN_FOLDER SOURCE_FOLDER

Each CASE is one test (see CASES below); everything happens in a scratch folder.
Exit 0 when it holds, 1 with the failures listed, 77 when the machine cannot run it
(no user namespaces for a small file system, no time zone data, no way to drop root).
"""
import json
import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "install"))
from course_run import SKIP, Checks  # noqa: E402

# A course of two pages: the first waits for a key (a minute at most), the second ends
# the course.
TWO_PAGES = b"""version "3.02"
home ""
line2 ""
mode VGA

page player
    W at=10,100 size=300,20 font="VORLANE" text="Eins"
    P tenths=600

page player
    W at=10,100 size=300,20 font="VORLANE" text="Zwei"

end
"""
# A course whose only page waits for ever.
# A text-mode course that waits 900 s, again and again (virtual time runs fast: one
# wait alone ends within milliseconds of real time).
WAITS = b"@MS3.02\n\n\n TXT\n  3@h\nP}h\nG& !\n  1@\n"
VICTIM = b"the victim's own text\n"


class Run:
    def __init__(self, binaries, source):
        self.bin = binaries
        self.source = source
        self.home = os.path.join(os.path.dirname(binaries), "share", "vorlane")
        self.dir = tempfile.mkdtemp(prefix="vorlane-files-")

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def course(self, name, source):
        self.write("course.vrs", source)
        subprocess.run([self.tool("vorlane-asm"), "course.vrs", "-o", name], cwd=self.dir,
                       check=True, capture_output=True)

    def player(self, *args, course="COURSE"):
        return [os.path.join(self.bin, "vorlane"), "--headless", "--home", self.home] + \
            list(args) + ([course] if course else [])

    def run(self, cmd, timeout=60, env=None):
        try:
            return subprocess.run(cmd, cwd=self.dir, capture_output=True, timeout=timeout,
                                  env=env)
        except subprocess.TimeoutExpired:
            return None

    def tool(self, name):
        return os.path.join(self.bin, name)

    def hidden_left(self, folder=None):
        folder = folder or self.dir
        return [n for n in os.listdir(folder) if n.startswith(".vorlane-save-")]

    def done(self, checks):
        shutil.rmtree(self.dir, True)
        return checks.report()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def is_png(path):
    return os.path.isfile(path) and not os.path.islink(path) and \
        read(path)[:8] == b"\x89PNG\r\n\x1a\n"


# Every file a headless run or a tool writes: (option words, the file written, the name
# its temporary had before, check of the written file).
def player_outputs(r):
    r.write("in.txt", b"wait 4000\nscreenshot shot.png\nkey Enter\n")
    return [
        (["--screenshot", "end.png"], "end.png", is_png),
        (["--audio", "a.wav"], "a.wav", lambda p: read(p)[:4] == b"RIFF"),
        (["--report", "r.json"], "r.json", lambda p: json.loads(read(p))["exit_code"] == 0),
        (["--trace", "t.txt"], "t.txt", lambda p: b"text=\"Zwei\"" in read(p)),
        (["--page-shots", "shots"], os.path.join("shots", "0001-p001.png"), is_png),
        ([], "shot.png", is_png),  # the input script's screenshot
    ]


def case_links(r, c):
    """A link or a FIFO where a temporary used to be (NAME.part), or a link at the name
    itself: the link's target stays as it was, the run ends, the file is written."""
    r.course("COURSE.VRC", TWO_PAGES)
    os.mkdir(r.path("shots"))
    for kind in ("link", "fifo", "link-at-target"):
        for words, out, good in player_outputs(r):
            r.write("victim.txt", VICTIM)
            for name in (out, out + ".part"):
                if os.path.lexists(r.path(name)):
                    os.remove(r.path(name))
            trap = r.path(out if kind == "link-at-target" else out + ".part")
            if kind == "fifo":
                os.mkfifo(trap)
            else:
                os.symlink(r.path("victim.txt"), trap)
            p = r.run(r.player("--input", "in.txt", *words), timeout=60)
            what = "%s at %s" % (kind, os.path.basename(trap))
            if not c.check(p is not None, what + ": the run did not end"):
                continue
            c.check(p.returncode == 0, "%s: exit %d: %s" % (what, p.returncode, p.stderr))
            c.check(read(r.path("victim.txt")) == VICTIM, what + ": the link's target changed")
            c.check(good(r.path(out)), what + ": " + out + " is not the file written")
            if kind != "link-at-target":
                c.check(os.path.islink(trap) or stat.S_ISFIFO(os.lstat(trap).st_mode),
                        what + ": the trap itself was replaced")
            c.check(not r.hidden_left() and not r.hidden_left(r.path("shots")),
                    what + ": a hidden file was left")
    # The tools' outputs, with a link at each name their temporaries had.
    r.write("k.vrs", b'version "3.02"\nhome ""\nline2 ""\nmode VGA\n\npage player\n    H\n\nend\n')
    bdf = os.path.join(r.source, "tests", "data")
    font = next((os.path.join(bdf, n) for n in sorted(os.listdir(bdf)) if n.endswith(".bdf")),
                None)
    tools = [([r.tool("vorlane-asm"), "k.vrs", "-o", "K.VRC"], "K.VRC", "K.VRC.tmp%d"),
             ([r.tool("vorlane-dump"), "K.VRC", "-o", "k2.vrs"], "k2.vrs", "k2.vrs.part")]
    if font:
        tools += [([r.tool("vorlane-font"), font, "f.vrf"], "f.vrf", "f.vrf.tmp"),
                  ([r.tool("vorlane-font"), "--preview", "f.vrf", "f.png"], "f.png", "f.png.part")]
    for cmd, out, temp in tools:
        r.write("victim.txt", VICTIM)
        names = [temp % pid for pid in range(os.getpid(), os.getpid() + 200)] \
            if "%d" in temp else [temp]
        for n in names:
            if os.path.lexists(r.path(n)):
                os.remove(r.path(n))
            os.symlink(r.path("victim.txt"), r.path(n))
        p = r.run(cmd)
        what = "%s with links at its old temporaries" % os.path.basename(cmd[0])
        if c.check(p is not None, what + ": did not end"):
            c.check(p.returncode == 0, "%s: exit %d: %s" % (what, p.returncode, p.stderr))
        c.check(read(r.path("victim.txt")) == VICTIM, what + ": the link's target changed")
        c.check(os.path.isfile(r.path(out)) and not os.path.islink(r.path(out)),
                what + ": " + out + " not written")
        for n in names:
            os.remove(r.path(n))


def in_small_disk(r, script, kb=64):
    """Runs the shell script in a mount namespace of its own, with a file system of
    `kb` KB mounted at r.path("disk"): nothing of the host is touched, and the disk is
    gone when the script ends. None when this machine cannot make one."""
    os.makedirs(r.path("disk"), exist_ok=True)
    probe = subprocess.run(["unshare", "-Urm", "true"], capture_output=True)
    if probe.returncode != 0:
        return None
    full = "mount -t tmpfs -o size=%dk tmpfs disk || exit 99\n%s" % (kb, script)
    p = subprocess.run(["unshare", "-Urm", "sh", "-c", full], cwd=r.dir, capture_output=True,
                       timeout=120)
    return None if p.returncode == 99 else p


def case_full_disk(r, c):
    """On a full disk an old report stays whole, the screenshot's and the report's
    reasons are the system's, and the run keeps its own exit code (124 here)."""
    r.write("COURSE.VRC", WAITS)
    old = b'{"report": 1, "exit_code": 0, "old": "' + b"x" * 2000 + b'"}\n'
    r.write("old.json", old)
    player = " ".join("'%s'" % w for w in r.player(
        "--time-limit", "6000", "--report", "disk/r.json", "--screenshot", "disk/end.png"))
    script = ("cp old.json disk/r.json && (cat /dev/zero > disk/fill 2>/dev/null; true)\n"
              "%s 2> err.txt; echo $? > code.txt\n"
              "cp disk/r.json kept.json; ls -a disk > listing.txt\n" % player)
    p = in_small_disk(r, script)
    if p is None:
        return SKIP
    err = read(r.path("err.txt")).decode()
    c.check(read(r.path("code.txt")).strip() == b"124", "exit code " + read(r.path("code.txt"))
            .decode() + ": " + err)
    c.check(read(r.path("kept.json")) == old, "the old report was not kept whole")
    c.check("vorlane: cannot write report disk/r.json: No space left on device" in err, err)
    c.check("vorlane: cannot write screenshot disk/end.png: No space left on device" in err, err)
    c.check("No such file" not in err, "a wrong reason: " + err)
    c.check(".vorlane-save-" not in read(r.path("listing.txt")).decode(), "a hidden file left")
    # A screenshot of the input script on the full disk ends the run at once, exit 2.
    r.write("in.txt", b"wait 4000\nscreenshot disk/a.png\nwait 1000\nkey Esc\n")
    player = " ".join("'%s'" % w for w in r.player("--input", "in.txt"))
    p = in_small_disk(r, "(cat /dev/zero > disk/fill 2>/dev/null; true)\n"
                      "%s 2> err.txt; echo $? > code.txt\n" % player)
    err = read(r.path("err.txt")).decode()
    c.check(read(r.path("code.txt")).strip() == b"2", "script screenshot: exit " + err)
    c.check(err == "vorlane: cannot write screenshot disk/a.png: No space left on device\n", err)


def start_waiting_run(r, *words):
    """A headless run of a course that waits, started; returns once it has begun (its
    trace shows the page), the trace being t.txt unless the words name one."""
    r.write("COURSE.VRC", WAITS)
    trace = words[words.index("--trace") + 1] if "--trace" in words else "t.txt"
    extra = [] if "--trace" in words else ["--trace", "t.txt"]
    p = subprocess.Popen(r.player("--time-limit", "100000000000", *extra, *words),
                         cwd=r.dir, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    for _ in range(400):
        if os.path.exists(r.path(trace)) and b"P" in read(r.path(trace)):
            break
        time.sleep(0.025)
    return p


def case_signals(r, c):
    """SIGINT, SIGTERM and SIGHUP end a headless run as its own end would: report,
    trace, screenshot and page shots for that moment, exit 128 + the signal."""
    for sig, code in ((signal.SIGTERM, 143), (signal.SIGINT, 130), (signal.SIGHUP, 129)):
        for n in ("r.json", "end.png", "t.txt"):
            if os.path.exists(r.path(n)):
                os.remove(r.path(n))
        shutil.rmtree(r.path("shots"), True)
        p = start_waiting_run(r, "--report", "r.json", "--screenshot", "end.png",
                              "--page-shots", "shots")
        p.send_signal(sig)
        try:
            out, err = p.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            p.kill()
            c.check(False, sig.name + ": the run did not end")
            continue
        c.check(p.returncode == code, "%s: exit %d, %s" % (sig.name, p.returncode, err))
        c.check(err.decode().endswith("vorlane: ended by %s\n" % sig.name), err.decode())
        try:
            report = json.loads(read(r.path("r.json")))
            c.check(report.get("signal") == sig.name and report.get("exit_code") == code,
                    sig.name + ": the report says " + repr(report.get("signal")))
            c.check(len(report.get("pages", [])) == 1, sig.name + ": pages " +
                    repr(report.get("pages")))
        except (OSError, ValueError) as e:
            c.check(False, "%s: no whole report: %s" % (sig.name, e))
        c.check(is_png(r.path("end.png")), sig.name + ": no screenshot")
        c.check(os.path.exists(r.path("shots", "0001-p001.png")), sig.name + ": no page shot")
        c.check(b"P" in read(r.path("t.txt")), sig.name + ": no trace")


def case_report_folder_gone(r, c):
    """A report and a trace whose folder went away during the run are reported, the run
    keeps its exit code."""
    os.mkdir(r.path("out"))
    p = start_waiting_run(r, "--report", "out/r.json", "--trace", "out/t.txt")
    shutil.rmtree(r.path("out"))
    p.send_signal(signal.SIGTERM)
    out, err = p.communicate(timeout=30)
    err = err.decode()
    c.check(p.returncode == 143, "exit %d" % p.returncode)
    c.check("vorlane: cannot write report out/r.json: No such file or directory\n" in err, err)
    c.check("vorlane: cannot write trace out/t.txt: No such file or directory\n" in err, err)


def case_archive_index(r, c):
    """archive-index lists a course whose report is cut, or missing beside its shots, as
    failed; the report of a run ended by a signal is whole and listed with its code."""
    out = r.path("out")
    os.makedirs(os.path.join(out, "a.shots"))
    os.makedirs(os.path.join(out, "b.shots"))
    os.makedirs(os.path.join(out, "c.shots"))
    good = {"report": 1, "course": "C:\\A.VRC", "exit_code": 0, "player_time_ms": 100,
            "pages": [], "files": [], "alerts": [], "unknown_commands": []}
    with open(os.path.join(out, "a.json"), "w") as f:
        json.dump(good, f)
    with open(os.path.join(out, "b.json"), "w") as f:
        f.write(json.dumps(good)[:40])  # cut
    # c: shots only. d: a run ended by SIGTERM.
    p = start_waiting_run(r, "--report", os.path.join(out, "d.json"))
    p.send_signal(signal.SIGTERM)
    p.communicate(timeout=30)
    index = os.path.join(r.source, "scripts", "archive-index")
    p = subprocess.run([sys.executable, index, out], capture_output=True, timeout=60)
    c.check(p.returncode == 0, "archive-index: " + p.stderr.decode())
    rows = {}
    for line in read(os.path.join(out, "runs.tsv")).decode().splitlines()[1:]:
        cols = line.split("\t")
        rows[cols[0]] = cols[1]
    c.check(rows == {"a": "0", "b": "report cut", "c": "no report", "d": "143"}, repr(rows))
    page = read(os.path.join(out, "index.html")).decode()
    c.check(page.count("<tr class=\"bad\">") == 3, "the failed rows are not marked")


def case_tools_on_odd_files(r, c):
    """Every tool given a folder or a FIFO says so in one line and goes on; none waits
    or aborts."""
    os.mkdir(r.path("X.VRL"))
    os.mkfifo(r.path("F.VRL"))
    r.write("k.vrs", b'version "3.02"\nhome ""\nline2 ""\nmode VGA\n\npage player\n    H\n\nend\n')
    for odd in ("X.VRL", "F.VRL"):
        table = [
            ["vorlane-stamp", odd], ["vorlane-stamp", "--restore", odd],
            ["vorlane-dump", odd], ["vorlane-asm", odd, "-o", "Y.VRC"],
            ["vorlane-font", "--info", odd], ["vorlane-font", "--preview", odd, "p.png"],
            ["vorlane-font", odd, "o.vrf"], ["vorlane-check", odd],
        ]
        for cmd in table:
            p = r.run([r.tool(cmd[0])] + cmd[1:], timeout=20)
            what = " ".join(cmd)
            if not c.check(p is not None, what + ": did not end"):
                continue
            said = (p.stdout + p.stderr).decode()
            c.check(p.returncode in (1, 2), "%s: exit %d" % (what, p.returncode))
            c.check(said.count("\n") == 1 and odd in said, "%s: said %r" % (what, said))


def scrambled_copy(r, name, stamp, tz="UTC"):
    """A scrambled course NAME with STAMP, then its time changed as a copy changes it."""
    r.write("s.vrs", ('version "3.02"\nhome ""\nline2 ""\nmode VGA\nscrambled %s\n\npage player\n'
                      '    H\n\nend\n' % stamp).encode())
    env = dict(os.environ, TZ=tz)
    subprocess.run([r.tool("vorlane-asm"), "s.vrs", "-o", name], cwd=r.dir, check=True,
                   env=env, capture_output=True)
    os.utime(r.path(name), (1e9, 1e9))


def case_stamp_restore_goes_on(r, c):
    """--restore over files with a folder among them restores the later ones too, and
    every line is there."""
    scrambled_copy(r, "A.VRL", "1994-03-15T10:30:04")
    os.mkdir(r.path("B.VRL"))
    scrambled_copy(r, "C.VRL", "1994-03-15T10:30:04")
    p = r.run([r.tool("vorlane-stamp"), "--restore", "A.VRL", "B.VRL", "C.VRL"])
    lines = p.stdout.decode().splitlines()
    c.check(p.returncode == 2, "exit %d" % p.returncode)
    c.check(len(lines) == 3 and lines[0].startswith("A.VRL:") and lines[0].endswith("set back")
            and lines[1] == "B.VRL: cannot be read: that is a folder"
            and lines[2].startswith("C.VRL:") and lines[2].endswith("set back"), repr(lines))


def case_stamp_summer_time(r, c):
    """A stamp in the hour summer time skips cannot be set: the file keeps its time and
    the line says why. In the hour it repeats, the stamp is set and then fits. Where
    the hour exists (New York in March 1995), it is set."""
    zones = "/usr/share/zoneinfo"
    if not all(os.path.exists(os.path.join(zones, z)) for z in ("Europe/Berlin",
                                                                 "America/New_York")):
        return SKIP
    cases = [("Europe/Berlin", "1995-03-26T02:30:00", False),
             ("America/New_York", "1995-03-26T02:30:00", True),
             ("Europe/Berlin", "1995-09-24T02:30:00", True),
             ("UTC", "1995-03-26T02:30:00", True)]
    for tz, stamp, settable in cases:
        scrambled_copy(r, "K.VRL", stamp)
        before = os.stat(r.path("K.VRL")).st_mtime_ns
        env = dict(os.environ, TZ=tz)
        p = r.run([r.tool("vorlane-stamp"), "--restore", "K.VRL"], env=env)
        out = p.stdout.decode()
        what = "%s %s" % (tz, stamp)
        if settable:
            c.check(p.returncode == 0 and out.endswith("set back\n"), what + ": " + out)
            again = r.run([r.tool("vorlane-stamp"), "K.VRL"], env=env).stdout.decode()
            c.check(again == "K.VRL: stamp %s fits\n" % stamp, what + ": then " + again)
        else:
            c.check(p.returncode == 2, what + ": exit %d" % p.returncode)
            c.check(out.endswith("which cannot be set: that local time does not exist here "
                                 "(the clock skips it for summer time); the file keeps its "
                                 "time\n"), what + ": " + out)
            c.check(os.stat(r.path("K.VRL")).st_mtime_ns == before, what + ": the time changed")


def case_fifo_course(r, c):
    """A FIFO where a course is looked for (scrambled or plain), as the input script or
    as the configuration file: nothing waits."""
    os.mkfifo(r.path("KURS.VRL"))
    p = r.run(r.player(course="KURS"), timeout=30)
    if c.check(p is not None, "a FIFO KURS.VRL: the run did not end"):
        c.check(p.returncode == 1, "a FIFO KURS.VRL: exit %d %s" % (p.returncode, p.stderr))
    os.mkfifo(r.path("KURS.VRC"))
    p = r.run(r.player(course="KURS"), timeout=30)
    c.check(p is not None and p.returncode == 1, "a FIFO KURS.VRC: " + repr(p and p.stderr))
    os.mkfifo(r.path("in.txt"))
    p = r.run(r.player("--input", "in.txt"), timeout=30)
    c.check(p is not None and p.returncode == 2 and
            p.stderr == b"vorlane: --input in.txt: that is no regular file\n",
            "a FIFO as the input script: " + repr(p and p.stderr))
    os.mkdir(r.path("script"))
    p = r.run(r.player("--input", "script"), timeout=30)
    c.check(p is not None and p.returncode == 2 and
            p.stderr == b"vorlane: --input script: that is a folder\n",
            "a folder as the input script: " + repr(p and p.stderr))


def as_other_user(cmd):
    """The command run as an ordinary user: root reads everything, so a test of rights
    drops them. None when that cannot be done here."""
    if os.geteuid() != 0:
        return cmd
    if not shutil.which("setpriv"):
        return None
    return ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"] + cmd


def case_config_home(r, c):
    """A default configuration file that cannot be reached is passed over in silence,
    one that is there but cannot be read with one line; only --config FILE must be
    read."""
    for d in (r.dir,):
        os.chmod(d, 0o755)
    r.course("COURSE.VRC", TWO_PAGES)
    os.chmod(r.path("COURSE.VRC"), 0o644)
    r.write("in.txt", b"wait 4000\nkey Enter\n")
    os.chmod(r.path("in.txt"), 0o644)
    home = r.path("home")
    os.makedirs(os.path.join(home, ".config", "vorlane"))
    conf = os.path.join(home, ".config", "vorlane", "vorlane.conf")
    with open(conf, "w") as f:
        f.write("scale = 2\n")
    cases = [  # (home's rights, the file's rights, --config?, exit, error stream)
        (0o700, 0o644, False, 0, ""),
        (0o755, 0o600, False, 0, "vorlane: configuration file %s cannot be read "
         "(Permission denied); going on without it\n" % conf),
        (0o755, 0o600, True, 2, "vorlane: configuration file %s cannot be read "
         "(Permission denied)\n" % conf),
    ]
    for home_mode, file_mode, given, code, said in cases:
        os.chmod(home, home_mode)
        for sub in (os.path.join(home, ".config"), os.path.join(home, ".config", "vorlane")):
            os.chmod(sub, 0o755)
        os.chmod(conf, file_mode)
        words = (["--config", conf] if given else []) + ["--input", "in.txt"]
        cmd = as_other_user(r.player(*words))
        if cmd is None:
            return SKIP
        env = {"HOME": home, "PATH": os.environ.get("PATH", "")}
        p = r.run(cmd, env=env)
        what = "home %o, file %o%s" % (home_mode, file_mode, ", --config" if given else "")
        c.check(p.returncode == code and p.stderr.decode() == said,
                "%s: exit %d, %r" % (what, p.returncode, p.stderr.decode()))


CASES = {
    "links": case_links,
    "full_disk": case_full_disk,
    "signals": case_signals,
    "report_folder_gone": case_report_folder_gone,
    "archive_index": case_archive_index,
    "tools_on_odd_files": case_tools_on_odd_files,
    "stamp_restore_goes_on": case_stamp_restore_goes_on,
    "stamp_summer_time": case_stamp_summer_time,
    "fifo_course": case_fifo_course,
    "config_home": case_config_home,
}


def main():
    case, binaries, source = sys.argv[1:4]
    r = Run(os.path.abspath(binaries), os.path.abspath(source))
    c = Checks()
    if CASES[case](r, c) == SKIP:
        shutil.rmtree(r.dir, True)
        print("skipped: this machine cannot run it")
        return SKIP
    return r.done(c)


if __name__ == "__main__":
    sys.exit(main())
