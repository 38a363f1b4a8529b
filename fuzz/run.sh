#!/usr/bin/env bash
# Builds the fuzz preset and runs the two save-file fuzzers for a bounded time
# each (default 60 s): the generic format reader, and the game's own save
# reader with its record checks. Seed corpora are written by our own writer.
#   fuzz/run.sh [SECONDS]
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"

cd "$root"
cmake --preset fuzz
cmake --build --preset fuzz --target nrbf_reader_fuzz nrbf_fuzz_seeds save_reader_fuzz save_fuzz_seeds
"$build/fuzz/nrbf_fuzz_seeds" "$build/nrbf-corpus"
"$build/fuzz/save_fuzz_seeds" "$root/data" "$build/save-corpus"
# Crashes and slow inputs are written under the build folder, not the source tree.
for target in nrbf_reader_fuzz:nrbf-corpus save_reader_fuzz:save-corpus; do
  fuzzer="${target%%:*}"
  corpus="${target##*:}"
  echo "== $fuzzer for $seconds s"
  "$build/fuzz/$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/$fuzzer-" "$build/$corpus"
done
