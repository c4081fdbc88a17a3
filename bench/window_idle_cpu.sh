#!/bin/sh
# CPU use of the player in its window while it waits: the title screen (a clock
# wait) and a course that waits for a key ('P' of 900 s). Read from /proc over a
# fixed span; prints the figures, asserts nothing.
#
#   bench/window_idle_cpu.sh [build folder]       (default: build)
#
# Uses $DISPLAY when set, else a private Xvfb (Debian package xvfb).
set -eu
build=${1:-build}
player=$(cd "$build" && pwd)/bin/vorlane
[ -x "$player" ] || { echo "no player at $player (build first)"; exit 1; }

work=$(mktemp -d)
xvfb_pid=
player_pid=
cleanup() {
    [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
    command -v Xvfb >/dev/null || { echo "skipped: no DISPLAY and no Xvfb"; exit 0; }
    mkfifo "$work/displayfd"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r number <"$work/displayfd"
    export DISPLAY=":$number"
fi

# A course on one page: a pause of 9000 tenths of a second that a key ends.
printf '@MS3.02\n\n\n VGA\n  2@h\nP}h\n  1@\n' >"$work/WAIT.VRC"

ticks() { awk '{ print $14 + $15 }' "/proc/$player_pid/stat"; }
hz=$(getconf CLK_TCK)

# busy SECONDS: percent of one core the player used over that span.
busy() {
    before=$(ticks)
    sleep "$1"
    after=$(ticks)
    awk -v d="$((after - before))" -v hz="$hz" -v s="$1" 'BEGIN { printf "%.1f", 100 * d / (hz * s) }'
}

cd "$work"
"$player" --time-limit 60000 WAIT.VRC >/dev/null 2>&1 &
player_pid=$!
sleep 0.5
echo "title screen (clock wait), 2.5 s: $(busy 2.5) % of one core"
sleep 1
if kill -0 "$player_pid" 2>/dev/null; then
    echo "course waiting for a key, 5 s:    $(busy 5) % of one core"
else
    echo "course waiting for a key: not measured (the course ended; 'P' not built yet?)"
    player_pid=
fi
