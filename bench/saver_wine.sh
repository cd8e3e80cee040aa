#!/bin/bash
# quorla.scr /s under Wine and Xvfb at 1920 x 1080, speed 5, for 30 s, beside the Linux
# build's quorla /s in the same run: CPU as a share of one core (the program, the
# wineserver that carries its messages, and the X server it draws through) and the
# program's peak resident memory.
#   bench/saver_wine.sh [SECONDS]
#   WIN32_BUILD=build/win32 LINUX_BUILD=build/linux bench/saver_wine.sh
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
win32=$(cd "${WIN32_BUILD:-$root/build/win32}" && pwd)
linux=${LINUX_BUILD:-$root/build/linux}
scr=$win32/quorla.scr
[ -f "$scr" ] || { echo "no $scr: build the win32 preset first" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/quorla-wine-bench.XXXXXX")
export WINEPREFIX=$win32/bench-wineprefix WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
xpid=""
cleanup() {
  wineserver -k >/dev/null 2>&1
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "making the bench's Wine prefix in $WINEPREFIX" >&2
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
wine reg add 'HKCU\Software\Morvane\Quorla' /v Speed /t REG_SZ /d 5 /f >/dev/null 2>&1
for kv in Wickets:5 Frisky:4 Players:2; do
  wine reg add 'HKCU\Software\Morvane\Quorla' /v "${kv%%:*}" /t REG_SZ /d "${kv#*:}" /f >/dev/null 2>&1
done
wineserver -k >/dev/null 2>&1

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
hwm() { awk '/^VmHWM/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
hz=$(getconf CLK_TCK)
share() { awk -v d="$1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * d / hz / s }'; }

# run LABEL COMMAND...: one measurement on a fresh X server.
run() {
  local label=$1
  shift
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" \
    >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -1 "$work/display")"
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 3  # past start-up
  local server
  server=""
  for p in /proc/[0-9]*; do  # this prefix's wineserver only
    case $(cat "$p/comm" 2>/dev/null) in wineserver*) ;; *) continue ;; esac
    tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && server=${p#/proc/}
  done
  local p0 w0 x0 p1 w1 x1 peak
  p0=$(ticks "$pid") x0=$(ticks "$xpid") w0=0
  [ -n "$server" ] && w0=$(ticks "$server")
  sleep "$seconds"
  p1=$(ticks "$pid") x1=$(ticks "$xpid") w1=0
  [ -n "$server" ] && w1=$(ticks "$server")
  peak=$(hwm "$pid")
  DISPLAY=$DISPLAY xdotool key a 2>/dev/null
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  local wcol="-"
  [ -n "$server" ] && wcol=$(share $((w1 - w0)))
  printf '| %-26s | %8s | %12s | %8s | %9s |\n' "$label" "$(share $((p1 - p0)))" "$wcol" \
    "$(share $((x1 - x0)))" "$((peak / 1024)) MiB"
  wineserver -k >/dev/null 2>&1
  kill "$xpid" 2>/dev/null
  wait "$xpid" 2>/dev/null
  xpid=""
  rm -f "$work/display"
}

echo "${seconds} s at 1920 x 1080 on Xvfb, speed 5; CPU as a share of one core"
printf '| %-26s | %8s | %12s | %8s | %9s |\n' program "CPU %" "wineserver %" "X CPU %" "peak RSS"
printf '|%s|%s|%s|%s|%s|\n' "----------------------------" "----------" "--------------" "----------" "-----------"
run "quorla.scr /s (Wine)" wine "$scr" /s
if [ -x "$linux/quorla" ]; then
  export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  printf '[Quorla]\nSpeed=5\nWickets=5\nFrisky=4\nPlayers=2\n' >"$XDG_CONFIG_HOME/Morvane.conf"
  run "quorla /s (Linux, Qt)" "$linux/quorla" /s
else
  echo "(no $linux/quorla: the Linux row is missing)"
fi
