# Today's Windows: several monitors with no window manager, the host that newer
# settings name on the command line.
# Sourced by a runner that sets it too; set here so no helper below hides a status.
set -o pipefail

# two_heads: Xephyr with two Xinerama heads, 1920 x 1080 and 1280 x 1024 to its right,
# as the display of the rest of the case, once Wine's list of monitors has both.
two_heads() {
  wineserver -k >/dev/null 2>&1
  # Xephyr's heads are Xinerama's; its XRandR shows one output, and a 64-bit Wine,
  # which finds the library, would ask it instead.
  reg_set 'HKCU\Software\Wine\X11 Driver' UseXRandR REG_SZ N
  wineserver -k >/dev/null 2>&1
  x_server xephyr Xephyr +xinerama -screen 1920x1080 -screen 1280x1024
  wineserver -p >/dev/null 2>&1
  two_monitors() { test "$(h monitors | head -1)" = 2; }
  check "Wine reports two monitors" poll 10 two_monitors
}
two_savers() { test "$(xdotool search --onlyvisible --name "^Quorla Screen Saver$" 2>/dev/null | wc -l)" = 2; }
follower_pid() { grep -l -a -- --quorla-follower /proc/[0-9]*/cmdline 2>/dev/null | head -1 | cut -d/ -f3; }

# With no window manager, a key ends the saver on two monitors as on one: the
# pointer resting on either monitor, or moved from one to the other.
case_monitors_key() {
  two_heads
  local at fpid
  for at in "700 500" "2500 500" "700 500 2500 500" "2500 500 700 500"; do
    # shellcheck disable=SC2086
    set -- $at
    xdotool mousemove "$1" "$2"
    start_saver
    fpid=$(follower_pid)
    check "pointer at $at: the leader started a follower" test -n "$fpid"
    check "pointer at $at: both windows show" poll 20 two_savers
    sleep 1.5 # the follower past its start-up pumps
    if [ $# = 4 ]; then
      xdotool mousemove "$3" "$4"
      sleep 0.3
    fi
    xdotool key a
    check "pointer at $at: a key ends the leader" ends "$saver_pid"
    check "pointer at $at: and the follower" ends "$fpid" 5
  done
}

# host_window LOG X Y W H [CAPTION]: a stand-in of the display settings (caption
# "Display Properties" unless given), its handle in $host once it shows.
host_window() {
  local out=$work/host-$RANDOM.out
  : >"$1"
  (exec wine "$helper" display "$(winpath "$1")" "$2" "$3" "$4" "$5" ${6:+"$6"} >"$out" 2>/dev/null) &
  track $!
  check "${6:-Display Properties} appears" poll 10 shows "${6:-Display Properties}"
  check "${6:-Display Properties} tells its handle" poll 5 test -s "$out"
  host=$(tr -d '\r' <"$out")
}

# dialog_over_host HOST CENTRE_X TOP SWITCH: for each way of closing, the dialog
# started with SWITCH opens centred on CENTRE_X with its top at TOP (screen pixels),
# HOST disabled while it is open and enabled again once it has closed.
dialog_over_host() {
  local host=$1 centre=$2 top=$3 switch=$4 way l t r b
  for way in ok cancel esc closebox; do
    launch "$switch"
    dialog_pid=$qpid
    check "$switch, $way: the dialog shows" poll 20 shows "Quorla Configure"
    dialog_ready
    read -r l t r b <<<"$(h rect "Quorla Configure")"
    check "$switch, $way: dialog centred on the host (x $l..$r)" near $(((l + r) / 2)) "$centre" 1
    check "$switch, $way: dialog top at $top ($t)" near "$t" "$top" 1
    check "$switch, $way: host disabled while the dialog is open" test "$(h enabled "$host")" = 0
    case $way in
      ok) h click "Quorla Configure" OK ;;
      cancel) h click "Quorla Configure" Cancel ;;
      esc) xdotool key Escape ;;
      closebox) h close "Quorla Configure" ;;
    esac
    check "$switch, $way closes the dialog" ends "$dialog_pid"
    # Given back before the dialog's process ends; a loaded machine may show it late.
    host_enabled() { [ "$(h enabled "$host")" = 1 ]; }
    check "$switch, $way: host enabled again" poll 5 host_enabled
  done
}
# enables LOG: "disables-enables" a host has seen.
enables() { echo "$(grep -c 'enabled 0' "$1")-$(grep -c 'enabled 1' "$1")"; }

