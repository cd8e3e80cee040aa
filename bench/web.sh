#!/bin/bash
# The web page beside the native program in one run: quorla /s under Xvfb at speed
# 5 and 9 (CPU of the program and of the X server), then the page in headless
# chromium at the same size (bytes transferred, first frame, CPU of its processes at
# speed 5 and 9, hidden, and a bare canvas beside it). Three players throughout.
# Builds the linux and web presets first.
#   bench/web.sh [SECONDS] [WxH]
set -eu
set -o pipefail
. "$(dirname "$0")/lib.sh"
seconds=${1:-20}
size=${2:-1920x1080}
bench_build quorla
cmake --preset web >/dev/null
cmake --build --preset web --parallel 4 >/dev/null

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "sizes on disk (raw, gzip -9):"
for f in build/web/*; do
  printf '  %-12s %7d %7d\n' "$(basename "$f")" "$(stat -c %s "$f")" "$(gzip -9c "$f" | wc -c)"
done
for speed in 5 9; do
  start_server "$size"
  settings_for "$speed"
  sed -i 's/^Players=.*/Players=3/' "$XDG_CONFIG_HOME/Morvane.conf"
  read -r first cpu xcpu rss < <("$frame_probe" "$seconds" "$xpid" "$build/quorla" /s)
  echo "native quorla /s $size, speed $speed, 3 players: CPU % $cpu, X server CPU % $xcpu," \
    "first frame $first ms, peak RSS $rss kB"
  stop_servers
done
node bench/web_bench.mjs --page build/web --size "$size" --seconds "$seconds"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
