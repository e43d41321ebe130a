#!/usr/bin/env bash
# Installs what is missing, builds and starts the program. Without a display it starts
# under a virtual X server (Xvfb) and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
# Only the program: the tests, benchmarks and gallery of the same build are built by their own commands.
cmake --build --preset release --target CorvaneCastClient --parallel "$(nproc)"
# A shell without a login session (root on a fresh machine) has no runtime folder: give the
# program the private one it would fall back to, so that it need not warn about it.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="/tmp/runtime-$(id -un)"
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
fi
if [ -z "${DISPLAY:-}" ]; then
    echo "No display found: starting CorvaneCastClient under Xvfb (a virtual X server, nothing is shown)."
    exec xvfb-run -a -s "-screen 0 1920x1080x24" build/release/CorvaneCastClient "$@"
fi
exec build/release/CorvaneCastClient "$@"
