#!/usr/bin/env bash
# The AppStream metadata passes appstreamcli's validation without a remark, describes the game's
# desktop entry under the game's id, and its newest release is this version.
#   metainfo_check.sh METAINFO-FILE
set -euo pipefail
source "$DROPWHEEL_INSTALL_LAYOUT"
source "$(dirname "$0")/common.sh"
metainfo=$1

report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate failed: $report"
if grep -E '^[A-Z]: ' <<<"$report"; then fail "appstreamcli reports remarks"; fi

first() { sed -n "s:.*<$1>\(.*\)</$1>.*:\1:p" "$metainfo" | head -n 1; }
[ "$(first id)" = "$app_id" ] || fail "the id is '$(first id)'"
[ "$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")" = "$app_id.desktop" ] ||
  fail "the launchable is not $app_id.desktop"
newest=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)
[ "$newest" = "$version" ] || fail "the newest release is '$newest', the project's version $version"
