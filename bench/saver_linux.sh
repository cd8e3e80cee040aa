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
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
. bench/xvfb.sh
seconds=${1:-30}
rounds=${2:-3}
sizes=${SIZES:-1920x1080 3840x2160}
hacks=/usr/libexec/xscreensaver
if [ ! -x "$hacks/fadeplot" ] || [ ! -x "$hacks/pacman" ]; then
  if [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      xscreensaver-data xscreensaver-data-extra >/dev/null
  else
    echo "The peer hacks are missing. Run as root: apt-get install -y xscreensaver-data xscreensaver-data-extra" >&2
    exit 1
  fi
fi
# BUILD_DIR names an existing build to measure instead of building the linux preset.
if [ -z "${BUILD_DIR:-}" ]; then
  cmake --preset linux >/dev/null
  cmake --build --preset linux --parallel 4 --target quorla quorla-present-probe >/dev/null
fi
build=$(cd "${BUILD_DIR:-build/linux}" && pwd)
quorla=$build/quorla
work=$(mktemp -d "${TMPDIR:-/tmp}/quorla-bench.XXXXXX")
cc -O2 -o "$work/frame_probe" bench/frame_probe.c -lX11
xpid=""
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# run KEY SIZE SPEED PROGRAM ARGS...: one measurement on a fresh server, appended to
# $work/KEY as "first_ms cpu xcpu rss_kb".
run() {
  key=$1
  size=$2
  speed=$3
  shift 3
  start_server "$size"
  export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  printf '[Quorla]\nSpeed=%s\nWickets=5\nFrisky=4\nPlayers=2\n' "$speed" >"$XDG_CONFIG_HOME/Morvane.conf"
  "$work/frame_probe" "$seconds" "$xpid" "$@" >>"$work/$key"
  stop_server
}

# median KEY FIELD: the median of one column over the rounds.
median() {
  awk -v f="$2" '{ print $f }' "$work/$1" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
range() {
  awk -v f="$2" 'NR == 1 || $f < lo { lo = $f } NR == 1 || $f > hi { hi = $f } END { printf "%s–%s", lo, hi }' "$work/$1"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
keys=""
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
  stop_server
fi
