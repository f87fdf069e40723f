#!/usr/bin/env bash
# Every screenshot the metadata names is made by the build, as a PNG file.
#   screenshots_check.sh METAINFO-FILE SCREENSHOTS-FOLDER
set -euo pipefail
source "$(dirname "$0")/common.sh"
metainfo=$1
folder=$2

images=$(sed -n 's:.*<image>\(.*\)</image>.*:\1:p' "$metainfo")
[ -n "$images" ] || fail "the metadata names no screenshot"
for url in $images; do
  file="$folder/$(basename "$url")"
  [ -f "$file" ] || fail "$url is not made by the build ($file is missing)"
  png_size "$file" >/dev/null
done
