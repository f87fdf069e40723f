#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate without a remark, and names the program, the icon
# and the window class by the game's id.
#   desktop_entry_check.sh DESKTOP-FILE
set -euo pipefail
source "$DROPWHEEL_INSTALL_LAYOUT"
source "$(dirname "$0")/common.sh"
entry=$1

report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate failed: $report"
[ -z "$report" ] || fail "desktop-file-validate reports: $report"

[ "$(basename "$entry")" = "$app_id.desktop" ] || fail "the file is not named after the id $app_id"
value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Exec)" = dropwheel ] || fail "Exec is '$(value Exec)'"
[ "$(value Icon)" = "$app_id" ] || fail "Icon is '$(value Icon)'"
[ "$(value StartupWMClass)" = "$app_id" ] || fail "StartupWMClass is '$(value StartupWMClass)'"
[ "$(value Terminal)" = false ] || fail "Terminal is '$(value Terminal)'"
for category in Game BlocksGame; do
  [[ ";$(value Categories)" == *";$category;"* ]] || fail "Categories lack $category"
done
