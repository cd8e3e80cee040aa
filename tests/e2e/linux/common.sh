# The frame of every end-to-end case on Linux: a work directory, the processes a
# case starts (ended by their ids however the case ends), undo steps, skip and fail.
# Sourced with case_name set.
work=$(mktemp -d "${TMPDIR:-/tmp}/quorla-e2e.XXXXXX")
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
conf="$XDG_CONFIG_HOME/Morvane.conf"
pids=""

# Started processes, also in a file for the watchdog below.
track() {
  pids="$pids $1"
  echo "$1" >>"$work/pids"
}

# Should this script itself be killed outright (a test timeout), nothing it started
# may outlive it.
script=$$
(
  while kill -0 "$script" 2>/dev/null; do sleep 1; done
  [ -f "$work/pids" ] && kill -9 $(cat "$work/pids") 2>/dev/null
  [ -f "$work/undo" ] && sh "$work/undo"
  rm -rf "$work"
) </dev/null >/dev/null 2>&1 &
watchdog=$!

cleanup() {
  kill "$watchdog" 2>/dev/null
  for p in $pids; do kill "$p" 2>/dev/null; done
  for p in $pids; do
    # Give each a moment, then make sure.
    i=0
    while kill -0 "$p" 2>/dev/null && [ $i -lt 20 ]; do sleep 0.05; i=$((i + 1)); done
    kill -9 "$p" 2>/dev/null
  done
  [ -f "$work/undo" ] && sh "$work/undo"
  rm -rf "$work"
}

# undo COMMAND: run when the case ends, however it ends (last added, first run).
undo() {
  { printf '%s\n' "$*"; cat "$work/undo" 2>/dev/null; } >"$work/undo.new"
  mv "$work/undo.new" "$work/undo"
}

# skip MESSAGE: the case cannot run here (CTest's skip status).
skip() {
  echo "SKIP ($case_name): $*"
  exit 77
}
trap cleanup EXIT INT TERM

fail() {
  echo "FAIL ($case_name): $*" >&2
  [ -n "${DEBUG_E2E:-}" ] && { ps -ef | grep -v grep | grep -E "e2e_host|quorla" >&2; xwininfo -root -tree >&2; }
  for f in "$work"/*.log; do
    [ -s "$f" ] && { echo "--- $(basename "$f")" >&2; tail -5 "$f" >&2; }
  done
  exit 1
}

# The state is the first field after the command name's closing parenthesis (the name itself
# may hold blanks or parentheses).
proc_state() { sed -n 's/.*) \([A-Za-z]\).*/\1/p' "/proc/$1/stat" 2>/dev/null; }
running() { kill -0 "$1" 2>/dev/null && [ "$(proc_state "$1")" != Z ]; }
stopped() { ! running "$1"; }

# until_clock SECONDS COMMAND...: polls every 50 ms until the clock's deadline, for
# checks that take a while themselves (a large screenshot).
until_clock() {
  end=$(($(date +%s) + $1))
  shift
  while [ "$(date +%s)" -le $end ]; do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.05
  done
  return 1
}
