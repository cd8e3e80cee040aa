# The full-screen saver (/s): what ends it, the password check of the consumer
# platform, one at a time, and the system's screen-saver activation.
# Sourced by a runner that sets it too; set here so no helper below hides a status.
set -o pipefail

calls() { [ -f "$work/calls.txt" ] && wc -l <"$work/calls.txt" || echo 0; }
# moves N: N pointer moves, each to a new place.
moves_done=0
moves() {
  local i
  for i in $(seq "$1"); do
    xdotool mousemove $((100 + 37 * moves_done)) $((100 + 23 * moves_done))
    moves_done=$((moves_done + 1))
    sleep 0.3
  done
}
# called N: the password stub has been called N times.
called() { [ "$(calls)" -ge "$1" ]; }

# The password is on, but the NT platform does no password handling of its own.
case_nt_input() {
  cp "$stubcpl" "$work/password.cpl"
  echo 0 >"$work/answer.txt"
  reg_set "$desktop" ScreenSaveUsePassword REG_DWORD 1
  local input
  for input in key button moves; do
    start_saver_at_rest
    case $input in
      key) xdotool key a ;;
      button) xdotool click 1 ;;
      moves)
        moves 3
        check "three mouse moves leave it running" running "$saver_pid"
        moves 1
        ;;
    esac
    check "$input ends the saver" ends "$saver_pid"
    check "$input: the saver window goes" h gone "Quorla Screen Saver" 3000
  done
  check "no password dialog on the NT platform" test "$(calls)" = 0
}

# The consumer platform with the password on: the stub's answer decides.
case_password() {
  consumer_platform
  reg_set "$desktop" ScreenSaveUsePassword REG_DWORD 1
  cp "$stubcpl" "$work/password.cpl"
  echo 0 >"$work/answer.txt"
  check "no saver is running before" test "$(h spi-get 114)" = 0
  start_saver_at_rest
  xdotool key a
  poll 5 called 1
  check "a key asks for the password" test "$(calls)" = 1
  check "the dialog is owned by the saver window" grep -q 'owner="Quorla Screen Saver"' "$work/calls.txt"
  check "the pointer is shown for the dialog" grep -Eq 'cursor=([1-9])' "$work/calls.txt"
  check "SPI_SETSCREENSAVERRUNNING is set while it runs" grep -q 'running=1' "$work/calls.txt"
  sleep 1
  check "a failed check keeps the saver running" running "$saver_pid"
  check "the pointer is hidden again" test "$(h cursor)" = hidden
  moves 3
  check "three moves after the failure ask nothing" test "$(calls)" = 1
  moves 1
  poll 5 called 2
  check "the fourth move asks again: the count was reset" test "$(calls)" = 2
  check "still running after the second failure" running "$saver_pid"
  echo 1 >"$work/answer.txt"
  xdotool click 1
  check "a passed check ends the saver" ends "$saver_pid"
  check "asked three times in all" test "$(calls)" = 3
  check "SPI_SETSCREENSAVERRUNNING is cleared" test "$(h spi-get 114)" = 0
  # The value must be the number 1: a text "1" is not.
  reg_set "$desktop" ScreenSaveUsePassword REG_SZ 1
  start_saver_at_rest
  xdotool key a
  check "a text value is no password: the key ends it" ends "$saver_pid"
  check "no dialog for a text value" test "$(calls)" = 3
  # Without password.cpl there is no check: the close goes ahead.
  reg_set "$desktop" ScreenSaveUsePassword REG_DWORD 1
  rm -f "$work/password.cpl"
  start_saver_at_rest
  xdotool key a
  check "without password.cpl the key ends it" ends "$saver_pid"
}

# Two started at the same moment: exactly one runs, every time.
case_savers_together() {
  local try a b
  for try in 1 2 3; do
    xdotool mousemove 512 384
    launch /s
    a=$qpid
    launch /s
    b=$qpid
    check "try $try: a saver window appears" h wait "Quorla Screen Saver" 20000
    one_ended() { stopped "$a" || stopped "$b"; }
    check "try $try: one of the two ends by itself" poll 15 one_ended
    sleep 1.5 # past the start-up pumps
    xdotool key a
    check "try $try: the key ends the one that runs" ends "$a"
    check "try $try: and nothing else runs" ends "$b"
  done
}

# A second /s ends at once; the activation is given back as it was.
case_second_saver() {
  check "activation switched off" h spi-set 17 0
  start_saver_at_rest
  launch /s
  check "a second /s ends at once" ends "$qpid"
  check "the first saver still runs" running "$saver_pid"
  xdotool key a
  check "the key ends the first" ends "$saver_pid"
  check "screen-saver activation stays off when it was off" test "$(h spi-get 16)" = 0
  check "activation switched on" h spi-set 17 1
  start_saver_at_rest
  xdotool key a
  check "the key ends it" ends "$saver_pid"
  check "screen-saver activation is on again when it was on" test "$(h spi-get 16)" = 1
}

# Under a window manager the saver takes the keyboard when it shows: a key ends it.
case_saver_wm_key() {
  window_manager
  local round
  for round in 1 2; do
    start_saver_at_rest
    xdotool key a
    check "round $round: a key ends the saver" ends "$saver_pid"
  done
}
