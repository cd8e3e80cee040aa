# Sourced by the bench scripts; needs $work and $xpid.
# start_server WxH: a fresh Xvfb of that size on a display of its own choosing, its
# pid in $xpid, DISPLAY exported. stop_server ends it.
start_server() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -br 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  xpid=$!
  n=0
  while [ ! -s "$work/display" ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n + 1)); done
  export DISPLAY=":$(head -1 "$work/display")"
}

stop_server() {
  kill "$xpid" 2>/dev/null
  wait "$xpid" 2>/dev/null || true
  xpid=""
  rm -f "$work/display"
}
