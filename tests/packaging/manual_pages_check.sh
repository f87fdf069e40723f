#!/usr/bin/env bash
# Each manual page formats without a warning, and its title line gives its name, the section its
# file name says and this version.
#   manual_pages_check.sh PAGE...
set -euo pipefail
source "$DROPWHEEL_INSTALL_LAYOUT"
source "$(dirname "$0")/common.sh"

for page in "$@"; do
  name=$(basename "$page")
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$name: $warnings"
  title=$(grep -m 1 '^\.TH ' "$page")
  expected=".TH ${name%.*} ${name##*.} "
  [[ "${title,,}" == "${expected,,}"* ]] || fail "$name: title line '$title'"
  [[ "$title" == *"\"Dropwheel $version\""* ]] || fail "$name: the title line does not give version $version"
done
