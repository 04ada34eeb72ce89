#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
BUILD=build/test
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DBRAKMOR_SANITIZE=ON -DBRAKMOR_BENCH=OFF -DBRAKMOR_WERROR=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0
cd "$BUILD"
ctest --no-tests=error --output-on-failure -j"$(nproc)" "$@"
# As root, every test and every shot scene run once more as an unprivileged user, who must find its
# temporary folder empty afterwards.
../../scripts/unprivileged-tests.sh ./brakmor_tests
