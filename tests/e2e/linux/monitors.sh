# The saver on several monitors and on dense screens. Two monitors side by side come
# from Xephyr with Xinerama, shown inside an Xvfb.
# Sourced by a runner that sets it too; set here so no helper below hides a status.
set -o pipefail

savers() { xdotool search --onlyvisible --name '^Quorla Screen Saver$' 2>/dev/null || true; }
saver_count() { savers | wc -l; }
has_savers() { [ "$(saver_count)" -eq "$1" ]; }

# start_savers N: /s, until it shows N saver windows.
start_savers() {
  launch /s
  leader=$qpid
  check "$1 saver windows" poll 10 has_savers "$1"
}

# shows_field NAME MONITOR...: a screenshot (NAME.png, NAME.ppm) shows every
# monitor's field.
shows_field() {
  local name=$1
  shift
  shot "$work/$name.png" && convert "$work/$name.png" "$work/$name.ppm" &&
    "$CHECK" field "$work/$name.ppm" "$@" >"$work/check.log" 2>&1
}

# scaled_saver N W H: on a W x H screen the saver shows its field in N x N blocks,
# and a key ends it.
scaled_saver() {
  start_savers 1
  check "the field at scale $1" poll 15 shows_field shot "0,0,$2,$3,$1"
  check "every $1 x $1 block one colour" logged check.log "$CHECK" blocks "$1" "$work/shot.ppm"
  xdotool key a
  wait_gone "$qpid"
}

keep_shots() { [ -n "${KEEP_SHOTS:-}" ] && undo "cp $work/*.png $KEEP_SHOTS/ 2>/dev/null"; return 0; }

# A 4K screen at 192 dpi: scale 2, every pixel a 2 x 2 block, the 1080p field.
case_scale_from_dpi() {
  keep_shots
  x_server xvfb Xvfb -screen 0 3840x2160x24
  printf 'Xft.dpi: 192\n' | xrdb -nocpp -merge
  window_manager
  scaled_saver 2 3840 2160
}

# QUORLA_SCALE wins over the screen's dpi; 1280 x 1024 at 3 leaves strips of 2 and 1.
case_scale_from_env() {
  keep_shots
  x_server xvfb Xvfb -screen 0 1280x1024x24
  window_manager
  export QUORLA_SCALE=3
  scaled_saver 3 1280 1024
}

case_two_monitors() {
  keep_shots
  # Xephyr's Xinerama shows two heads side by side, inside an Xvfb to draw on.
  x_server xvfb Xvfb -screen 0 3200x1080x24
  x_server xephyr Xephyr +xinerama -screen 1920x1080 -screen 1280x1024
  window_manager
  start_savers 2
  local follower second p w
  follower=$(tr -d ' ' <"/proc/$leader/task/$leader/children" 2>/dev/null)
  check "the leader started a follower" test -n "$follower"
  check "two fields" poll 15 shows_field shot 0,0,1920,1080 1920,0,1280,1024
  # A second start ends at once and leaves both running.
  launch /s
  second=$qpid
  wait_gone "$second" 5
  check "the second /s leaves the windows" has_savers 2
  # Moves on either monitor count together: three leave both running, the fourth
  # (on the follower's monitor) ends both.
  for p in "100 100" "2000 100" "2100 200"; do
    xdotool mousemove $p
    sleep 0.3
  done
  sleep 0.5
  check "three moves leave the leader running" running "$leader"
  check "and the follower" running "$follower"
  xdotool mousemove 2200 300
  check "the fourth move ends the leader" poll 10 stopped "$leader"
  check "the follower ends with its leader" poll 5 stopped "$follower"
  check "no saver window left" has_savers 0
  # A key on the follower's monitor ends both.
  start_savers 2
  follower=$(tr -d ' ' <"/proc/$leader/task/$leader/children" 2>/dev/null)
  for w in $(savers); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$X" -ge 1920 ] && xdotool windowactivate --sync "$w" 2>/dev/null
  done
  xdotool key a
  check "a key ends the leader" poll 10 stopped "$leader"
  check "the follower ends with its leader" poll 5 stopped "$follower"
}
