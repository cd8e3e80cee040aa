#!/bin/bash
# What a frame costs, in one run: quorla /s and display mode (--root) at speed 5
# and 9 beside xscreensaver's pacman (a sprite game) and fadeplot (the lightest),
# at 1920 x 1080 and 3840 x 2160 on Xvfb, and the floor of any Qt6 full-screen
# window (quorla-qt-floor: shown, filled by the server, ended by a key). Per program: its CPU and the X server's
# (shares of one core after a warm-up, from /proc), peak RSS, the time from the
# start to the first full frame, the time from the end request (a key for /s,
# SIGTERM otherwise) to the exit, and presents per second with the spread of the
# time between them. Every round runs every program once on a fresh server, rounds
# after one another, so that the machine's load falls on all alike; the table
# gives medians over the rounds and ratios to pacman of the same run.
#   bench/frame_cost.sh [SECONDS] [ROUNDS]      (builds the linux preset first)
#   BEFORE=/path/to/an/older/quorla bench/frame_cost.sh   (its rows beside, same rounds)
#   SIZES="1920x1080" LANES=2 BUILD_DIR=build/mine bench/frame_cost.sh 20 4
# Each lane runs one measurement at a time on three cores of its own (X server,
# program, probe), from CORES (default: the last 3 x LANES cores of the machine).
set -eu
set -o pipefail
. "$(dirname "$0")/lib.sh"
seconds=${1:-20}
rounds=${2:-4}
sizes=${SIZES:-1920x1080 3840x2160}
lanes=${LANES:-1}
need_peers fadeplot pacman
bench_build quorla
quorla=$build/quorla

n=$(nproc)
read -r -a cores <<<"${CORES:-$(seq $((n > 3 * lanes ? n - 3 * lanes : 0)) $((n - 1)) | tr '\n' ' ')}"
if [ "${#cores[@]}" -lt $((3 * lanes)) ]; then
  echo "frame_cost.sh: $lanes lanes need $((3 * lanes)) cores, CORES has ${#cores[@]}" >&2
  exit 2
fi

sky=c0ffff  # the field's sky: a frame whose grass rows show it is not full yet

# measure LANE KEY SIZE SPEED END PROGRAM ARGS...: one measurement on a fresh
# server, appended to $work/KEY as the probe's line.
measure() {
  local lane=$1 key=$2 size=$3 speed=$4 end=$5 full=
  shift 5
  case $key in q* | b*) full=$sky ;; esac
  local xc=${cores[$((3 * lane))]} pc=${cores[$((3 * lane + 1))]} qc=${cores[$((3 * lane + 2))]}
  local dir=$work/lane$lane
  mkdir -p "$dir/config" "$dir/run" && chmod 700 "$dir/run"
  x_server "xvfb$lane" taskset -c "$xc" Xvfb -screen 0 "${size}x24" -br
  local server=$xpid
  printf '[Quorla]\nSpeed=%s\nWickets=5\nFrisky=4\nPlayers=2\n' "$speed" >"$dir/config/Morvane.conf"
  XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/run" SKY=$full END=$end \
    taskset -c "$qc" "$frame_probe" "$seconds" "$server" taskset -c "$pc" "$@" >>"$work/$key"
  end_process "$server"  # the lanes share the list of tracked ones: not rewritten here
}

