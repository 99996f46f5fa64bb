#!/usr/bin/env bash
# Builds everything and runs every test: once as a plain build with warnings as errors,
# once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
kelvastrum_need_packages "${KELVASTRUM_BUILD_PACKAGES[@]}" "${KELVASTRUM_TEST_PACKAGES[@]}" \
    || echo "Tests that need the missing packages will say so and be skipped." >&2
jobs=$(nproc 2>/dev/null || echo 2)

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DKELVASTRUM_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure
}

run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DKELVASTRUM_SANITIZE=ON
