#!/bin/bash
# quorla /s on dense screens and on two monitors, in one run: CPU share of one core
# (the saver with its followers, and the X server it draws on) and peak RSS (all its
# processes together), each case on fresh servers.
#   4K at scale 2 against 1080p at scale 1, on Xvfb
#   two 1920 x 1080 monitors against one, on Xephyr (inside an Xvfb) with Xinerama
# The running cost is measured after a warm-up, as a saver runs for hours; the
# start-up (the warm-up's CPU) is given beside it. Rounds run every case once, one
# after another, and the table gives medians.
#   bench/saver_monitors.sh [SECONDS] [ROUNDS]     (builds the linux preset first)
#   BUILD_DIR=build/mine WARMUP=5 bench/saver_monitors.sh
set -u
set -o pipefail
. "$(dirname "$0")/lib.sh"
seconds=${1:-20}
rounds=${2:-3}
warmup=${WARMUP:-5}
bench_build quorla
quorla=$build/quorla

# cpu PID: nanoseconds on a CPU, summed over the process's threads (a clock tick is
# too coarse for a saver that uses a fraction of a per cent).
cpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%.0f\n", t }'; }
hwm() { awk '/^VmHWM/ { print $2 }' "/proc/$1/status" 2>/dev/null; }
children() { cat "/proc/$1/task/$1/children" 2>/dev/null; }

# total PID: CPU ticks of the saver and its followers.
total() {
  t=$(cpu "$1")
  for k in $(children "$1"); do t=$((t + $(cpu "$k"))); done
  echo "$t"
}

# measure KEY XSERVER_PID: quorla /s on $DISPLAY, warmed up, then $seconds measured;
# appends "cpu% xcpu% rss_kb processes startup_cpu%" to $work/KEY.
measure() {
  settings_for 5
  "$quorla" /s >/dev/null 2>&1 &
  q=$!
  sleep "$warmup"
  c0=$(total "$q")
  x0=$(cpu "$2")
  t0=$(date +%s.%N)
  sleep "$seconds"
  c1=$(total "$q")
  x1=$(cpu "$2")
  t1=$(date +%s.%N)
  # The followers' peaks, read while they live.
  kids=$(children "$q")
  rss=$(hwm "$q")
  for k in $kids; do rss=$((rss + $(hwm "$k"))); done
  kill "$q"
  wait "$q" 2>/dev/null || true
  awk -v c="$((c1 - c0))" -v x="$((x1 - x0))" -v s="$c0" -v r="$rss" -v t0="$t0" -v t1="$t1" \
    -v k=1000000000 -v n="$(echo $kids | wc -w)" -v w0="$warmup" 'BEGIN {
      w = t1 - t0
      printf "%.3f %.3f %d %d %.3f\n", 100 * c / k / w, 100 * x / k / w, r, n + 1, 100 * s / k / w0
    }' >>"$work/$1"
}

unset QUORLA_SCALE
for r in $(seq "$rounds"); do
  server xvfb Xvfb -screen 0 1920x1080x24
  measure hd "$xpid"
  stop_servers
  server xvfb Xvfb -screen 0 3840x2160x24
  QUORLA_SCALE=2 measure uhd "$xpid"
  stop_servers
  server xvfb Xvfb -screen 0 3840x1080x24
  server xephyr Xephyr -screen 1920x1080
  measure one "$xpid"
  stop_servers
  server xvfb Xvfb -screen 0 3840x1080x24
  server xephyr Xephyr +xinerama -screen 1920x1080 -screen 1920x1080
  measure two "$xpid"
  stop_servers
done

echo "speed 5; $rounds rounds of ${seconds} s after a ${warmup} s warm-up; CPU as a share of one core, medians"
printf '| %-34s | %9s | %7s | %7s | %12s | %10s |\n' case processes "CPU %" "X CPU %" "peak RSS" "start-up %"
printf '|%s|%s|%s|%s|%s|%s|\n' ------------------------------------ ----------- --------- --------- -------------- ------------
for c in "hd:1920 x 1080, scale 1 (Xvfb)" "uhd:3840 x 2160, scale 2 (Xvfb)" \
  "one:one 1920 x 1080 monitor (Xephyr)" "two:two 1920 x 1080 monitors (Xephyr)"; do
  k=${c%%:*}
  printf '| %-34s | %9s | %7.2f | %7.2f | %8.1f MiB | %10.2f |\n' "${c#*:}" "$(median "$k" 4)" \
    "$(median "$k" 1)" "$(median "$k" 2)" "$(awk -v r="$(median "$k" 3)" 'BEGIN { print r / 1024 }')" \
    "$(median "$k" 5)"
done
both() { awk -v a="$1" -v b="$2" 'BEGIN { print a + b }'; }
echo
echo "4K at scale 2 / 1080p: CPU $(ratio "$(median uhd 1)" "$(median hd 1)") x," \
  "with the X server $(ratio "$(both "$(median uhd 1)" "$(median uhd 2)")" "$(both "$(median hd 1)" "$(median hd 2)")") x," \
  "peak RSS $(ratio "$(median uhd 3)" "$(median hd 3)") x (target CPU <= 1.5 x)"
echo "two monitors / one: CPU $(ratio "$(median two 1)" "$(median one 1)") x," \
  "with the X server $(ratio "$(both "$(median two 1)" "$(median two 2)")" "$(both "$(median one 1)" "$(median one 2)")") x," \
  "peak RSS $(ratio "$(median two 3)" "$(median one 3)") x (target CPU <= 2.2 x)"
