#!/bin/bash
# The web page beside the native program in one run: quorla /s under Xvfb at speed
# 5 and 9 (CPU of the program and of the X server), then the page in headless
# chromium at the same size (bytes transferred, first frame, CPU of its processes at
# speed 5 and 9 and while hidden). Builds the linux and web presets first.
#   bench/web.sh [SECONDS] [WxH]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
. bench/xvfb.sh
seconds=${1:-20}
size=${2:-1920x1080}
cmake --preset linux >/dev/null
cmake --build --preset linux --parallel 4 --target quorla >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web --parallel 4 >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/quorla-web-bench.XXXXXX")
cc -O2 -o "$work/frame_probe" bench/frame_probe.c -lX11
xpid=""
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "sizes on disk (raw, gzip -9):"
for f in build/web/*; do
  printf '  %-12s %7d %7d\n' "$(basename "$f")" "$(stat -c %s "$f")" "$(gzip -9c "$f" | wc -c)"
done
for speed in 5 9; do
  start_server "$size"
  export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  printf '[Quorla]\nSpeed=%s\nWickets=5\nFrisky=4\nPlayers=3\n' "$speed" >"$XDG_CONFIG_HOME/Morvane.conf"
  read -r first cpu xcpu rss < <("$work/frame_probe" "$seconds" "$xpid" build/linux/quorla /s)
  echo "native quorla /s $size, speed $speed, 3 players: CPU % $cpu, X server CPU % $xcpu," \
    "first frame $first ms, peak RSS $rss kB"
  stop_server
done
node bench/web_bench.mjs --page build/web --size "$size" --seconds "$seconds"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
