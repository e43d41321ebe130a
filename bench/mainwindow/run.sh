#!/usr/bin/env bash
# Start-up and idle figures of the program as a user runs it, on a private X server, with
# the scripted discovery answer of one receiver box in a second network namespace (needs
# root): time from start to the first painted main window against a minimal Qt Widgets
# window started in the same run (the ratio), CPU while idle on the receiver list with
# discovery running, and peak RSS. Not part of CI.
#   bench/mainwindow/run.sh [--seconds S] [--runs N] [--build-dir DIR]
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
    cmake --build --preset release --target CorvaneCastClient bench_first_paint bench_minimal_window
fi
exec unshare -n -m -- bash -c 'ip link set lo up && mount -t sysfs bench-sysfs /sys && exec python3 bench/mainwindow/mainwindowbench.py "$@"' _ \
    --build-dir "$build" "${args[@]}"
