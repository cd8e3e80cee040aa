# The saver on a real desktop: the X server's own saver, input that must stay with the
# saver, a screen that changes under it, its followers; and the preview's window ids,
# visuals and sizes.
# Sourced by a runner that sets it too; set here so no helper below hides a status.
set -o pipefail

# screen_shows_field W H: a screenshot of the root window ($work/shot.png) shows the
# field of a W x H screen: sprites cover a little of it, a black or frozen screen most.
screen_shows_field() { field_in root "$1" "$2" && cp "$work/in.png" "$work/shot.png"; }

x_saver_is() { [ "$("$XPROBE" saver)" = "$1" ]; }
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# keep NAME: the last screenshot kept as NAME.png where KEEP_SHOTS names a folder.
keep() { [ -z "${KEEP_SHOTS:-}" ] || cp "$work/shot.png" "$KEEP_SHOTS/$1.png"; }

# xss-lock's way in: the saver starts when the X server's own saver has come on over
# the desktop; the game must show, not the server's black.
case_server_saver() {
  start_display
  start_host "desktop" 400 300 100 100
  xset s noblank
  xset s 4 4
  check "the X server's saver comes on" poll 15 x_saver_is on
  start_saver
  check "the screen shows the game" poll 6 screen_shows_field 1024 768
  keep server_saver
  check "the X server's saver is off" not x_saver_is on
  check "blanking off while the saver runs" eval 'xset q | grep -q "timeout:  0 "'
  # Past the old timeout and cycle: still the game.
  sleep 5
  check "still the game past the old timeout" screen_shows_field 1024 768
  xdotool key a
  wait_gone "$qpid"
  check "the timeout given back" eval 'xset q | grep -q "timeout:  4    cycle:  4"'
}
case_server_saver_bare() { case_server_saver; }

# A window mapped while the saver runs takes the focus behind it: the keys still end
# the saver, and none reaches that window; one laid over the saver (a notification)
# takes no click.
case_saver_input() {
  start_display
  start_saver
  start_host "chat" 300 200 100 100
  check "the window manager focuses the new window" poll 5 focused "$host"
  check "the saver still covers it" screen_shows_field 1024 768
  keep saver_input
  xdotool key a
  wait_gone "$qpid" 3
  start_saver
  start_host --override "notice" 300 200 0 0
  xdotool mousemove 150 100 click 1
  wait_gone "$qpid" 3
  check "the window over the saver took no click" not grep -q '^click' "$work/host.log"
}

# Another client holds the keyboard and the pointer as the saver starts: the game
# plays meanwhile, and once the grab is let go the saver takes both.
case_saver_input_held() {
  start_display
  "$XPROBE" grab 2 >"$work/grab.log" 2>&1 &
  track $!
  check "the test holds the grab" poll 5 grep -q grabbed "$work/grab.log"
  launch /s
  check "the saver window shows" poll 10 shows "Quorla Screen Saver"
  check "the game plays while another client holds the grab" poll 6 screen_shows_field 1024 768
  sleep 2.5
  check "the saver runs on" running "$qpid"
  start_host "chat" 300 200 100 100
  check "the window manager focuses the new window" poll 5 focused "$host"
  xdotool key a
  wait_gone "$qpid" 3
}

# Each way of the wheel, up, down, left and right, is a button like any other.
case_saver_wheel() {
  start_display
  local button
  for button in 4 5 6 7; do
    start_saver
    xdotool click $button
    wait_gone "$qpid" 3
  done
}

# The screen changes size under the saver (RandR, as xrandr does it, on an Xephyr that
# can be resized): each new size gets the whole field and a course of its own, not a
# corner of the old game.
case_saver_new_screen() {
  x_server xvfb Xvfb -screen 0 1700x1100x24
  x_server xephyr Xephyr -screen 1600x1000 -resizeable
  case $case_name in *_bare) ;; *) window_manager ;; esac
  start_saver
  check "the field at 1600 x 1000" poll 10 screen_shows_field 1600 1000
  local size w h
  for size in 1024x768 1280x1024; do
    w=${size%x*} h=${size#*x}
    xrandr -s "$size" 2>/dev/null
    check "the field of the new screen, $size" poll 10 screen_shows_field "$w" "$h"
    check "$size: sky in the far corner" test "$(pixel "$work/shot.png" $((w - 3)) 3)" = "$sky"
    keep "saver_new_screen_$size"
  done
  check "the saver runs on" running "$qpid"
  xdotool key a
  wait_gone "$qpid"
}
case_saver_new_screen_bare() { case_saver_new_screen; }

