#!/usr/bin/env bash
# Builds a release and starts the game from its runnable folder. The build shows only its progress; its
# whole output goes to build/release/build.log.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
BUILD=build/release
LOG="$BUILD/build.log"
mkdir -p "$BUILD"
: >"$LOG"
if [ ! -x "$BUILD/game/brakmor" ]; then
  echo "The first start builds the game, which takes a few minutes (the whole output goes to $LOG)."
fi
./scripts/build-progress.sh "$LOG" \
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DBRAKMOR_TESTS=OFF -DBRAKMOR_BENCH=OFF
./scripts/build-progress.sh "$LOG" \
  cmake --build "$BUILD" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target brakmor brakmor_data
cd "$BUILD/game"
exec ./brakmor "$@"
