#!/bin/bash
# End-to-end checks of the Linux program under Xvfb with a window manager, driven by
# xdotool. One case per run, on a display of its own:
#   run.sh CASE QUORLA HOST_WINDOW EXPECT_PICTURE XPROBE XCALL_RECORDER CHECK_PICTURE
# A case whose name ends in _bare runs without the window manager.
# Every wait polls a condition with a deadline; every process started here is ended
# by its id when the case ends.
set -u -o pipefail
case_name=$1
QUORLA=$2
HOST_WINDOW=$3
EXPECT=$4
XPROBE=$5
RECORDER=$6
CHECK=${7:-}

. "$(dirname "$0")/common.sh"

# until SECONDS COMMAND...: polls every 50 ms.
until_true() {
  limit=$1
  shift
  n=$((limit * 20))
  while [ $n -gt 0 ]; do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.05
    n=$((n - 1))
  done
  return 1
}

window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
has_window() { [ -n "$(window "$1")" ]; }
window_count() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }

start_display() {
  fdfile="$work/display"
  # A second size gives the server a second screen (one monitor each, as the
  # daemon sees them).
  # shellcheck disable=SC2086
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" ${2:+-screen 1 "$2"} -nolisten tcp -noreset \
    $xvfb_args 3>"$fdfile" \
    >"$work/xvfb.log" 2>&1 &
  track $!
  until_true 10 test -s "$fdfile" || fail "Xvfb did not start"
  DISPLAY=":$(head -1 "$fdfile")"
  export DISPLAY
  case $case_name in *_bare) return ;; esac
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  track $!
  until_true 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "openbox did not start"
  # Ready once it manages a window: a probe that gets a frame.
  "$HOST_WINDOW" probe 10 10 >"$work/probe.id" 2>/dev/null &
  probe=$!
  track $probe
  until_true 10 test -s "$work/probe.id" || fail "openbox manages no window"
  until_true 10 sh -c "xprop -id $(cat "$work/probe.id") _NET_FRAME_EXTENTS | grep -q =" ||
    fail "openbox does not frame windows"
  kill "$probe"
  wait "$probe" 2>/dev/null
  # The server hands the probe's ids to the next client: until openbox has let go of
  # the probe's window, it would unmanage a new window that got the same id.
  probe_hex=$(printf '0x%x' "$(cat "$work/probe.id")")
  until_true 10 sh -c "! xprop -root _NET_CLIENT_LIST | grep -qi '$probe_hex\b'" ||
    fail "openbox still lists the probe window"
}

# Starts quorla with a switch; its pid in $qpid.
start_quorla() {
  "$QUORLA" "$@" >>"$work/quorla.log" 2>&1 &
  qpid=$!
  track $qpid
}

wait_gone() {
  until_true "${2:-10}" stopped "$1" || fail "quorla (pid $1) did not end"
}

start_saver() {
  start_quorla /s
  until_true 10 has_window "Quorla Screen Saver" || fail "no saver window"
  saver=$(window "Quorla Screen Saver")
  case $case_name in
  *_bare) until_true 10 sh -c "xwininfo -id $saver | grep -q IsViewable" || fail "saver not mapped" ;;
  *)
    # Input goes to the saver once the window manager has made it active.
    until_true 10 sh -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = $saver ]" ||
      fail "the saver did not become active"
    ;;
  esac
}

# The pointer as the server shows it: "WIDTH HEIGHT VISIBLE_PIXELS".
pointer() { "$XPROBE" cursor; }
pointer_hidden() { [ "$(pointer | cut -d' ' -f3)" = 0 ]; }
# The X server's screen-saver and power settings, as xset prints them.
saver_settings() { xset q | sed -n '/^Screen Saver:/,/^Colors:/p;/^DPMS/,$p'; }

start_host() {
  : >"$work/host.id"  # a host started before must not answer for this one
  "$HOST_WINDOW" "$@" >"$work/host.id" 2>>"$work/host.log" &
  track $!
  until_true 10 test -s "$work/host.id" || fail "no host window"
  host=$(head -1 "$work/host.id")
}

# place PREFIX WINDOW: the client area's place on the screen as PREFIXX, PREFIXY,
# PREFIXWIDTH, PREFIXHEIGHT, from the server (xdotool counts openbox's frame twice).
place() {
  eval "$(xwininfo -id "$2" | awk -v p="$1" '
    /Absolute upper-left X/ { print p "X=" $NF } /Absolute upper-left Y/ { print p "Y=" $NF }
    /Width:/ { print p "WIDTH=" $NF } /Height:/ { print p "HEIGHT=" $NF }')"
}

# pixel FILE X Y: "r,g,b" of a picture file.
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }

