#!/usr/bin/env bash
# The redistributable build's sound: configured without libfdk-aac (CORVANE_AAC_ELD off), the
# sender sends AAC-LC from FFmpeg and announces it. Only what that changes is built and
# tested (build/ci-aac-lc): the sound encoder, the audio sender and the control session.
# CI runs this after scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
tests=(test_aac_encoder test_desktop_audio test_mirror_session)
cmake --preset ci-aac-lc
cmake --build --preset ci-aac-lc --parallel "$(nproc)" --target "${tests[@]}"
ctest --preset ci-aac-lc --parallel "$(nproc)" -R "^($(IFS='|'; echo "${tests[*]}"))\$"
