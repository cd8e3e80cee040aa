# The settings dialog (/c and the empty command line): one at a time, over its host,
# what it shows and stores, its focus, spinners and looks.
# Sourced by a runner that sets it too; set here so no helper below hides a status.
set -o pipefail

# Inside a value label, clear of its border and its text: the left edge. The dialog's
# client area is at cx, cy.
label_colour() { # label_colour TOP_TWIPS
  import -window root "$work/shot.png"
  convert "$work/shot.png" -format '%[hex:p{'$((cx + 1920 / 15 + 2))','$((cy + $1 / 15 + 3))'}]' info: |
    tr 'A-F' 'a-f' | cut -c1-6
}
# fresh_dialog: the dialog over no stored settings.
fresh_dialog() {
  wine reg delete "$settings" /f >/dev/null 2>&1
  start_dialog
}
# value_label N: the text of the Nth window of the dialog (12 to 15: Speed, Wicket,
# Frisk, Player).
value_label() { h texts "Quorla Configure" | sed -n "$1p"; }

# /s and /c with the dialog open raise the dialog and start nothing.
case_raise_dialog() {
  start_host 152 112
  start_dialog
  h activate "Preview Host"
  sleep 0.5
  check "another window is in front" test "$(h foreground)" = "Preview Host"
  launch /s
  check "/s with the dialog open ends at once" ends "$qpid"
  check "no saver was started" h gone "Quorla Screen Saver" 0
  check "/s raised the dialog" test "$(h foreground)" = "Quorla Configure"
  h activate "Preview Host"
  sleep 0.5
  launch /c
  check "a second /c ends at once" ends "$qpid"
  check "/c raised the dialog" test "$(h foreground)" = "Quorla Configure"
  check "the dialog takes the close" h close "Quorla Configure"
  check "the dialog closes" ends "$dialog_pid"
}

# Centred over "Display Properties", which is disabled until the dialog closes.
case_dialog_host() {
  host_window "$work/host.log" 100 100 400 300
  # The top one caption + 35 below the host's.
  dialog_over_host "$host" 300 $((100 + $(h caption-height) + 35)) /c
  check "the host saw each disable and enable" test "$(enables "$work/host.log")" = 4-4
}

# What the dialog shows: its texts, the value labels' colours and where the focus
# highlight goes; the empty command line opens it too.
case_dialog_view() {
  wine reg delete "$settings" /f >/dev/null 2>&1
  launch
  dialog_pid=$qpid
  check "an empty command line opens the dialog" h wait "Quorla Configure" 20000
  dialog_ready
  h texts "Quorla Configure" >"$work/texts"
  check "controls in tab order with their texts" test "$(head -10 "$work/texts" | tr '\n' '|')" \
    = "&Players||&Wickets||Draw &Speed||Hedgehog &Activity||OK|Cancel|"
  check "value labels show 5, 5, Average, 2" test "$(sed -n 12,15p "$work/texts" | tr '\n' '|')" \
    = "5|5| Average|2|"
  check "the credits name the program" grep -q "Quorla Screensaver" "$work/texts"
  local window highlight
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
  check "s picks Sleepy" test "$(value_label 14)" = " Sleepy"
  xdotool type 7
  sleep 0.3
  check "digits change nothing on the activity bar" test "$(value_label 14)" = " Sleepy"
  xdotool key Tab Tab
  sleep 0.3
  check "Tab on to the buttons leaves no label highlighted" test \
    "$(label_colour 120)$(label_colour 480)$(label_colour 840)$(label_colour 1200)" = "$window$window$window$window"
  xdotool key Escape
  check "Esc closes" ends "$dialog_pid"
  check "nothing stored" test "$(stored)" = "   "
}

