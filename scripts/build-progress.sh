#!/usr/bin/env bash
# Runs a build command with its whole output appended to a log file and shows only how far the build has
# got: one line that counts up on a terminal, a line every 10 % otherwise. Nothing is shown until something
# is compiled, linked or generated, so a build with nothing to do prints nothing. When the command fails,
# its first error lines (or the log's last lines) and the log's name are shown. Exits with the command's
# status.
#   build-progress.sh LOG COMMAND [ARG...]
set -uo pipefail
log=$1
shift

show_progress() {
  local on_terminal=$1 shown=-1 building=false line percent
  while IFS= read -r line; do
    if [[ $line =~ ^\[\ *([0-9]+)%\]\ (.*)$ ]]; then # make
      percent=${BASH_REMATCH[1]}
      line=${BASH_REMATCH[2]}
    elif [[ $line =~ ^\[([0-9]+)/([0-9]+)\]\ (.*)$ ]]; then # ninja
      percent=$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))
      line=${BASH_REMATCH[3]}
    else
      continue
    fi
    [[ $line =~ ^(Building|Linking|Generating) ]] && building=true
    $building || continue
    if $on_terminal; then
      # Parallel jobs report out of order: the line only counts up.
      ((percent > shown)) && printf '\rBuilding: %3d%%' "$percent" && shown=$percent
    elif ((percent / 10 * 10 > shown)); then
      shown=$((percent / 10 * 10))
      echo "Building: $shown%"
    fi
  done
  if $on_terminal && ((shown >= 0)); then
    echo
  fi
}

on_terminal=false
[ -t 1 ] && on_terminal=true
"$@" 2>&1 | tee -a "$log" | show_progress "$on_terminal"
status=${PIPESTATUS[0]}
if ((status != 0)); then
  # The compiler's, linker's or CMake's own words; the end of the log when none are found.
  errors=$(grep -E -m 5 -A 2 'error:|CMake Error|undefined reference' "$log") || errors=$(tail -n 10 "$log")
  printf 'The build failed:\n%s\nThe whole output is in %s\n' "$errors" "$log" >&2
fi
exit "$status"
