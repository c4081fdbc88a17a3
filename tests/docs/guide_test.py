#!/usr/bin/env python3
"""Every example of the authors' guide, assembled, checked and played headless.

  guide_test.py BIN_FOLDER HOME GUIDE.md

Blocks fenced as ```vrs course are whole courses, ```vrs lines are lines that go on a
page of their own (with the header and the end marker around them). An ```input block
right after a course is its input script; an ```expect block names files the run must
leave (`file NAME`) and values its variables must end with (`var J = 42`, `var N$ =
Eva`). Each example must assemble without an error or a warning, play to its end with
exit code 0 (examples without input get a key every half second), and a whole course
must pass vorlane-check. For `var`, the test adds a last line to the course's last
page that saves every variable (`d sub=P`) and reads them from that file. A ```sh tools
block holds commands of the project's tools (vorlane-...) that the next example runs
in its folder before it is played; the folder holds foto.png, a 320x200 picture.
"""
import os
import re
import shlex
import struct
import subprocess
import sys
import tempfile
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "install"))
from course_run import Checks  # noqa: E402

HEADER = 'version "3.02"\nhome ""\nline2 ""\nmode VGA\n\npage player\n'
KEYS = "wait 4000\n" + "+500 key Enter\n" * 60


def blocks(text):
    """(info, body, line) of every fenced block."""
    out = []
    for m in re.finditer(r"^```([^\n]*)\n(.*?)^```$", text, re.M | re.S):
        out.append((m.group(1).strip(), m.group(2), text.count("\n", 0, m.start()) + 1))
    return out


def examples(text):
    found = []
    tools = []
    for info, body, line in blocks(text):
        if info == "sh tools":
            tools += [shlex.split(w) for w in body.splitlines() if w.strip()]
        elif info in ("vrs course", "vrs lines"):
            source = body if info == "vrs course" else HEADER + body + "end\n"
            found.append({"line": line, "source": source, "course": info == "vrs course",
                          "input": KEYS, "files": [], "tools": tools})
            tools = []
        elif info == "input" and found:
            found[-1]["input"] = body
        elif info == "expect" and found:
            found[-1]["files"] += [w.split(None, 1)[1] for w in body.splitlines()
                                   if w.startswith("file ")]
            found[-1]["vars"] = found[-1].get("vars", []) + [
                tuple(x.strip() for x in w[4:].split("=", 1)) for w in body.splitlines()
                if w.startswith("var ")]
    return found


def write_photo(path, width=320, height=200):
    """A PNG of gradients and a disc, written with zlib alone."""
    rows = b""
    for y in range(height):
        rows += b"\0"
        for x in range(width):
            inside = (x - 220) ** 2 + (y - 100) ** 2 < 60 ** 2
            rows += bytes((230, 150, 40) if inside else
                          (x * 255 // width, y * 255 // height, 128))
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def var_line(name):
    """The line of a variable file that holds NAME: A-Z, then a-z, then A$-Z$."""
    if len(name) == 2 and name[1] == "$" and "A" <= name[0] <= "Z":
        return 52 + ord(name[0]) - ord("A")
    if name.isupper():
        return ord(name) - ord("A")
    return 26 + ord(name) - ord("a")


def with_saved_vars(source):
    """SOURCE with a line that saves every variable at the end of its last page."""
    at = source.rstrip().rfind("\nend")
    return source[:at] + "\n    d sub=P" + source[at:]


def check_vars(c, where, work, wanted):
    path = os.path.join(work, "KURS.VAR")
    if not c.check(os.path.exists(path), "%s: no variable file to read the variables from" %
                   where):
        return
    lines = open(path, encoding="cp437", newline="").read().split("\r\n")
    for name, want in wanted:
        got = lines[var_line(name)] if var_line(name) < len(lines) else ""
        same = got == want
        if not name.endswith("$") and got and want:
            same = float(got) == float(want)
        c.check(same, "%s: %s is %r, not %r" % (where, name, got, want))


def main():
    bin_folder, home, guide = (os.path.abspath(a) for a in sys.argv[1:4])
    c = Checks()
    found = examples(open(guide, encoding="utf-8").read())
    c.check(len(found) > 0, "no examples found in " + guide)
    for ex in found:
        where = "%s:%d" % (os.path.basename(guide), ex["line"])
        with tempfile.TemporaryDirectory() as work:
            src = os.path.join(work, "example.vrs")
            with open(src, "w", encoding="utf-8") as f:
                f.write(with_saved_vars(ex["source"]) if ex.get("vars") else ex["source"])
            with open(os.path.join(work, "input.txt"), "w", encoding="utf-8") as f:
                f.write(ex["input"])
            write_photo(os.path.join(work, "foto.png"))
            for command in ex["tools"]:
                if not c.check(command and re.fullmatch(r"vorlane-[a-z-]+", command[0]),
                               "%s: %r is no command of a tool" % (where, command)):
                    continue
                r = subprocess.run([os.path.join(bin_folder, command[0])] + command[1:],
                                   capture_output=True, text=True, cwd=work, timeout=60)
                c.check(r.returncode == 0, "%s: %s: %s" % (where, command[0], r.stderr.strip()))
            course = os.path.join(work, "KURS.VRC")
            r = subprocess.run([os.path.join(bin_folder, "vorlane-asm"), src, "-o", course],
                               capture_output=True, text=True)
            if not c.check(r.returncode == 0 and r.stderr == "",
                           "%s: vorlane-asm: %s" % (where, r.stderr.strip())):
                continue
            if ex["course"]:
                r = subprocess.run([os.path.join(bin_folder, "vorlane-check"), "--home", home,
                                    course], capture_output=True, text=True)
                c.check(r.returncode == 0, "%s: vorlane-check: %s%s" % (where, r.stdout, r.stderr))
            r = subprocess.run([os.path.join(bin_folder, "vorlane"), "--headless", "--home", home,
                                "--time-limit", "60000", "--input", "input.txt", "KURS.VRC"],
                               capture_output=True, text=True, cwd=work, timeout=120)
            c.check(r.returncode == 0, "%s: the player ended with %d: %s" %
                    (where, r.returncode, r.stderr.strip()))
            for name in ex["files"]:
                c.check(os.path.exists(os.path.join(work, name)), "%s: no file %s" % (where, name))
            if ex.get("vars"):
                check_vars(c, where, work, ex["vars"])
    return c.report()


if __name__ == "__main__":
    sys.exit(main())
