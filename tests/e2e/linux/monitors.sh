#!/bin/bash
# End-to-end checks of the saver on several monitors and on dense screens, each case
# on X servers of its own:
#   monitors.sh CASE QUORLA CHECK_PICTURE
# Two monitors side by side come from Xephyr with Xinerama, shown inside an Xvfb.
set -u -o pipefail
case_name=$1
QUORLA=$2
CHECK=$3

. "$(dirname "$0")/common.sh"
unset QUORLA_SCALE
[ -n "${KEEP_SHOTS:-}" ] && undo "cp $work/*.png $KEEP_SHOTS/ 2>/dev/null"

# Every check here takes a screenshot, so the deadline is the clock's.
until_true() { until_clock "$@"; }

savers() { xdotool search --onlyvisible --name '^Quorla Screen Saver$' 2>/dev/null; }
saver_count() { savers | wc -l; }
has_savers() { [ "$(saver_count)" -eq "$1" ]; }

# x_server NAME COMMAND...: starts an X server that picks its own display; sets DISPLAY.
x_server() {
  name=$1
  shift
  "$@" -displayfd 3 -nolisten tcp -noreset 3>"$work/$name.fd" >"$work/$name.log" 2>&1 &
  track $!
  until_true 10 test -s "$work/$name.fd" || fail "$name did not start"
  DISPLAY=":$(head -1 "$work/$name.fd")"
  export DISPLAY
}

window_manager() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  track $!
  until_true 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "openbox did not start"
}

start_saver() {
  "$QUORLA" /s >>"$work/quorla.log" 2>&1 &
  qpid=$!
  track $qpid
  until_true 10 has_savers "$1" || fail "not $1 saver windows: $(saver_count)"
}

# shot NAME: the root window as NAME.png and NAME.ppm.
shot() {
  import -window root "$work/$1.png" && convert "$work/$1.png" "$work/$1.ppm" || fail "no screenshot"
}

# shows_field NAME MONITOR...: polls until a screenshot shows every monitor's field.
shows_field() {
  name=$1
  shift
  shot "$name" && "$CHECK" field "$work/$name.ppm" "$@" >"$work/check.log" 2>&1
}

# scaled_saver N W H: on a W x H screen the saver shows its field in N x N blocks,
# and a key ends it.
scaled_saver() {
  start_saver 1
  until_true 15 shows_field shot "0,0,$2,$3,$1" || fail "no field at scale $1: $(cat "$work/check.log")"
  "$CHECK" blocks "$1" "$work/shot.ppm" >"$work/check.log" 2>&1 || fail "$(cat "$work/check.log")"
  xdotool key a
  until_true 10 stopped "$qpid" || fail "the saver did not end"
}

case $case_name in
scale_from_dpi)
  # A 4K screen at 192 dpi: scale 2, every pixel a 2 x 2 block, the 1080p field.
  x_server xvfb Xvfb -screen 0 3840x2160x24
  printf 'Xft.dpi: 192\n' | xrdb -nocpp -merge
  window_manager
  scaled_saver 2 3840 2160
  ;;

scale_from_env)
  # QUORLA_SCALE wins over the screen's dpi; 1280 x 1024 at 3 leaves strips of 2 and 1.
  x_server xvfb Xvfb -screen 0 1280x1024x24
  window_manager
  export QUORLA_SCALE=3
  scaled_saver 3 1280 1024
  ;;

two_monitors)
  # Xephyr's Xinerama shows two heads side by side, inside an Xvfb to draw on.
  x_server xvfb Xvfb -screen 0 3200x1080x24
  x_server xephyr Xephyr +xinerama -screen 1920x1080 -screen 1280x1024
  window_manager
  start_saver 2
  follower=$(cat "/proc/$qpid/task/$qpid/children" 2>/dev/null | tr -d ' ')
  [ -n "$follower" ] || fail "the leader started no follower"
  until_true 15 shows_field shot 0,0,1920,1080 1920,0,1280,1024 ||
    fail "not two fields: $(cat "$work/check.log")"
  # A second start ends at once and leaves both running.
  "$QUORLA" /s >>"$work/quorla.log" 2>&1 &
  second=$!
  track $second
  until_true 5 stopped "$second" || fail "a second /s kept running"
  has_savers 2 || fail "the second /s changed the windows"
  # Moves on either monitor count together: three leave both running, the fourth
  # (on the follower's monitor) ends both.
  for p in "100 100" "2000 100" "2100 200"; do
    xdotool mousemove $p
    sleep 0.3
  done
  sleep 0.5
  running "$qpid" && running "$follower" || fail "three moves ended a saver"
  xdotool mousemove 2200 300
  until_true 10 stopped "$qpid" || fail "the fourth move did not end the leader"
  until_true 5 stopped "$follower" || fail "the follower outlived its leader"
  has_savers 0 || fail "saver windows left: $(saver_count)"
  # A key on the follower's monitor ends both.
  start_saver 2
  follower=$(cat "/proc/$qpid/task/$qpid/children" 2>/dev/null | tr -d ' ')
  for w in $(savers); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$X" -ge 1920 ] && xdotool windowactivate --sync "$w" 2>/dev/null
  done
  xdotool key a
  until_true 10 stopped "$qpid" || fail "a key did not end the leader"
  until_true 5 stopped "$follower" || fail "the follower outlived its leader"
  ;;

*)
  fail "unknown case"
  ;;
esac
