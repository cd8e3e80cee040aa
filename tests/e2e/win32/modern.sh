# Today's Windows: several monitors with no window manager, the host that newer
# settings name on the command line.

# two_heads: Xephyr with two Xinerama heads, 1920 x 1080 and 1280 x 1024 to its right,
# as the display of the rest of the case, once Wine's list of monitors has both.
two_heads() {
  wineserver -k >/dev/null 2>&1
  # Xephyr's heads are Xinerama's; its XRandR shows one output, and a 64-bit Wine,
  # which finds the library, would ask it instead.
  reg_set 'HKCU\Software\Wine\X11 Driver' UseXRandR REG_SZ N
  wineserver -k >/dev/null 2>&1
  x_server xephyr Xephyr +xinerama -screen 1920x1080 -screen 1280x1024
  wineserver -p >/dev/null 2>&1
  two_monitors() { test "$(h monitors | head -1)" = 2; }
  check "Wine reports two monitors" poll 10 two_monitors
}
follower_pid() { grep -l -a -- --quorla-follower /proc/[0-9]*/cmdline 2>/dev/null | head -1 | cut -d/ -f3; }

# With no window manager, a key ends the saver on two monitors as on one: the
# pointer resting on either monitor, or moved from one to the other.
case_monitors_key() {
  two_heads
  local at fpid
  for at in "700 500" "2500 500" "700 500 2500 500" "2500 500 700 500"; do
    # shellcheck disable=SC2086
    set -- $at
    xdotool mousemove "$1" "$2"
    start_saver
    fpid=$(follower_pid)
    check "pointer at $at: the leader started a follower" test -n "$fpid"
    sleep 2 # the follower's window up and past its start-up pumps
    if [ $# = 4 ]; then
      xdotool mousemove "$3" "$4"
      sleep 0.3
    fi
    xdotool key a
    check "pointer at $at: a key ends the leader" ends "$saver_pid"
    check "pointer at $at: and the follower" ends "$fpid" 5
  done
}

# host_window LOG X Y W H [CAPTION]: a stand-in of the display settings (caption
# "Display Properties" unless given), its handle in $host once it shows.
host_window() {
  local out=$work/host-$RANDOM.out
  (exec wine "$helper" display "$(winpath "$1")" "$2" "$3" "$4" "$5" ${6:+"$6"} >"$out" 2>/dev/null) &
  track $!
  check "${6:-Display Properties} appears" poll 10 shows "${6:-Display Properties}"
  check "${6:-Display Properties} tells its handle" poll 5 test -s "$out"
  host=$(tr -d '\r' <"$out")
}

# dialog_over_host HOST CENTRE_X TOP SWITCH: for each way of closing, the dialog
# started with SWITCH opens centred on CENTRE_X with its top at TOP (screen pixels),
# HOST disabled while it is open and enabled again once it has closed.
dialog_over_host() {
  local host=$1 centre=$2 top=$3 switch=$4 way l t r b
  for way in ok cancel esc closebox; do
    launch "$switch"
    dialog_pid=$qpid
    check "$switch, $way: the dialog shows" poll 20 shows "Quorla Configure"
    dialog_ready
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
    check "$switch, $way closes the dialog" ends "$dialog_pid"
    check "$switch, $way: host enabled again" test "$(h enabled "$host")" = 1
  done
}
# enables LOG: "disables-enables" a host has seen.
enables() { echo "$(grep -c 'enabled 0' "$1")-$(grep -c 'enabled 1' "$1")"; }

# Newer settings ("Screen Saver Settings") name themselves with /c:<handle>: that
# window is the host, not a "Display Properties" beside it; a handle of no visible
# top-level window leaves the caption to decide.
case_dialog_named_host() {
  local named props cap l t r b
  host_window "$work/named.log" 500 200 400 300 "Screen Saver Settings"
  named=$host
  host_window "$work/props.log" 100 100 400 300
  props=$host
  cap=$(h caption-height)
  dialog_over_host "$named" 700 $((200 + cap + 35)) "/c:$named"
  check "the named host saw each disable and enable" test "$(enables "$work/named.log")" = 4-4
  check "Display Properties was left alone" test "$(enables "$work/props.log")" = 0-0
  h hide "$named"
  launch "/c:$named"
  dialog_pid=$qpid
  check "a hidden named window: the dialog shows" poll 20 shows "Quorla Configure"
  read -r l t r b <<<"$(h rect "Quorla Configure")"
  check "and is centred on Display Properties (x $l..$r)" near $(((l + r) / 2)) 300 1
  check "Display Properties disabled" test "$(h enabled "$props")" = 0
  h close "Quorla Configure"
  check "the dialog closes" ends "$dialog_pid"
  check "Display Properties enabled again" test "$(h enabled "$props")" = 1
  check "the hidden window untouched" test "$(enables "$work/named.log")" = 4-4
}
