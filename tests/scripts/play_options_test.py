#!/usr/bin/env python3
"""scripts/play hands its options to the player as the player reads them.

  play_options_test.py SOURCE_FOLDER VORLANE CMAKE

scripts/play runs against stand-in build folders (a CMake project whose target "play"
does nothing) with a stand-in player that prints the arguments it got; its --help is
the real player's, which scripts/play reads its list of options from.
"""
import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "install"))
from course_run import Checks  # noqa: E402

STAND_IN = """#!/bin/sh
if [ "$1" = --help ]; then exec '%s' --help; fi
shot=
prev=
for a in "$@"; do
    printf 'ARG %%s\\n' "$a"
    [ "$prev" = --screenshot ] && shot=$a
    prev=$a
done
if [ -n "${STANDIN_WRITE:-}" ] && [ -n "$shot" ]; then echo png > "$shot"; fi
exit "${STANDIN_EXIT:-0}"
"""


def stand_in_build(scratch, name, vorlane, cmake, window):
    src = os.path.join(scratch, name + "-src")
    build = os.path.join(scratch, name)
    os.makedirs(src)
    with open(os.path.join(src, "CMakeLists.txt"), "w") as f:
        f.write("cmake_minimum_required(VERSION 3.25)\nproject(stand_in NONE)\n"
                "add_custom_target(play)\n")
    options = ["-DSDL2_FOUND:INTERNAL=1"] if window else []
    subprocess.run([cmake, "-S", src, "-B", build, "-G", "Ninja"] + options, check=True,
                   capture_output=True)
    os.makedirs(os.path.join(build, "bin"))
    player = os.path.join(build, "bin", "vorlane")
    with open(player, "w") as f:
        f.write(STAND_IN % vorlane)
    os.chmod(player, 0o755)
    return build


def play(source, build, args, display=None, env_extra=None):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["VORLANE_BUILD"] = build
    if display:
        env["DISPLAY"] = display
    env.update(env_extra or {})
    r = subprocess.run(["sh", os.path.join(source, "scripts", "play")] + args, env=env,
                       capture_output=True, text=True, timeout=60, cwd=build)
    got = [line[4:] for line in r.stdout.splitlines() if line.startswith("ARG ")]
    said = [line for line in r.stdout.splitlines() if not line.startswith("ARG ")]
    return r.returncode, got, said, r.stderr


def value_options(vorlane):
    """The options that take a value, as the player's --help shows them."""
    text = subprocess.run([vorlane, "--help"], capture_output=True, text=True).stdout
    return re.findall(r"^\s+--([a-z0-9-]+) (?:[A-Z]|[a-z]+\|)", text, re.M)