# field_in WINDOW W H: the window shows the field of a W x H screen (sprites cover a
# little of it; a screen without the field differs in most pixels). The fuzz takes
# in a 16-bit screen's coarser colours.
field_in() {
  [ -s "$work/field-$2x$3.ppm" ] || "$EXPECT" field "$2" "$3" "$work/field-$2x$3.ppm" || return 1
  import -window "$1" "$work/in.png" 2>/dev/null || return 1
  ae=$(compare -fuzz 5% -metric AE "$work/in.png" "$work/field-$2x$3.ppm" null: 2>&1 | cut -d' ' -f1)
  awk -v ae="$ae" -v n=$(($2 * $3)) 'BEGIN { exit !(ae != "" && ae + 0 < n / 4) }'
}

# scaled_in WINDOW W H N: the window shows the field of a W x H screen at scale N,
# every N x N block one colour.
scaled_in() {
  import -window "$1" "$work/scaled.png" 2>/dev/null && convert "$work/scaled.png" "$work/scaled.ppm" &&
    "$CHECK" field "$work/scaled.ppm" "0,0,$2,$3,$4" >"$work/check.log" 2>&1 &&
    "$CHECK" blocks "$4" "$work/scaled.ppm" >>"$work/check.log" 2>&1
}

# near R,G,B R,G,B: the same colour within a 16-bit screen's steps.
near() {
  echo "$1 $2" | awk -F'[ ,]' '{ for (i = 1; i <= 3; i++) { d = $i - $(i + 3); if (d > 8 || d < -8) exit 1 } }'
}

# dpkg_retry ARGS: dpkg, waiting while someone else holds its lock.
dpkg_retry() {
  n=0
  while :; do
    dpkg "$@" >"$work/dpkg.log" 2>&1 && return 0
    grep -q "lock" "$work/dpkg.log" && [ $n -lt 120 ] || { cat "$work/dpkg.log" >&2; return 1; }
    n=$((n + 1))
    sleep 1
  done
}

# Display mode ends within a second of SIGTERM, by that signal (the shell's 128 + 15).
stop_display_mode() {
  kill -TERM "$1"
  until_true 1 stopped "$1" || fail "quorla (pid $1) still runs a second after SIGTERM"
  wait "$1"
  rc=$?
  [ $rc -eq 143 ] || fail "quorla (pid $1) ended with status $rc after SIGTERM, not by the signal"
}

# The _plain cases run on a server without shared memory images.
xvfb_args=""
case $case_name in *_plain) xvfb_args="-extension MIT-SHM" ;; esac
case $case_name in
*_16bit) start_display 1024x768x16 ;;
daemon) start_display 1024x768x24 640x480x16 ;;
display_scaled) start_display 3840x2160x24 ;;
*) start_display ;;
esac

case $case_name in
saver_key)
  start_saver
  xdotool key --window "$saver" a 2>/dev/null || xdotool key a
  wait_gone "$qpid"
  ;;

saver_button)
  start_saver
  xdotool click 1
  wait_gone "$qpid"
  ;;

saver_fourth_move)
  start_saver
  for p in 100 160 220; do
    xdotool mousemove "$p" "$p"
    sleep 0.15
  done
  # Three moves leave it running: give them time to arrive, then look.
  sleep 0.5
  running "$qpid" || fail "the third move ended the saver"
  has_window "Quorla Screen Saver" || fail "the saver window went after three moves"
  xdotool mousemove 300 300
  wait_gone "$qpid"
  ;;

second_saver)
  start_saver
  first=$qpid
  start_quorla /s
  wait_gone "$qpid" 5
  running "$first" || fail "the first saver ended"
  [ "$(window_count "Quorla Screen Saver")" -eq 1 ] || fail "two saver windows"
  xdotool key a
  wait_gone "$first"
  ;;

config_twice)
  start_quorla /c
  first=$qpid
  until_true 10 has_window "Quorla Configure" || fail "no dialog"
  start_quorla /c
  wait_gone "$qpid" 5
  [ "$(window_count "Quorla Configure")" -eq 1 ] || fail "not exactly one dialog"
  # /s with the dialog open raises it and starts nothing.
  start_quorla /s
  wait_gone "$qpid" 5
  has_window "Quorla Screen Saver" && fail "a saver started beside the dialog"
  running "$first" || fail "the dialog went away"
  ;;

