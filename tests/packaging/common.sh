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
    if [ "$with_program" = 1 ]; then
      echo "$bindir/dropwheel"
      echo "$mandir/man6/dropwheel.6.gz"
      echo "$datadir/applications/$app_id.desktop"
      echo "$datadir/metainfo/$app_id.metainfo.xml"
      for size in $icon_sizes; do echo "$datadir/icons/hicolor/${size}x${size}/apps/$app_id.png"; done
      for library in $device_libraries; do echo "$moduledir/$library"; done
    fi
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
  read -ra bytes < <(od -An -tu1 -N24 "$1")
  local signature="${bytes[*]:0:8}"
  [ "$signature" = "137 80 78 71 13 10 26 10" ] || fail "$1 is not a PNG file"
  local width=$(((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19]))
  local height=$(((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23]))
  echo "${width}x${height}"
}

# A fresh folder that the player (see as_player) may write in.
player_folder() {
  local folder
  folder=$(mktemp -d)
  chmod 755 "$folder"
  if [ "$(id -u)" -eq 0 ]; then chown nobody:nogroup "$folder"; fi
  echo "$folder"
}

# Runs a command as a player would: not as root, whose right to write anywhere would hide where an
# installed program keeps its files. The command sees only the environment given.
as_player() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- env -i "$@"
  else
    env -i "$@"
  fi
}