def main():
    source, vorlane, cmake = sys.argv[1:4]
    c = Checks()
    values = value_options(vorlane)
    for want in ["report", "page-shots", "screenshot", "input", "time-limit", "mount", "date"]:
        c.check(want in values, "--%s is not among the value options of --help: %r" %
                (want, values))
    with tempfile.TemporaryDirectory() as scratch:
        build = stand_in_build(scratch, "headless", vorlane, cmake, window=False)
        demo = os.path.join(build, "share", "vorlane", "demo", "DEMO.VRC")
        walk = ["--input", os.path.join(build, "demo-input.txt")]
        SHOT = object()  # where scripts/play puts its own screenshot

        def headless(*middle, walked=False, shot=True):
            out = ["--headless"] + (walk if walked else []) + (["--screenshot", SHOT]
                                                               if shot else [])
            return out + list(middle)

        # args -> what the player gets
        cases = [
            (["--report", "r.json"], headless("--report", "r.json", demo, walked=True)),
            (["--page-shots", "shots"], headless("--page-shots", "shots", demo, walked=True)),
            (["--report=r.json", "K.VRC"], headless("--report=r.json", "K.VRC")),
            (["--screenshot", "mine.png", "K.VRC"],
             headless("--screenshot", "mine.png", "K.VRC", shot=False)),
            (["--input", "in.txt"], headless("--input", "in.txt", demo)),
            (["--input=in.txt"], headless("--input=in.txt", demo)),
            (["--headless"], ["--input", walk[1], "--screenshot", SHOT, "--headless", demo]),
            (["-vga", "K.VRC"], headless("-vga", "K.VRC")),
            (["--integer-scale", "K.VRC"], headless("--integer-scale", "K.VRC")),
            (["--fullscreen"], headless("--fullscreen", demo, walked=True)),
            (["--time-limit", "500", "--", "K.VRC"], headless("--time-limit", "500", "--", "K.VRC")),
            (["--mount", "D=data", "-ega", "K.VRC", "extra"],
             headless("--mount", "D=data", "-ega", "K.VRC", "extra")),
        ]
        # Every option that takes a value: its value is no course.
        cases += [(["--" + o, "v.x"], headless("--" + o, "v.x", demo, walked=True,
                                               shot=o != "screenshot"))
                  for o in values if o != "input"]
        for args, want in cases:
            code, got, said, err = play(source, build, args)
            shot_at = [k for k, w in enumerate(want) if w is SHOT]
            if shot_at and len(got) == len(want):
                c.check(re.fullmatch(re.escape(build) + r"/vorlane-play-[0-9-]+\.png",
                                     got[shot_at[0]]), "%r: screenshot %r" % (args, got))
                want = [got[k] if w is SHOT else w for k, w in enumerate(want)]
            c.check(code == 0 and got == want, "%r: exit %d, the player got %r, not %r\n%s" %
                    (args, code, got, want, err))

        # --help: the script's usage and the player's options, nothing played.
        for flag in ["--help", "-h"]:
            code, got, said, err = play(source, build, [flag, "K.VRC"])
            c.check(code == 0 and not got and said[:1] == ["Usage: scripts/play [OPTION]... "
                                                           "[-MODE]... [COURSE]"]
                    and any("--report FILE" in s for s in said),
                    "scripts/play %s: exit %d, %r" % (flag, code, said[:3]))

        # Only what this run wrote is reported: old screenshots and demo shots are not.
        old = os.path.join(build, "demo-shots", "0001-old.png")
        os.makedirs(os.path.dirname(old), exist_ok=True)
        open(old, "w").write("old")
        code, got, said, err = play(source, build, [])
        c.check(not any("screenshot" in s for s in said),
                "a run that wrote nothing reports a screenshot: %r" % said)
        c.check("no screenshot was written" in err, "no word that nothing was written: " + err)
        c.check(not os.path.exists(old), "an old demo shot is left to be taken for this run's")
        code, got, said, err = play(source, build, ["K.VRC"], env_extra={"STANDIN_WRITE": "1",
                                                                          "STANDIN_EXIT": "3"})
        c.check(code == 3, "the player's exit code is not passed on: %d" % code)
        shots = [s.split("last screen: ", 1)[1] for s in said if "last screen: " in s]
        c.check(len(shots) == 1 and os.path.exists(shots[0]),
                "the screenshot written is not reported: %r" % said)
        again = play(source, build, ["K.VRC"], env_extra={"STANDIN_WRITE": "1"})
        c.check(shots != [s.split("last screen: ", 1)[1] for s in again[2] if "screen: " in s],
                "a second run in the same second reports the first run's screenshot")

        # With a window and a display, everything goes to the player as given.
        windowed = stand_in_build(scratch, "window", vorlane, cmake, window=True)
        wdemo = os.path.join(windowed, "share", "vorlane", "demo", "DEMO.VRC")
        for args, want in [(["--report", "r.json"], ["--report", "r.json", wdemo]),
                           (["--scale", "2", "K.VRC"], ["--scale", "2", "K.VRC"])]:
            code, got, said, err = play(source, windowed, args, display=":99")
            c.check(code == 0 and got == want, "window %r: the player got %r" % (args, got))
        code, got, said, err = play(source, windowed, ["--headless"], display=":99")
        c.check(got[-1:] == [wdemo] and "--input" in got and "--screenshot" in got,
                "--headless with a display does not walk the demo headless: %r" % got)
    return c.report()


if __name__ == "__main__":
    sys.exit(main())