config_over_host)
  start_host "Display Properties" 400 300 200 150
  until_true 10 has_window "Display Properties" || fail "host not mapped"
  start_quorla /c
  until_true 10 has_window "Quorla Configure" || fail "no dialog"
  dlg=$(window "Quorla Configure")
  # Centred on the host: compare the centres of the client areas (frames alike).
  eval "$(xdotool getwindowgeometry --shell "$host" | sed 's/^/H/')"
  eval "$(xdotool getwindowgeometry --shell "$dlg" | sed 's/^/D/')"
  hc=$((HX + HWIDTH / 2))
  dc=$((DX + DWIDTH / 2))
  [ $((hc - dc)) -le 2 ] && [ $((dc - hc)) -le 2 ] || fail "dialog centre $dc, host centre $hc"
  [ "$DY" -gt "$HY" ] || fail "dialog top $DY not below the host's top $HY"
  # Modal to the host while it is open.
  xprop -id "$dlg" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$host")" ||
    fail "dialog not transient for the host"
  # The host takes no click while the dialog is open: not on its client area, not on
  # its title bar; the dialog itself still does.
  host_clicks() { grep -c '^click' "$work/host.log"; }
  place H "$host"
  xdotool mousemove $((HX + 10)) $((HY + 10)) click 1
  xdotool mousemove $((HX + HWIDTH - 10)) $((HY + HHEIGHT - 10)) click 1 click 3
  xdotool mousemove $((HX + 30)) $((HY - 8)) click 1
  sleep 0.3
  [ "$(host_clicks)" = 0 ] || fail "the host took $(host_clicks) clicks while the dialog was open"
  running "$qpid" || fail "the dialog went away"
  xdotool windowactivate --sync "$dlg"
  # Players Up (2 -> 3); Wickets 7; Speed 8; activity "c" (Calm); OK with Enter.
  xdotool key Up Tab 7 Tab 8 Tab c
  xdotool key Return
  wait_gone "$qpid"
  grep -q '^Players=3' "$conf" && grep -q '^Wickets=7' "$conf" && grep -q '^Speed=8' "$conf" &&
    grep -q '^Frisky=3' "$conf" || fail "stored: $(cat "$conf" 2>/dev/null)"
  cp "$conf" "$work/before"
  start_quorla /c
  until_true 10 has_window "Quorla Configure" || fail "no dialog the second time"
  dlg=$(window "Quorla Configure")
  xdotool windowactivate --sync "$dlg"
  xdotool key Down Tab 3 Tab 1
  xdotool key Escape
  wait_gone "$qpid"
  cmp -s "$conf" "$work/before" || fail "Esc changed the settings"
  # The close box (the window manager's Alt+F4) stores nothing either.
  start_quorla /c
  until_true 10 has_window "Quorla Configure" || fail "no dialog the third time"
  dlg=$(window "Quorla Configure")
  xdotool windowactivate --sync "$dlg"
  xdotool key Up Tab 4
  xdotool key alt+F4
  wait_gone "$qpid"
  cmp -s "$conf" "$work/before" || fail "the close box changed the settings"
  # Given back: the host takes clicks again.
  xdotool mousemove $((HX + 10)) $((HY + 10)) click 1
  until_true 5 sh -c "grep -q '^click' '$work/host.log'" || fail "the host takes no click after"
  ;;

config_spinners)
  # Each arrow of each spinner: the upper one raises by one, the lower one lowers.
  # Players, Wickets, Speed, Frisky rows, in pixels of the client area.
  rows="8 32 56 80"
  stored_values() { for k in Players Wickets Speed Frisky; do sed -n "s/^$k=//p" "$conf"; done | tr '\n' ' '; }
  spin() {  # spin upper|lower: one click on that arrow of every bar, then OK
    start_quorla /c
    until_true 10 has_window "Quorla Configure" || fail "no dialog"
    dlg=$(window "Quorla Configure")
    xdotool windowactivate --sync "$dlg"
    place D "$dlg"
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
  [ "$(stored_values)" = "3 6 6 5 " ] || fail "upper arrows from 2 5 5 4 gave $(stored_values)"
  spin lower
  [ "$(stored_values)" = "2 5 5 4 " ] || fail "lower arrows from 3 6 6 5 gave $(stored_values)"
  # The context menu's Top gives the highest value.
  start_quorla /c
  until_true 10 has_window "Quorla Configure" || fail "no dialog"
  dlg=$(window "Quorla Configure")
  xdotool windowactivate --sync "$dlg"
  place D "$dlg"
  xdotool mousemove $((DX + 120)) $((DY + 66)) click 3
  sleep 0.5
  # The menu: Scroll here, Top, ...
  xdotool key Down Down Return
  sleep 0.3
  xdotool key Return
  wait_gone "$qpid"
  [ "$(stored_values)" = "2 5 9 4 " ] || fail "Top on Speed gave $(stored_values)"
  [ -n "${SHOTS:-}" ] && cp "$work/upper.png" "$SHOTS/"
  ;;

saver_repairs_settings)
  printf '[Quorla]\nSpeed=x\nWickets=12\nFrisky=4\nPlayers=0\n' >"$conf"
  start_saver
  xdotool key a
  wait_gone "$qpid"
  grep -q '^Speed=5' "$conf" && grep -q '^Wickets=5' "$conf" && grep -q '^Frisky=4' "$conf" &&
    grep -q '^Players=2' "$conf" || fail "not repaired: $(cat "$conf")"
  ;;

