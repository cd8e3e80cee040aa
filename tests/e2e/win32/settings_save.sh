#!/bin/bash
# quorla.scr's dialog under Wine when the settings cannot be saved: the key's parent
# is volatile, so no lasting key can be made under it. OK shows a message box of the
# dialog's own with the reason and keeps the dialog; Esc then closes it and nothing
# is stored; once the key can be made, OK stores and closes.
# usage: settings_save.sh BUILD_DIR QUORLA_SCR HELPER_EXE
# Runs in the Wine suite's prefix (made by its "prefix" case) on a display of its own.
# With QUORLA_E2E_SHOTS set, the screenshot of the message is kept there.
set -u -o pipefail
build=$(cd "$1" && pwd) scr=$(realpath "$2") helper=$(realpath "$3")
work=$build/e2e-win32
export WINEPREFIX=$work/prefix WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
[ -f "$WINEPREFIX/system.reg" ] || { echo "no prefix: run the Wine suite's prefix case first"; exit 1; }
dir=$work/settings_save
rm -rf "$dir" && mkdir -p "$dir"
cp "$scr" "$dir/quorla.scr"
fail=0
xvfb_pid=""
log() { echo "[settings_save] $*"; }
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then log "ok: $what"; else log "FAILED: $what"; fail=1; fi
}
cleanup() {
  wineserver -k >/dev/null 2>&1
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
: >"$dir/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dir/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  sleep 0.05
done
export DISPLAY=":$(head -1 "$dir/display")"
# One server for the whole case: the volatile key lives as long as it does.
wineserver -p >/dev/null 2>&1

h() { wine "$helper" "$@" 2>/dev/null | tr -d '\r'; }
alive() { [ -e "/proc/$1" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
wait_exit() {  # wait_exit PID SECONDS
  local end=$((SECONDS + $2))
  while alive "$1"; do
    [ $SECONDS -ge $end ] && return 1
    sleep 0.1
  done
}
stored() { wine reg query 'HKCU\Software\Morvane\Quorla' 2>/dev/null | tr -d '\r' | awk '$2 == "REG_SZ" { printf "%s=%s ", $1, $3 }'; }
start_dialog() {
  (cd "$dir" && exec wine "$dir/quorla.scr" /c >/dev/null 2>&1) &
  dialog_pid=$!
  h wait "Quorla Configure" 20000 || return 1
  local l t r b
  read -r l t r b <<<"$(h rect "Quorla Configure")"
  # With no window manager the keyboard goes to the client area under the pointer.
  xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2))
  sleep 1
}

wine reg delete 'HKCU\Software\Morvane' /f >/dev/null 2>&1
check "the settings' parent key made volatile" h volatile-key 'Software\Morvane'
check "dialog appears" start_dialog
xdotool key Up  # PlayerScrl: 2 -> 3
xdotool key Return
check "OK shows a message" h wait Quorla 10000
sleep 0.5
message=$(h texts Quorla | grep "could not save")
log "the message: $message"
check "it says the settings could not be saved, and where" \
  grep -q '^Quorla could not save the settings: the key HKEY_CURRENT_USER\\Software\\Morvane\\Quorla cannot be made (.' <<<"$message"
if [ -n "${QUORLA_E2E_SHOTS:-}" ]; then
  mkdir -p "$QUORLA_E2E_SHOTS"
  import -window root "$QUORLA_E2E_SHOTS/win32_volatile_key.png"
fi
check "the dialog stays open" alive "$dialog_pid"
xdotool key Return
check "the message goes" h gone Quorla 5000
check "the dialog is still there" h wait "Quorla Configure" 2000
check "with the user's value" test "$(h texts "Quorla Configure" | sed -n 15p)" = 3
xdotool key Escape
check "Esc then closes the dialog" wait_exit "$dialog_pid" 10
check "nothing stored ($(stored))" test -z "$(stored)"

# Mended: OK stores and closes as ever.
wine reg delete 'HKCU\Software\Morvane' /f >/dev/null 2>&1
check "dialog appears again" start_dialog
xdotool key Return
check "OK closes" wait_exit "$dialog_pid" 10
check "and stores ($(stored))" test "$(stored)" = "Frisky=4 Players=2 Speed=5 Wickets=5 "
[ $fail = 0 ] && log "passed" || log "failed"
exit $fail
