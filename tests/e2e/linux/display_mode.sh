# Display mode (--root, --window-id): xscreensaver's way of running the game in a
# window of its own.
# Sourced by a runner that sets it too; set here so no helper below hides a status.
set -o pipefail

# The daemon's way: its own window named in the environment, and --root.
case_display_into_window() {
  start_display "${1:-}"
  start_host --override "xscreensaver" 320 240 40 40
  xwininfo -root -children | grep -c '^ *0x' >"$work/children.before"
  xset q >"$work/xset.before"
  XSCREENSAVER_WINDOW=$(printf '0x%x' "$host") launch --root
  check "the window shows the field" poll 10 field_in "$host" 320 240
  check "sky at the top" near_colour "$(pixel "$work/in.png" 3 3)" "$sky"
  xwininfo -root -children | grep -c '^ *0x' >"$work/children.after"
  check "display mode makes no window" cmp -s "$work/children.before" "$work/children.after"
  # Input is the daemon's business: keys, clicks and moves leave it running.
  xdotool mousemove 100 100 click 1 mousemove 200 150 mousemove 250 200 mousemove 60 60 key a
  sleep 0.5
  check "input leaves display mode running" running "$qpid"
  xset q >"$work/xset.after"
  check "the X screen saver and DPMS untouched" cmp -s "$work/xset.before" "$work/xset.after"
  stop_display_mode "$qpid"
}
case_display_into_window_16bit() { case_display_into_window 1024x768x16; }
# Without shared memory the pixels go through the connection.
case_display_into_window_plain() { case_display_into_window; }

case_display_window_id() {
  start_display
  start_host --override "decoy" 200 150 0 0
  local decoy=$host target first
  start_host --override "target" 320 240 300 0
  target=$host
  XSCREENSAVER_WINDOW=$(printf '0x%x' "$decoy") launch --root --window-id "$(printf '0x%x' "$target")"
  first=$qpid
  check "the named window shows the field" poll 10 field_in "$target" 320 240
  sleep 0.3
  import -window "$decoy" "$work/decoy.png"
  check "the environment's window is not drawn into" test "$(pixel "$work/decoy.png" 100 75)" = "32,32,32"
  # A second one beside it (one per monitor is normal), the id in decimal.
  launch -root -window-id "$decoy"
  check "the second display mode draws" poll 10 field_in "$decoy" 200 150
  check "the first display mode still runs" running "$first"
  stop_display_mode "$qpid"
  stop_display_mode "$first"
  # An id that names no window: a message and back at once.
  launch --window-id 0x7fffff0
  wait_gone "$qpid" 5
  check "a missing window is a failure" not ended_with "$qpid" 0
}

case_display_resize() {
  start_display
  start_host --override "xscreensaver" 320 240 0 0
  launch --window-id "$host"
  check "the field at the first size" poll 10 field_in "$host" 320 240
  xdotool windowsize "$host" 560 420
  check "a new course at the new size" poll 10 field_in "$host" 560 420
  check "a resize leaves display mode running" running "$qpid"
  stop_display_mode "$qpid"
}

case_display_window_destroyed() {
  start_display
  start_host --override "xscreensaver" 320 240 0 0
  launch --window-id "$host"
  check "the field" poll 10 field_in "$host" 320 240
  kill "$host_pid"
  check "display mode ends with its window" poll 2 stopped "$qpid"
  check "with status 0" ended_with "$qpid" 0
}

case_display_options() {
  start_display
  local out rc=0
  out=$("$QUORLA" --root --bogus 2>&1) || rc=$?
  check "an unknown option: status 2" test "$rc" = 2
  check "an unknown option: one line naming it ('$out')" \
    eval '[ "$(printf "%s\n" "$out" | wc -l)" -eq 1 ] && printf "%s" "$out" | grep -q -- "--bogus"'
  rc=0
  "$QUORLA" --root --speed >/dev/null 2>&1 || rc=$?
  check "a flag without its value: status 2" test "$rc" = 2
  # A daemon's window that is no window id: said, not drawn on the root instead.
  rc=0
  out=$(XSCREENSAVER_WINDOW=junk timeout 5 "$QUORLA" --root 2>&1) || rc=$?
  check "XSCREENSAVER_WINDOW=junk: status 2 and one line ('$out')" \
    eval '[ "$rc" = 2 ] && [ "$(printf "%s\n" "$out" | wc -l)" -eq 1 ] && printf "%s" "$out" | grep -q junk'
  # The flags decide, not the settings file: bad stored values stay unrepaired.
  printf '[Quorla]\nSpeed=x\nWickets=12\nFrisky=4\nPlayers=0\n' >"$conf"
  cp "$conf" "$work/conf.before"
  launch --root --players 3 --wickets 7 --speed 9 --frisky 6
  check "the root window shows the field" poll 10 field_in root 1024 768
  stop_display_mode "$qpid"
  check "the settings file untouched" cmp -s "$conf" "$work/conf.before"
}

# No screen names a scale here: a 4K window gets 2 by its size, a new size a new
# choice; --scale wins over QUORLA_SCALE, which wins over the size.
# A window of ours over the display-mode window for a moment (name, size, place);
# host names the display-mode window again afterwards.
cover_for_a_moment() {
  local under=$host
  start_host --override "$1" "$2" "$3" "$4" "$5"
  sleep 0.5
  end_tracked "$host_pid"
  host=$under
}

case_display_scaled() {
  start_display 3840x2160x24
  start_host --override "xscreensaver" 3840 2160 0 0
  XSCREENSAVER_WINDOW=$host launch --root
  check "the field in 2 x 2 blocks" poll 10 scaled_in "$host" 3840 2160 2
  # What a window lay over is drawn again, in blocks, once it goes.
  cover_for_a_moment "cover" 1601 1001 301 201
  check "an uncovered area drawn again in 2 x 2 blocks" poll 10 scaled_in "$host" 3840 2160 2
  xdotool windowsize "$host" 1920 1080
  check "scale 1 at 1080p" poll 10 scaled_in "$host" 1920 1080 1
  stop_display_mode "$qpid"
  start_host --override "preview" 1001 701 0 0
  QUORLA_SCALE=2 launch --window-id "$host" --scale 3
  check "--scale 3 wins over QUORLA_SCALE" poll 10 scaled_in "$host" 1001 701 3
  # The edge strip alone (columns 999 and 1000) uncovered: drawn again in the edge's colours.
  cover_for_a_moment "strip" 2 701 999 0
  check "an uncovered edge strip drawn again in its edge's colours" poll 10 scaled_in "$host" 1001 701 3
  stop_display_mode "$qpid"
  QUORLA_SCALE=2 launch --window-id "$host"
  check "QUORLA_SCALE=2 wins over the size" poll 10 scaled_in "$host" 1001 701 2
  stop_display_mode "$qpid"
}

# A 32-bit window with an alpha channel (a compositing toolkit's preview area):
# the field drawn opaque, not as see-through pixels.
case_display_argb() {
  start_display
  start_host --override --argb "preview" 320 240 0 0
  launch --window-id "$host"
  check "the window shows the field" poll 10 field_in "$host" 320 240
  set -- $("$XPROBE" pixel "$host" 5 5)
  check "the test window has depth 32 (${2:-none})" test "${2:-}" = 32
  check "the sky's pixel is opaque 0xffc0ffff ($1)" test "$1" = 0xffc0ffff
  stop_display_mode "$qpid"
}
