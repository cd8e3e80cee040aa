#!/bin/sh
# quorla /s on dense screens and on two monitors, in one run: CPU share of one core
# (the saver with its followers, and the X server it draws on) and peak RSS (all its
# processes together), each case on fresh servers.
#   4K at scale 2 against 1080p at scale 1, on Xvfb
#   two 1920 x 1080 monitors against one, on Xephyr (inside an Xvfb) with Xinerama
#   bench/saver_monitors.sh [SECONDS]     (builds the linux preset first)
#   BUILD_DIR=build/mine bench/saver_monitors.sh
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-20}
if [ -z "${BUILD_DIR:-}" ]; then
  cmake --preset linux >/dev/null
  cmake --build --preset linux --parallel 4 --target quorla >/dev/null
fi
quorla=$(cd "${BUILD_DIR:-build/linux}" && pwd)/quorla
work=$(mktemp -d "${TMPDIR:-/tmp}/quorla-bench.XXXXXX")
servers=""
cleanup() {
  for p in $servers; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# cpu PID: utime + stime in clock ticks.
cpu() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | awk '{ print $12 + $13 }'; }
hwm() { awk '/^VmHWM/ { print $2 }' "/proc/$1/status" 2>/dev/null; }
children() { cat "/proc/$1/task/$1/children" 2>/dev/null; }

# server NAME COMMAND...: an X server on a display of its own; DISPLAY and $spid set.
server() {
  name=$1
  shift
  rm -f "$work/$name.fd"
  "$@" -displayfd 3 -nolisten tcp -noreset 3>"$work/$name.fd" >"$work/$name.log" 2>&1 &
  spid=$!
  servers="$servers $spid"
  n=0
  while [ ! -s "$work/$name.fd" ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n + 1)); done
  DISPLAY=":$(head -1 "$work/$name.fd")"
  export DISPLAY
}

stop_servers() {
  for p in $servers; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null || true; done
  servers=""
}

# measure LABEL XSERVER_PID: quorla /s on $DISPLAY for $seconds.
measure() {
  export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  printf '[Quorla]\nSpeed=5\nWickets=5\nFrisky=4\nPlayers=2\n' >"$XDG_CONFIG_HOME/Morvane.conf"
  x0=$(cpu "$2")
  t0=$(date +%s.%N)
  "$quorla" /s >/dev/null 2>&1 &
  q=$!
  sleep "$seconds"
  # The followers' peaks, read while they live.
  kids=$(children "$q")
  total=$(cpu "$q")
  rss=$(hwm "$q")
  for k in $kids; do
    total=$((total + $(cpu "$k")))
    rss=$((rss + $(hwm "$k")))
  done
  t1=$(date +%s.%N)
  x1=$(cpu "$2")
  kill "$q"
  wait "$q" 2>/dev/null || true
  tck=$(getconf CLK_TCK)
  awk -v l="$1" -v c="$total" -v x="$((x1 - x0))" -v r="$rss" -v t0="$t0" -v t1="$t1" -v k="$tck" \
    -v n="$(echo $kids | wc -w)" 'BEGIN {
      w = t1 - t0
      printf "| %-34s | %9d | %7.1f | %7.1f | %8.1f MiB |\n", l, n + 1, 100 * c / k / w, 100 * x / k / w, r / 1024
    }' | tee -a "$work/table"
}

echo "${seconds} s each, speed 5; CPU as a share of one core"
printf '| %-34s | %9s | %7s | %7s | %12s |\n' case processes "CPU %" "X CPU %" "peak RSS"
printf '|%s|%s|%s|%s|%s|\n' ------------------------------------ ----------- --------- --------- --------------
unset QUORLA_SCALE
server xvfb Xvfb -screen 0 1920x1080x24
measure "1920 x 1080, scale 1 (Xvfb)" "$spid"
stop_servers
server xvfb Xvfb -screen 0 3840x2160x24
QUORLA_SCALE=2 measure "3840 x 2160, scale 2 (Xvfb)" "$spid"
stop_servers
server xvfb Xvfb -screen 0 3840x1080x24
server xephyr Xephyr -screen 1920x1080
measure "one 1920 x 1080 monitor (Xephyr)" "$spid"
stop_servers
server xvfb Xvfb -screen 0 3840x1080x24
server xephyr Xephyr +xinerama -screen 1920x1080 -screen 1920x1080
measure "two 1920 x 1080 monitors (Xephyr)" "$spid"
stop_servers
awk -F'|' 'NR == 1 { c1 = $4; r1 = $6 + 0 } NR == 2 { c2 = $4; r2 = $6 + 0 }
  NR == 3 { c3 = $4; r3 = $6 + 0 } NR == 4 { c4 = $4; r4 = $6 + 0 }
  END {
    printf "4K at scale 2 / 1080p: CPU %.2f x, peak RSS %.2f x (target CPU <= 1.5 x)\n", c2 / c1, r2 / r1
    printf "two monitors / one: CPU %.2f x, peak RSS %.2f x (target CPU <= 2.2 x)\n", c4 / c3, r4 / r3
  }' "$work/table"
