#!/usr/bin/env bash
# Installs what is missing, builds (all cores) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
preset=${CORVANE_PRESET:-ci}
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
# Some tests pace real sockets, X servers and sound servers; on a loaded machine one may
# miss its window, so a failed test gets one more run before the suite fails.
ctest --preset "$preset" --parallel "$(nproc)" --repeat until-pass:2
