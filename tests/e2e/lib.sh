# The end-to-end harness: sourced (by bash, with pipefail) by the suites' runners
# tests/e2e/linux/run.sh and tests/e2e/win32/run.sh, by tests/x11_run.sh and by
# bench/lib.sh.
#
# A suite is a folder: run.sh, its runner (the suite's own helpers and the frame of
# every case), and case files by subject (saver.sh, dialog.sh, ...). A case is a
# function named case_NAME in a case file; CMake gives every case_NAME it finds in
# the folder's files a CTest entry of its own (tests/e2e/cases.cmake), and the runner
# sources every case file and calls the one it is asked for. So a new case is a new
# function, and a new subject a new file next to the others: nothing to register.
#
# Inside a case:
#   check WHAT COMMAND...   the one assertion: COMMAND succeeds, or the case fails
#                           naming WHAT (said as what should hold); `not COMMAND`
#                           negates
#   poll SECONDS COMMAND... until COMMAND succeeds, by the clock; false past it
#   fail MESSAGE, skip MESSAGE (CTest's skip status, 77)
#   launch ARGS...          the program under test (runner's `program` array) in the
#                           background, its pid in $qpid; start_saver, start_dialog
#   track PID, undo COMMAND ended or run however the case ends, also when the
#                           script itself is killed
#   x_server NAME COMMAND... an X server on a display it picks; window_manager
#   pixel FILE X Y, shot FILE, logged NAME COMMAND...
# Its files go to $work; a file named *.log there is shown when the case fails.
# Sourced by a runner that sets it too; set here so no helper below hides a status.
set -o pipefail

# e2e_begin NAME [DIR]: the case's frame. Without DIR a fresh directory that goes
# when the case ends; with DIR that directory, emptied first and kept for a look.
e2e_begin() {
  case_name=$1
  if [ -n "${2:-}" ]; then
    work=$2
    rm -rf "$work"
    mkdir -p "$work"
    keep_work=1
  else
    work=$(mktemp -d "${TMPDIR:-/tmp}/quorla-e2e.XXXXXX")
    keep_work=""
  fi
  pids=""
  : >"$work/pids"
  # Should this script itself be killed outright (a test timeout), nothing it
  # started may outlive it.
  local script=$$
  (
    while kill -0 "$script" 2>/dev/null; do sleep 1; done
    kill -9 $(cat "$work/pids") 2>/dev/null
    [ -f "$work/undo" ] && bash "$work/undo"
    [ -z "$keep_work" ] && rm -rf "$work"
  ) </dev/null >/dev/null 2>&1 &
  watchdog=$!
  trap e2e_end EXIT
  trap 'exit 1' INT TERM HUP
}

