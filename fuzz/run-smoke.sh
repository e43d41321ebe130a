#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each briefly from its seed corpus.
# Usage: fuzz/run-smoke.sh [seconds per target, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCORVANE_BUILD_FUZZ=ON -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF >/dev/null
for dir in fuzz/*/; do
    name=$(basename "$dir")
    target=fuzz_$name
    cmake --build "$build" --target "$target" --parallel "$(nproc)"
    work=$(mktemp -d)
    cp "$dir"corpus/* "$work"/ 2>/dev/null || true
    echo "== $target: ${seconds}s"
    "$build/fuzz/$name/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "$work"
    rm -rf "$work"
done