preview)
  start_host "Miniature" 152 112 300 200
  until_true 10 has_window "Miniature" || fail "host not mapped"
  "$EXPECT" preview 152 112 "$work/want.ppm" || fail "no expected picture"
  start_quorla /p "$host"
  # Poll until the host shows the picture.
  shows() {
    import -window "$host" "$work/got.png" 2>/dev/null &&
      [ "$(compare -metric AE "$work/got.png" "$work/want.ppm" null: 2>&1)" = 0 ]
  }
  until_true 10 shows || fail "preview pixels differ: $(compare -metric AE "$work/got.png" "$work/want.ppm" null: 2>&1)"
  running "$qpid" || fail "the preview ended while its host was visible"
  xdotool windowunmap "$host"
  wait_gone "$qpid"
  # On a screen at scale 2, from QUORLA_SCALE and then from 192 dpi: the picture of a
  # host half the size in 2 x 2 blocks, the odd last row and column repeating theirs.
  start_host "Miniature" 305 225 300 200
  until_true 10 has_window "Miniature" || fail "host not mapped"
  "$EXPECT" preview 305 225 "$work/want.ppm" 2 || fail "no expected picture at scale 2"
  for how in QUORLA_SCALE=2 Xft.dpi; do
    if [ $how = Xft.dpi ]; then
      printf 'Xft.dpi: 192\n' | xrdb -nocpp -merge
      unset QUORLA_SCALE
    else
      export QUORLA_SCALE=2
    fi
    start_quorla /p "$host"
    unset QUORLA_SCALE
    until_true 10 shows || fail "$how: preview pixels differ: $(compare -metric AE "$work/got.png" "$work/want.ppm" null: 2>&1)"
    kill "$qpid"
    wait_gone "$qpid"
  done
  # A window id that names no window: nothing drawn, back at once.
  start_quorla /p 1234567
  wait_gone "$qpid" 5
  ;;

saver_screenshot | saver_screenshot_plain)
  "$EXPECT" field 1024 768 "$work/field.ppm" || fail "no expected field"
  start_saver
  # The field shows once most of the screen equals it: sprites cover a little of it,
  # a screen of sky alone differs in seven eighths.
  field_shown() {
    import -window root "$work/shot.png" 2>/dev/null || return 1
    ae=$(compare -metric AE "$work/shot.png" "$work/field.ppm" null: 2>&1 | cut -d' ' -f1)
    awk -v ae="$ae" 'BEGIN { exit !(ae + 0 < 1024 * 768 / 4) }'
  }
  until_true 10 field_shown || fail "the screen does not show the field"
  [ "$(pixel "$work/shot.png" 3 3)" = "192,255,255" ] || fail "no sky at the top"
  xdotool key a
  wait_gone "$qpid"
  ;;

display_into_window | display_into_window_16bit | display_into_window_plain)
  # The daemon's way: its own window named in the environment, and --root.
  start_host --override "xscreensaver" 320 240 40 40
  xwininfo -root -children | grep -c '^ *0x' >"$work/children.before"
  xset q >"$work/xset.before"
  XSCREENSAVER_WINDOW=$(printf '0x%x' "$host")
  export XSCREENSAVER_WINDOW
  start_quorla --root
  unset XSCREENSAVER_WINDOW
  until_true 10 field_in "$host" 320 240 || fail "the window does not show the field"
  near "$(pixel "$work/in.png" 3 3)" 192,255,255 || fail "no sky at the top: $(pixel "$work/in.png" 3 3)"
  xwininfo -root -children | grep -c '^ *0x' >"$work/children.after"
  cmp -s "$work/children.before" "$work/children.after" || fail "display mode made a window"
  # Input is the daemon's business: keys, clicks and moves leave it running.
  xdotool mousemove 100 100 click 1 mousemove 200 150 mousemove 250 200 mousemove 60 60 key a
  sleep 0.5
  running "$qpid" || fail "input ended display mode"
  xset q >"$work/xset.after"
  cmp -s "$work/xset.before" "$work/xset.after" ||
    fail "the X screen saver or DPMS changed: $(diff "$work/xset.before" "$work/xset.after")"
  stop_display_mode "$qpid"
  ;;

