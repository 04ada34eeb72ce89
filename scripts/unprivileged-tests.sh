#!/usr/bin/env bash
# Runs every test once more as the unprivileged user `nobody`, with a home of its own, when started as
# root. Root reads a file of mode 000 and writes into a read-only folder, so as root the tests of saves,
# save slots, atomic files and asset packs skip their permission cases; and root's home may already hold
# what a fresh user's run leaves in the temporary folder (the runtime folder of the sound server's client,
# say), so only a fresh user shows it. Usage: unprivileged-tests.sh TEST_BINARY
#
# The binary and the game folder beside it (its data and the shot tool) are copied into a fresh folder
# that user can read (the build may lie in a folder closed to others); the user gets a home and a
# temporary folder of its own. The tests run in one shard per core, then every scene of the shot tool
# runs with its own script, as CTest runs them. The pass fails when a test or a scene fails, when a test
# skips, or when anything is left in that temporary folder.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    echo "Unprivileged pass: not needed, the tests run unprivileged already"
    exit 0
fi
BIN="$(realpath "$1")"
GAME="$(dirname "$BIN")/game"
USER_ID="$(id -u nobody)"
GROUP_ID="$(id -g nobody)"
SHARDS="$(nproc)"

SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
chmod 755 "$SCRATCH"
mkdir "$SCRATCH/bin"
cp "$BIN" "$SCRATCH/bin/"
mkdir "$SCRATCH/bin/game"
# The game's data (assets/, manifest/, lib/) and the shot tool; the game's own program is not needed.
find "$GAME" -mindepth 1 -maxdepth 1 -type d -exec cp -r {} "$SCRATCH/bin/game/" \;
SHOT="$SCRATCH/bin/game/shot"
if [ -x "$GAME/shot" ]; then
    cp "$GAME/shot" "$SHOT"
fi
chmod -R a+rX "$SCRATCH/bin"
install -d -m 700 -o "$USER_ID" -g "$GROUP_ID" "$SCRATCH/home" "$SCRATCH/tmp" "$SCRATCH/frames"

# Runs its arguments as that user, in the folder given first, with nothing of the caller's environment.
unprivileged() {
    local folder="$1"
    shift
    (cd "$folder" &&
        setpriv --reuid="$USER_ID" --regid="$GROUP_ID" --clear-groups \
            env -i PATH=/usr/bin:/bin HOME="$SCRATCH/home" TMPDIR="$SCRATCH/tmp" \
            SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}" "$@")
}

pids=()
for ((shard = 0; shard < SHARDS; ++shard)); do
    unprivileged "$SCRATCH/home" GTEST_TOTAL_SHARDS="$SHARDS" GTEST_SHARD_INDEX="$shard" "$SCRATCH/bin/$(basename "$BIN")" \
        >"$SCRATCH/shard-$shard.txt" 2>&1 &
    pids+=("$!")
done
failed=0
passed=0
for ((shard = 0; shard < SHARDS; ++shard)); do
    OUTPUT="$SCRATCH/shard-$shard.txt"
    status=0
    wait "${pids[$shard]}" || status=$?
    if [ "$status" -ne 0 ]; then
        cat "$OUTPUT"
        echo "Unprivileged pass: the tests of shard $shard failed (exit code $status)"
        failed=1
    elif grep -q '^\[  SKIPPED \]' "$OUTPUT"; then
        grep '^\[  SKIPPED \]' "$OUTPUT"
        echo "Unprivileged pass: tests skipped that must run as an unprivileged user"
        failed=1
    fi
    count="$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$OUTPUT")"
    passed=$((passed + ${count:-0}))
done
if [ "$failed" -ne 0 ]; then
    exit 1
fi
if [ "$passed" -eq 0 ]; then
    cat "$SCRATCH"/shard-*.txt
    echo "Unprivileged pass: no test ran"
    exit 1
fi

scenes=0
if [ -x "$SHOT" ]; then
    # One lane of scenes per core: lane L runs every scene whose place in the list leaves L over.
    # From the game folder, as the game starts: the start-up scenes read the game's files from there.
    mapfile -t names < <(unprivileged "$SCRATCH/bin/game" "$SHOT" --list | cut -f1)
    scenes="${#names[@]}"
    if [ "$scenes" -eq 0 ]; then
        echo "Unprivileged pass: the shot tool lists no scene"
        exit 1
    fi
    lane() {
        for ((i = $1; i < ${#names[@]}; i += SHARDS)); do
            if ! unprivileged "$SCRATCH/bin/game" "$SHOT" --scene "${names[$i]}" --out "$SCRATCH/frames" \
                >"$SCRATCH/scene-${names[$i]}.txt" 2>&1; then
                cat "$SCRATCH/scene-${names[$i]}.txt"
                echo "Unprivileged pass: the shot scene ${names[$i]} failed"
                return 1
            fi
        done
    }
    pids=()
    for ((l = 0; l < SHARDS; ++l)); do
        lane "$l" &
        pids+=("$!")
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || failed=1
    done
    if [ "$failed" -ne 0 ]; then
        exit 1
    fi
fi

if [ -n "$(ls -A "$SCRATCH/tmp")" ]; then
    ls -lA "$SCRATCH/tmp"
    echo "Unprivileged pass: the tests left the files above in their temporary folder"
    exit 1
fi
echo "Unprivileged pass as nobody: $passed tests in $SHARDS shards and $scenes shot scenes passed;" \
    "nothing was left in the temporary folder"