# Newer settings ("Screen Saver Settings") name themselves with /c:<handle>: that
# window is the host, not a "Display Properties" beside it; a handle of no visible
# top-level window leaves the caption to decide.
case_dialog_named_host() {
  local named props cap l t r b
  host_window "$work/named.log" 500 200 400 300 "Screen Saver Settings"
  named=$host
  host_window "$work/props.log" 100 100 400 300
  props=$host
  cap=$(h caption-height)
  dialog_over_host "$named" 700 $((200 + cap + 35)) "/c:$named"
  check "the named host saw each disable and enable" test "$(enables "$work/named.log")" = 4-4
  check "Display Properties was left alone" test "$(enables "$work/props.log")" = 0-0
  h hide "$named"
  launch "/c:$named"
  dialog_pid=$qpid
  check "a hidden named window: the dialog shows" poll 20 shows "Quorla Configure"
  read -r l t r b <<<"$(h rect "Quorla Configure")"
  check "and is centred on Display Properties (x $l..$r)" near $(((l + r) / 2)) 300 1
  check "Display Properties disabled" test "$(h enabled "$props")" = 0
  h close "Quorla Configure"
  check "the dialog closes" ends "$dialog_pid"
  host=$props
  check "Display Properties enabled again" poll 5 host_enabled
  check "the hidden window untouched" test "$(enables "$work/named.log")" = 4-4
}

# The dialog at 96, 144 and 192 dpi: per-monitor aware by its manifest, its client
# area and font in that density's pixels, every label's text whole (no ink on the
# last column or row of its box, where a cut letter would end). The prefix is
# shared, so the density goes back whatever happens.
case_dialog_dpi() {
  undo "wine reg delete 'HKCU\\Control Panel\\Desktop' /v LogPixels /f >/dev/null 2>&1; wine reg delete 'HKCC\\Software\\Fonts' /v LogPixels /f >/dev/null 2>&1"
  check "the manifest brings Common Controls 6" h_has "common-controls_6595b64144ccf1df_6\\." common-controls "$(winpath "$work/quorla.scr")"
  local dpi cx cy w h n l t r b ink96=0 ink
  for dpi in 96 144 192; do
    reg_set 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD $dpi
    reg_set 'HKCC\Software\Fonts' LogPixels REG_DWORD $dpi
    wineserver -k >/dev/null 2>&1
    wineserver -p >/dev/null 2>&1
    start_dialog
    xdotool key Tab Tab Tab Tab # on to OK: no label in the highlight colours
    sleep 0.5
    check "$dpi dpi: the dialog is per-monitor DPI-aware" test "$(h dpi-awareness "Quorla Configure")" = 2
    read -r w h <<<"$(h client-size "Quorla Configure")"
    check "$dpi dpi: client area 4155 x 2895 twips ($w x $h)" \
      near "$w" $(((4155 * dpi + 720) / 1440)) 1
    check "$dpi dpi: client height ($h)" near "$h" $(((2895 * dpi + 720) / 1440)) 1
    read -r cx cy <<<"$(h client "Quorla Configure")"
    h controls "Quorla Configure" >"$work/controls-$dpi"
    shot "$work/shot.png"
    convert "$work/shot.png" -crop "${w}x${h}+$cx+$cy" +repage "$work/dialog-$dpi.png"
    # The caption labels (1, 3, 5, 7) and the range labels (16 to 18).
    for n in 1 3 5 7 16 17 18; do
      read -r l t r b <<<"$(sed -n ${n}p "$work/controls-$dpi")"
      check "$dpi dpi: label $n has its text" test "$(dark "$work/dialog-$dpi.png" $((r - l))x$((b - t))+$l+$t)" -gt 0
      check "$dpi dpi: label $n's last column is clear" test "$(dark "$work/dialog-$dpi.png" 1x$((b - t))+$((r - 1))+$t)" = 0
      check "$dpi dpi: label $n's last row is clear" test "$(dark "$work/dialog-$dpi.png" $((r - l))x1+$l+$((b - 1)))" = 0
    done
    # The font follows the density: the ink of "Hedgehog Activity", row for row.
    read -r l t r b <<<"$(sed -n 7p "$work/controls-$dpi")"
    ink=$(convert "$work/dialog-$dpi.png" -crop $((r - l))x$((b - t))+$l+$t +repage -colorspace Gray \
      -threshold 50% -negate -trim -format '%h' info:)
    [ $dpi = 96 ] && ink96=$ink
    check "$dpi dpi: text $ink rows high, about $dpi/96 of $ink96" \
      near $((ink * 96)) $((ink96 * dpi)) $((ink96 * dpi / 5))
    [ -n "${SHOTS:-}" ] && cp "$work/dialog-$dpi.png" "$SHOTS/win32-dialog-$dpi.png"
    xdotool key Escape
    check "$dpi dpi: Esc closes" ends "$dialog_pid"
  done
}
# dark FILE WxH+X+Y: how many pixels of the region are dark (text).
dark() {
  convert "$1" -crop "$2" +repage -colorspace Gray -threshold 50% -negate -format "%[fx:round(mean*w*h)]" info:
}
# h_has PATTERN ARGS...: the helper's answer to ARGS has PATTERN (an extended regex).
h_has() {
  local pattern=$1
  shift
  h "$@" | grep -Eq "$pattern"
}