display_window_id)
  start_host --override "decoy" 200 150 0 0
  decoy=$host
  start_host --override "target" 320 240 300 0
  target=$host
  XSCREENSAVER_WINDOW=$(printf '0x%x' "$decoy")
  export XSCREENSAVER_WINDOW
  start_quorla --root --window-id "$(printf '0x%x' "$target")"
  unset XSCREENSAVER_WINDOW
  first=$qpid
  until_true 10 field_in "$target" 320 240 || fail "the named window does not show the field"
  sleep 0.3
  import -window "$decoy" "$work/decoy.png"
  [ "$(pixel "$work/decoy.png" 100 75)" = "32,32,32" ] || fail "the environment's window was drawn into"
  # A second one beside it (one per monitor is normal), the id in decimal.
  start_quorla -root -window-id "$decoy"
  until_true 10 field_in "$decoy" 200 150 || fail "the second display mode does not draw"
  running "$first" || fail "the first display mode ended"
  stop_display_mode "$qpid"
  stop_display_mode "$first"
  # An id that names no window: a message and back at once.
  start_quorla --window-id 0x7fffff0
  wait_gone "$qpid" 5
  wait "$qpid"
  [ $? -ne 0 ] || fail "a missing window was taken as success"
  ;;

display_resize)
  start_host --override "xscreensaver" 320 240 0 0
  start_quorla --window-id "$host"
  until_true 10 field_in "$host" 320 240 || fail "no field at the first size"
  xdotool windowsize "$host" 560 420
  until_true 10 field_in "$host" 560 420 || fail "no new course at the new size"
  running "$qpid" || fail "a resize ended display mode"
  stop_display_mode "$qpid"
  ;;

display_window_destroyed)
  "$HOST_WINDOW" --override "xscreensaver" 320 240 0 0 >"$work/host.id" 2>>"$work/host.log" &
  owner=$!
  track $owner
  until_true 10 test -s "$work/host.id" || fail "no host window"
  host=$(head -1 "$work/host.id")
  start_quorla --window-id "$host"
  until_true 10 field_in "$host" 320 240 || fail "no field"
  kill "$owner"
  until_true 2 stopped "$qpid" || fail "display mode outlived its window"
  wait "$qpid"
  rc=$?
  [ $rc -eq 0 ] || fail "status $rc when the window went"
  ;;

display_options)
  out=$("$QUORLA" --root --bogus 2>&1)
  rc=$?
  [ $rc -eq 2 ] || fail "unknown option: status $rc"
  [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] && printf '%s' "$out" | grep -q -- "--bogus" ||
    fail "unknown option: '$out'"
  # A daemon's window that is no window id: said, not drawn on the root instead.
  out=$(XSCREENSAVER_WINDOW=junk timeout 5 "$QUORLA" --root 2>&1)
  rc=$?
  [ $rc -eq 2 ] && [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] && printf '%s' "$out" | grep -q junk ||
    fail "XSCREENSAVER_WINDOW=junk: status $rc, '$out'"
  "$QUORLA" --root --speed >/dev/null 2>&1
  [ $? -eq 2 ] || fail "a flag without its value was taken"
  # The flags decide, not the settings file: bad stored values stay unrepaired.
  printf '[Quorla]\nSpeed=x\nWickets=12\nFrisky=4\nPlayers=0\n' >"$conf"
  cp "$conf" "$work/conf.before"
  start_quorla --root --players 3 --wickets 7 --speed 9 --frisky 6
  until_true 10 field_in root 1024 768 || fail "the root window does not show the field"
  stop_display_mode "$qpid"
  cmp -s "$conf" "$work/conf.before" || fail "display mode touched the settings file"
  ;;

saver_pointer | saver_pointer_bare)
  arrow=$(pointer)
  [ "$(echo "$arrow" | cut -d' ' -f3)" -gt 0 ] || fail "no pointer to begin with: $arrow"
  start_saver
  # Over the field, where it would show; moves are counted, so only three.
  xdotool mousemove 500 400
  until_true 5 pointer_hidden || fail "the server shows the pointer: $(pointer)"
  xdotool mousemove 700 500
  sleep 0.2
  pointer_hidden || fail "the pointer came back after a move: $(pointer)"
  xdotool click 1
  wait_gone "$qpid"
  [ "$(pointer)" = "$arrow" ] || fail "the pointer after is $(pointer), not $arrow"
  ;;

