#!/usr/bin/env bash
# The shipped icon is what its generator draws, so that an edit to either
# alone shows here rather than as an icon nobody can remake.
#
#   bash 图标Test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
command -v python3 >/dev/null || { echo "python3 runs the generator"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$source_dir/tools/icon/图标.py" "$work/gelhold.svg"
cmp "$work/gelhold.svg" "$source_dir/dist/gelhold.svg" ||
  { echo "FAIL: dist/gelhold.svg is not what tools/icon/图标.py draws" >&2; exit 1; }
