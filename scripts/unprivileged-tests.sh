#!/usr/bin/env bash
# Runs the tests of saves, save slots, atomic files and asset packs once more as the unprivileged user
# `nobody`, when started as root: root reads a file of mode 000 and writes into a read-only folder, so as
# root those tests skip their permission cases. Usage: unprivileged-tests.sh TEST_BINARY
#
# The binary and the game folder beside it are copied into a fresh folder that user can read (the build
# may lie in a folder closed to others); the user gets a home and a temporary folder of its own. The pass
# fails when a test fails or skips, or when anything is left in that temporary folder.
set -euo pipefail
# The atomic file's cases are among SaveSlotTest's; ScratchDir checks that the tests' scratch folders go.
FILTER='SaveTest.*:SaveSlotTest.*:PackLibrary.*:PackManifest.*:BeachPack.*:Packs/*:ManifestResources.*:ScratchDir.*'

if [ "$(id -u)" -ne 0 ]; then
    echo "Unprivileged pass: not needed, the tests run unprivileged already"
    exit 0
fi
BIN="$(realpath "$1")"
USER_ID="$(id -u nobody)"
GROUP_ID="$(id -g nobody)"

SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
chmod 755 "$SCRATCH"
mkdir "$SCRATCH/bin"
cp "$BIN" "$SCRATCH/bin/"
mkdir "$SCRATCH/bin/game"
# The game's data (assets/, manifest/, lib/); the programs beside them are not needed.
find "$(dirname "$BIN")/game" -mindepth 1 -maxdepth 1 -type d -exec cp -r {} "$SCRATCH/bin/game/" \;
chmod -R a+rX "$SCRATCH/bin"
install -d -m 700 -o "$USER_ID" -g "$GROUP_ID" "$SCRATCH/home" "$SCRATCH/tmp"

OUTPUT="$SCRATCH/output.txt"
status=0
(cd "$SCRATCH/home" &&
    setpriv --reuid="$USER_ID" --regid="$GROUP_ID" --clear-groups \
        env -i PATH=/usr/bin:/bin HOME="$SCRATCH/home" TMPDIR="$SCRATCH/tmp" \
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
        "$SCRATCH/bin/$(basename "$BIN")" --gtest_filter="$FILTER") >"$OUTPUT" 2>&1 || status=$?

if [ "$status" -ne 0 ]; then
    cat "$OUTPUT"
    echo "Unprivileged pass: the tests failed (exit code $status)"
    exit 1
fi
if grep -q '^\[  SKIPPED \]' "$OUTPUT"; then
    grep '^\[  SKIPPED \]' "$OUTPUT"
    echo "Unprivileged pass: tests skipped that must run as an unprivileged user"
    exit 1
fi
if ! grep -q '^\[  PASSED  \] [1-9]' "$OUTPUT"; then
    cat "$OUTPUT"
    echo "Unprivileged pass: no test ran"
    exit 1
fi
if [ -n "$(ls -A "$SCRATCH/tmp")" ]; then
    ls -lA "$SCRATCH/tmp"
    echo "Unprivileged pass: the tests left the files above in their temporary folder"
    exit 1
fi
echo "Unprivileged pass as nobody: $(grep '^\[  PASSED  \]' "$OUTPUT")"
