# Cases of quorla.scr on today's Windows, run by run.sh with its helpers and its
# per-case setup (a display of the case's own, $dir with the program in it).
# shellcheck shell=bash

# two_heads: Xephyr with two Xinerama heads, 1920 x 1080 and 1280 x 1024 to its right,
# as the display of the rest of the case.
two_heads() {
  wineserver -k >/dev/null 2>&1
  # Xephyr's heads are Xinerama's; its XRandR shows one output, and a 64-bit Wine,
  # which finds the library, would ask it instead.
  reg_set 'HKCU\Software\Wine\X11 Driver' UseXRandR REG_SZ N
  wineserver -k >/dev/null 2>&1
  : >"$dir/xephyr"
  Xephyr +xinerama -screen 1920x1080 -screen 1280x1024 -displayfd 3 -nolisten tcp -noreset \
    3>"$dir/xephyr" >/dev/null 2>&1 &
  local xephyr_pid=$!
  # shellcheck disable=SC2064
  trap "cleanup; kill $xephyr_pid 2>/dev/null" EXIT
  for _ in $(seq 100); do
    [ -s "$dir/xephyr" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -1 "$dir/xephyr")"
  wineserver -p >/dev/null 2>&1
  # Wine's list of monitors follows the new display once a program has started on it.
  local end=$((SECONDS + 10))
  while [ "$(h monitors | head -1)" != 2 ] && [ $SECONDS -lt $end ]; do sleep 0.2; done
}
follower_pid() { grep -l -a -- --quorla-follower /proc/[0-9]*/cmdline 2>/dev/null | head -1 | cut -d/ -f3; }

case_monitors_key() {
  # With no window manager, a key ends the saver on two monitors as on one, the
  # pointer resting on either monitor, or moved from one to the other.
  two_heads
  check "Wine reports two monitors" test "$(h monitors | head -1)" = 2
  local at fpid
  for at in "700 500" "2500 500" "700 500 2500 500" "2500 500 700 500"; do
    # shellcheck disable=SC2086
    set -- $at
    check "pointer at $at: saver window appears" start_saver "$1" "$2"
    fpid=$(follower_pid)
    check "pointer at $at: the leader started a follower" test -n "$fpid"
    sleep 2  # the follower's window up and past its start-up pumps
    if [ $# = 4 ]; then
      xdotool mousemove "$3" "$4"
      sleep 0.3
    fi
    xdotool key a
    check "pointer at $at: a key ends the leader" wait_exit "$saver_pid" 10
    check "pointer at $at: and the follower" wait_exit "${fpid:-0}" 5
    alive "$saver_pid" && { xdotool click 1; wait_exit "$saver_pid" 5; }
  done
}

# host_window LOG X Y W H [CAPTION]: a stand-in of the display settings (caption
# "Display Properties" unless given); prints its handle once it shows.
host_window() {
  local out=$dir/host-$RANDOM.out
  (exec wine "$helper" display "$(winpath "$1")" "$2" "$3" "$4" "$5" ${6:+"$6"} >"$out" 2>/dev/null) &
  h wait "${6:-Display Properties}" 10000 || return 1
  local end=$((SECONDS + 5))
  while [ ! -s "$out" ] && [ $SECONDS -lt $end ]; do sleep 0.1; done
  tr -d '\r' <"$out"
}

# dialog_over_host HOST CENTRE_X TOP SWITCH: for each way of closing, the dialog
# started with SWITCH opens centred on CENTRE_X with its top at TOP (screen pixels),
# HOST disabled while it is open and enabled again once it has closed.
dialog_over_host() {
  local host=$1 centre=$2 top=$3 switch=$4 way l t r b
  for way in ok cancel esc closebox; do
    check "$switch, $way: dialog appears" start_dialog "$switch"
    read -r l t r b <<<"$(h rect "Quorla Configure")"
    check "$switch, $way: dialog centred on the host (x $l..$r)" near $(((l + r) / 2)) "$centre" 1
    check "$switch, $way: dialog top at $top ($t)" near "$t" "$top" 1
    check "$switch, $way: host disabled while the dialog is open" test "$(h enabled "$host")" = 0
    case $way in
      ok) h click "Quorla Configure" OK ;;
      cancel) h click "Quorla Configure" Cancel ;;
      esc) xdotool key Escape ;;
      closebox) h close "Quorla Configure" ;;
    esac
    check "$switch, $way closes the dialog" wait_exit "$dialog_pid" 10
    check "$switch, $way: host enabled again" test "$(h enabled "$host")" = 1
  done
}
# enables LOG: "disables-enables" the host has seen.
enables() { echo "$(grep -c 'enabled 0' "$1")-$(grep -c 'enabled 1' "$1")"; }

case_dialog_named_host() {
  # Newer settings ("Screen Saver Settings") name themselves with /c:<handle>: that
  # window is the host, not a "Display Properties" beside it; a handle of no visible
  # top-level window leaves the caption to decide.
  local named props cap l t r b
  named=$(host_window "$dir/named.log" 500 200 400 300 "Screen Saver Settings")
  check "the named host appears ($named)" test -n "$named"
  props=$(host_window "$dir/props.log" 100 100 400 300)
  check "a Display Properties appears ($props)" test -n "$props"
  cap=$(h caption-height)
  dialog_over_host "$named" 700 $((200 + cap + 35)) "/c:$named"
  check "the named host saw each disable and enable" test "$(enables "$dir/named.log")" = 4-4
  check "Display Properties was left alone" test "$(enables "$dir/props.log")" = 0-0
  h hide "$named"
  check "a hidden named window: the host is Display Properties" start_dialog "/c:$named"
  read -r l t r b <<<"$(h rect "Quorla Configure")"
  check "centred on Display Properties (x $l..$r)" near $(((l + r) / 2)) 300 1
  check "Display Properties disabled" test "$(h enabled "$props")" = 0
  h close "Quorla Configure"
  check "the dialog closes" wait_exit "$dialog_pid" 10
  check "Display Properties enabled again" test "$(h enabled "$props")" = 1
  check "the hidden window untouched" test "$(enables "$dir/named.log")" = 4-4
}
