#!/bin/bash
# End-to-end cases of quorla.scr under Wine and Xvfb.
# usage: run.sh BUILD_DIR QUORLA_SCR HELPER_EXE PASSWORD_CPL CASE
# The cases are the case_* functions of this folder's other files (see ../lib.sh).
# The suite's own prefix (32-bit, or 64-bit with QUORLA_WINEARCH=win64 for the x86-64
# build) lives in BUILD_DIR/e2e-win32/prefix; the case
# "prefix" makes it, every other case runs in a directory beside it (kept for a look)
# on a display of its own.
set -u
set -o pipefail
here=$(dirname "$0")
. "$here/../lib.sh"
build=$(cd "$1" && pwd) scr=$(realpath "$2") helper=$(realpath "$3") stubcpl=$(realpath "$4")
suite=$build/e2e-win32
export WINEPREFIX=$suite/prefix WINEARCH=${QUORLA_WINEARCH:-win32} WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

if [ "$5" = prefix ]; then
  wineserver -k >/dev/null 2>&1 # a server left over from an interrupted run
  rm -rf "$WINEPREFIX"
  mkdir -p "$suite"
  wineboot -i >/dev/null 2>&1
  # A crash must end the program, not wait in a dialog.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  [ -f "$WINEPREFIX/system.reg" ] || { echo "no Wine prefix made"; exit 1; }
  echo "prefix ready: $WINEPREFIX"
  exit 0
fi
[ -f "$WINEPREFIX/system.reg" ] || { echo "no prefix: run the prefix case first"; exit 1; }

e2e_begin "$5" "$suite/$5"
undo "wineserver -k >/dev/null 2>&1"
cp "$scr" "$work/quorla.scr"
program=(wine "$work/quorla.scr")
winpath() { printf 'Z:%s' "$(printf '%s' "$1" | sed 's|/|\\|g')"; }
export QUORLA_STUB_DIR
QUORLA_STUB_DIR=$(winpath "$work")

# h ARGS...: the helper (e2e_helper.cpp); its own exit status is what a check reads.
h() { wine "$helper" "$@" 2>/dev/null | tr -d '\r'; }
shows() { h wait "$1" 0; }
reg_set() { wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null 2>&1; }
reg_del() { wine reg delete "$1" /v "$2" /f >/dev/null 2>&1; }
reg_get() { # reg_get KEY VALUE: the data, or nothing
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v v="$2" '$1 == v { print $3 }' || true
}
desktop='HKCU\Control Panel\Desktop'
appdefaults='HKCU\Software\Wine\AppDefaults\quorla.scr'
settings='HKCU\Software\Morvane\Quorla'
consumer_platform() { reg_set "$appdefaults" Version REG_SZ win98; }
nt_platform() { wine reg delete "$appdefaults" /f >/dev/null 2>&1; }

# wine_display: Xvfb, and one wineserver for the whole case (ended at its end).
wine_display() {
  x_server xvfb Xvfb "$@"
  wineserver -p >/dev/null 2>&1
}

# The saver starts with the pointer at rest and is past its start-up pumps.
saver_ready() { sleep 1.5; }
# The dialog with the pointer over it: with no window manager the keyboard goes to
# the client area under the pointer (not over the title bar, which Wine draws).
dialog_ready() {
  local l t r b
  read -r l t r b <<<"$(h rect "Quorla Configure")"
  xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2))
  sleep 1
}
# start_saver_at_rest: the pointer put in the middle first.
start_saver_at_rest() {
  xdotool mousemove 512 384
  start_saver
}
# ends PID [SECONDS]: the process ends in time (10 s unless told).
ends() { poll "${2:-10}" stopped "$1"; }

# black_pixels FILE WxH+X+Y: how many pure black pixels the region has.
black_pixels() {
  convert "$1" -crop "$2" +repage -fill white +opaque black -negate -format "%[fx:round(mean*w*h)]" info:
}
# start_host W H: a preview host of W x H, its handle in $host.
start_host() {
  (exec wine "$helper" preview "$1" "$2" >"$work/host.out" 2>/dev/null) &
  track $!
  check "the host appears" poll 10 shows "Preview Host"
  host=$(tr -d '\r' <"$work/host.out")
}
# start_preview W H: a preview host of W x H with quorla.scr /p in it.
start_preview() {
  start_host "$1" "$2"
  launch /p "$host"
  sleep 2
}
stored() { # the four stored settings: Speed Wickets Frisky Players
  echo "$(reg_get "$settings" Speed) $(reg_get "$settings" Wickets) $(reg_get "$settings" Frisky) $(reg_get "$settings" Players)"
}

for f in "$here"/*.sh; do
  [ "$f" = "$here/run.sh" ] || . "$f"
done
declare -F "case_$case_name" >/dev/null || fail "unknown case"
wine_display -screen 0 1024x768x24
nt_platform
reg_del "$desktop" ScreenSaveUsePassword
"case_$case_name"
log "passed"
