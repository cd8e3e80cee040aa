#!/bin/bash
# quorla.scr /s under Wine and Xvfb at 1920 x 1080, speeds 5 and 9, beside the Linux
# build's quorla /s in the same rounds: CPU as a share of one core after a warm-up
# (the program, the wineserver that carries its messages, and the X server it draws
# through) and the program's peak resident memory; medians over the rounds.
#   bench/saver_wine.sh [SECONDS] [ROUNDS]
#   WIN32_BUILD=build/win32 LINUX_BUILD=build/linux bench/saver_wine.sh
#   BEFORE_SCR=/path/to/an/older/quorla.scr bench/saver_wine.sh   (its rows beside)
set -u
set -o pipefail
. "$(dirname "$0")/lib.sh"
seconds=${1:-30}
rounds=${2:-3}
win32=$(cd "${WIN32_BUILD:-$root/build/win32}" && pwd)
linux=${LINUX_BUILD:-$root/build/linux}
scr=$win32/quorla.scr
[ -f "$scr" ] || { echo "no $scr: build the win32 preset first" >&2; exit 1; }
export WINEPREFIX=$win32/bench-wineprefix WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
undo "wineserver -k >/dev/null 2>&1"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "making the bench's Wine prefix in $WINEPREFIX" >&2
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
set_speed() {
  wine reg add 'HKCU\Software\Morvane\Quorla' /v Speed /t REG_SZ /d "$1" /f >/dev/null 2>&1
  for kv in Wickets:5 Frisky:4 Players:2; do
    wine reg add 'HKCU\Software\Morvane\Quorla' /v "${kv%%:*}" /t REG_SZ /d "${kv#*:}" /f >/dev/null 2>&1
  done
  wineserver -k >/dev/null 2>&1
  settings_for "$1"
}

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
hwm() { awk '/^VmHWM/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
hz=$(getconf CLK_TCK)
warmup=3
share() { awk -v d="$1" -v hz="$hz" -v s="$((seconds - warmup))" 'BEGIN { printf "%.2f", 100 * d / hz / s }'; }

# run KEY COMMAND...: one measurement on a fresh X server, appended to $work/KEY as
# "cpu wineserver xcpu rss_kb".
run() {
  local key=$1
  shift
  start_server 1920x1080
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$warmup"  # past start-up
  local server
  server=""
  for p in /proc/[0-9]*; do  # this prefix's wineserver only
    case $(cat "$p/comm" 2>/dev/null) in wineserver*) ;; *) continue ;; esac
    # A server of another prefix may end while it is read.
    { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && server=${p#/proc/}
  done
  local p0 w0 x0 p1 w1 x1 peak
  p0=$(ticks "$pid") x0=$(ticks "$xpid") w0=0
  [ -n "$server" ] && w0=$(ticks "$server")
  sleep "$((seconds - warmup))"
  p1=$(ticks "$pid") x1=$(ticks "$xpid") w1=0
  [ -n "$server" ] && w1=$(ticks "$server")
  peak=$(hwm "$pid")
  DISPLAY=$DISPLAY xdotool key a 2>/dev/null
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  local wcol="-"
  [ -n "$server" ] && wcol=$(share $((w1 - w0)))
  echo "$(share $((p1 - p0))) $wcol $(share $((x1 - x0))) $peak" >>"$work/$key"
  wineserver -k >/dev/null 2>&1
  stop_servers
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for r in $(seq "$rounds"); do
  for speed in 5 9; do
    set_speed "$speed"
    run "scr$speed" wine "$scr" /s
    [ -n "${BEFORE_SCR:-}" ] && run "before$speed" wine "$BEFORE_SCR" /s
    [ -x "$linux/quorla" ] && run "linux$speed" "$linux/quorla" /s
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "$rounds rounds of ${seconds} s at 1920 x 1080 on Xvfb; CPU as a share of one core after ${warmup} s: medians"
printf '| %-30s | %8s | %12s | %8s | %9s |\n' program "CPU %" "wineserver %" "X CPU %" "peak RSS"
printf '|%s|%s|%s|%s|%s|\n' "--------------------------------" "----------" "--------------" "----------" "-----------"
for row in "scr5:quorla.scr /s (Wine), speed 5" "scr9:quorla.scr /s (Wine), speed 9" \
  "before5:before (Wine), speed 5" "before9:before (Wine), speed 9" \
  "linux5:quorla /s (Linux, Qt), speed 5" "linux9:quorla /s (Linux, Qt), speed 9"; do
  key=${row%%:*}
  [ -s "$work/$key" ] || continue
  printf '| %-30s | %8s | %12s | %8s | %6s MB |\n' "${row#*:}" "$(median "$key" 1)" "$(median "$key" 2)" \
    "$(median "$key" 3)" "$(awk -v k="$(median "$key" 4)" 'BEGIN { printf "%.1f", k / 1024 }')"
done
[ -x "$linux/quorla" ] || echo "(no $linux/quorla: the Linux rows are missing)"
