# The full-screen saver (/s): what ends it, one at a time, the settings it repairs,
# the pointer, the X server's blanking, signals, and the program without a display.
# Sourced by a runner that sets it too; set here so no helper below hides a status.
set -o pipefail

case_saver_key() {
  start_display
  start_saver
  xdotool key --window "$saver" a 2>/dev/null || xdotool key a
  wait_gone "$qpid"
}

case_saver_button() {
  start_display
  start_saver
  xdotool click 1
  wait_gone "$qpid"
}

case_saver_fourth_move() {
  start_display
  start_saver
  local p
  for p in 100 160 220; do
    xdotool mousemove "$p" "$p"
    sleep 0.15
  done
  # Three moves leave it running: give them time to arrive, then look.
  sleep 0.5
  check "three moves leave the saver running" running "$qpid"
  check "and its window" shows "Quorla Screen Saver"
  xdotool mousemove 300 300
  wait_gone "$qpid"
}

case_second_saver() {
  start_display
  start_saver
  local first=$qpid
  launch /s
  wait_gone "$qpid" 5
  check "the first saver still runs" running "$first"
  check "one saver window" test "$(window_count "Quorla Screen Saver")" -eq 1
  xdotool key a
  wait_gone "$first"
}

# Started at the same moment, exactly one saver runs: every time, whichever wins.
case_savers_together() {
  start_display
  local try a b
  for try in 1 2 3 4 5 6; do
    launch /s
    a=$qpid
    launch /s
    b=$qpid
    check "try $try: a saver window" poll 10 shows "Quorla Screen Saver"
    one_ended() { stopped "$a" || stopped "$b"; }
    check "try $try: one of the two ends" poll 10 one_ended
    check "try $try: one saver window" test "$(window_count "Quorla Screen Saver")" -eq 1
    saver_ready
    xdotool key a
    wait_gone "$a"
    wait_gone "$b"
  done
}

case_saver_repairs_settings() {
  start_display
  printf '[Quorla]\nSpeed=x\nWickets=12\nFrisky=4\nPlayers=0\n' >"$conf"
  start_saver
  xdotool key a
  wait_gone "$qpid"
  check "bad stored values repaired" stored_is "2 5 5 4 "
}

# A lock file left behind that nobody can remove: the saver starts with the repaired
# values in memory, silently; the dialog's OK says it could not save and Esc then
# closes it; neither waits on the lock.
case_settings_lock_left() {
  start_display
  printf '[Quorla]\nSpeed=x\nWickets=12\nFrisky=4\nPlayers=0\n' >"$conf"
  cp "$conf" "$work/stored"
  mkdir "$conf.lock"
  start_saver
  xdotool key a
  wait_gone "$qpid"
  start_dialog
  xdotool key Return
  check "OK past the lock shows a message" poll 5 shows Quorla
  xdotool windowactivate --sync "$(window Quorla)"
  xdotool key Return
  check "the message goes" poll 5 not shows Quorla
  check "the dialog stays" running "$qpid"
  xdotool windowactivate --sync "$dlg"
  xdotool key Escape
  wait_gone "$qpid" 5
  check "the lock is left in place" test -d "$conf.lock"
  check "nothing written past the lock" cmp -s "$conf" "$work/stored"
}

# The field shows once most of the screen equals it: sprites cover a little of it,
# a screen of sky alone differs in seven eighths.
case_saver_screenshot() {
  start_display
  check "the expected field" "$EXPECT" field 1024 768 "$work/field.ppm"
  start_saver
  field_shown() {
    shot "$work/shot.png" 2>/dev/null || return 1
    local ae
    ae=$(compare -metric AE "$work/shot.png" "$work/field.ppm" null: 2>&1 | cut -d' ' -f1)
    echo "$ae pixels differ" >"$work/check.log"
    awk -v ae="$ae" 'BEGIN { exit !(ae + 0 < 1024 * 768 / 4) }'
  }
  check "the screen shows the field" poll 10 field_shown
  check "sky at the top" test "$(pixel "$work/shot.png" 3 3)" = "$sky"
  xdotool key a
  wait_gone "$qpid"
}
case_saver_screenshot_plain() { case_saver_screenshot; }

case_saver_pointer() {
  start_display
  local arrow
  arrow=$(pointer)
  check "a pointer to begin with ($arrow)" test "$(echo "$arrow" | cut -d' ' -f3)" -gt 0
  start_saver
  # Over the field, where it would show; moves are counted, so only three.
  xdotool mousemove 500 400
  check "the server hides the pointer" poll 5 pointer_hidden
  xdotool mousemove 700 500
  sleep 0.2
  check "the pointer stays hidden after a move" pointer_hidden
  xdotool click 1
  wait_gone "$qpid"
  check "the pointer after is the one before ($arrow)" test "$(pointer)" = "$arrow"
}
case_saver_pointer_bare() { case_saver_pointer; }

