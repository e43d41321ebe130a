#!/usr/bin/env bash
# Casting benchmark: installs what it needs, builds the optimised programs and runs the
# benchmark in a private network namespace (loopback only; needs root or user
# namespaces). Prints the table and writes JSON (default build/release/castbench.json).
#   bench/cast/run.sh [--smoke] [--seconds S] [--keep] [--json FILE]
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target castbench
json=build/release/castbench.json
args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --json) json="$2"; shift ;;
        *) args+=("$1") ;;
    esac
    shift
done
exec unshare -n -- bash -c 'ip link set lo up && exec python3 bench/cast/castbench.py "$@"' _ \
    --build-dir build/release --json "$json" "${args[@]}"
