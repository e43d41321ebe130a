#!/usr/bin/env bash
# Builds with AddressSanitizer + UndefinedBehaviorSanitizer (the asan preset, all cores) and
# runs the whole test suite under it. The options the tests run with are in
# cmake/CorvaneSanitizerTests.cmake. CI runs this after scripts/test.sh; it installs what is
# missing itself, so it also runs alone.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset asan
cmake --build --preset asan --parallel "$(nproc)"
status=0
ctest --preset asan --parallel "$(nproc)" || status=$?
# A report fails the job even where the process that wrote it was a child whose exit
# status its test does not look at (the crash reporter, a second client started by a test).
log=build/asan/Testing/Temporary/LastTest.log
if grep -nE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error: " "$log"; then
    echo "test-asan.sh: sanitizer reports in $log" >&2
    status=1
fi
exit $status
