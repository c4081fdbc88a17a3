#!/usr/bin/env python3
"""Courses per second of vorlane-check on a generated shelf; prints figures, asserts
nothing.

  bench/check_shelf.py [build folder] [courses] [per folder]   (default: build 1000 50)

The shelf is COURSES courses in folders of PER FOLDER (50), each course 20 pages of drawing, text,
pictures, interaction and jumps (about 9 KB), with its pictures and fonts beside it,
a few missing so that there is something to find. One vorlane-check process checks
them all on one core (taskset when there is one), as text and as JSON, and lists
their texts (--text, as text and as JSON), beside `cat` reading the same files (the
cost of reading them at all). Then one course of 2, 20 and 200 pages: the time per
page of more checks in one process (4000 pages' worth against one check) stays the
same when the check is linear in the course's size.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time


def page(n, pages):
    nxt = n % pages + 1
    return f"""
page player
    B at=10,10 size=300,200 colour=red mode=opaque pattern=4 thickness=2 kind=shadow
    W at=20,40 size=600,30 font="VORLANE" text="Seite {n}: \\<     \\>|zweite Zeile"
    W at=20,80 size=600,30 font="OWN" text="Eine Zeile Text, die etwas länger ist."
    l at=100,100 file="BILD{n % 5}.PCX"
    M set="A=A+1:B$=STR$(A)"
    I sub=V target=2 var=A
    C at=300,300 size=50,40 colour=blue
    b at=400,400 size=80,20 action={{G go=page target={nxt}}}
    L label="p{n}"
    I sub=B
    G go=label label="p{nxt}" if=key key=13
    D do=line target=7
    G go=page target={nxt}
"""


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    # All in one folder (per folder = courses) shows what a name lookup costs in a big
    # folder: each is one index lookup, not a scan of the folder.
    per_folder = int(sys.argv[3]) if len(sys.argv) > 3 else 50
    asm = os.path.join(build, "bin", "vorlane-asm")
    check = os.path.join(build, "bin", "vorlane-check")
    home = os.path.join(build, "share", "vorlane")
    work = tempfile.mkdtemp(prefix="vorlane-shelf-")
    try:
        src = os.path.join(work, "course.vrs")
        pages = 20
        text = 'version "3.02"\nhome ""\nline2 ""\nmode VGA\n'
        text += "".join(page(n, pages) for n in range(1, pages + 1)) + "end\n"
        with open(src, "w", encoding="utf-8") as f:
            f.write(text)
        course = os.path.join(work, "COURSE.VRC")
        subprocess.run([asm, src, "-o", course], check=True)
        size = os.path.getsize(course)
        names = []
        for k in range(count):
            folder = os.path.join(work, "shelf", f"box{k // per_folder:03d}")
            if not os.path.isdir(folder):
                os.makedirs(folder)
                for b in range(4):  # BILD4.PCX is missing everywhere
                    open(os.path.join(folder, f"bild{b}.pcx"), "wb").write(b"\n")
                open(os.path.join(folder, "OWN.VRF"), "wb").write(b"GEM201\0")
            name = os.path.join(folder, f"K{k:05d}.VRC")
            shutil.copyfile(course, name)
            names.append(name)
        pin = ["taskset", "-c", "0"] if shutil.which("taskset") else []
        print(f"shelf: {count} courses of {size} bytes, {pages} pages, in folders of {per_folder}")

        def best_of(command, runs=3):
            best = None
            for _ in range(runs):
                start = time.perf_counter()
                r = subprocess.run(pin + command, stdout=subprocess.PIPE)
                took = time.perf_counter() - start
                best = took if best is None else min(best, took)
            return best, r

        cat, _ = best_of(["cat"] + names)
        print(f"  {'cat':13} {count / cat:8.0f} courses/s  ({cat * 1000:.0f} ms)")
        for label, extra in (("text", []), ("json", ["--json"]), ("--text", ["--text"]),
                             ("--text --json", ["--text", "--json"])):
            best, r = best_of([check, "--home", home] + extra + names)
            findings = r.stdout.count(b"\n")
            print(f"  {label:13} {count / best:8.0f} courses/s  ({best * 1000:.0f} ms, exit {r.returncode}, "
                  f"{findings} output lines, {best / cat:.1f}x cat)")

        # One course of each size: what more checks of it in the same process cost.
        for size_pages in (2, 20, 200):
            src = os.path.join(work, f"size{size_pages}.vrs")
            body = 'version "3.02"\nhome ""\nline2 ""\nmode VGA\n'
            body += "".join(page(n, size_pages) for n in range(1, size_pages + 1)) + "end\n"
            with open(src, "w", encoding="utf-8") as f:
                f.write(body)
            one = os.path.join(work, "shelf", "box000", f"S{size_pages:04d}.VRC")
            subprocess.run([asm, src, "-o", one], check=True)
            more = 4000 // size_pages
            took = (best_of([check, "--home", home] + [one] * (more + 1))[0] -
                    best_of([check, "--home", home, one])[0])
            print(f"  {size_pages:3d} pages: {took / more / size_pages * 1e6:8.1f} us per page "
                  f"({took * 1000:.1f} ms for {more} more checks)")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    sys.exit(main())
