#!/usr/bin/env bash
# The window's idle CPU on a virtual display: builds the release preset's
# benchmarks, starts Xvfb and runs bench_idle_cpu on it.
#   bench/idle.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target bench_idle_cpu >/dev/null
# No sound device: the measurement is of the loop, not of a mixer.
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1200x24" build/release/bench/bench_idle_cpu "${1:-5}"