# Two monitors, the leader's and a follower's: a follower that is killed is started
# again, its monitor covered again; killed a second time, the whole saver ends. At the
# end a follower that does not answer (stopped) holds it up a second at most.
case_followers() {
  x_server xvfb Xvfb -screen 0 3200x1080x24
  x_server xephyr Xephyr +xinerama -screen 1920x1080 -screen 1280x1024
  window_manager
  savers() { [ "$(window_count "Quorla Screen Saver")" = "$1" ]; }
  follower() { tr -d ' \n' <"/proc/$qpid/task/$qpid/children" 2>/dev/null; }
  two_fields() {
    shot "$work/shot.png" && convert "$work/shot.png" "$work/shot.ppm" &&
      "$CHECK" field "$work/shot.ppm" 0,0,1920,1080 1920,0,1280,1024 >"$work/check.log" 2>&1
  }
  launch /s
  check "two saver windows" poll 10 savers 2
  local first stuck
  first=$(follower)
  check "a follower" test -n "$first"
  kill -9 "$first"
  again() { [ -n "$(follower)" ] && [ "$(follower)" != "$first" ] && savers 2; }
  check "the killed follower is started again" poll 10 again
  check "both monitors covered again" poll 10 two_fields
  keep followers_restarted
  kill -9 "$(follower)"
  wait_gone "$qpid" 5
  check "no saver window left" poll 5 savers 0
  launch /s
  check "two saver windows again" poll 10 savers 2
  stuck=$(follower)
  kill -STOP "$stuck"
  xdotool key a
  wait_gone "$qpid" 2
  check "the stopped follower is ended too" poll 2 stopped "$stuck"
}

# ends_with STATUS COMMAND...: the command ends with that status within 5 s, having
# said why in one line.
ends_with() {
  local want=$1 rc=0
  shift
  timeout 5 "$@" >"$work/out" 2>"$work/err" || rc=$?
  check "$*: status $want (got $rc)" test "$rc" = "$want"
  check "$*: one line ('$(cat "$work/err")')" test "$(wc -l <"$work/err")" = 1
}

# preview_shows W H: the host shows the preview's picture of W x H (a 16-bit screen's
# coarser colours within the fuzz).
preview_shows() {
  [ -s "$work/preview-$1x$2.ppm" ] || "$EXPECT" preview "$1" "$2" "$work/preview-$1x$2.ppm" ||
    return 1
  import -window "$host" "$work/shot.png" 2>/dev/null || return 1
  [ "$(compare -fuzz 4% -metric AE "$work/shot.png" "$work/preview-$1x$2.ppm" null: 2>&1)" = 0 ]
}

# The id as xwininfo writes it; then ids that are no ids, a window that is not there,
# and a display that is not there, each said in one line.
case_preview_ids() {
  start_display
  start_host --override "Miniature" 152 112 300 200
  launch /p "$(printf '0x%x' "$host")"
  check "the hex id draws the picture" poll 10 preview_shows 152 112
  keep preview_hex
  local id
  for id in junk 0x 12ab -5 0 4294967296; do ends_with 2 "$QUORLA" /p $id; done
  ends_with 2 "$QUORLA" /p
  ends_with 1 "$QUORLA" /p 0x7fffff0
  ends_with 1 env DISPLAY=:1999 "$QUORLA" /p "$host"
  check "the preview runs on while its host is there" running "$qpid"
}

# The picture in the screen's own pixels (16 bits here too); a host that changes its
# size gets the picture of the new size.
case_preview_resize() {
  start_display "${1:-1024x768x24}"
  start_host --override "Miniature" 152 112 300 200
  launch /p "$host"
  check "the picture at 152 x 112" poll 10 preview_shows 152 112
  keep "${case_name}_before"
  xdotool windowsize "$host" 305 225
  check "the picture of the new size, 305 x 225" poll 10 preview_shows 305 225
  keep "${case_name}_after"
  xdotool windowsize "$host" 100 80
  check "the picture of the smaller size, 100 x 80" poll 10 preview_shows 100 80
  check "the preview runs on" running "$qpid"
}
case_preview_16bit() { case_preview_resize 1024x768x16; }

# Under a Wayland compositor: with an X display (XWayland) the windows are X11 ones,
# whatever Qt would pick; without one, one line that says so (not Qt's abort).
case_wayland() {
  start_display
  local mode
  for mode in /s /c; do
    ends_with 1 env -u DISPLAY WAYLAND_DISPLAY=wayland-0 "$QUORLA" $mode
    check "$mode: it says there is no display" grep -q "no display" "$work/err"
  done
  export WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=wayland
  start_saver
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  check "the saver shows on the X display" poll 10 screen_shows_field 1024 768
  xdotool key a
  wait_gone "$qpid"
}

