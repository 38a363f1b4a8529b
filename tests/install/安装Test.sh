#!/usr/bin/env bash
# The game as a desktop user gets it from `cmake --install`: installed into a
# temporary prefix (with a space in it, as home folders may have), its menu
# entry, icons and AppStream description present, linked to one another and
# valid, and the binary the menu entry starts reaching the title page on the
# installed resources alone. A copy of the binary without them must fail,
# naming where they belong, so that nothing else can have served it.
#
#   bash 安装Test.sh BUILD_DIR BINDIR DATADIR APP_ID VERSION ICON_SIZE…
set -euo pipefail

build=$1 bindir=$2 datadir=$3 id=$4 version=$5
shift 5
sizes=("$@")

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (bash scripts/setup.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/a prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log" >&2; exit 1; }
share="$prefix/$datadir"
entry="$share/applications/$id.desktop"
metainfo="$share/metainfo/$id.metainfo.xml"

# The value of KEY in the desktop entry's own group.
entry_value() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
# The text of the first ELEMENT of the metainfo.
metainfo_text() { sed -n "s|.*<$1[^>]*>\(.*\)</$1>.*|\1|p" "$metainfo" | head -n 1; }
# WIDTH HEIGHT of a PNG, from its header.
png_size() {
  local b
  read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3])) $(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}

# The menu entry and the description, which the rest is checked from.
for file in "$entry" "$metainfo"; do
  [[ -f $file ]] || { echo "FAIL: nothing installed at $file" >&2; exit 1; }
done
desktop-file-validate "$entry" || fail "$entry is not a valid desktop entry"

# The icon the entry names, in every size and as SVG.
icon=$(entry_value Icon)
for size in "${sizes[@]}"; do
  png="$share/icons/hicolor/${size}x${size}/apps/$icon.png"
  if [[ ! -f $png ]]; then
    fail "no icon $png"
  elif [[ $(png_size "$png") != "$size $size" ]]; then
    fail "$png is $(png_size "$png"), not $size x $size"
  fi
done
[[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ]] || fail "no scalable icon $icon.svg"

# The AppStream description, its links to the entry and the binary, and its
# newest release, which must be the version the binary reports.
appstreamcli validate --no-net --strict "$metainfo" >"$work/appstream.log" ||
  fail "$metainfo is not valid AppStream: $(cat "$work/appstream.log")"
launchable=$(metainfo_text launchable)
[[ -f "$share/applications/$launchable" ]] || fail "the metainfo launches \"$launchable\", which is not installed"
provided=$(metainfo_text binary)
[[ -x "$prefix/$bindir/$provided" ]] || fail "the metainfo provides \"$provided\", which is not in $bindir/"
released=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[[ $released == "$version" ]] || fail "the newest release in the metainfo is \"$released\", the game is $version"

# The binary the menu entry starts: a quoted absolute path.
exec_line=$(entry_value Exec)
binary=${exec_line#\"}
binary=${binary%\"}
[[ $binary == "$prefix/$bindir/gelhold" ]] || fail "the menu entry starts \"$exec_line\", not the installed binary"
[[ $("$binary" --version) == "gelhold $version" ]] || fail "the installed binary does not report gelhold $version"

# Started from elsewhere, with no --resources, it reaches the title page.
title_page() {
  (cd "$work" && printf 'frames 3\npanels\nquit\n' |
    "$1" --headless --seed 1 --data-dir "$work/data" --config-dir "$work/config")
}
if answers=$(title_page "$binary" 2>"$work/stderr"); then
  grep -q '"path":"UI/首页/首页"' <<<"$answers" || fail "the installed game shows no title page: $answers"
else
  fail "the installed game exited $?: $(cat "$work/stderr")"
fi

# Without its resources it stops and says where they belong.
mkdir -p "$work/bare/$bindir"
cp "$binary" "$work/bare/$bindir/gelhold"
if title_page "$work/bare/$bindir/gelhold" >/dev/null 2>"$work/stderr"; then
  fail "a binary without its resources started anyway"
elif ! grep -qF "$work/bare/$datadir/gelhold" "$work/stderr"; then
  fail "a binary without its resources did not name where they belong: $(cat "$work/stderr")"
fi

((failures == 0))
