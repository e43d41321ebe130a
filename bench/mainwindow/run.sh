#!/usr/bin/env bash
# Start-up and idle figures of the program as a user runs it, each part on a private X server
# with the scripted box in a second network namespace (needs root). First the time from start
# to the first painted main window against a minimal Qt Widgets window started in the same run
# (the ratio, median of N alternating starts); then the CPU the program takes at rest over S
# seconds, on the receiver list with discovery running and connected to the box without
# mirroring (its messenger and keep-alive answering across a veth pair), with its resident
# memory. Every figure has the machine's load average beside it. Not part of CI.
#   bench/mainwindow/run.sh [--seconds S] [--runs N] [--build-dir DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/release
seconds=60
runs=5
while [ $# -gt 0 ]; do
    case "$1" in
        --build-dir) build="$2"; shift ;;
        --seconds) seconds="$2"; shift ;;
        --runs) runs="$2"; shift ;;
        *) echo "usage: bench/mainwindow/run.sh [--seconds S] [--runs N] [--build-dir DIR]" >&2; exit 2 ;;
    esac
    shift
done
scripts/install-deps.sh
if [ "$build" = build/release ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target CorvaneCastClient bench_first_paint bench_minimal_window \
        bench_mainwindow_idle bench_idle_yardstick
fi
# Its own IPC namespace and /dev/shm: a copy of the program the user has open elsewhere would
# otherwise be the single instance, and each copy started here would hand over to it and quit.
unshare -n -m -i -- bash -c 'ip link set lo up && mount -t sysfs bench-sysfs /sys \
    && mount -t tmpfs -o mode=1777 bench-shm /dev/shm && exec python3 bench/mainwindow/mainwindowbench.py "$@"' _ \
    --build-dir "$build" --runs "$runs"
exec tests/support/run-test.sh --xvfb --screen 1920x1080x24 -- "$PWD/$build/bench/mainwindow/bench_mainwindow_idle" \
    --seconds "$seconds"
