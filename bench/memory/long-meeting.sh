#!/usr/bin/env bash
# A long meeting: the whole program on a private 1920x1080 X server, driven through its
# window with XTest against the scripted box in a second network namespace (needs root):
# connect, mirror, pause, resume, stop and disconnect, cycle after cycle. Prints its
# anonymous and resident memory, threads and descriptors per cycle. Not part of CI.
#   bench/memory/long-meeting.sh [--cycles N] [--mirror S] [--pause S] [--resume S]
#                                [--settle S] [--build-dir DIR]
# (default 20 cycles of 25 + 3 + 10 s, about 19 minutes; --cycles 4 --mirror 5 is a short run)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/release
args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --build-dir) build="$2"; shift ;;
        *) args+=("$1") ;;
    esac
    shift
done
scripts/install-deps.sh
if [ "$build" = build/release ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target CorvaneCastClient bench_long_meeting
fi
exec tests/support/run-test.sh --xvfb --screen 1920x1080x24 -- \
    "$PWD/$build/bench/memory/bench_long_meeting" "${args[@]}"