# A window of the largest size X11 has (32767 wide): display mode and the preview draw
# a capped area of it in a bounded amount of memory, the rest in the colours of that
# area's edge, and run on. Placed so that the screen shows where the cap lies.
case_huge_window() {
  start_display
  local edge=512 rc p
  start_host --override "huge" 32767 16400 $((512 - 16384)) 0
  hwm() { awk '/VmHWM/ { print $2 }' "/proc/$1/status"; }
  for how in "--window-id $host" "/p $host"; do
    # shellcheck disable=SC2086
    launch $how
    p=$qpid
    sky_both_sides() {
      shot "$work/shot.png" && [ "$(pixel "$work/shot.png" $((edge - 10)) 3)" = "$sky" ] &&
        [ "$(pixel "$work/shot.png" $((edge + 200)) 3)" = "$sky" ]
    }
    check "$how: sky on both sides of the cap" poll 30 sky_both_sides
    keep "huge_window_$(printf %s "${how%% *}" | tr -d /-)"
    check "$how: still runs" running "$p"
    check "$how: at most 1.5 GB of memory ($(hwm "$p") kB)" test "$(hwm "$p")" -lt 1500000
    kill "$p"
    wait_gone "$p"
  done
}

# One scale rule for the saver and display mode on the same screen: the display's DPI
# where it gives 2 or more, else the size. A 4K screen at 100 dpi is 2 for both; at
# 288 dpi, 3 for both.
case_one_scale_rule() {
  start_display 3840x2160x24
  printf 'Xft.dpi: 100\n' | xrdb -nocpp -merge
  start_saver
  check "/s at 100 dpi: the field in 2 x 2 blocks" poll 15 scaled_in root 3840 2160 2
  xdotool key a
  wait_gone "$qpid"
  launch --root
  check "--root at 100 dpi: 2 x 2 blocks" poll 15 scaled_in root 3840 2160 2
  stop_display_mode "$qpid"
  printf 'Xft.dpi: 288\n' | xrdb -nocpp -merge
  launch --root
  check "--root at 288 dpi: 3 x 3 blocks" poll 15 scaled_in root 3840 2160 3
  stop_display_mode "$qpid"
  start_saver
  check "/s at 288 dpi: 3 x 3 blocks" poll 15 scaled_in root 3840 2160 3
  xdotool key a
  wait_gone "$qpid"
}

# Two X screens of one display (:N.0 and :N.1, no Xinerama across them): the saver
# covers each, and a key ends both.
case_two_x_screens_bare() {
  start_display 1024x768x24 640x480x24
  launch /s
  check "the first screen shows the field" poll 10 field_in root 1024 768
  local first=$DISPLAY
  DISPLAY=$first.1
  check "the second screen shows the field" poll 10 field_in root 640 480
  cp "$work/in.png" "$work/shot.png"
  keep two_x_screens_second
  DISPLAY=$first
  local follower
  follower=$(tr -d ' \n' <"/proc/$qpid/task/$qpid/children" 2>/dev/null)
  xdotool key a
  wait_gone "$qpid"
  check "the second screen's saver ends with the first" poll 3 stopped "$follower"
}

# With no display settings to sit over, the dialog opens in the middle of the monitor
# under the pointer, on either of two.
case_dialog_centred() {
  x_server xvfb Xvfb -screen 0 3200x1080x24
  x_server xephyr Xephyr +xinerama -screen 1920x1080 -screen 1280x1024
  window_manager
  local at px py mx my cx cy
  for at in "500 300 960 540" "2500 900 2560 512"; do
    read -r px py mx my <<<"$at"
    xdotool mousemove "$px" "$py"
    start_dialog
    place D "$dlg"
    cx=$((DX + DWIDTH / 2)) cy=$((DY + DHEIGHT / 2))
    check "pointer at $px,$py: the dialog's middle $cx,$cy near $mx,$my" \
      eval 'near "$cx" "$mx" 40 && near "$cy" "$my" 40'
    xdotool key Escape
    wait_gone "$qpid"
  done
}

# A follower that cannot be started again (the program gone from the disk meanwhile,
# as an upgrade does it) leaves a monitor uncovered: the whole saver ends.
case_follower_fails_to_start() {
  x_server xvfb Xvfb -screen 0 3200x1080x24
  x_server xephyr Xephyr +xinerama -screen 1920x1080 -screen 1280x1024
  window_manager
  # The program and, beside it, its Qt modes.
  cp "$QUORLA" "$work/quorla-copy"
  cp "$(dirname "$QUORLA")/libquorla-qt.so" "$work/"
  program=("$work/quorla-copy")
  launch /s
  check "two saver windows" poll 10 eval '[ "$(window_count "Quorla Screen Saver")" = 2 ]'
  local follower
  follower=$(tr -d ' \n' <"/proc/$qpid/task/$qpid/children" 2>/dev/null)
  rm "$work/quorla-copy"
  kill -9 "$follower"
  wait_gone "$qpid" 5
}
