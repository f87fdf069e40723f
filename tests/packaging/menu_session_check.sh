#!/usr/bin/env bash
# A player starts the installed game from its desktop entry in a headless X session, plays,
# exits, and finds the game saved under $XDG_DATA_HOME and offered at the next start.
#   menu_session_check.sh BUILD-FOLDER
set -euo pipefail
source "$DROPWHEEL_INSTALL_LAYOUT"
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/desktop_session.sh"

prefix=$(install_into_new_prefix "$1")
player=$(player_folder)
cleanup() {
  session_end
  remove_prefix "$prefix"
  rm -rf "$player"
}
trap cleanup EXIT

session_start
plays_saves_and_is_offered_again "$prefix" "$player"
