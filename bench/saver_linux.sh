#!/bin/sh
# quorla /s under Xvfb at 1920 x 1080 for 30 s at speed 5 and speed 9, beside one of
# xscreensaver's 2D hacks at its defaults: CPU share of one core (the program, and the
# X server it drives), peak RSS, and the time from start to the first frame on screen.
#   bench/saver_linux.sh [SECONDS]     (builds the linux preset first)
#   BUILD_DIR=build/mine bench/saver_linux.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-30}
hack_name=fuzzyflakes
hack=/usr/libexec/xscreensaver/$hack_name
if [ ! -x "$hack" ]; then
  if [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xscreensaver-data >/dev/null
  else
    echo "The peer hack is missing. Run as root: apt-get install -y xscreensaver-data" >&2
    exit 1
  fi
fi
# BUILD_DIR names an existing build to measure instead of building the linux preset.
if [ -z "${BUILD_DIR:-}" ]; then
  cmake --preset linux >/dev/null
  cmake --build --preset linux --parallel "$(nproc)" --target quorla quorla-present-probe >/dev/null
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

# run LABEL SPEED PROGRAM ARGS...: one measurement on a fresh server.
run() {
  label=$1
  speed=$2
  shift 2
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -br 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  xpid=$!
  n=0
  while [ ! -s "$work/display" ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n + 1)); done
  export DISPLAY=":$(head -1 "$work/display")"
  export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  printf '[Quorla]\nSpeed=%s\nWickets=5\nFrisky=4\nPlayers=2\n' "$speed" >"$XDG_CONFIG_HOME/Morvane.conf"
  set -- $("$work/frame_probe" "$seconds" "$xpid" "$@")
  printf '| %-28s | %8s | %8s | %9s | %10s |\n' "$label" "$2" "$3" "$(($4 / 1024)) MiB" "$1 ms"
  kill "$xpid" 2>/dev/null
  wait "$xpid" 2>/dev/null || true
  xpid=""
  rm -f "$work/display"
}

echo "${seconds} s at 1920 x 1080 on Xvfb; CPU as a share of one core"
printf '| %-28s | %8s | %8s | %9s | %10s |\n' program "CPU %" "X CPU %" "peak RSS" "1st frame"
printf '|%s|%s|%s|%s|%s|\n' ------------------------------ ---------- ---------- ----------- ------------
run "quorla /s, speed 5" 5 "$quorla" /s
run "quorla /s, speed 9" 9 "$quorla" /s
run "$hack_name -root (defaults)" 5 "$hack" -root

# The present path alone, on a fresh server.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -br 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xpid=$!
n=0
while [ ! -s "$work/display" ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n + 1)); done
DISPLAY=":$(head -1 "$work/display")" "$build/quorla-present-probe"
