#!/usr/bin/env bash
# Builds the editor and starts it: scripts/run.sh [screen-image]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
kelvastrum_need_packages "${KELVASTRUM_BUILD_PACKAGES[@]}"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVASTRUM_TESTS=OFF >/dev/null
cmake --build build/release --target kelvastrum >/dev/null
exec build/release/src/cli/kelvastrum "$@"
