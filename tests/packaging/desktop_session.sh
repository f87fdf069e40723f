# A player's desktop session, headless: an X server of its own (Xvfb) and the game started from its
# desktop entry, driven by real key presses (xdotool). Source it after common.sh; it uses
# $app_id, $bindir and $datadir from the build's install_layout.sh.

session_xvfb=
session_program=
session_folder=

# Starts Xvfb and sets DISPLAY for what runs here; session_end stops it. -noreset: a server that
# resets when its last client (an xdotool) leaves drops the connections still being set up then.
session_start() {
  session_folder=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 800x700x24 -nolisten tcp -noreset 3>"$session_folder/display" 2>/dev/null &
  session_xvfb=$!
  wait_until 20 test -s "$session_folder/display" || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$session_folder/display")"
}

session_end() {
  local pid
  for pid in $session_program $session_xvfb; do
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  session_program=
  session_xvfb=
  if [ -n "$session_folder" ]; then rm -rf "$session_folder"; fi
}

# Starts what the Exec line of the installed desktop entry names, as the player whose home is
# given, with the installed binary folder first on the search path, as a menu would.
launch_from_menu() {
  local prefix=$1 home=$2
  local exec
  exec=$(sed -n 's/^Exec=//p' "$prefix/$datadir/applications/$app_id.desktop")
  local command
  read -ra command <<<"$exec"
  "${as_player[@]}" "${game_settings[@]}" HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" \
    DISPLAY="$DISPLAY" PATH="$prefix/$bindir:/usr/bin:/bin" "${command[@]}" &
  session_program=$!
}

# The id of the game's window, once it is there; empty when it does not come.
game_window() {
  local found=
  find_it() { found=$(xdotool search --name '^Dropwheel$' 2>/dev/null | head -n 1) && [ -n "$found" ]; }
  wait_until 20 find_it || true
  echo "$found"
}

# The colour a window shows at (x, y) as RRGGBB, read from the X server's dump of it (window-dump
# format at 32 bits per pixel).
shown_colour() {
  local window=$1 x=$2 y=$3
  local dump="$session_folder/window.xwd"
  xwd -silent -id "$window" >"$dump" 2>/dev/null || return 1
  u32() { od -An -tu1 -j "$1" -N4 "$dump" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }
  local header width height order bits line colours
  header=$(u32 0) width=$(u32 16) height=$(u32 20) order=$(u32 28) bits=$(u32 44) line=$(u32 48) colours=$(u32 76)
  [ "$bits" = 32 ] && [ "$x" -lt "$width" ] && [ "$y" -lt "$height" ] || return 1
  local bytes
  read -ra bytes < <(od -An -tu1 -j $((header + colours * 12 + y * line + x * 4)) -N4 "$dump")
  [ "${#bytes[@]}" = 4 ] || return 1
  if [ "$order" = 0 ]; then
    printf '%02x%02x%02x\n' "${bytes[2]}" "${bytes[1]}" "${bytes[0]}"
  else
    printf '%02x%02x%02x\n' "${bytes[1]}" "${bytes[2]}" "${bytes[3]}"
  fi
}

# Whether the well's frame shows, which it does in every state but before start-up and with no
# game: its bevel is light grey (224, 224, 224) at (22, 300) of the default window, compared as the
# game draws it, in 5-6-5.
well_frame_shown() {
  local colour
  colour=$(shown_colour "$1" 22 300) || return 1
  local r=$((16#${colour:0:2})) g=$((16#${colour:2:2})) b=$((16#${colour:4:2}))
  [ $((r >> 3)) = 28 ] && [ $((g >> 2)) = 56 ] && [ $((b >> 3)) = 28 ]
}

# Waits for the game's window and gives it the keyboard focus (there is no window manager to).
focused_game_window() {
  local window
  window=$(game_window)
  [ -n "$window" ] || fail "no window titled Dropwheel"
  wait_until 20 xdotool windowfocus --sync "$window" 2>/dev/null || fail "the game's window did not take the focus"
  echo "$window"
}

# Whether the game's menu shows: its "Exit" item, white or lit, at (300, 560), where the game's
# own picture has neither colour; compared in 5-6-5, as the game draws them.
game_menu_shown() {
  local colour
  colour=$(shown_colour "$1" 300 560) || return 1
  local r=$((16#${colour:0:2})) g=$((16#${colour:2:2})) b=$((16#${colour:4:2}))
  local rgb565=$(((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)))
  [ "$rgb565" = $((16#FFFF)) ] || [ "$rgb565" = $((16#0193)) ]
}

# Closes the game in the window as a player does, with Exit from the menu (F2, and once the menu
# shows, Up round to "Exit" and Enter), and waits for it to end.
exit_from_menu() {
  xdotool key F2
  wait_until 20 game_menu_shown "$1" || fail "F2 opened no menu"
  xdotool key Up Return
  local status=0
  wait "$session_program" || status=$?
  session_program=
  [ "$status" -eq 0 ] || fail "the game ended with status $status at Exit"
}

# The player's story: start the game from the menu, see its window class match the desktop entry,
# start a new game, play, exit; the game is saved under $XDG_DATA_HOME/dropwheel/, not beside the
# executable. Start again: the game is offered (the well's frame shows, as it does not with no
# game), and exiting keeps it.
plays_saves_and_is_offered_again() {
  local prefix=$1 home=$2
  local saved="$home/data/dropwheel/Dropwheel.dat"

  launch_from_menu "$prefix" "$home"
  local window
  window=$(focused_game_window)
  local class
  class=$(xprop -id "$window" WM_CLASS)
  [ "$class" = "WM_CLASS(STRING) = \"$app_id\", \"$app_id\"" ] || fail "the window's class is not the desktop entry's: $class"
  ! well_frame_shown "$window" || fail "the well's frame shows before any game"
  xdotool key F1
  wait_until 20 well_frame_shown "$window" || fail "New started no game"
  xdotool key Left Left
  exit_from_menu "$window"

  [ "$(stat -c %s "$saved" 2>/dev/null)" = 220 ] || fail "no game saved in $saved"
  if compgen -G "$prefix/$bindir/Dropwheel.dat*" >/dev/null; then fail "the game saved beside its executable"; fi
  local resumed
  resumed=$(printf 'tick\ndump\n' | "$prefix/$bindir/dropwheel-sim" --load "$saved")
  [[ "$resumed" == *'"state":"GAME_PAUSED"'* ]] || fail "the saved game does not resume: $resumed"
  local before
  before=$(md5sum <"$saved")

  launch_from_menu "$prefix" "$home"
  window=$(focused_game_window)
  wait_until 20 well_frame_shown "$window" || fail "the saved game is not offered at the next start"
  exit_from_menu "$window"
  [ "$(md5sum <"$saved")" = "$before" ] || fail "the offered game changed though it was not played"
}
