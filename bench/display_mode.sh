#!/bin/bash
# Display mode the way xscreensaver runs it: a 1920 x 1080 override-redirect window on
# Xvfb named in $XSCREENSAVER_WINDOW and the program started with --root, for 30 s.
# quorla --root at speed 5 beside xscreensaver's fadeplot and pacman through the
# same window: CPU share of one core (the program, and the X server it drives) and
# peak RSS, the median of ROUNDS rounds (programs interleaved), with ratios to quorla.
#   bench/display_mode.sh [SECONDS]     (builds the linux preset first)
#   ROUNDS=5 BUILD_DIR=build/mine bench/display_mode.sh 30
set -eu
set -o pipefail
. "$(dirname "$0")/lib.sh"
seconds=${1:-30}
rounds=${ROUNDS:-3}
need_peers fadeplot pacman
bench_build quorla e2e_host_window

# run KEY PROGRAM ARGS...: one measurement on a fresh server; appends
# "cpu xcpu rss_kb" to $work/KEY.
run() {
  key=$1
  shift
  start_server 1920x1080
  : >"$work/window"
  "$build/tests/e2e_host_window" --override xscreensaver 1920 1080 0 0 >"$work/window" &
  local window=$!
  track $window
  poll 10 test -s "$work/window" || fail "no window to draw into"
  XSCREENSAVER_WINDOW=$(printf '0x%x' "$(head -1 "$work/window")")
  export XSCREENSAVER_WINDOW
  set -- $("$frame_probe" "$seconds" "$xpid" "$@")
  echo "$3 $4 $5" >>"$work/$key"
  end_tracked "$window"
  stop_servers
}

r=0
while [ $r -lt "$rounds" ]; do
  run quorla "$build/quorla" --root --speed 5
  run fadeplot "$hacks/fadeplot" --root
  run pacman "$hacks/pacman" --root
  r=$((r + 1))
done

echo "${seconds} s at 1920 x 1080 on Xvfb through \$XSCREENSAVER_WINDOW; median of $rounds rounds;"
echo "CPU as a share of one core; ratios to quorla in brackets"
printf '| %-24s | %-14s | %-14s | %-18s |\n' program "CPU %" "X server CPU %" "peak RSS"
printf '|%s|%s|%s|%s|\n' -------------------------- ---------------- ---------------- --------------------
q1=$(median quorla 1)
q2=$(median quorla 2)
q3=$(median quorla 3)
for key in quorla fadeplot pacman; do
  c=$(median $key 1)
  x=$(median $key 2)
  m=$(median $key 3)
  case $key in
  quorla) label="quorla --root --speed 5" ;;
  *) label="$key --root" ;;
  esac
  printf '| %-24s | %-14s | %-14s | %-18s |\n' "$label" \
    "$(awk -v a="$c" -v b="$q1" 'BEGIN { printf "%.2f (%.2fx)", a, (b > 0 ? a / b : 0) }')" \
    "$(awk -v a="$x" -v b="$q2" 'BEGIN { printf "%.2f (%.2fx)", a, (b > 0 ? a / b : 0) }')" \
    "$(awk -v a="$m" -v b="$q3" 'BEGIN { printf "%.1f MiB (%.2fx)", a / 1024, (b > 0 ? a / b : 0) }')"
done