# end_process PID: asked to end, then made to.
end_process() {
  kill "$1" 2>/dev/null || return 0
  local i=0
  while kill -0 "$1" 2>/dev/null && [ $i -lt 20 ]; do
    sleep 0.05
    i=$((i + 1))
  done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

e2e_end() {
  local status=$? p
  kill "$watchdog" 2>/dev/null || true
  # The last started first: the X server goes after its clients.
  for p in $(printf '%s\n' $pids | tac); do end_process "$p"; done
  [ -f "$work/undo" ] && bash "$work/undo"
  [ -z "$keep_work" ] && rm -rf "$work"
  exit $status
}

track() {
  pids="$pids $1"
  echo "$1" >>"$work/pids"
}

# undo COMMAND: run when the case ends, however it ends (last added, first run).
undo() {
  { printf '%s\n' "$*"; cat "$work/undo" 2>/dev/null; } >"$work/undo.new"
  mv "$work/undo.new" "$work/undo"
}

log() { echo "[$case_name] $*"; }

skip() {
  echo "SKIP ($case_name): $*"
  exit 77
}

fail() {
  echo "FAIL ($case_name): $*" >&2
  local f
  for f in "$work"/*.log; do
    [ -s "$f" ] && { echo "--- $(basename "$f")" >&2; tail -5 "$f" >&2; }
  done
  exit 1
}

check() {
  local what=$1
  shift
  if "$@"; then log "ok: $what"; else fail "$what"; fi
}
not() { ! "$@"; }
# logged NAME COMMAND...: COMMAND with its output in $work/NAME (so a check that
# fails shows its tail when NAME ends in .log).
logged() {
  local name=$1
  shift
  "$@" >"$work/$name" 2>&1
}

# poll SECONDS COMMAND...: every 50 ms until COMMAND succeeds or the clock passes
# SECONDS (whole or with a fraction); COMMAND is tried once more at the deadline, so
# a slow check gets its last look.
poll() {
  local end now
  end=$((${EPOCHREALTIME/[.,]/} + $(awk -v s="$1" 'BEGIN { printf "%.0f", s * 1000000 }')))
  shift
  while :; do
    now=${EPOCHREALTIME/[.,]/}
    if "$@" >/dev/null 2>&1; then return 0; fi
    [ "$now" -ge "$end" ] && return 1
    sleep 0.05
  done
}

# A process that has ended but not been waited for is a zombie: not running. The
# state follows the command name's closing parenthesis (the name may hold either).
proc_state() { sed -n 's/.*) \([A-Za-z]\).*/\1/p' "/proc/$1/stat" 2>/dev/null; }
running() { kill -0 "$1" 2>/dev/null && [ "$(proc_state "$1")" != Z ]; }
stopped() { ! running "$1"; }

# ended_with PID STATUS: the process (a child, ended) ended with that status.
ended_with() {
  local rc=0
  wait "$1" || rc=$?
  [ "$rc" = "$2" ]
}

# wait_gone PID [SECONDS]: the process ends in time (10 s unless told).
wait_gone() { check "process $1 ends" poll "${2:-10}" stopped "$1"; }

# launch ARGS...: the program under test, as the runner's array `program` names it,
# started in $work; its pid in $qpid, its output in $work/quorla.log.
launch() {
  (cd "$work" && exec "${program[@]}" "$@") >>"$work/quorla.log" 2>&1 &
  qpid=$!
  track $qpid
}

# start_saver: /s, until its window shows and the suite's saver_ready says it takes
# input; its pid in $saver_pid. start_dialog likewise, /c, $dialog_pid. The runner
# defines shows CAPTION (a visible window with that caption now), saver_ready and
# dialog_ready.
start_saver() {
  launch /s
  saver_pid=$qpid
  check "the saver window shows" poll 20 shows "Quorla Screen Saver"
  saver_ready
}
start_dialog() {
  launch /c
  dialog_pid=$qpid
  check "the dialog shows" poll 20 shows "Quorla Configure"
  dialog_ready
}

# x_server NAME COMMAND...: an X server on a display of its own choosing (it writes
# the number to fd 3), its log $work/NAME.log; DISPLAY exported, its pid in $xpid.
x_server() {
  local name=$1
  shift
  : >"$work/$name.fd"
  "$@" -displayfd 3 -nolisten tcp -noreset 3>"$work/$name.fd" >"$work/$name.log" 2>&1 &
  xpid=$!
  track $xpid
  poll 10 test -s "$work/$name.fd" || fail "$name did not start"
  DISPLAY=":$(head -1 "$work/$name.fd")"
  export DISPLAY
}

# window_manager: openbox on $DISPLAY, once it has taken the screen.
window_manager() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  track $!
  wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
  check "openbox runs" poll 10 wm_ready
}

# shot FILE: the whole screen.
shot() { import -window root "$1"; }
# pixel FILE X Y: "r,g,b" of a picture file.
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}
# near A B SLACK: two numbers at most SLACK apart.
near() { [ $(($1 - $2)) -le "$3" ] && [ $(($2 - $1)) -le "$3" ]; }
sky=192,255,255

# end_tracked PID: ends a tracked process now (an X server between rounds), so the
# end of the case does not look for it again.
end_tracked() {
  end_process "$1"
  pids=$(printf '%s\n' $pids | grep -vx "$1" | tr '\n' ' ' || true)
  grep -vx "$1" "$work/pids" >"$work/pids.new" || true
  mv "$work/pids.new" "$work/pids"
}
