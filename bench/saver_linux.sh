#!/bin/bash
# quorla /s under Xvfb beside two of xscreensaver's hacks at their defaults: fadeplot
# (the lightest) and pacman (a sprite game). Each round runs every program once on a
# fresh server, rounds after one another, so that the machine's load falls on all
# alike; the table gives each program's median over the rounds and the ratios of the
# medians. CPU is a share of one core over the run after a warm-up (the program,
# and the X server it drives); peak RSS; the time from start to the first frame.
#   bench/saver_linux.sh [SECONDS] [ROUNDS]      (builds the linux preset first)
#   BUILD_DIR=build/mine bench/saver_linux.sh
#   SIZES="1920x1080 3840x2160" bench/saver_linux.sh
#   BEFORE=/path/to/an/older/quorla bench/saver_linux.sh   (its rows beside, same rounds)
set -eu
set -o pipefail
. "$(dirname "$0")/lib.sh"
seconds=${1:-30}
rounds=${2:-3}
sizes=${SIZES:-1920x1080 3840x2160}
need_peers fadeplot pacman
bench_build quorla quorla-present-probe
quorla=$build/quorla

# run KEY SIZE SPEED PROGRAM ARGS...: one measurement on a fresh server, appended to
# $work/KEY as "first_ms cpu xcpu rss_kb".
run() {
  key=$1
  size=$2
  speed=$3
  shift 3
  start_server "$size"
  settings_for "$speed"
  "$frame_probe" "$seconds" "$xpid" "$@" | awk '{ print $1, $3, $4, $5 }' >>"$work/$key"
  stop_servers
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for r in $(seq "$rounds"); do
  for size in $sizes; do
    run "q5_$size" "$size" 5 "$quorla" /s
    run "q9_$size" "$size" 9 "$quorla" /s
    if [ -n "${BEFORE:-}" ]; then
      run "b5_$size" "$size" 5 "$BEFORE" /s
      run "b9_$size" "$size" 9 "$BEFORE" /s
    fi
    run "fadeplot_$size" "$size" 5 "$hacks/fadeplot" -root
    run "pacman_$size" "$size" 5 "$hacks/pacman" -root
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "$rounds rounds of ${seconds} s on Xvfb; CPU as a share of one core after the warm-up: median (range)"
printf '| %-26s | %-18s | %-18s | %9s | %9s |\n' program "CPU %" "X CPU %" "peak RSS" "1st frame"
printf '|%s|%s|%s|%s|%s|\n' ---------------------------- -------------------- -------------------- ----------- -----------
for size in $sizes; do
  for p in "q5:quorla /s, speed 5" "q9:quorla /s, speed 9" "b5:before, speed 5" "b9:before, speed 9" \
    "fadeplot:fadeplot -root" "pacman:pacman -root"; do
    key="${p%%:*}_$size"
    [ -s "$work/$key" ] || continue
    printf '| %-26s | %-18s | %-18s | %6s MB | %6s ms |\n' "${p#*:} $size" \
      "$(median "$key" 2) ($(range "$key" 2))" "$(median "$key" 3) ($(range "$key" 3))" \
      "$(awk -v k="$(median "$key" 4)" 'BEGIN { printf "%.1f", k / 1024 }')" "$(median "$key" 1)"
  done
done
echo
for size in $sizes; do
  echo "ratios at $size (medians): speed 5 CPU / fadeplot CPU = $(ratio "$(median "q5_$size" 2)" "$(median "fadeplot_$size" 2)")," \
    "speed 9 CPU / pacman CPU = $(ratio "$(median "q9_$size" 2)" "$(median "pacman_$size" 2)")," \
    "speed 9 X CPU / pacman X CPU = $(ratio "$(median "q9_$size" 3)" "$(median "pacman_$size" 3)")"
done

# The present path alone, on a fresh server.
if [ -x "$build/quorla-present-probe" ]; then
  echo
  start_server 1920x1080
  "$build/quorla-present-probe"
  stop_servers
fi
