#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one over a working copy of its seed
# corpus (fuzz/corpus/<target>), so a run never changes the committed files. A target's
# dictionary (fuzz/<target>/dictionary.dict) is used when there is one. What the code under
# test prints is dropped; the fuzzer's own lines and sanitizer reports go to the log.
#
# Usage: fuzz/run-all.sh <seconds per target, 0 = no limit> [libFuzzer options...]
#   FUZZ_TARGETS="httprequest multipart"  runs only these targets
#   FUZZ_JOBS=n                           build parallelism (default: all cores)
#   FUZZ_ARTIFACTS=dir                    where crashing inputs go (default: a temp dir)
# Prints executions, time and crashes per target; exits non-zero when any target crashed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run-all.sh <seconds per target> [libFuzzer options...]}
shift
build=${FUZZ_BUILD_DIR:-build/fuzz}
artifacts=${FUZZ_ARTIFACTS:-$(mktemp -d -t corvane-fuzz-artifacts.XXXXXX)}
mkdir -p "$artifacts"

mkdir -p "$build"
(
    flock 9 # runs started side by side build one after the other
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCORVANE_BUILD_FUZZ=ON -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF >/dev/null
    cmake --build "$build" --target corvane_fuzz --parallel "${FUZZ_JOBS:-$(nproc)}" >/dev/null
) 9>"$build/run-all.lock"

if [ -n "${FUZZ_TARGETS:-}" ]; then
    read -r -a targets <<<"$FUZZ_TARGETS"
else
    targets=()
    for dir in fuzz/*/; do
        [ -f "$dir/CMakeLists.txt" ] && targets+=("$(basename "$dir")")
    done
fi

# A small quarantine and no fill of fresh blocks make the many short-lived buffers of the
# parsers several times cheaper; a use after free within one input is still caught.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:max_malloc_fill_size=0}

failed=0
summary=()
for name in "${targets[@]}"; do
    binary="$build/fuzz/$name/fuzz_$name"
    work=$(mktemp -d -t "corvane-fuzz-$name.XXXXXX")
    if [ -d "fuzz/corpus/$name" ]; then
        cp "fuzz/corpus/$name"/* "$work"/
    fi
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -close_fd_mask=3
             -artifact_prefix="$artifacts/$name-")
    if [ -f "fuzz/$name/dictionary.dict" ]; then
        options+=(-dict="fuzz/$name/dictionary.dict")
    fi
    log="$artifacts/$name.log"
    echo "== fuzz_$name (${seconds}s; log $log)"
    started=$(date +%s)
    marker="$artifacts/.$name.started"
    touch "$marker"
    status=0
    "$binary" "${options[@]}" "$@" "$work" >"$log" 2>&1 || status=$?
    elapsed=$(($(date +%s) - started))
    rm -rf "$work"
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [ -z "$executions" ]; then
        executions=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
    fi
    crashes=$(find "$artifacts" -maxdepth 1 -name "$name-*" ! -name '*.log' -newer "$marker" | wc -l)
    rm -f "$marker"
    if [ "$status" -ne 0 ] && [ "$crashes" -eq 0 ]; then
        crashes=1 # stopped by a report without leaving an input (e.g. at start-up)
    fi
    if [ "$crashes" -ne 0 ]; then
        failed=1
        grep -m 1 -E 'ERROR|runtime error|SUMMARY' "$log" || tail -n 20 "$log"
    fi
    summary+=("$(printf '%-26s %12s executions %7ss %3s crashes' "$name" "${executions:-0}" "$elapsed" "$crashes")")
done

echo "== summary (artifacts in $artifacts)"
printf '%s\n' "${summary[@]}"
exit "$failed"
