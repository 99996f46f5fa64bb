#!/usr/bin/env bash
# Checks the includes against the layers, builds everything and runs every test: once as a
# plain build with warnings as errors, once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then a run of each fuzz target (clang's libFuzzer, under both
# sanitizers) within a fixed time budget. Ends with one line of counts: the tests of both
# suites and each fuzz target's seeds, passed, failed and skipped.
#
# KELVASTRUM_STRICT=1 (CI sets it) makes a test that finds a tool missing fail instead of
# skipping. FUZZ_BUDGET (seconds, default 120) is the time all fuzz targets share.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
kelvastrum_need_packages "${KELVASTRUM_BUILD_PACKAGES[@]}" "${KELVASTRUM_TEST_PACKAGES[@]}" \
    || echo "Tests that need the missing packages will say so and be skipped." >&2
kelvastrum_need_art || true
jobs=$(nproc 2>/dev/null || echo 2)

passed=0
failed=0
skipped=0

# The count named in the first <testsuite> tag of a JUnit file (ctest writes the tag's
# attributes one a line).
junit_count() {
    tr '\n' ' ' <"$1" | grep -o '<testsuite [^>]*>' | head -n 1 |
        grep -o "[[:space:]]$2=\"[0-9]*\"" | grep -o '[0-9][0-9]*' | head -n 1
}

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DKELVASTRUM_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    local junit="$PWD/$dir/results.xml"
    rm -f "$junit"
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure --output-junit "$junit" || true
    if [ ! -s "$junit" ]; then
        echo "ctest in $dir left no results" >&2
        failed=$((failed + 1))
        return
    fi
    local total fails skips
    total=$(junit_count "$junit" tests)
    fails=$(junit_count "$junit" failures)
    skips=$(junit_count "$junit" skipped)
    if [ -z "$total" ] || [ -z "$fails" ] || [ -z "$skips" ] || [ "$total" -eq 0 ]; then
        echo "ctest's results in $junit could not be read" >&2
        failed=$((failed + 1))
        return
    fi
    passed=$((passed + total - fails - skips))
    failed=$((failed + fails))
    skipped=$((skipped + skips))
}

# The layers first: an include against their order fails at once.
scripts/check_layers.sh

run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Once, not per build: every key in real terminal emulators under Xvfb (each one that is
# installed; without Xvfb and xdotool it says so and counts as skipped).
real_terminals=0
python3 scripts/real_terminals.py \
    "$(find build/test/src -type f -name kelvastrum -perm -u+x | head -n 1)" || real_terminals=$?
case $real_terminals in
    0) passed=$((passed + 1)) ;;
    3) skipped=$((skipped + 1)) ;;
    *) failed=$((failed + 1)) ;;
esac
run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DKELVASTRUM_SANITIZE=ON

# True when clang can build a libFuzzer target with both sanitizers.
fuzzer_available() {
    command -v clang++ >/dev/null || return 1
    local probe
    probe=$(mktemp -d)
    echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
        >"$probe/probe.cpp"
    clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null
    local found=$?
    rm -rf "$probe"
    return $found
}

# Each target first replays every seed in fuzz/corpus/<target> (the regressions among
# them included): a failure there is a failed test. Then it explores from the seeds for
# FUZZ_RUNS inputs (fuzz/corpus/<target>.runs, or 5000) with a fixed seed, capped at its
# share of FUZZ_BUDGET. The terminal library reads input with a time-out, so exploration is
# not exactly repeatable: what it finds is reported with its input, kept in
# build/fuzz/artifacts to be added to the seeds, and fails the command only with
# FUZZ_STRICT=1.
run_fuzz() {
    local dir=build/fuzz
    cmake -S . -B "$dir" -G Ninja -DKELVASTRUM_WERROR=ON -DKELVASTRUM_TESTS=OFF \
        -DKELVASTRUM_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$dir" -j "$jobs"
    local target max_len runs learned found=0 targets share
    mkdir -p "$dir/artifacts"
    targets=$(find fuzz/corpus -mindepth 1 -maxdepth 1 -type d | wc -l)
    share=$(( ${FUZZ_BUDGET:-120} / (targets > 0 ? targets : 1) ))
    [ "$share" -ge 1 ] || share=1
    for target in fuzz/corpus/*/; do
        target=$(basename "$target")
        [ -x "$dir/fuzz/fuzz_$target" ] || continue
        max_len=$(cat "fuzz/corpus/$target.max_len" 2>/dev/null || echo 4096)
        runs=${FUZZ_RUNS:-$(cat "fuzz/corpus/$target.runs" 2>/dev/null || echo 5000)}
        local log="$dir/fuzz_$target.log"
        echo "Fuzzing $target: the seeds, then $runs inputs"
        if ! "$dir/fuzz/fuzz_$target" -runs=0 -max_len="$max_len" \
            "$PWD/fuzz/corpus/$target" >"$log" 2>&1; then
            tail -n 40 "$log" >&2
            echo "fuzz_$target fails on one of its seeds in fuzz/corpus/$target" >&2
            failed=$((failed + 1))
            continue
        fi
        passed=$((passed + 1))
        learned=$(mktemp -d)
        if ! "$dir/fuzz/fuzz_$target" "$learned" "$PWD/fuzz/corpus/$target" \
            -seed="${FUZZ_SEED:-1}" -runs="$runs" -max_total_time="$share" \
            -max_len="$max_len" -artifact_prefix="$PWD/$dir/artifacts/$target-" >"$log" 2>&1; then
            tail -n 40 "$log" >&2
            echo "FUZZ FINDING: fuzz_$target failed on a new input, kept in $dir/artifacts" >&2
            found=1
        fi
        rm -rf "$learned"
        grep -E '^Done' "$log" || true
    done
    if [ "$found" -ne 0 ] && [ "${FUZZ_STRICT:-0}" = 1 ]; then failed=$((failed + 1)); fi
}

if fuzzer_available; then
    run_fuzz
else
    echo "clang with libFuzzer (clang, libclang-rt-14-dev) is missing: fuzz runs skipped." >&2
    skipped=$((skipped + 1))
fi

echo "kelvastrum: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
