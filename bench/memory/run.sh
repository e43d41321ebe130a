#!/usr/bin/env bash
# Memory over a long cast: our sender casts the benchmark scene to the scripted receiver
# box for a few minutes, and the box's video data port is our mirror receiver, which
# decodes and shows every picture. Both run under heaptrack, in a private network
# namespace (loopback only; needs root). Prints each program's peak heap, its heap at the
# start, middle and end of the run and a series over the run, so that a leak shows as a
# rising line. Not part of CI.
#   bench/memory/run.sh [--seconds S] [--build-dir DIR] [--out DIR]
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
    cmake --build --preset release --target cast_scene cast_sender cast_receiver
fi
exec unshare -n -- bash -c 'ip link set lo up && exec python3 bench/memory/memorybench.py "$@"' _ \
    --build-dir "$build" "${args[@]}"
