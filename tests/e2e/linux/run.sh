#!/bin/bash
# End-to-end checks of the Linux program under Xvfb (most with openbox), driven by
# xdotool. One case per run, on X servers of its own:
#   run.sh CASE QUORLA HOST_WINDOW EXPECT_PICTURE XPROBE XCALL_RECORDER CHECK_PICTURE
# The cases are the case_* functions of this folder's other files (see ../lib.sh).
# A case whose name ends in _bare runs without the window manager, one in _plain on
# a server without shared memory images.
set -u
set -o pipefail
here=$(dirname "$0")
. "$here/../lib.sh"
e2e_begin "$1"
# Programs are started in $work, so their paths are made absolute.
QUORLA=$(realpath "$2")
HOST_WINDOW=$(realpath "$3")
EXPECT=$(realpath "$4")
XPROBE=$(realpath "$5")
RECORDER=$(realpath "$6")
CHECK=$(realpath "${7:-/dev/null}")
program=("$QUORLA")
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
conf="$XDG_CONFIG_HOME/Morvane.conf"
unset QUORLA_SCALE

window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
shows() { [ -n "$(window "$1")" ]; }
window_count() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l || true; }
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# start_display [SCREEN [SECOND_SCREEN]]: Xvfb (1024x768x24 unless told; a second
# size gives the server a second screen, one monitor each as the daemon sees them),
# and openbox unless the case is _bare.
start_display() {
  local extra=()
  [ -n "${2:-}" ] && extra+=(-screen 1 "$2")
  case $case_name in *_plain) extra+=(-extension MIT-SHM) ;; esac
  x_server xvfb Xvfb -screen 0 "${1:-1024x768x24}" "${extra[@]}"
  case $case_name in *_bare) return ;; esac
  window_manager
  # Ready once it frames a window: a probe that gets a frame.
  "$HOST_WINDOW" probe 10 10 >"$work/probe.id" 2>/dev/null &
  local probe=$!
  track $probe
  check "openbox manages a window" poll 10 test -s "$work/probe.id"
  framed() { xprop -id "$(cat "$work/probe.id")" _NET_FRAME_EXTENTS | grep -q =; }
  check "openbox frames windows" poll 10 framed
  kill "$probe"
  wait "$probe" 2>/dev/null
  # The server hands the probe's ids to the next client: until openbox has let go of
  # the probe's window, it would unmanage a new window that got the same id.
  probe_hex=$(printf '0x%x' "$(cat "$work/probe.id")")
  probe_listed() { xprop -root _NET_CLIENT_LIST | grep -qi "$probe_hex\b"; }
  check "openbox lets go of the probe window" poll 10 not probe_listed
}

# The saver takes input once the window manager has made it active (mapped, bare).
saver_ready() {
  saver=$(window "Quorla Screen Saver")
  case $case_name in
  *_bare) check "the saver is mapped" poll 10 viewable "$saver" ;;
  *) check "the saver becomes active" poll 10 active "$saver" ;;
  esac
}
# The dialog, active and ready for keys; its window in $dlg.
dialog_ready() {
  dlg=$(window "Quorla Configure")
  xdotool windowactivate --sync "$dlg"
}

# The pointer as the server shows it: "WIDTH HEIGHT VISIBLE_PIXELS".
pointer() { "$XPROBE" cursor; }
pointer_hidden() {
  local p
  p=$(pointer) || return 1
  echo "$p" >>"$work/pointer.log"
  [ "$(echo "$p" | cut -d' ' -f3)" = 0 ]
}
# The X server's screen-saver and power settings, as xset prints them.
saver_settings() { xset q | sed -n '/^Screen Saver:/,/^Colors:/p;/^DPMS/,$p'; }

# start_host ARGS...: a host window (see host_window.cpp), its id in $host.
start_host() {
  : >"$work/host.id" # a host started before must not answer for this one
  "$HOST_WINDOW" "$@" >"$work/host.id" 2>>"$work/host.log" &
  host_pid=$!
  track $host_pid
  check "a host window" poll 10 test -s "$work/host.id"
  host=$(head -1 "$work/host.id")
}

# place PREFIX WINDOW: the client area's place on the screen as PREFIXX, PREFIXY,
# PREFIXWIDTH, PREFIXHEIGHT, from the server (xdotool counts openbox's frame twice).
place() {
  eval "$(xwininfo -id "$2" | awk -v p="$1" '
    /Absolute upper-left X/ { print p "X=" $NF } /Absolute upper-left Y/ { print p "Y=" $NF }
    /Width:/ { print p "WIDTH=" $NF } /Height:/ { print p "HEIGHT=" $NF }')"
}

# field_in WINDOW W H: the window shows the field of a W x H screen (sprites cover a
# little of it; a screen without the field differs in most pixels). The fuzz takes
# in a 16-bit screen's coarser colours.
field_in() {
  [ -s "$work/field-$2x$3.ppm" ] || "$EXPECT" field "$2" "$3" "$work/field-$2x$3.ppm" || return 1
  import -window "$1" "$work/in.png" 2>/dev/null || return 1
  local ae
  ae=$(compare -fuzz 5% -metric AE "$work/in.png" "$work/field-$2x$3.ppm" null: 2>&1 | cut -d' ' -f1)
  echo "$1: $ae of $(($2 * $3)) pixels differ" >"$work/check.log"
  awk -v ae="$ae" -v n=$(($2 * $3)) 'BEGIN { exit !(ae != "" && ae + 0 < n / 4) }'
}

# scaled_in WINDOW W H N: the window shows the field of a W x H screen at scale N,
# every N x N block one colour.
scaled_in() {
  import -window "$1" "$work/scaled.png" 2>/dev/null && convert "$work/scaled.png" "$work/scaled.ppm" &&
    "$CHECK" field "$work/scaled.ppm" "0,0,$2,$3,$4" >"$work/check.log" 2>&1 &&
    "$CHECK" blocks "$4" "$work/scaled.ppm" >>"$work/check.log" 2>&1
}

# near_colour R,G,B R,G,B: the same colour within a 16-bit screen's steps.
near_colour() {
  echo "$1 $2" | awk -F'[ ,]' '{ for (i = 1; i <= 3; i++) { d = $i - $(i + 3); if (d > 8 || d < -8) exit 1 } }'
}

# Display mode ends within a second of SIGTERM, by that signal (the shell's 128 + 15).
stop_display_mode() {
  kill -TERM "$1"
  check "display mode ends within a second of SIGTERM" poll 1 stopped "$1"
  check "display mode ends by SIGTERM" ended_with "$1" 143
}

# The four settings as stored.
stored_is() {
  local want=$1 k got=""
  for k in Players Wickets Speed Frisky; do got="$got$(sed -n "s/^$k=//p" "$conf" 2>/dev/null) "; done
  echo "stored: $got" >"$work/stored.log"
  [ "$got" = "$want" ]
}

for f in "$here"/*.sh; do
  [ "$f" = "$here/run.sh" ] || . "$f"
done
declare -F "case_$case_name" >/dev/null || fail "unknown case"
"case_$case_name"
echo "ok $case_name"
