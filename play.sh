#!/usr/bin/env bash
# Builds a release and starts the game from its runnable folder.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
BUILD=build/release
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DBRAKMOR_TESTS=OFF -DBRAKMOR_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target brakmor brakmor_data
cd "$BUILD/game"
exec ./brakmor "$@"
