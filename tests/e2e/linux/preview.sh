# The still preview (/p) in a host window.
# Sourced by a runner that sets it too; set here so no helper below hides a status.
set -o pipefail

# shows_picture: the host shows the expected picture exactly.
shows_picture() {
  import -window "$host" "$work/got.png" 2>/dev/null || return 1
  local ae
  ae=$(compare -metric AE "$work/got.png" "$work/want.ppm" null: 2>&1)
  echo "$ae pixels differ from the expected picture" >"$work/check.log"
  [ "$ae" = 0 ]
}

case_preview() {
  start_display
  start_host "Miniature" 152 112 300 200
  check "the host is mapped" poll 10 shows "Miniature"
  check "the expected picture" "$EXPECT" preview 152 112 "$work/want.ppm"
  launch /p "$host"
  check "the host shows the picture" poll 10 shows_picture
  check "the preview waits while its host is visible" running "$qpid"
  xdotool windowunmap "$host"
  wait_gone "$qpid"
  # On a screen at scale 2, from QUORLA_SCALE and then from 192 dpi: the picture of a
  # host half the size in 2 x 2 blocks, the odd last row and column repeating theirs.
  start_host "Miniature" 305 225 300 200
  check "the second host is mapped" poll 10 shows "Miniature"
  check "the expected picture at scale 2" "$EXPECT" preview 305 225 "$work/want.ppm" 2
  local how
  for how in QUORLA_SCALE=2 Xft.dpi; do
    if [ $how = Xft.dpi ]; then
      printf 'Xft.dpi: 192\n' | xrdb -nocpp -merge
      unset QUORLA_SCALE
    else
      export QUORLA_SCALE=2
    fi
    launch /p "$host"
    unset QUORLA_SCALE
    check "$how: the host shows the picture at scale 2" poll 10 shows_picture
    kill "$qpid"
    wait_gone "$qpid"
  done
  # A window id that names no window: nothing drawn, back at once.
  launch /p 1234567
  wait_gone "$qpid" 5
}
