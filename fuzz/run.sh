#!/usr/bin/env bash
# Builds the fuzz preset and runs the save-file reader fuzzer for a bounded
# time (default 60 s) on a seed corpus written by our own writer.
#   fuzz/run.sh [SECONDS]
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
corpus="$build/nrbf-corpus"

cd "$root"
cmake --preset fuzz
cmake --build --preset fuzz --target nrbf_reader_fuzz nrbf_fuzz_seeds
"$build/fuzz/nrbf_fuzz_seeds" "$corpus"
# Crashes and slow inputs are written under the build folder, not the source tree.
"$build/fuzz/nrbf_reader_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$build/nrbf-" "$corpus"
