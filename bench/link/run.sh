#!/usr/bin/env bash
# Checks the emulated link of the casting benchmark (delay line over TUN devices between
# two network namespaces) with ping and a bulk transfer for several round trips, a jitter,
# a loss and two rate caps. Needs root (TUN devices, network namespaces).
#   bench/link/run.sh [--seconds S]
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target delay_line
exec unshare -n -- bash -c 'ip link set lo up && exec python3 bench/link/linkcheck.py "$@"' _ \
    --delay-line build/release/bench/link/delay_line "$@"
