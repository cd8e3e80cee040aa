#!/bin/bash
# End-to-end cases of quorla.scr under Wine and Xvfb.
# usage: run.sh BUILD_DIR QUORLA_SCR HELPER_EXE PASSWORD_CPL CASE
# The suite's own 32-bit prefix lives in BUILD_DIR/e2e-win32/prefix; the case
# "prefix" makes it, every other case runs in a fresh directory beside it on a
# display of its own.
set -u -o pipefail
build=$(cd "$1" && pwd) scr=$(realpath "$2") helper=$(realpath "$3") stubcpl=$(realpath "$4") case=$5
work=$build/e2e-win32
export WINEPREFIX=$work/prefix WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
fail=0
xvfb_pid=""

log() { echo "[$case] $*"; }
check() {  # check DESCRIPTION COMMAND...: one assertion
  local what=$1; shift
  if "$@"; then log "ok: $what"; else log "FAILED: $what"; fail=1; fi
}
winpath() { printf 'Z:%s' "$(printf '%s' "$1" | sed 's|/|\\|g')"; }

cleanup() {
  wineserver -k >/dev/null 2>&1
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

start_display() {
  # A free display number of its own: Xvfb picks it and writes it to fd 3.
  local fdfile=$dir/display
  : >"$fdfile"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$fdfile" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -1 "$fdfile")"
  wineserver -p >/dev/null 2>&1  # one server for the whole case, ended by cleanup
}

# The helper's own exit status is what a check reads (pipefail keeps it past tr).
h() { wine "$helper" "$@" 2>/dev/null | tr -d '\r'; }
alive() { [ -e "/proc/$1" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
# wait_exit PID SECONDS: true when the process ends in time.
wait_exit() {
  local end=$((SECONDS + $2))
  while alive "$1"; do
    [ $SECONDS -ge $end ] && return 1
    sleep 0.1
  done
  return 0
}
# still_running PID SECONDS: true when the process is still there after the wait.
still_running() { sleep "$2"; alive "$1"; }
reg_set() { wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null 2>&1; }
reg_del() { wine reg delete "$1" /v "$2" /f >/dev/null 2>&1; }
reg_get() {  # reg_get KEY VALUE: the data, or nothing
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v v="$2" '$1 == v { print $3 }'
}
desktop='HKCU\Control Panel\Desktop'
appdefaults='HKCU\Software\Wine\AppDefaults\quorla.scr'
settings='HKCU\Software\Morvane\Quorla'
consumer_platform() { reg_set "$appdefaults" Version REG_SZ win98; }
nt_platform() { wine reg delete "$appdefaults" /f >/dev/null 2>&1; }

# The saver with the pointer at rest; waits for its window.
saver_pid=""
start_saver() {
  xdotool mousemove 512 384
  (cd "$dir" && exec wine "$dir/quorla.scr" /s >/dev/null 2>&1) &
  saver_pid=$!
  h wait "Quorla Screen Saver" 20000 || return 1
  sleep 1.5  # past the start-up pumps
}
calls() { [ -f "$dir/calls.txt" ] && wc -l <"$dir/calls.txt" || echo 0; }
moves() {  # moves N: N pointer moves, each to a new place
  local i
  for i in $(seq "$1"); do
    xdotool mousemove $((100 + 37 * moves_done)) $((100 + 23 * moves_done))
    moves_done=$((moves_done + 1))
    sleep 0.3
  done
}
moves_done=0
wait_calls() {  # wait_calls N: until the stub has been called N times (or 5 s)
  local end=$((SECONDS + 5))
  while [ "$(calls)" -lt "$1" ] && [ $SECONDS -lt $end ]; do sleep 0.1; done
}
dialog_pid=""
# The dialog, with the pointer over it: with no window manager the keyboard goes
# to the client area under the pointer (not over the title bar, which Wine draws).
start_dialog() {
  (cd "$dir" && exec wine "$dir/quorla.scr" /c >/dev/null 2>&1) &
  dialog_pid=$!
  h wait "Quorla Configure" 20000 || return 1
  local l t r b
  read -r l t r b <<<"$(h rect "Quorla Configure")"
  xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2))
  sleep 1
}
# pixel FILE X Y: "r,g,b" of a picture file.
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
# black_pixels FILE WxH+X+Y: how many pure black pixels the region has.
black_pixels() {
  convert "$1" -crop "$2" +repage -fill white +opaque black -negate -format "%[fx:round(mean*w*h)]" info:
}
near() { [ $(($1 - $2)) -le "$3" ] && [ $(($2 - $1)) -le "$3" ]; }
# Inside a value label, clear of its border and its text: the left edge. The dialog's
# client area is at cx, cy.
label_colour() {  # label_colour TOP_TWIPS
  import -window root "$dir/shot.png"
  convert "$dir/shot.png" -format '%[hex:p{'$((cx + 1920 / 15 + 2))','$((cy + $1 / 15 + 3))'}]' info: | tr 'A-F' 'a-f' | cut -c1-6
}
# start_preview W H: a preview host of W x H with quorla.scr /p in it; sets host and pid.
start_preview() {
  (exec wine "$helper" preview "$1" "$2" >"$dir/host.out" 2>/dev/null) &
  check "the host appears" h wait "Preview Host" 10000
  host=$(tr -d '\r' <"$dir/host.out")
  (cd "$dir" && exec wine "$dir/quorla.scr" /p "$host" >/dev/null 2>&1) &
  pid=$!
  sleep 2
}
stored() {  # the four stored settings: Speed Wickets Frisky Players
  echo "$(reg_get "$settings" Speed) $(reg_get "$settings" Wickets) $(reg_get "$settings" Frisky) $(reg_get "$settings" Players)"
}

if [ "$case" = prefix ]; then
  wineserver -k >/dev/null 2>&1  # a server left over from an interrupted run
  rm -rf "$WINEPREFIX"
  mkdir -p "$work"
  wineboot -i >/dev/null 2>&1
  # A crash must end the program, not wait in a dialog.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  [ -f "$WINEPREFIX/system.reg" ] || { echo "no Wine prefix made"; exit 1; }
  echo "prefix ready: $WINEPREFIX"
  exit 0
fi
[ -f "$WINEPREFIX/system.reg" ] || { echo "no prefix: run the prefix case first"; exit 1; }

dir=$work/$case
rm -rf "$dir"
mkdir -p "$dir"
cp "$scr" "$dir/quorla.scr"
export QUORLA_STUB_DIR
QUORLA_STUB_DIR=$(winpath "$dir")
start_display
nt_platform
reg_del "$desktop" ScreenSaveUsePassword

case $case in
  frontend)
    # The in-process tests of the Win32 pieces, on this display.
    (cd "$dir" && wine "$(dirname "$helper")/win32_frontend_tests.exe" 2>&1 | tr -d '\r')
    status=$?
    check "in-process front-end tests" test "$status" = 0
    ;;
  resources)
    # What the display settings read from quorla.scr, and what it links.
    h resources "$(winpath "$dir/quorla.scr")" >"$dir/resources"
    cat "$dir/resources"
    for line in string1=Quorla icon=yes "bitmaps=39 bitmap3=no" fixed=2.0 \
      "FileDescription=Screen Saver" FileVersion=2.00 ProductName=SCRNSAVE:Quorla; do
      check "$line" grep -qx "$line" "$dir/resources"
    done
    if command -v i686-w64-mingw32-objdump >/dev/null; then
      i686-w64-mingw32-objdump -p "$scr" | awk '/DLL Name/ { print tolower($3) }' | sort >"$dir/dlls"
      check "only system DLLs: $(tr '\n' ' ' <"$dir/dlls")" test -z \
        "$(grep -v -x -E 'advapi32.dll|gdi32.dll|kernel32.dll|msvcrt.dll|user32.dll|winmm.dll' "$dir/dlls")"
    fi
    ;;
  nt_input)
    # The password is on, but the NT platform does no password handling of its own.
    cp "$stubcpl" "$dir/password.cpl"
    echo 0 >"$dir/answer.txt"
    reg_set "$desktop" ScreenSaveUsePassword REG_DWORD 1
    for input in key button moves; do
      check "$input: saver window appears" start_saver
      case $input in
        key) xdotool key a ;;
        button) xdotool click 1 ;;
        moves)
          moves 3
          check "three mouse moves leave it running" alive "$saver_pid"
          moves 1
          ;;
      esac
      check "$input ends the saver" wait_exit "$saver_pid" 10
      check "$input: the saver window goes" h gone "Quorla Screen Saver" 3000
    done
    check "no password dialog on the NT platform" test "$(calls)" = 0
    ;;
  password)
    # The consumer platform with the password on: the stub's answer decides.
    consumer_platform
    reg_set "$desktop" ScreenSaveUsePassword REG_DWORD 1
    cp "$stubcpl" "$dir/password.cpl"
    echo 0 >"$dir/answer.txt"
    check "no saver is running before" test "$(h spi-get 114)" = 0
    check "saver window appears" start_saver
    xdotool key a
    wait_calls 1
    check "a key asks for the password" test "$(calls)" = 1
    check "the dialog is owned by the saver window" grep -q 'owner="Quorla Screen Saver"' "$dir/calls.txt"
    check "the pointer is shown for the dialog" grep -Eq 'cursor=([1-9])' "$dir/calls.txt"
    check "SPI_SETSCREENSAVERRUNNING is set while it runs" grep -q 'running=1' "$dir/calls.txt"
    check "a failed check keeps the saver running" still_running "$saver_pid" 1
    check "the pointer is hidden again" test "$(h cursor)" = hidden
    moves 3
    check "three moves after the failure ask nothing" test "$(calls)" = 1
    moves 1
    wait_calls 2
    check "the fourth move asks again: the count was reset" test "$(calls)" = 2
    check "still running after the second failure" alive "$saver_pid"
    echo 1 >"$dir/answer.txt"
    xdotool click 1
    check "a passed check ends the saver" wait_exit "$saver_pid" 10
    check "asked three times in all" test "$(calls)" = 3
    check "SPI_SETSCREENSAVERRUNNING is cleared" test "$(h spi-get 114)" = 0
    # The value must be the number 1: a text "1" is not.
    reg_set "$desktop" ScreenSaveUsePassword REG_SZ 1
    check "saver with a text value appears" start_saver
    xdotool key a
    check "a text value is no password: the key ends it" wait_exit "$saver_pid" 10
    check "no dialog for a text value" test "$(calls)" = 3
    # Without password.cpl there is no check: the close goes ahead.
    reg_set "$desktop" ScreenSaveUsePassword REG_DWORD 1
    rm -f "$dir/password.cpl"
    check "saver without password.cpl appears" start_saver
    xdotool key a
    check "without password.cpl the key ends it" wait_exit "$saver_pid" 10
    ;;
  savers_together)
    # Two started at the same moment: exactly one runs, every time.
    for try in 1 2 3; do
      xdotool mousemove 512 384
      (cd "$dir" && exec wine "$dir/quorla.scr" /s >/dev/null 2>&1) &
      a=$!
      (cd "$dir" && exec wine "$dir/quorla.scr" /s >/dev/null 2>&1) &
      b=$!
      check "try $try: a saver window appears" h wait "Quorla Screen Saver" 20000
      end=$((SECONDS + 15))
      while alive "$a" && alive "$b" && [ $SECONDS -lt $end ]; do sleep 0.1; done
      check "try $try: one of the two ends by itself" test "$(alive "$a" && echo a)$(alive "$b" && echo b)" != ab
      sleep 1.5  # past the start-up pumps
      xdotool key a
      check "try $try: the key ends the one that runs" wait_exit "$a" 10
      check "try $try: and nothing else runs" wait_exit "$b" 10
    done
    ;;
  second_saver)
    # A second /s ends at once; the activation is given back as it was.
    check "activation switched off" h spi-set 17 0
    check "saver window appears" start_saver
    (cd "$dir" && exec wine "$dir/quorla.scr" /s >/dev/null 2>&1) &
    second=$!
    check "a second /s ends at once" wait_exit "$second" 10
    check "the first saver still runs" alive "$saver_pid"
    xdotool key a
    check "the key ends the first" wait_exit "$saver_pid" 10
    check "screen-saver activation stays off when it was off" test "$(h spi-get 16)" = 0
    check "activation switched on" h spi-set 17 1
    check "saver window appears again" start_saver
    xdotool key a
    check "the key ends it" wait_exit "$saver_pid" 10
    check "screen-saver activation is on again when it was on" test "$(h spi-get 16)" = 1
    ;;
  raise_dialog)
    # /s and /c with the dialog open raise the dialog and start nothing.
    (exec wine "$helper" preview 152 112 >/dev/null 2>&1) &
    check "the host appears" h wait "Preview Host" 10000
    check "dialog appears" start_dialog
    h activate "Preview Host"
    sleep 0.5
    check "another window is in front" test "$(h foreground)" = "Preview Host"
    (cd "$dir" && exec wine "$dir/quorla.scr" /s >/dev/null 2>&1) &
    other=$!
    check "/s with the dialog open ends at once" wait_exit "$other" 10
    check "no saver was started" h gone "Quorla Screen Saver" 0
    check "/s raised the dialog" test "$(h foreground)" = "Quorla Configure"
    h activate "Preview Host"
    sleep 0.5
    (cd "$dir" && exec wine "$dir/quorla.scr" /c >/dev/null 2>&1) &
    other=$!
    check "a second /c ends at once" wait_exit "$other" 10
    check "/c raised the dialog" test "$(h foreground)" = "Quorla Configure"
    h close "Quorla Configure"
    check "the dialog closes" wait_exit "$dialog_pid" 10
    ;;
  dialog_host)
    # Centred over "Display Properties", which is disabled until the dialog closes.
    (exec wine "$helper" display "$(winpath "$dir/host.log")" 100 100 400 300 >"$dir/host.out" 2>/dev/null) &
    check "the host appears" h wait "Display Properties" 10000
    host=$(tr -d '\r' <"$dir/host.out")
    cap=$(h caption-height)
    for way in ok cancel esc closebox; do
      check "$way: dialog appears" start_dialog
      read -r l t r b <<<"$(h rect "Quorla Configure")"
      check "$way: dialog centred on the host (x $l..$r)" near $(((l + r) / 2)) 300 1
      check "$way: dialog top one caption + 35 below the host's top ($t)" near "$t" $((100 + cap + 35)) 1
      check "$way: host disabled while the dialog is open" test "$(h enabled "$host")" = 0
      case $way in
        ok) h click "Quorla Configure" OK ;;
        cancel) h click "Quorla Configure" Cancel ;;
        esc) xdotool key Escape ;;
        closebox) h close "Quorla Configure" ;;
      esac
      check "$way closes the dialog" wait_exit "$dialog_pid" 10
      check "$way: host enabled again" test "$(h enabled "$host")" = 1
    done
    check "the host saw each disable and enable" test "$(grep -c 'enabled 0' "$dir/host.log")-$(grep -c 'enabled 1' "$dir/host.log")" = 4-4
    ;;
  dialog_view)
    # What the dialog shows: its texts, the value labels' colours and where the
    # focus highlight goes; the empty command line opens it too.
    wine reg delete "$settings" /f >/dev/null 2>&1
    (cd "$dir" && exec wine "$dir/quorla.scr" >/dev/null 2>&1) &
    dialog_pid=$!
    check "an empty command line opens the dialog" h wait "Quorla Configure" 20000
    read -r l t r b <<<"$(h rect "Quorla Configure")"
    xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2))
    sleep 1
    h texts "Quorla Configure" >"$dir/texts"
    check "controls in tab order with their texts" test "$(head -10 "$dir/texts" | tr '\n' '|')" \
      = "&Players||&Wickets||Draw &Speed||Hedgehog &Activity||OK|Cancel|"
    check "value labels show 5, 5, Average, 2" test "$(sed -n 12,15p "$dir/texts" | tr '\n' '|')" \
      = "5|5| Average|2|"
    check "the credits name the program" grep -q "Quorla Screensaver" "$dir/texts"
    window=$(h syscolour 5) highlight=$(h syscolour 13)
    read -r cx cy <<<"$(h client "Quorla Configure")"
    check "PlayerLbl highlighted at start" test "$(label_colour 120)" = "$highlight"
    check "WicketLbl in the window colour" test "$(label_colour 480)" = "$window"
    xdotool key Tab
    sleep 0.5
    check "Tab: PlayerLbl back to the window colour" test "$(label_colour 120)" = "$window"
    check "Tab: WicketLbl highlighted" test "$(label_colour 480)" = "$highlight"
    # A click on FriskLbl gives FriskScrl the focus; an initial picks the level.
    xdotool mousemove $((cx + 2500 / 15)) $((cy + 1350 / 15)) click 1
    sleep 0.5
    check "a click on FriskLbl highlights it" test "$(label_colour 1200)" = "$highlight"
    check "and takes the highlight from WicketLbl" test "$(label_colour 480)" = "$window"
    xdotool type s
    sleep 0.3
    check "s picks Sleepy" test "$(h texts "Quorla Configure" | sed -n 14p)" = " Sleepy"
    xdotool type 7
    sleep 0.3
    check "digits change nothing on the activity bar" test "$(h texts "Quorla Configure" | sed -n 14p)" = " Sleepy"
    xdotool key Tab Tab
    sleep 0.3
    check "Tab on to the buttons leaves no label highlighted" test \
      "$(label_colour 120)$(label_colour 480)$(label_colour 840)$(label_colour 1200)" = "$window$window$window$window"
    xdotool key Escape
    check "Esc closes" wait_exit "$dialog_pid" 10
    check "nothing stored" test "$(stored)" = "   "
    ;;
  dialog_store)
    # OK writes the four values; Esc writes nothing; a bad value is repaired at start.
    wine reg delete "$settings" /f >/dev/null 2>&1
    check "dialog appears" start_dialog
    xdotool key Return
    check "Enter closes the dialog" wait_exit "$dialog_pid" 10
    check "OK wrote the defaults" test "$(stored)" = "5 5 4 2"
    check "dialog appears again" start_dialog
    # Digits on the numeric bars, an initial on the activity bar, Tab between them.
    xdotool type --delay 600 3
    xdotool key Tab
    xdotool type 7
    xdotool key Tab
    xdotool type 9
    xdotool key Tab
    xdotool type f
    xdotool key Return
    check "OK after typing closes" wait_exit "$dialog_pid" 10
    check "typed values stored" test "$(stored)" = "9 7 6 3"
    check "dialog appears for Esc" start_dialog
    xdotool key alt+s
    xdotool type 2
    xdotool key Escape
    check "Esc closes" wait_exit "$dialog_pid" 10
    check "Esc wrote nothing" test "$(stored)" = "9 7 6 3"
    check "dialog appears for the access keys" start_dialog
    xdotool key alt+s
    xdotool type 2
    xdotool key alt+a
    xdotool key Down
    xdotool key Return
    check "OK closes" wait_exit "$dialog_pid" 10
    check "access keys reach their bars ($(stored))" test "$(stored)" = "2 7 5 3"
    reg_set "$settings" Speed REG_SZ 10
    reg_set "$settings" Players REG_SZ 0
    check "dialog appears over bad values" start_dialog
    check "the dialog's start repairs bad values ($(stored))" test "$(stored)" = "5 7 5 2"
    check "the dialog takes the close" h close "Quorla Configure"
    check "the dialog closes" wait_exit "$dialog_pid" 10
    reg_set "$settings" Wickets REG_SZ x
    check "saver window appears" start_saver
    xdotool key a
    check "the key ends the saver" wait_exit "$saver_pid" 10
    check "the saver's start repairs bad values" test "$(stored)" = "5 5 5 2"
    ;;
  saver_wm_key)
    # Under a window manager the saver takes the keyboard when it shows: a key ends it.
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
      sleep 0.05
    done
    for round in 1 2; do
      check "round $round: saver window appears" start_saver
      xdotool key a
      check "round $round: a key ends the saver" wait_exit "$saver_pid" 10
      alive "$saver_pid" && { xdotool click 1; wait_exit "$saver_pid" 5; }
    done
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    ;;
  dialog_refocus)
    # Away and back: the control that had the focus has it again.
    wine reg delete "$settings" /f >/dev/null 2>&1
    (exec wine "$helper" preview 152 112 >/dev/null 2>&1) &
    check "the host appears" h wait "Preview Host" 10000
    check "dialog appears" start_dialog
    xdotool key Tab
    sleep 0.3
    h activate "Preview Host"
    sleep 0.5
    check "another window is in front" test "$(h foreground)" = "Preview Host"
    h activate "Quorla Configure"
    sleep 0.5
    check "the dialog is in front again" test "$(h foreground)" = "Quorla Configure"
    read -r cx cy <<<"$(h client "Quorla Configure")"
    check "WicketLbl highlighted again" test "$(label_colour 480)" = "$(h syscolour 13)"
    xdotool key Up
    sleep 0.3
    check "Up reaches the Wickets bar again" test "$(h texts "Quorla Configure" | sed -n 13p)" = 6
    xdotool key Return
    check "Enter still closes" wait_exit "$dialog_pid" 10
    check "stored ($(stored))" test "$(stored)" = "5 6 4 2"
    ;;
  dialog_spinners)
    # Each arrow of each spinner, read from its value label: up raises, down lowers.
    wine reg delete "$settings" /f >/dev/null 2>&1
    check "dialog appears" start_dialog
    read -r cx cy <<<"$(h client "Quorla Configure")"
    labels() { h texts "Quorla Configure" | sed -n 12,15p | tr '\n' '|'; }  # Speed Wicket Frisk Player
    for top in 120 480 840 1200; do
      xdotool mousemove $((cx + 1680 / 15 + 8)) $((cy + top / 15 + 3)) click 1
      sleep 0.2
    done
    check "upper arrows: $(labels)" test "$(labels)" = "6|6| Itchy|3|"
    import -window root "$dir/upper.png"
    for top in 120 480 840 1200; do
      xdotool mousemove $((cx + 1680 / 15 + 8)) $((cy + top / 15 + 17)) click 1
      sleep 0.2
    done
    check "lower arrows: $(labels)" test "$(labels)" = "5|5| Average|2|"
    xdotool key Escape
    check "Esc closes" wait_exit "$dialog_pid" 10
    ;;
  dialog_cosmetics)
    # Captions inside their boxes, off the dialog's edge; value labels' text centred
    # top to bottom.
    wine reg delete "$settings" /f >/dev/null 2>&1
    check "dialog appears" start_dialog
    h controls "Quorla Configure" >"$dir/controls"
    read -r l t r b <<<"$(sed -n 7p "$dir/controls")"  # Hedgehog &Activity
    check "Hedgehog Activity within its box 8..95 ($l..$r)" test "$l" -ge 8 -a "$r" -le 96
    read -r cx cy <<<"$(h client "Quorla Configure")"
    xdotool key Tab Tab Tab Tab  # on to OK: no label in the highlight colours
    sleep 0.5
    import -window root "$dir/shot.png"
    convert "$dir/shot.png" -crop 280x200+$cx+$cy +repage "$dir/dialog.png"
    for n in 12 13 14 15; do
      read -r l t r b <<<"$(sed -n ${n}p "$dir/controls")"
      # The dark pixels inside the border: their rows' middle against the box's.
      geo=$(convert "$dir/dialog.png" -crop $((r - l - 4))x$((b - t - 4))+$((l + 2))+$((t + 2)) +repage \
        -colorspace Gray -threshold 50% -negate -trim -format '%h %Y' info: 2>/dev/null)
      read -r th ty <<<"${geo//+/ }"
      inner=$((b - t - 4))
      check "value label $n: text rows $ty..$((ty + th)) centred in 0..$inner" \
        near $((2 * ty + th)) "$inner" 3
    done
    [ -n "${SHOTS:-}" ] && cp "$dir/dialog.png" "$SHOTS/win32-dialog.png"
    xdotool key Escape
    check "Esc closes" wait_exit "$dialog_pid" 10
    ;;
  preview)
    # The picture in a 152 x 112 host; the program ends when the host hides.
    start_preview 152 112
    # Wine shows no child window of another process on screen, so the pixels are
    # checked in-process (the frontend case); here the picture's place in the host.
    check "the picture is a child of the host, 152 x 112 and visible" \
      test "$(h child "$host" QuorlaPic)" = "0 0 152 112 visible"
    check "the preview waits while the host is visible" alive "$pid"
    h hide "$host"
    check "the preview ends when the host hides" wait_exit "$pid" 10
    (cd "$dir" && exec wine "$dir/quorla.scr" /p 12345 >/dev/null 2>&1) &
    pid=$!
    check "a handle that names no window ends at once" wait_exit "$pid" 10
    ;;
  change_password)
    # /a calls PwdChangePasswordA of mpr; without the library or the export, nothing.
    (exec wine "$helper" preview 152 112 >"$dir/host.out" 2>/dev/null) &
    check "the host appears" h wait "Preview Host" 10000
    host=$(tr -d '\r' <"$dir/host.out")
    run_a() {  # run_a OVERRIDE: exit status of quorla.scr /a, 99 when it hangs
      (cd "$dir" && WINEDLLOVERRIDES="$WINEDLLOVERRIDES;$1" exec wine "$dir/quorla.scr" /a "$host" >/dev/null 2>&1) &
      local pid=$!
      wait_exit "$pid" 10 || { kill "$pid"; echo 99; return; }
      wait "$pid"
      echo $?
    }
    check "no mpr at all: /a returns cleanly" test "$(run_a mpr=d)" = 0
    cp "$build/e2e-stubs/without/mpr.dll" "$dir/mpr.dll"
    check "mpr without PwdChangePasswordA: /a returns cleanly" test "$(run_a mpr=n)" = 0
    cp "$build/e2e-stubs/with/mpr.dll" "$dir/mpr.dll"
    check "mpr with the export: /a returns cleanly" test "$(run_a mpr=n)" = 0
    check "PwdChangePasswordA got SCRSAVE, the handle and two zeros" \
      grep -q "provider=SCRSAVE parent=$host a=0 b=00000000" "$dir/mpr_calls.txt"
    ;;
  monitors)
    # Two heads side by side (Xephyr with Xinerama, whose heads Wine reads): a game on
    # each, and a click on the second monitor ends both processes.
    wineserver -k >/dev/null 2>&1
    : >"$dir/xephyr"
    Xephyr +xinerama -screen 1920x1080 -screen 1280x1024 -displayfd 3 -nolisten tcp -noreset \
      3>"$dir/xephyr" >/dev/null 2>&1 &
    xephyr_pid=$!
    trap 'cleanup; kill $xephyr_pid 2>/dev/null' EXIT
    for _ in $(seq 100); do
      [ -s "$dir/xephyr" ] && break
      sleep 0.05
    done
    export DISPLAY=":$(head -1 "$dir/xephyr")"
    wineserver -p >/dev/null 2>&1
    log "Wine sees: $(h monitors | tr '\n' ';')"
    check "Wine reports two monitors" test "$(h monitors | head -1)" = 2
    check "saver window appears" start_saver
    follower() { grep -l -a -- --quorla-follower /proc/[0-9]*/cmdline 2>/dev/null | head -1 | cut -d/ -f3; }
    fpid=$(follower)
    check "the leader started a follower" test -n "$fpid"
    sleep 2
    import -window root "$dir/shot.png"
    # Each monitor its own sky strip: 135 rows on the 1080-row one, 128 on the other.
    check "sky on both" test "$(pixel "$dir/shot.png" 900 130)" = "192,255,255"
    check "the second monitor's grass starts at its own row 128" \
      test "$(pixel "$dir/shot.png" 2500 130)" != "192,255,255" -a \
      "$(pixel "$dir/shot.png" 2500 127)" = "192,255,255"
    check "wickets on the first" test "$(black_pixels "$dir/shot.png" 1920x1080+0+0)" -gt 200
    check "wickets on the second" test "$(black_pixels "$dir/shot.png" 1280x1024+1920+0)" -gt 200
    xdotool mousemove 2500 500 click 1
    check "a click on the second monitor ends the leader" wait_exit "$saver_pid" 15
    check "and the follower" wait_exit "$fpid" 5
    ;;
  logpixels)
    # A prefix at 192 dpi: scale 2, every pixel a 2 x 2 block. The prefix is shared,
    # so the setting goes again whatever happens.
    restore_dpi() {
      reg_del 'HKCU\Control Panel\Desktop' LogPixels
      reg_del 'HKCC\Software\Fonts' LogPixels
    }
    trap 'restore_dpi; cleanup' EXIT
    reg_set 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD 192
    reg_set 'HKCC\Software\Fonts' LogPixels REG_DWORD 192
    wineserver -k >/dev/null 2>&1
    wineserver -p >/dev/null 2>&1
    check "saver window appears" start_saver
    sleep 2
    import -window root "$dir/shot.png"
    convert "$dir/shot.png" -sample 50% -sample 200% "$dir/blocks.png"
    check "every 2 x 2 block is one colour" \
      test "$(compare -metric AE "$dir/shot.png" "$dir/blocks.png" null: 2>&1)" = 0
    # 768 rows are 384 logical ones: the sky ends at row 48, shown as 96.
    check "the sky strip is twice as tall" \
      test "$(pixel "$dir/shot.png" 500 95)" = "192,255,255" -a "$(pixel "$dir/shot.png" 500 96)" != "192,255,255"
    xdotool mousemove 300 300 click 1
    check "a click ends it" wait_exit "$saver_pid" 15
    # The preview in device pixels too: its picture covers the host exactly (a host
    # wide enough for its caption at this dpi).
    start_preview 304 224
    check "at 192 dpi the picture is 304 x 224 like its host ($(h child "$host" QuorlaPic))" \
      test "$(h child "$host" QuorlaPic)" = "0 0 304 224 visible"
    h hide "$host"
    check "the preview ends when the host hides" wait_exit "$pid" 10
    ;;
  *)
    echo "unknown case $case"
    exit 2
    ;;
esac
[ $fail = 0 ] && log "passed" || log "failed"
exit $fail
