# The settings dialog (/c): one at a time, over its host, what it stores, its spinners.
# Sourced by a runner that sets it too; set here so no helper below hides a status.
set -o pipefail

case_config_twice() {
  start_display
  launch /c
  local first=$qpid
  check "the dialog shows" poll 10 shows "Quorla Configure"
  launch /c
  wait_gone "$qpid" 5
  check "exactly one dialog" test "$(window_count "Quorla Configure")" -eq 1
  # /s with the dialog open raises it and starts nothing.
  launch /s
  wait_gone "$qpid" 5
  check "no saver beside the dialog" not shows "Quorla Screen Saver"
  check "the dialog stays" running "$first"
}

case_config_over_host() {
  start_display
  start_host "Display Properties" 400 300 200 150
  check "the host is mapped" poll 10 shows "Display Properties"
  launch /c
  check "the dialog shows" poll 10 shows "Quorla Configure"
  dlg=$(window "Quorla Configure")
  # Centred on the host: compare the centres of the client areas (frames alike).
  eval "$(xdotool getwindowgeometry --shell "$host" | sed 's/^/H/')"
  eval "$(xdotool getwindowgeometry --shell "$dlg" | sed 's/^/D/')"
  check "dialog centre $((DX + DWIDTH / 2)) on the host's $((HX + HWIDTH / 2))" \
    near $((HX + HWIDTH / 2)) $((DX + DWIDTH / 2)) 2
  check "dialog top $DY below the host's top $HY" test "$DY" -gt "$HY"
  # Modal to the host while it is open.
  check "the dialog is transient for the host" \
    eval 'xprop -id "$dlg" WM_TRANSIENT_FOR | grep -qi "$(printf "0x%x" "$host")"'
  # The host takes no click while the dialog is open: not on its client area, not on
  # its title bar; the dialog itself still does.
  host_clicks() { grep -c '^click' "$work/host.log"; }
  place H "$host"
  xdotool mousemove $((HX + 10)) $((HY + 10)) click 1
  xdotool mousemove $((HX + HWIDTH - 10)) $((HY + HHEIGHT - 10)) click 1 click 3
  xdotool mousemove $((HX + 30)) $((HY - 8)) click 1
  sleep 0.3
  check "the host takes no click while the dialog is open" test "$(host_clicks)" = 0
  check "the dialog stays" running "$qpid"
  xdotool windowactivate --sync "$dlg"
  # Players Up (2 -> 3); Wickets 7; Speed 8; activity "c" (Calm); OK with Enter.
  xdotool key Up Tab 7 Tab 8 Tab c
  xdotool key Return
  wait_gone "$qpid"
  check "OK stored what was typed" stored_is "3 7 8 3 "
  cp "$conf" "$work/before"
  start_dialog
  xdotool key Down Tab 3 Tab 1
  xdotool key Escape
  wait_gone "$qpid"
  check "Esc stores nothing" cmp -s "$conf" "$work/before"
  # The close box (the window manager's Alt+F4) stores nothing either.
  start_dialog
  xdotool key Up Tab 4
  xdotool key alt+F4
  wait_gone "$qpid"
  check "the close box stores nothing" cmp -s "$conf" "$work/before"
  # Given back: the host takes clicks again.
  xdotool mousemove $((HX + 10)) $((HY + 10)) click 1
  check "the host takes a click after" poll 5 grep -q '^click' "$work/host.log"
}

# Each arrow of each spinner: the upper one raises by one, the lower one lowers.
case_config_spinners() {
  start_display
  # Players, Wickets, Speed, Frisky rows, in pixels of the client area.
  local rows="8 32 56 80"
  spin() { # spin upper|lower [SHOT]: one click on that arrow of every bar, then OK
    start_dialog
    place D "$dlg"
    local top y
    for top in $rows; do
      if [ "$1" = upper ]; then y=$((top + 3)); else y=$((top + 17)); fi
      xdotool mousemove $((DX + 120)) $((DY + y)) click 1
    done
    sleep 0.3
    [ -n "${2:-}" ] && import -window "$dlg" "$2"
    xdotool key Return
    wait_gone "$qpid"
  }
  spin upper "$work/upper.png"
  check "upper arrows raise 2 5 5 4 by one" stored_is "3 6 6 5 "
  spin lower
  check "lower arrows lower 3 6 6 5 by one" stored_is "2 5 5 4 "
  # The context menu's Top gives the highest value.
  start_dialog
  place D "$dlg"
  xdotool mousemove $((DX + 120)) $((DY + 66)) click 3
  sleep 0.5
  # The menu: Scroll here, Top, ...
  xdotool key Down Down Return
  sleep 0.3
  xdotool key Return
  wait_gone "$qpid"
  check "Top on Speed gives 9" stored_is "2 5 9 4 "
  [ -n "${SHOTS:-}" ] && cp "$work/upper.png" "$SHOTS/"
  return 0
}
