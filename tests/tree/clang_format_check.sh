#!/usr/bin/env bash
# Every C and C++ file that git tracks is formatted as .clang-format says.
#   clang_format_check.sh SOURCE-FOLDER CLANG-FORMAT
set -euo pipefail
cd "$1"
clang_format=$2
mapfile -d '' files < <(git ls-files -z -- '*.c' '*.cpp' '*.h')
if ((${#files[@]} == 0)); then
  echo "no C or C++ files found through git in $1" >&2
  exit 1
fi
if ! "$clang_format" --dry-run -Werror "${files[@]}"; then
  echo "Run clang-format -i on the files above." >&2
  exit 1
fi
