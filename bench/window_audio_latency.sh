#!/bin/sh
# Latency of the window's sound, from a speaker change to the audio device: runs
# vorlane-bench-window-audio on the default sound device, and on SDL's disk driver
# (which writes the sound to a scratch file) where there is none. Prints the
# figures, asserts nothing.
#
#   bench/window_audio_latency.sh [build folder]       (default: build)
set -eu
build=${1:-build}
bench=$(cd "$build" && pwd)/bin/vorlane-bench-window-audio
[ -x "$bench" ] || { echo "no $bench (build first; needs Google Benchmark and SDL2)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export SDL_DISKAUDIOFILE="${SDL_DISKAUDIOFILE:-$work/sound.raw}"
if [ -n "${SDL_AUDIODRIVER:-}" ]; then
    "$bench"
    exit 0
fi
"$bench" >"$work/out" 2>/dev/null || true
cat "$work/out"
if ! grep -q changes "$work/out"; then
    echo "-- on SDL's disk driver instead:"
    SDL_AUDIODRIVER=disk "$bench" 2>/dev/null
fi
