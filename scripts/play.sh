#!/usr/bin/env bash
# Set up, build and start gelhold. Arguments are passed to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target gelhold
exec build/release/app/gelhold "$@"
