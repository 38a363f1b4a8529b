#!/usr/bin/env bash
# The long random game: builds the sanitize preset (address and
# undefined-behaviour sanitizers) and lets the random player tap through every
# screen, 20,000 actions over five seeds unless told otherwise.
#   bash tools/random-player.sh [--actions N] [--seeds K] [--first-seed S] [--build-dir DIR]
# Exits non-zero when any game crashed, hung, exited non-zero or a sanitizer
# reported anything; a failed seed keeps its folder with the commands it sent.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/sanitize
args=()
while (($#)); do
  case "$1" in
    --build-dir) build="$2"; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
source scripts/setup.sh
cmake --preset sanitize -B "$build" >/dev/null
cmake --build "$build" --target gelhold random_player
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
exec "$build/tests/e2e/random_player" "${args[@]}"