# The installer of this architecture: msiexec /i puts quorla.scr where a program of
# the architecture finds it (System32) and lists it among the installed programs;
# the saver runs from there; msiexec /x takes every file of it away again and
# leaves the user's settings.
case_installer() {
  local msi arp='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
  msi=$(find "$build" -maxdepth 1 -name 'quorla-*.msi' | head -1)
  [ -n "$msi" ] || skip "no installer in $build (wixl missing)"
  local installed='C:\windows\system32\quorla.scr'
  # The machine's registry as a program of this architecture sees it: `wine reg` is
  # the 32-bit reg, which sees a 64-bit prefix's WOW64 view.
  local view=()
  [ "$WINEARCH" = win64 ] && view=(/reg:64)
  undo "wine msiexec /x '$(winpath "$msi")' /qn >/dev/null 2>&1"
  reg_set "$settings" Players REG_SZ 3
  check "msiexec /i installs" wine msiexec /i "$(winpath "$msi")" /qn
  check "a program of this architecture finds it in System32" poll 10 h exists "$installed"
  if [ "$WINEARCH" = win64 ]; then
    check "not in SysWOW64" test ! -e "$WINEPREFIX/drive_c/windows/syswow64/quorla.scr"
  fi
  wine reg query "$arp" /s "${view[@]}" 2>/dev/null | tr -d '\r' >"$work/arp.txt"
  local line
  for line in "DisplayName.*Quorla" "Publisher.*Morvane" "DisplayVersion.*2\.0\.0"; do
    check "installed programs: $line" grep -Eq "$line" "$work/arp.txt"
  done
  # The list's icon: the product's, kept by the installer service.
  local icon
  icon=$(wine reg query 'HKLM\Software\Classes\Installer\Products' /s "${view[@]}" 2>/dev/null | tr -d '\r' |
    awk '$1 == "ProductIcon" { print $3 }' | grep -i quorla.ico | head -1 || true)
  check "installed programs: its icon ($icon)" h exists "${icon:-none}"
  # Started from there by a program of this architecture, as the settings start it
  # (wine's own start would look with 32-bit eyes).
  program=(wine "$helper" run "$installed")
  xdotool mousemove 512 384
  start_saver
  shot "$work/installed-saver.png" # kept for a look
  xdotool key a
  check "the installed /s ends on a key" ends "$saver_pid"
  start_dialog
  xdotool key Escape
  check "the installed /c closes on Esc" ends "$dialog_pid"
  start_preview 152 112
  check "the installed /p draws into its host" test "$(h child "$host" QuorlaPic)" = "0 0 152 112 visible"
  h hide "$host"
  check "and ends when the host hides" ends "$qpid"
  check "msiexec /x removes it" wine msiexec /x "$(winpath "$msi")" /qn
  check "gone from System32" poll 10 not h exists "$installed"
  find "$WINEPREFIX/drive_c" -iname '*quorla*' >"$work/left.txt"
  check "no file of it left: $(tr '\n' ' ' <"$work/left.txt")" test ! -s "$work/left.txt"
  wine reg query "$arp" /s "${view[@]}" 2>/dev/null | tr -d '\r' >"$work/arp.txt"
  check "no longer among the installed programs" not grep -q "DisplayName.*Quorla" "$work/arp.txt"
  check "the user's settings stay" test "$(reg_get "$settings" Players)" = 3
}
