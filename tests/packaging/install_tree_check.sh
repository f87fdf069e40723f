#!/usr/bin/env bash
# An install into a fresh prefix puts exactly the expected files where the GNU conventions put
# them (the programs where Debian's policy puts a game's), each icon is a PNG of its folder's
# size, and the installed headless player plays a game.
#   install_tree_check.sh BUILD-FOLDER DEMO-SCRIPT
set -euo pipefail
source "$DROPWHEEL_INSTALL_LAYOUT"
source "$(dirname "$0")/common.sh"
build=$1
demo=$2

prefix=$(install_into_new_prefix "$build")
trap 'remove_prefix "$prefix"' EXIT

[ "$bindir" = games ] || fail "the programs go to $bindir/, not to games/, where Debian's policy puts a game's"
diff <(expected_files) <(files_under "$prefix") >&2 || fail "the installed files differ from the expected (< expected, > installed)"
# The program loads its device libraries by these names, so both must be installed.
[ "$(tr ' ' '\n' <<<"$device_libraries" | LC_ALL=C sort | xargs)" = "libZEVAPI.so libZEVSensorSDK.so" ] ||
  fail "the device libraries installed are '$device_libraries'"

while read -r icon; do
  folder_size=$(basename "$(dirname "$(dirname "$icon")")")
  [ "$(png_size "$prefix/$icon")" = "$folder_size" ] || fail "$icon is $(png_size "$prefix/$icon")"
done < <(expected_files | grep '/icons/hicolor/' || true)

played=$("${as_player[@]}" "$prefix/$bindir/dropwheel-sim" <"$demo") || fail "the installed dropwheel-sim failed"
[[ "$(tail -n 1 <<<"$played")" == *'"state":"GAME_RUNNING"'* ]] || fail "the demo game did not run: $played"
