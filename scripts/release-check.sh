#!/usr/bin/env bash
# The release configuration of every target (game, tools, tests, benchmarks) built with warnings as errors,
# then its tests and one short pass of each benchmark, both started from a scratch folder outside the
# build: the binaries find the game folder beside them. CI runs this after ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD=build/release-check
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DBRAKMOR_TESTS=ON -DBRAKMOR_BENCH=ON -DBRAKMOR_WERROR=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
BIN="$(cd "$BUILD" && pwd)"
# As root, the tests and the shot scenes first run as an unprivileged user (test.sh runs them in the other
# order).
./scripts/unprivileged-tests.sh "$BIN/brakmor_tests"
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
cd "$SCRATCH"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
"$BIN/brakmor_tests" --gtest_brief=1
"$BIN/brakmor_bench" --benchmark_min_time=0
