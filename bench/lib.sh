# Sourced by the bench scripts (bash, with pipefail): the end-to-end harness
# (tests/e2e/lib.sh: X servers, process tracking and clean-up) and what the
# measurements share. Sets root, work (a fresh folder, gone at the end) and cds to root.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
. tests/e2e/lib.sh
e2e_begin bench

# bench_build TARGET...: builds these targets of the linux preset, unless BUILD_DIR
# names a build to measure instead; $build is the build's folder. The measuring probe
# ($frame_probe) and the Qt window floor ($qt_floor) are the linux preset's either way.
bench_build() {
  local targets=(quorla-frame-probe quorla-qt-floor)
  [ -z "${BUILD_DIR:-}" ] && targets+=("$@")
  cmake --preset linux >/dev/null
  cmake --build --preset linux --parallel 4 --target "${targets[@]}" >/dev/null
  build=$(cd "${BUILD_DIR:-build/linux}" && pwd)
  frame_probe=$root/build/linux/quorla-frame-probe
  qt_floor=$root/build/linux/quorla-qt-floor
}

# need_peers HACK...: xscreensaver's hacks that are measured beside quorla, installed
# when run as root, else a message and exit 1.
hacks=/usr/libexec/xscreensaver
need_peers() {
  local h missing=""
  for h in "$@"; do [ -x "$hacks/$h" ] || missing=1; done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      xscreensaver-data xscreensaver-data-extra >/dev/null
  else
    echo "The peer hacks are missing. Run as root:" \
      "apt-get install -y xscreensaver-data xscreensaver-data-extra" >&2
    exit 1
  fi
}

# start_server WxH: a fresh Xvfb of that size; its pid in $xpid. stop_servers ends
# every server started since the last call.
servers=""
start_server() {
  x_server xvfb Xvfb -screen 0 "$1x24" -br
  servers="$servers $xpid"
}
# server NAME COMMAND...: any X server (Xephyr inside an Xvfb, say); its pid in $xpid.
server() {
  x_server "$@"
  servers="$servers $xpid"
}
stop_servers() {
  local p
  for p in $(printf '%s\n' $servers | tac); do end_tracked "$p"; done
  servers=""
}

# Config of quorla's own for a measurement: XDG folders in $work, the four settings.
settings_for() { # settings_for SPEED
  export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  printf '[Quorla]\nSpeed=%s\nWickets=5\nFrisky=4\nPlayers=2\n' "$1" >"$XDG_CONFIG_HOME/Morvane.conf"
}

# The tables: each measurement a line of columns in $work/KEY, one line per round.
# median KEY COLUMN: the median over the rounds ("-" entries left out; "-" if none).
median() {
  awk -v f="$2" '$f != "-" { print $f }' "$work/$1" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# range KEY COLUMN: "lowest–highest" over the rounds.
range() {
  awk -v f="$2" 'NR == 1 || $f < lo { lo = $f } NR == 1 || $f > hi { hi = $f } END { printf "%s–%s", lo, hi }' "$work/$1"
}
# ratio A B: A / B to two places, "-" when B is 0.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