saver_blanking)
  # The X server's blanking off while the saver runs, given back after; the monitor's
  # power management is never touched (Xvfb has no DPMS, so the calls are recorded).
  xset s 300 120
  saver_settings >"$work/before"
  export LD_PRELOAD="$RECORDER" QUORLA_XCALL_LOG="$work/xcalls"
  start_saver
  unset LD_PRELOAD
  until_true 5 sh -c 'xset q | grep -q "timeout:  0 "' || fail "blanking still on: $(saver_settings)"
  xset q | grep -q "timeout:  0    cycle:  120" || fail "the cycle changed: $(saver_settings)"
  xdotool key a
  wait_gone "$qpid"
  saver_settings >"$work/after"
  cmp -s "$work/before" "$work/after" || fail "not given back: $(diff "$work/before" "$work/after")"
  # The one reset (0) ends a server saver that may have started this one; it never
  # forces the server's saver or the monitor's power state on.
  grep -E 'Suspend|DPMS|XForceScreenSaver [^0]' "$work/xcalls" && fail "touched the monitor's power management"
  [ "$(cat "$work/xcalls")" = "$(printf 'XSetScreenSaver 0 120 1 1\nXForceScreenSaver 0\nXSetScreenSaver 300 120 1 1')" ] ||
    fail "calls: $(cat "$work/xcalls")"
  # A timeout the user sets meanwhile is theirs to keep.
  start_saver
  xset s 45
  xdotool key a
  wait_gone "$qpid"
  xset q | grep -q "timeout:  45 " || fail "the user's new timeout was overwritten: $(saver_settings)"
  ;;

saver_signals)
  # Each signal ends the saver the way a key does: everything given back, then the
  # process ends by the signal itself.
  xset s 300 120
  saver_settings >"$work/before"
  arrow=$(pointer)
  for sig_status in TERM:143 INT:130 HUP:129; do
    sig=${sig_status%:*}
    start_saver
    xdotool mousemove 500 400
    until_true 5 pointer_hidden || fail "SIG$sig: the pointer shows"
    xset q | grep -q "timeout:  0 " || fail "SIG$sig: blanking still on"
    kill -s "$sig" "$qpid"
    wait_gone "$qpid" 5
    wait "$qpid"
    status=$?
    [ "$status" = "${sig_status#*:}" ] || fail "SIG$sig: exit status $status"
    saver_settings >"$work/after"
    cmp -s "$work/before" "$work/after" || fail "SIG$sig: not given back: $(diff "$work/before" "$work/after")"
    [ "$(pointer)" = "$arrow" ] || fail "SIG$sig: the pointer after is $(pointer)"
  done
  # The dialog closes on one as by its close box: nothing stored.
  start_quorla /c
  until_true 10 has_window "Quorla Configure" || fail "no dialog"
  kill -s TERM "$qpid"
  wait_gone "$qpid" 5
  wait "$qpid"
  status=$?
  [ "$status" = 143 ] || fail "dialog: exit status $status"
  [ -e "$conf" ] && fail "the dialog stored on a signal: $(cat "$conf")"
  ;;

no_display)
  # One line that says why, exit 1; the preview and the password change return at once.
  for mode in /c /s; do
    env -u DISPLAY -u WAYLAND_DISPLAY "$QUORLA" $mode >"$work/out" 2>"$work/err" &
    p=$!
    track $p
    wait_gone "$p" 5
    wait "$p"
    status=$?
    [ "$status" = 1 ] || fail "$mode: exit status $status"
    [ "$(wc -l <"$work/err")" = 1 ] && grep -q "no display" "$work/err" ||
      fail "$mode: said $(cat "$work/err")"
  done
  for mode in "/p 1234" /a; do
    env -u DISPLAY -u WAYLAND_DISPLAY "$QUORLA" $mode >"$work/out" 2>&1 &
    p=$!
    track $p
    wait_gone "$p" 5
    wait "$p" || fail "$mode: exit status $?"
  done
  ;;

package)
  # run.sh package DEB HOST_WINDOW EXPECT_PICTURE ...: installs the package on this
  # machine, runs what it installed and removes it again.
  deb=$QUORLA
  [ "$(id -u)" = 0 ] || skip "installing a package needs root"
  # One package test at a time on this machine.
  exec 9>/run/lock/quorla-package-test.lock
  flock -w 900 9 || fail "another package test holds the lock"
  dpkg-query -W -f='${Status}' quorla 2>/dev/null | grep -q "ok installed" &&
    fail "a quorla package is installed already; not replacing it"
  lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(grep -E '^[EW]:' "$work/lintian.log" | head -5)"
  dpkg-deb -x "$deb" "$work/root"
  desktop-file-validate "$work/root/usr/share/applications/screensavers/quorla.desktop" \
    >"$work/desktop.log" 2>&1 || fail "desktop-file-validate: $(cat "$work/desktop.log")"
  undo "dpkg -r quorla >/dev/null 2>&1"
  dpkg_retry -i "$deb" || fail "dpkg -i failed"
  dpkg -L quorla >"$work/files"
  [ -x /usr/libexec/xscreensaver/quorla ] || fail "no /usr/libexec/xscreensaver/quorla"
  start_host --override "xscreensaver" 320 240 0 0
  XSCREENSAVER_WINDOW=$(printf '0x%x' "$host")
  export XSCREENSAVER_WINDOW
  /usr/libexec/xscreensaver/quorla --root >>"$work/quorla.log" 2>&1 &
  qpid=$!
  track $qpid
  unset XSCREENSAVER_WINDOW
  until_true 10 field_in "$host" 320 240 || fail "the installed display mode does not draw the field"
  stop_display_mode "$qpid"
  dpkg_retry -r quorla || fail "dpkg -r failed"
  # Every file gone, and every folder that no other package holds.
  left=""
  while IFS= read -r f; do
    if [ "$f" = /. ]; then
      continue
    elif [ -d "$f" ] && [ ! -L "$f" ]; then
      dpkg-query -S "$f" >/dev/null 2>&1 || left="$left $f"
    elif [ -e "$f" ] || [ -L "$f" ]; then
      left="$left $f"
    fi
  done <"$work/files"
  [ -z "$left" ] || fail "left after dpkg -r:$left"
  ;;