# The X server's blanking off while the saver runs, given back after; the monitor's
# power management is never touched (Xvfb has no DPMS, so the calls are recorded).
case_saver_blanking() {
  start_display
  xset s 300 120
  saver_settings >"$work/before"
  export LD_PRELOAD="$RECORDER" QUORLA_XCALL_LOG="$work/xcalls"
  start_saver
  unset LD_PRELOAD
  blanking_off() { xset q | grep -q "timeout:  0 "; }
  check "blanking off while it runs" poll 5 blanking_off
  check "the cycle kept" eval 'xset q | grep -q "timeout:  0    cycle:  120"'
  xdotool key a
  wait_gone "$qpid"
  saver_settings >"$work/after"
  check "blanking given back" cmp -s "$work/before" "$work/after"
  # The one reset (0) ends a server saver that may have started this one; nothing
  # forces the server's saver or the monitor's power state on.
  check "the monitor's power management untouched" \
    not grep -E 'Suspend|DPMS|XForceScreenSaver [^0]' "$work/xcalls"
  check "three calls: off, the reset, then back" test "$(cat "$work/xcalls")" = \
    "$(printf 'XSetScreenSaver 0 120 1 1\nXForceScreenSaver 0\nXSetScreenSaver 300 120 1 1')"
  # A timeout the user sets meanwhile is theirs to keep.
  start_saver
  xset s 45
  xdotool key a
  wait_gone "$qpid"
  check "the user's new timeout kept" eval 'xset q | grep -q "timeout:  45 "'
}

# Each signal ends the saver the way a key does: everything given back, then the
# process ends by the signal itself.
case_saver_signals() {
  start_display
  xset s 300 120
  saver_settings >"$work/before"
  local arrow sig sig_status
  arrow=$(pointer)
  for sig_status in TERM:143 INT:130 HUP:129; do
    sig=${sig_status%:*}
    start_saver
    xdotool mousemove 500 400
    check "SIG$sig: the pointer hidden before" poll 5 pointer_hidden
    check "SIG$sig: blanking off before" eval 'xset q | grep -q "timeout:  0 "'
    kill -s "$sig" "$qpid"
    wait_gone "$qpid" 5
    check "SIG$sig: ended by it" ended_with "$qpid" "${sig_status#*:}"
    saver_settings >"$work/after"
    check "SIG$sig: blanking given back" cmp -s "$work/before" "$work/after"
    check "SIG$sig: the pointer given back" test "$(pointer)" = "$arrow"
  done
  # The dialog closes on one as by its close box: nothing stored.
  launch /c
  check "the dialog shows" poll 10 shows "Quorla Configure"
  kill -s TERM "$qpid"
  wait_gone "$qpid" 5
  check "dialog: ended by SIGTERM" ended_with "$qpid" 143
  check "the dialog stored nothing on a signal" test ! -e "$conf"
}

# Where no session bus is known, the saver starts none (libdbus would run dbus-launch
# for Qt's accessibility bridge).
case_saver_starts_no_bus() {
  start_display
  mkdir -p "$work/bin"
  printf '#!/bin/sh\ntouch "%s/bus-started"\nexit 1\n' "$work" >"$work/bin/dbus-launch"
  chmod +x "$work/bin/dbus-launch"
  unset DBUS_SESSION_BUS_ADDRESS
  PATH="$work/bin:$PATH" start_saver
  sleep 1
  check "no session bus started" test ! -e "$work/bus-started"
  xdotool key a
  wait_gone "$qpid"
}

# Every argument is the program's own: Qt takes none of them as an option of its own.
case_qt_arguments() {
  start_display
  local extra
  for extra in "-platform nosuch" "-display :799" "-qwindowgeometry 10x10"; do
    # shellcheck disable=SC2086
    launch /s $extra
    check "/s $extra: a saver window" poll 10 shows "Quorla Screen Saver"
    saver_ready
    xdotool key a
    wait_gone "$qpid"
  done
}

# Without a display: one line that says why, exit 1; the password change returns at
# once.
case_no_display() {
  local mode p
  for mode in /c /s "/p 1234"; do
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY "$QUORLA" $mode >"$work/out" 2>"$work/err" &
    p=$!
    track $p
    wait_gone "$p" 5
    check "$mode: exit status 1" ended_with "$p" 1
    check "$mode: one line that says 'no display'" \
      eval '[ "$(wc -l <"$work/err")" = 1 ] && grep -q "no display" "$work/err"'
  done
  for mode in /a; do
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY "$QUORLA" $mode >"$work/out" 2>&1 &
    p=$!
    track $p
    wait_gone "$p" 5
    check "$mode: exit status 0" ended_with "$p" 0
  done
}
