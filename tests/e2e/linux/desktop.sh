#!/bin/bash
# End-to-end checks of the saver on a real desktop: the X server's own saver, input that
# must stay with the saver, signals, a changed screen. One case per run, on an Xvfb of
# its own with openbox (a case whose name ends in _bare runs without it):
#   desktop.sh CASE QUORLA HOST_WINDOW EXPECT_PICTURE XPROBE CHECK_PICTURE
set -u -o pipefail
case_name=$1
QUORLA=$2
HOST_WINDOW=$3
EXPECT=$4
XPROBE=$5
CHECK=$6

. "$(dirname "$0")/common.sh"
unset QUORLA_SCALE
[ -n "${KEEP_SHOTS:-}" ] && undo "cp $work/*.png $KEEP_SHOTS/ 2>/dev/null"

# Screenshots take a while: the deadline is the clock's.
until_true() { until_clock "$@"; }

window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
has_window() { [ -n "$(window "$1")" ]; }

start_display() {
  "${X_SERVER:-Xvfb}" -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  track $xvfb
  until_true 10 test -s "$work/display" || fail "Xvfb did not start"
  DISPLAY=":$(head -1 "$work/display")"
  export DISPLAY
  case $case_name in *_bare) return ;; esac
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  track $!
  until_true 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "openbox did not start"
}

start_quorla() {
  "$QUORLA" "$@" >>"$work/quorla.log" 2>&1 &
  qpid=$!
  track $qpid
}

wait_gone() { until_true "${2:-10}" stopped "$1" || fail "quorla (pid $1) did not end"; }

# The saver's window, up and (with a window manager) active; its id in $saver.
start_saver() {
  start_quorla /s
  until_true 10 has_window "Quorla Screen Saver" || fail "no saver window"
  saver=$(window "Quorla Screen Saver")
  case $case_name in
  *_bare) ;;
  *) until_true 10 sh -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = $saver ]" ||
    fail "the saver did not become active" ;;
  esac
}

# A window of another program; its id in $host.
start_host() {
  : >"$work/host.id"
  "$HOST_WINDOW" "$@" >"$work/host.id" 2>>"$work/host.log" &
  track $!
  until_true 10 test -s "$work/host.id" || fail "no host window"
  host=$(head -1 "$work/host.id")
}

# shows_field W H: a screenshot of the root window (shot.png) shows the field of a W x H
# screen: sprites cover a little of it, a black or frozen screen most.
shows_field() {
  [ -s "$work/field-$1x$2.ppm" ] || "$EXPECT" field "$1" "$2" "$work/field-$1x$2.ppm" || return 1
  import -window root "$work/shot.png" 2>/dev/null || return 1
  ae=$(compare -metric AE "$work/shot.png" "$work/field-$1x$2.ppm" null: 2>&1 | cut -d' ' -f1)
  awk -v ae="$ae" -v n=$(($1 * $2)) 'BEGIN { exit !(ae != "" && ae + 0 < n / 4) }'
}

x_saver() { [ "$("$XPROBE" saver)" = "$1" ]; }

start_display
case $case_name in
server_saver | server_saver_bare)
  # xss-lock's way in: the saver starts when the X server's own saver has come on over
  # the desktop; the game must show, not the server's black.
  start_host "desktop" 400 300 100 100
  xset s noblank
  xset s 4 4
  until_true 15 x_saver on || fail "the X server's saver did not come on"
  start_saver
  until_true 6 shows_field 1024 768 || fail "the screen does not show the game: $(convert "$work/shot.png" -format '%[fx:maxima]' info:)"
  cp "$work/shot.png" "$work/server_saver.png"
  x_saver on && fail "the X server's saver is still on: $("$XPROBE" saver)"
  xset q | grep -q "timeout:  0 " || fail "blanking still on while the saver runs"
  # Past the old timeout and cycle: still the game.
  sleep 5
  shows_field 1024 768 || fail "the game went after the old timeout"
  xdotool key a
  wait_gone "$qpid"
  xset q | grep -q "timeout:  4    cycle:  4" || fail "the timeout was not given back: $(xset q | grep timeout)"
  ;;

saver_input)
  # A window mapped while the saver runs takes the focus behind it: the keys still end
  # the saver, and none reaches that window.
  start_saver
  start_host "chat" 300 200 100 100
  until_true 5 sh -c "[ \"\$(xdotool getwindowfocus 2>/dev/null)\" = $host ]" ||
    fail "the window manager did not focus the new window"
  shows_field 1024 768 || fail "the new window shows over the saver"
  cp "$work/shot.png" "$work/saver_input.png"
  xdotool key a
  wait_gone "$qpid" 3
  # One laid over the saver (a notification): its clicks are the saver's.
  start_saver
  start_host --override "notice" 300 200 0 0
  xdotool mousemove 150 100 click 1
  wait_gone "$qpid" 3
  ! grep -q '^click' "$work/host.log" || fail "the window over the saver took the click"
  ;;

saver_input_held)
  # Another client holds the keyboard and the pointer as the saver starts: the game
  # plays meanwhile, and once the grab is let go the saver takes both.
  "$XPROBE" grab 2 >"$work/grab.log" 2>&1 &
  track $!
  until_true 5 grep -q grabbed "$work/grab.log" || fail "the test could not grab"
  start_quorla /s
  until_true 10 has_window "Quorla Screen Saver" || fail "no saver window"
  until_true 6 shows_field 1024 768 || fail "the game does not play while another client holds the grab"
  sleep 2.5
  running "$qpid" || fail "the saver ended"
  start_host "chat" 300 200 100 100
  until_true 5 sh -c "[ \"\$(xdotool getwindowfocus 2>/dev/null)\" = $host ]" ||
    fail "the window manager did not focus the new window"
  xdotool key a
  wait_gone "$qpid" 3
  ;;

saver_wheel)
  # Each way of the wheel, up, down, left and right, is a button like any other.
  for button in 4 5 6 7; do
    start_saver
    xdotool click $button
    wait_gone "$qpid" 3
  done
  ;;

*)
  fail "unknown case"
  ;;
esac
echo "ok $case_name"
