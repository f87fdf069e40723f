# Shared by the packaging checks and scripts/check-package. Source it after the build's
# install_layout.sh, which says what the build installs.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The files of an installed Dropwheel, relative to its prefix, one a line, sorted.
expected_files() {
  {
    echo "$bindir/dropwheel-sim"
    echo "$mandir/man1/dropwheel-sim.1.gz"
    echo "$bindir/dropwheel"
    echo "$mandir/man6/dropwheel.6.gz"
    echo "$datadir/applications/$app_id.desktop"
    echo "$datadir/metainfo/$app_id.metainfo.xml"
    echo "$datadir/doc/dropwheel/copyright"
    echo "$datadir/doc/dropwheel/changelog.gz"
    for size in $icon_sizes; do echo "$datadir/icons/hicolor/${size}x${size}/apps/$app_id.png"; done
    for library in $device_libraries; do echo "$moduledir/$library"; done
  } | LC_ALL=C sort
}

# The files and links under a folder, relative to it, one a line, sorted.
files_under() {
  (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
}

# Width and height from the PNG's header, which follows the 8-byte signature and the chunk's
# length and type.
png_size() {
  local bytes
  read -ra bytes < <(od -An -tu1 -w24 -N24 "$1")
  local signature="${bytes[*]:0:8}"
  [ "$signature" = "137 80 78 71 13 10 26 10" ] || fail "$1 is not a PNG file"
  local width=$(((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19]))
  local height=$(((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23]))
  echo "${width}x${height}"
}

# Installs the build into a fresh prefix and prints the prefix. The player may read and run what is
# there but not write in its folders, as with an installed program.
install_into_new_prefix() {
  local prefix
  prefix=$(mktemp -d)
  chmod 755 "$prefix"
  cmake --install "$1" --prefix "$prefix" >/dev/null
  if [ "$(id -u)" -ne 0 ]; then chmod -R a-w "$prefix"; fi
  echo "$prefix"
}

# Removes a prefix made by install_into_new_prefix.
remove_prefix() {
  chmod -R u+w "$1"
  rm -rf "$1"
}

# Polls a condition, given as a command, every 50 ms until it holds or the seconds run out.
wait_until() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# A fresh home folder that the player (see as_player) owns, with a private run/ folder in it for
# $XDG_RUNTIME_DIR.
player_folder() {
  local folder
  folder=$(mktemp -d)
  chmod 755 "$folder"
  mkdir -m 700 "$folder/run"
  if [ "$(id -u)" -eq 0 ]; then chown -R nobody:nogroup "$folder"; fi
  echo "$folder"
}

# The start of a command line that runs the rest as a player would: not as root, whose right to
# write anywhere would hide where an installed program keeps its files, and with only the
# environment given (and the sanitizers' settings, which a sanitizer build needs). Each step execs
# the next, so a command started with & has $! for its own.
as_player=(env -i)
if [ "$(id -u)" -eq 0 ]; then as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups -- env -i); fi
for setting in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  if [ -n "${!setting:-}" ]; then as_player+=("$setting=${!setting}"); fi
done

# What the windowed game runs with, after as_player. A sanitizer build's leak check stays off: SDL's
# video back ends leave blocks at exit that it cannot tell from the game's own (the game's tests run
# the same code in-process with the check on).
game_settings=(LSAN_OPTIONS=detect_leaks=0)
