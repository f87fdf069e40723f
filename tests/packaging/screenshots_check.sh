#!/usr/bin/env bash
# Every screenshot the metadata names is made by the build, as a PNG file, in landscape when its
# name says so and in portrait otherwise.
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
  size=$(png_size "$file")
  width=${size%x*} height=${size#*x}
  if [[ "$file" == *landscape* ]]; then
    [ "$width" -gt "$height" ] || fail "$file is $size, not in landscape"
  else
    [ "$width" -lt "$height" ] || fail "$file is $size, not in portrait"
  fi
done