savers_together)
  # Started at the same moment, exactly one saver runs: every time, whichever wins.
  for try in 1 2 3 4 5 6; do
    "$QUORLA" /s >>"$work/quorla.log" 2>&1 &
    a=$!
    "$QUORLA" /s >>"$work/quorla.log" 2>&1 &
    b=$!
    track $a
    track $b
    until_true 10 has_window "Quorla Screen Saver" || fail "try $try: no saver window"
    one_ended() { stopped "$a" || stopped "$b"; }
    until_true 10 one_ended || fail "try $try: both savers run"
    [ "$(window_count "Quorla Screen Saver")" -eq 1 ] || fail "try $try: two saver windows"
    saver=$(window "Quorla Screen Saver")
    until_true 10 sh -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = $saver ]" ||
      fail "try $try: the saver did not become active"
    xdotool key a
    wait_gone "$a"
    wait_gone "$b"
  done
  ;;

qt_arguments)
  # Every argument is the program's own: Qt takes none of them as an option of its own.
  for extra in "-platform nosuch" "-display :799" "-qwindowgeometry 10x10"; do
    # shellcheck disable=SC2086
    start_quorla /s $extra
    until_true 10 has_window "Quorla Screen Saver" || fail "/s $extra: no saver window"
    saver=$(window "Quorla Screen Saver")
    until_true 10 sh -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = $saver ]" ||
      fail "/s $extra: the saver did not become active"
    xdotool key a
    wait_gone "$qpid"
  done
  ;;

settings_lock_left)
  # A lock file left behind that nobody can remove: the saver starts with the repaired
  # values in memory and the dialog's OK closes it, neither waiting on the lock.
  printf '[Quorla]\nSpeed=x\nWickets=12\nFrisky=4\nPlayers=0\n' >"$conf"
  cp "$conf" "$work/stored"
  mkdir "$conf.lock"
  start_saver
  xdotool key a
  wait_gone "$qpid"
  start_quorla /c
  until_true 10 has_window "Quorla Configure" || fail "no dialog"
  xdotool windowactivate --sync "$(window "Quorla Configure")"
  xdotool key Return
  wait_gone "$qpid" 5
  [ -d "$conf.lock" ] || fail "the lock was taken away"
  cmp -s "$conf" "$work/stored" || fail "written past the lock: $(cat "$conf")"
  ;;

daemon)
  # The xscreensaver daemon itself, as a user made for the test: it runs no display
  # mode as root.
  [ "$(id -u)" = 0 ] || skip "making the test user needs root"
  command -v xscreensaver >/dev/null || fail "xscreensaver is not installed"
  user="qe2e$$"
  home="$work/home"
  chmod 755 "$work"
  useradd -M -d "$home" -s /bin/sh "$user" || fail "cannot make the test user"
  undo "for p in \$(ps -o pid= -u $user); do kill -9 \$p; done 2>/dev/null; userdel $user"
  mkdir -p "$home/bin"
  cp "$QUORLA" "$home/bin/quorla"
  cat >"$home/.xscreensaver" <<'CONF'
mode:		one
selected:	0
timeout:	0:30:00
cycle:		0:30:00
lock:		False
fade:		False
unfade:		False
splash:		False
dpmsEnabled:	False
grabDesktopImages:	False
programs:	quorla --root --players 3 \n\

