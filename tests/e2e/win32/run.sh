#!/bin/bash
# End-to-end cases of quorla.scr under Wine and Xvfb.
# usage: run.sh BUILD_DIR QUORLA_SCR HELPER_EXE PASSWORD_CPL CASE
# The suite's own 32-bit prefix lives in BUILD_DIR/e2e-win32/prefix; the case
# "prefix" makes it, every other case runs in a fresh directory beside it on a
# display of its own.
set -u
build=$(cd "$1" && pwd) scr=$(realpath "$2") helper=$(realpath "$3") stubcpl=$(realpath "$4") case=$5
work=$build/e2e-win32
export WINEPREFIX=$work/prefix WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
fail=0
xvfb_pid=""

log() { echo "[$case] $*"; }
check() {  # check DESCRIPTION COMMAND...: one assertion
  local what=$1; shift
  if "$@"; then log "ok: $what"; else log "FAILED: $what"; fail=1; fi
}
winpath() { printf 'Z:%s' "$(printf '%s' "$1" | sed 's|/|\\|g')"; }

cleanup() {
  wineserver -k >/dev/null 2>&1
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

start_display() {
  # A free display number of its own: Xvfb picks it and writes it to fd 3.
  local fdfile=$dir/display
  : >"$fdfile"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$fdfile" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -1 "$fdfile")"
  wineserver -p >/dev/null 2>&1  # one server for the whole case, ended by cleanup
}

h() { wine "$helper" "$@" 2>/dev/null | tr -d '\r'; }
alive() { [ -e "/proc/$1" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
# wait_exit PID SECONDS: true when the process ends in time.
wait_exit() {
  local end=$((SECONDS + $2))
  while alive "$1"; do
    [ $SECONDS -ge $end ] && return 1
    sleep 0.1
  done
  return 0
}
# still_running PID SECONDS: true when the process is still there after the wait.
still_running() { sleep "$2"; alive "$1"; }
reg_set() { wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null 2>&1; }
reg_del() { wine reg delete "$1" /v "$2" /f >/dev/null 2>&1; }
reg_get() {  # reg_get KEY VALUE: the data, or nothing
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v v="$2" '$1 == v { print $3 }'
}
desktop='HKCU\Control Panel\Desktop'
appdefaults='HKCU\Software\Wine\AppDefaults\quorla.scr'
settings='HKCU\Software\Morvane\Quorla'
consumer_platform() { reg_set "$appdefaults" Version REG_SZ win98; }
nt_platform() { wine reg delete "$appdefaults" /f >/dev/null 2>&1; }

# The saver with the pointer at rest; waits for its window.
saver_pid=""
start_saver() {
  xdotool mousemove 512 384
  (cd "$dir" && exec wine "$dir/quorla.scr" /s >/dev/null 2>&1) &
  saver_pid=$!
  h wait "Quorla Screen Saver" 10000 || return 1
  sleep 1.5  # past the start-up pumps
}
calls() { [ -f "$dir/calls.txt" ] && wc -l <"$dir/calls.txt" || echo 0; }
moves() {  # moves N: N pointer moves, each to a new place
  local i
  for i in $(seq "$1"); do
    xdotool mousemove $((100 + 37 * moves_done)) $((100 + 23 * moves_done))
    moves_done=$((moves_done + 1))
    sleep 0.3
  done
}
moves_done=0

if [ "$case" = prefix ]; then
  rm -rf "$WINEPREFIX"
  mkdir -p "$work"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  [ -f "$WINEPREFIX/system.reg" ] || { echo "no Wine prefix made"; exit 1; }
  echo "prefix ready: $WINEPREFIX"
  exit 0
fi
[ -f "$WINEPREFIX/system.reg" ] || { echo "no prefix: run the prefix case first"; exit 1; }

dir=$work/$case
rm -rf "$dir"
mkdir -p "$dir"
cp "$scr" "$dir/quorla.scr"
export QUORLA_STUB_DIR
QUORLA_STUB_DIR=$(winpath "$dir")
start_display
nt_platform
reg_del "$desktop" ScreenSaveUsePassword

case $case in
  nt_input)
    # The password is on, but the NT platform does no password handling of its own.
    cp "$stubcpl" "$dir/password.cpl"
    echo 0 >"$dir/answer.txt"
    reg_set "$desktop" ScreenSaveUsePassword REG_DWORD 1
    for input in key button moves; do
      check "$input: saver window appears" start_saver
      case $input in
        key) xdotool key a ;;
        button) xdotool click 1 ;;
        moves)
          moves 3
          check "three mouse moves leave it running" alive "$saver_pid"
          moves 1
          ;;
      esac
      check "$input ends the saver" wait_exit "$saver_pid" 5
      h gone "Quorla Screen Saver" 3000
    done
    check "no password dialog on the NT platform" test "$(calls)" = 0
    ;;
  *)
    echo "unknown case $case"
    exit 2
    ;;
esac
[ $fail = 0 ] && log "passed" || log "failed"
exit $fail
