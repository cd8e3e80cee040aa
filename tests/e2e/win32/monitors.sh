# Several monitors and dense screens.
# Sourced by a runner that sets it too; set here so no helper below hides a status.
set -o pipefail

# Two heads side by side (Xephyr with Xinerama, whose heads Wine reads): a game on
# each, and a click on the second monitor ends both processes.
case_monitors() {
  two_heads
  log "Wine sees: $(h monitors | tr '\n' ';')"
  check "Wine reports two monitors" test "$(h monitors | head -1)" = 2
  start_saver_at_rest
  local fpid
  fpid=$(follower_pid)
  check "the leader started a follower" test -n "$fpid"
  sleep 2
  shot "$work/shot.png"
  # Each monitor its own sky strip: 135 rows on the 1080-row one, 128 on the other.
  check "sky on both" test "$(pixel "$work/shot.png" 900 130)" = "$sky"
  check "the second monitor's grass starts at its own row 128" \
    test "$(pixel "$work/shot.png" 2500 130)" != "$sky" -a "$(pixel "$work/shot.png" 2500 127)" = "$sky"
  check "wickets on the first" test "$(black_pixels "$work/shot.png" 1920x1080+0+0)" -gt 200
  check "wickets on the second" test "$(black_pixels "$work/shot.png" 1280x1024+1920+0)" -gt 200
  xdotool mousemove 2500 500 click 1
  check "a click on the second monitor ends the leader" ends "$saver_pid" 15
  check "and the follower" ends "$fpid" 5
}

# A prefix at 192 dpi: scale 2, every pixel a 2 x 2 block. The prefix is shared, so
# the setting goes again whatever happens.
case_logpixels() {
  undo "wine reg delete 'HKCU\\Control Panel\\Desktop' /v LogPixels /f >/dev/null 2>&1; wine reg delete 'HKCC\\Software\\Fonts' /v LogPixels /f >/dev/null 2>&1"
  reg_set 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD 192
  reg_set 'HKCC\Software\Fonts' LogPixels REG_DWORD 192
  wineserver -k >/dev/null 2>&1
  wineserver -p >/dev/null 2>&1
  start_saver_at_rest
  sleep 2
  shot "$work/shot.png"
  convert "$work/shot.png" -sample 50% -sample 200% "$work/blocks.png"
  check "every 2 x 2 block is one colour" \
    test "$(compare -metric AE "$work/shot.png" "$work/blocks.png" null: 2>&1)" = 0
  # 768 rows are 384 logical ones: the sky ends at row 48, shown as 96.
  check "the sky strip is twice as tall" \
    test "$(pixel "$work/shot.png" 500 95)" = "$sky" -a "$(pixel "$work/shot.png" 500 96)" != "$sky"
  xdotool mousemove 300 300 click 1
  check "a click ends it" ends "$saver_pid" 15
  # The preview in device pixels too: its picture covers the host exactly (a host
  # wide enough for its caption at this dpi).
  start_preview 304 224
  check "at 192 dpi the picture is 304 x 224 like its host ($(h child "$host" QuorlaPic))" \
    test "$(h child "$host" QuorlaPic)" = "0 0 304 224 visible"
  h hide "$host"
  check "the preview ends when the host hides" ends "$qpid"
}
