#!/usr/bin/env bash
# Start-up time: the game from launch to its first title frame and out again,
# each figure beside an empty SDL program measured in the same run
# (bench_empty_sdl: open the screen, present once, quit), headless and in a
# window under Xvfb, with a cold and a warm cache (the sprites' rasters, and
# whether the display's OpenGL turned out to draw on the processor), and
# with a warm cache and the largest save (bench_save's: five slots of a
# thousand slimes), which the game reads before its first frame.
#
#   bash bench/startup.sh [BUILD_DIR] [RUNS]     (default build/release, 30)
#
# Needs hyperfine and xvfb-run; the build needs -DGELHOLD_BENCH=ON (the release preset).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(realpath "${1:-$here/../build/release}")"
runs="${2:-30}"
game="$build/app/gelhold"
empty="$build/bench/bench_empty_sdl"
sample="$build/bench/bench_save"
for tool in hyperfine xvfb-run python3; do
    command -v "$tool" > /dev/null || { echo "startup.sh: needs $tool" >&2; exit 1; }
done
for binary in "$game" "$empty" "$sample"; do
    [[ -x "$binary" ]] || { echo "startup.sh: no $binary (build with -DGELHOLD_BENCH=ON)" >&2; exit 1; }
done

# Every window run shares one X server, started once, so that its start-up is in no figure.
if [[ -z "${GELHOLD_STARTUP_UNDER_XVFB:-}" ]]; then
    exec env GELHOLD_STARTUP_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1280x1200x24" bash "${BASH_SOURCE[0]}" "$build" "$runs"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cache="$work/cache"
# The game's command with its data in the given directory.
game_with_data() {
    printf '%s\n' "$game" --quit-after-first-frame --seed 1 --data-dir "$1" --config-dir "$work/config" \
        --cache-dir "$cache" --resources "$here/../data"
}
mapfile -t start < <(game_with_data "$work/data")
"$sample" --write-save="$work/big-data"
mapfile -t big < <(game_with_data "$work/big-data")

# Median milliseconds of a hyperfine run, from its JSON export.
median() { python3 -c 'import json,sys; print("%.1f" % (1000 * json.load(open(sys.argv[1]))["results"][0]["median"]))' "$1"; }

# A command line as hyperfine splits it without a shell: each word in single
# quotes, so that spaces and any other character in a path stay in their word.
quoted() {
    local word line=""
    for word in "$@"; do line+="'${word//\'/\'\\\'\'}' "; done
    printf '%s' "$line"
}

# time NAME [hyperfine options…] -- COMMAND…
time_command() {
    local name="$1"
    shift
    local options=()
    while [[ "$1" != "--" ]]; do options+=("$1"); shift; done
    shift
    # Its warnings about outliers say only that the machine is busy; the medians are kept for that.
    if ! hyperfine -N --style none --runs "$runs" --warmup 2 "${options[@]}" --export-json "$work/$name.json" \
        "$(quoted "$@")" > "$work/$name.log" 2>&1; then
        cat "$work/$name.log" >&2
        exit 1
    fi
    median "$work/$name.json"
}

row() { printf '%-10s %10s %12s %12s %12s %9s %9s %9s\n' "$@"; }
ratio() { python3 -c 'import sys; print("%.2f×" % (float(sys.argv[1]) / float(sys.argv[2])))' "$1" "$2"; }

echo "start-up to the first frame, median of $runs runs, in ms"
row "" "empty SDL" "game, cold" "game, warm" "big save" "cold/SDL" "warm/SDL" "big/SDL"
for mode in headless window; do
    flag=()
    [[ "$mode" == headless ]] && flag=(--headless)
    base="$(time_command "$mode-empty" -- "$empty" "${flag[@]}")"
    cold="$(time_command "$mode-cold" --prepare "$(quoted rm -rf "$cache")" -- "${start[@]}" "${flag[@]}")"
    warm="$(time_command "$mode-warm" -- "${start[@]}" "${flag[@]}")"
    large="$(time_command "$mode-big" -- "${big[@]}" "${flag[@]}")"
    row "$mode" "$base" "$cold" "$warm" "$large" "$(ratio "$cold" "$base")" "$(ratio "$warm" "$base")" \
        "$(ratio "$large" "$base")"
done