# The programs of one size: key, speed, how it is ended, command.
programs() {
  local size=$1 p
  for p in "q:$quorla" ${BEFORE:+"b:$BEFORE"}; do
    local k=${p%%:*} bin=${p#*:}
    echo "${k}s5_$size 5 key $bin /s"
    echo "${k}s9_$size 9 key $bin /s"
    echo "${k}r5_$size 5 term $bin --root --speed 5"
    echo "${k}r9_$size 9 term $bin --root --speed 9"
  done
  echo "floor_$size 5 key $qt_floor"
  echo "pacman_$size 5 term $hacks/pacman -root"
  echo "fadeplot_$size 5 term $hacks/fadeplot -root"
}

# lane L: every L-th measurement of every round.
lane() {
  local l=$1 i=0 r size key speed end cmd
  for r in $(seq "$rounds"); do
    for size in $sizes; do
      while read -r key speed end cmd; do
        # shellcheck disable=SC2086
        [ $((i % lanes)) -eq "$l" ] && measure "$l" "$key" "$size" "$speed" "$end" $cmd
        i=$((i + 1))
      done < <(programs "$size")
    done
  done
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $n cores; lanes on cores ${cores[*]:0:$((3 * lanes))}"
lane_pids=()
for l in $(seq 0 $((lanes - 1))); do
  lane "$l" &
  lane_pids+=($!)
done
for p in "${lane_pids[@]}"; do wait "$p"; done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

echo
echo "$rounds rounds of $seconds s on Xvfb, each program on a core of its own; medians;"
echo "CPU as a share of one core after a 3 s warm-up, (x pacman) in the same run"
printf '| %-34s | %-13s | %-13s | %-8s | %-9s | %-7s | %-16s |\n' program "CPU %" "X CPU %" \
  "peak RSS" "full frame" "exit" "presents/s (sd)"
printf '|%s|%s|%s|%s|%s|%s|%s|\n' ------------------------------------ --------------- \
  --------------- ---------- ----------- --------- ------------------
for size in $sizes; do
  pc=$(median "pacman_$size" 3)
  px=$(median "pacman_$size" 4)
  for p in "qs5:quorla /s, speed 5" "qs9:quorla /s, speed 9" "qr5:quorla --root, speed 5" \
    "qr9:quorla --root, speed 9" "bs5:before /s, speed 5" "bs9:before /s, speed 9" \
    "br5:before --root, speed 5" "br9:before --root, speed 9" "floor:qt floor" "pacman:pacman -root" \
    "fadeplot:fadeplot -root"; do
    key="${p%%:*}_$size"
    [ -s "$work/$key" ] || continue
    c=$(median "$key" 3)
    x=$(median "$key" 4)
    printf '| %-34s | %-13s | %-13s | %-8s | %-10s | %-7s | %-16s |\n' "${p#*:} $size" \
      "$c ($(ratio "$c" "$pc")x)" "$x ($(ratio "$x" "$px")x)" \
      "$(awk -v k="$(median "$key" 5)" 'BEGIN { printf "%.1f MiB", k / 1024 }')" \
      "$(awk -v v="$(median "$key" 2)" 'BEGIN { if (v < 0) print "-"; else printf "%d ms", v }')" \
      "$(median "$key" 6) ms" "$(median "$key" 7) ($(median "$key" 8) ms)"
  done
done
echo
for size in $sizes; do
  for k in q b; do
    [ -s "$work/${k}s9_$size" ] || continue
    echo "$([ $k = q ] && echo now || echo before) at $size:" \
      "speed 9 own CPU / pacman: /s $(ratio "$(median "${k}s9_$size" 3)" "$(median "pacman_$size" 3)")," \
      "--root $(ratio "$(median "${k}r9_$size" 3)" "$(median "pacman_$size" 3)");" \
      "X CPU --root / /s at speed 9: $(ratio "$(median "${k}r9_$size" 4)" "$(median "${k}s9_$size" 4)")"
  done
done
for size in $sizes; do
  [ -s "$work/floor_$size" ] || continue
  f=$(median "floor_$size" 2)
  e=$(median "floor_$size" 6)
  for k in q b; do
    [ -s "$work/${k}s5_$size" ] || continue
    # Both speeds' rounds, without those whose full frame came too late to time.
    awk '$2 >= 0' "$work/${k}s5_$size" "$work/${k}s9_$size" >"$work/${k}s_$size"
    echo "$([ $k = q ] && echo now || echo before) at $size, /s over the qt floor" \
      "($f ms to the first expose, $e ms exit): full frame +$(awk -v a="$(median "${k}s_$size" 2)" \
        -v b="$f" 'BEGIN { print a - b }') ms, exit +$(awk -v a="$(median "${k}s_$size" 6)" \
        -v b="$e" 'BEGIN { print a - b }') ms"
  done
done
