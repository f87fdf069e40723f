#!/usr/bin/env bash
# The installed program, started headless by a player with SDL's offscreen driver: it answers
# --version, loads its device libraries from its private folder, keeps its saved-game file in
# $XDG_DATA_HOME/dropwheel/ rather than beside itself, and closes cleanly when asked to.
#   installed_program_check.sh BUILD-FOLDER
set -euo pipefail
source "$DROPWHEEL_INSTALL_LAYOUT"
source "$(dirname "$0")/common.sh"
build=$1

prefix=$(install_into_new_prefix "$build")
player=$(player_folder)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi
  remove_prefix "$prefix"
  rm -rf "$player"
}
trap cleanup EXIT
program="$prefix/$bindir/dropwheel"

answer=$("${as_player[@]}" HOME="$player" "$program" --version) || fail "dropwheel --version failed"
[ "$(head -n 1 <<<"$answer")" = "dropwheel ${version%.*}" ] || fail "dropwheel --version says '$answer'"

"${as_player[@]}" "${game_settings[@]}" HOME="$player" XDG_DATA_HOME="$player/data" XDG_RUNTIME_DIR="$player/run" \
  SDL_VIDEODRIVER=offscreen "$program" &
pid=$!

saved="$player/data/dropwheel/Dropwheel.dat"
loaded_from_private_folder() {
  local library
  for library in $device_libraries; do
    grep -q " $prefix/$moduledir/$library\$" "/proc/$pid/maps" || return 1
  done
}
wait_until 20 loaded_from_private_folder || fail "the device libraries were not loaded from $prefix/$moduledir"
wait_until 20 test -f "$saved" || fail "no saved-game file in \$XDG_DATA_HOME/dropwheel/"

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "dropwheel ended with status $status when asked to close"
diff <(expected_files) <(files_under "$prefix") >&2 || fail "the program wrote into its installed tree"
[ ! -s "$saved" ] || fail "the saved-game file is not empty though no game was played"