CONF
  chown -R "$user" "$home"
  as_user() {
    setpriv --reuid="$user" --regid="$user" --init-groups \
      env -i DISPLAY="$DISPLAY" HOME="$home" PATH="$home/bin:/usr/bin:/bin" "$@"
  }
  # In the background the command itself, not a subshell around it, has the pid.
  as_user_bg() {
    log=$1
    shift
    setpriv --reuid="$user" --regid="$user" --init-groups \
      env -i DISPLAY="$DISPLAY" HOME="$home" PATH="$home/bin:/usr/bin:/bin" "$@" >>"$log" 2>&1 &
    bgpid=$!
    track $bgpid
  }
  as_user_bg "$work/xscreensaver.log" xscreensaver -no-splash -verbose
  until_true 10 as_user xscreensaver-command -version || fail "the daemon did not start"
  as_user xscreensaver-command -activate >/dev/null 2>&1 || fail "-activate failed"
  # One display mode for each of the two screens, with the options of the line.
  ours() { ps -o pid=,stat=,args= -u "$user" | awk '$3 == "quorla" && $2 !~ /^Z/ { print $1 }'; }
  two_of_ours() { [ "$(ours | wc -l)" -eq 2 ]; }
  until_true 10 two_of_ours || fail "not one quorla per screen: $(ps -o pid=,args= -u "$user")"
  displays=$(ours)
  for p in $displays; do
    tr '\0' ' ' <"/proc/$p/cmdline" | grep -q -- "--root --players 3" ||
      fail "started as: $(tr '\0' ' ' <"/proc/$p/cmdline")"
  done
  until_true 10 field_in root 1024 768 || fail "the first screen does not show the field"
  near "$(pixel "$work/in.png" 3 3)" 192,255,255 || fail "no sky: $(pixel "$work/in.png" 3 3)"
  near "$(pixel "$work/in.png" 3 760)" "$(pixel "$work/field-1024x768.ppm" 3 760)" ||
    fail "no grass: $(pixel "$work/in.png" 3 760)"
  first_display=$DISPLAY
  DISPLAY=$first_display.1
  until_true 10 field_in root 640 480 || fail "the second (16-bit) screen does not show the field"
  DISPLAY=$first_display
  # The next mode (here the same again): the daemon's SIGTERM ends the running ones the
  # way it expects, and it reads no end of theirs as a fault.
  as_user xscreensaver-command -next >/dev/null 2>&1 || fail "-next failed"
  ended() { [ "$(grep -c '(quorla) exited' "$work/xscreensaver.log")" -ge 2 ]; }
  until_true 10 ended || fail "the daemon saw no end of ours after -next"
  grep "(quorla) exited" "$work/xscreensaver.log" | grep -i "abnormal" &&
    fail "the daemon took an end for a fault"
  as_user xscreensaver-command -deactivate >/dev/null 2>&1 || fail "-deactivate failed"
  for p in $displays; do
    until_true 1 stopped "$p" || fail "quorla $p still runs a second after -deactivate"
  done
  # The settings window's preview: the command with --window-id of a small window.
  start_host --override "preview" 200 150 0 0
  as_user_bg "$work/quorla.log" quorla --root --window-id "$(printf '0x%x' "$host")"
  qpid=$bgpid
  until_true 10 field_in "$host" 200 150 || fail "the preview window does not show the field"
  stop_display_mode "$qpid"
  ;;

display_scaled)
  # No screen names a scale here: a 4K window gets 2 by its size, a new size a new
  # choice; --scale wins over QUORLA_SCALE, which wins over the size.
  unset QUORLA_SCALE
  start_host --override "xscreensaver" 3840 2160 0 0
  XSCREENSAVER_WINDOW=$host
  export XSCREENSAVER_WINDOW
  start_quorla --root
  unset XSCREENSAVER_WINDOW
  until_clock 10 scaled_in "$host" 3840 2160 2 || fail "not the field in 2 x 2 blocks: $(cat "$work/check.log")"
  xdotool windowsize "$host" 1920 1080
  until_clock 10 scaled_in "$host" 1920 1080 1 || fail "not scale 1 at 1080p: $(cat "$work/check.log")"
  stop_display_mode "$qpid"
  start_host --override "preview" 1001 701 0 0
  export QUORLA_SCALE=2
  start_quorla --window-id "$host" --scale 3
  until_clock 10 scaled_in "$host" 1001 701 3 || fail "--scale 3: $(cat "$work/check.log")"
  stop_display_mode "$qpid"
  start_quorla --window-id "$host"
  unset QUORLA_SCALE
  until_clock 10 scaled_in "$host" 1001 701 2 || fail "QUORLA_SCALE=2: $(cat "$work/check.log")"
  stop_display_mode "$qpid"
  ;;

display_argb)
  # A 32-bit window with an alpha channel (a compositing toolkit's preview area):
  # the field drawn opaque, not as see-through pixels.
  start_host --override --argb "preview" 320 240 0 0
  start_quorla --window-id "$host"
  until_true 10 field_in "$host" 320 240 || fail "the window does not show the field"
  set -- $("$XPROBE" pixel "$host" 5 5)
  [ "${2:-}" = 32 ] || fail "the test window has depth ${2:-none}, not 32"
  [ "$1" = 0xffc0ffff ] || fail "the sky's pixel is $1, not opaque 0xffc0ffff"
  stop_display_mode "$qpid"
  ;;

*)
  fail "unknown case"
  ;;
esac
echo "ok $case_name"