# OK writes the four values; Esc writes nothing; a bad value is repaired at start.
case_dialog_store() {
  fresh_dialog
  xdotool key Return
  check "Enter closes the dialog" ends "$dialog_pid"
  check "OK wrote the defaults" test "$(stored)" = "5 5 4 2"
  start_dialog
  # Digits on the numeric bars, an initial on the activity bar, Tab between them.
  xdotool type --delay 600 3
  xdotool key Tab
  xdotool type 7
  xdotool key Tab
  xdotool type 9
  xdotool key Tab
  xdotool type f
  xdotool key Return
  check "OK after typing closes" ends "$dialog_pid"
  check "typed values stored" test "$(stored)" = "9 7 6 3"
  start_dialog
  xdotool key alt+s
  xdotool type 2
  xdotool key Escape
  check "Esc closes" ends "$dialog_pid"
  check "Esc wrote nothing" test "$(stored)" = "9 7 6 3"
  start_dialog
  xdotool key alt+s
  xdotool type 2
  xdotool key alt+a
  xdotool key Down
  xdotool key Return
  check "OK closes" ends "$dialog_pid"
  check "access keys reach their bars ($(stored))" test "$(stored)" = "2 7 5 3"
  reg_set "$settings" Speed REG_SZ 10
  reg_set "$settings" Players REG_SZ 0
  start_dialog
  check "the dialog's start repairs bad values ($(stored))" test "$(stored)" = "5 7 5 2"
  check "the dialog takes the close" h close "Quorla Configure"
  check "the dialog closes" ends "$dialog_pid"
  reg_set "$settings" Wickets REG_SZ x
  start_saver_at_rest
  xdotool key a
  check "the key ends the saver" ends "$saver_pid"
  check "the saver's start repairs bad values" test "$(stored)" = "5 5 5 2"
}

# Away and back: the control that had the focus has it again.
case_dialog_refocus() {
  wine reg delete "$settings" /f >/dev/null 2>&1
  start_host 152 112
  start_dialog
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
  check "Up reaches the Wickets bar again" test "$(value_label 13)" = 6
  xdotool key Return
  check "Enter still closes" ends "$dialog_pid"
  check "stored ($(stored))" test "$(stored)" = "5 6 4 2"
}

# Each arrow of each spinner, read from its value label: up raises, down lowers.
case_dialog_spinners() {
  fresh_dialog
  read -r cx cy <<<"$(h client "Quorla Configure")"
  labels() { h texts "Quorla Configure" | sed -n 12,15p | tr '\n' '|'; } # Speed Wicket Frisk Player
  local top
  for top in 120 480 840 1200; do
    xdotool mousemove $((cx + 1680 / 15 + 8)) $((cy + top / 15 + 3)) click 1
    sleep 0.2
  done
  check "upper arrows: $(labels)" test "$(labels)" = "6|6| Itchy|3|"
  import -window root "$work/upper.png"
  for top in 120 480 840 1200; do
    xdotool mousemove $((cx + 1680 / 15 + 8)) $((cy + top / 15 + 17)) click 1
    sleep 0.2
  done
  check "lower arrows: $(labels)" test "$(labels)" = "5|5| Average|2|"
  xdotool key Escape
  check "Esc closes" ends "$dialog_pid"
}

# Captions inside their boxes, off the dialog's edge; value labels' text centred top
# to bottom.
case_dialog_cosmetics() {
  fresh_dialog
  h controls "Quorla Configure" >"$work/controls"
  local l t r b n geo th ty inner
  read -r l t r b <<<"$(sed -n 7p "$work/controls")" # Hedgehog &Activity
  check "Hedgehog Activity within its box 8..95 ($l..$r)" test "$l" -ge 8 -a "$r" -le 96
  read -r cx cy <<<"$(h client "Quorla Configure")"
  xdotool key Tab Tab Tab Tab # on to OK: no label in the highlight colours
  sleep 0.5
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop 280x200+$cx+$cy +repage "$work/dialog.png"
  for n in 12 13 14 15; do
    read -r l t r b <<<"$(sed -n ${n}p "$work/controls")"
    # The dark pixels inside the border: their rows' middle against the box's.
    geo=$(convert "$work/dialog.png" -crop $((r - l - 4))x$((b - t - 4))+$((l + 2))+$((t + 2)) +repage \
      -colorspace Gray -threshold 50% -negate -trim -format '%h %Y' info: 2>/dev/null)
    read -r th ty <<<"${geo//+/ }"
    inner=$((b - t - 4))
    check "value label $n: text rows $ty..$((ty + th)) centred in 0..$inner" \
      near $((2 * ty + th)) "$inner" 3
  done
  [ -n "${SHOTS:-}" ] && cp "$work/dialog.png" "$SHOTS/win32-dialog.png"
  xdotool key Escape
  check "Esc closes" ends "$dialog_pid"
}
