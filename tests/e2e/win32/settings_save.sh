# The dialog when the settings cannot be saved: the key's parent is volatile, so no
# lasting key can be made under it. OK shows a message box of the dialog's own with
# the reason and keeps the dialog and its values; Esc then closes it and nothing is
# stored; once the key can be made, OK stores and closes. With QUORLA_E2E_SHOTS set,
# the screenshot of the message is kept there.
# Sourced by a runner that sets it too; set here so no helper below hides a status.
set -o pipefail

case_save_volatile_key() {
  wine reg delete 'HKCU\Software\Morvane' /f >/dev/null 2>&1
  # Volatile keys live as long as the case's one wineserver.
  check "the settings' parent key is volatile" h volatile-key 'Software\Morvane'
  start_dialog
  xdotool key Up  # PlayerScrl: 2 -> 3
  xdotool key Return
  check "OK shows a message" poll 10 shows Quorla
  sleep 0.5
  local message
  message=$(h texts Quorla | grep "could not save" || true)
  log "the message: $message"
  check "it says the settings could not be saved, and where" grep -q \
    '^Quorla could not save the settings: the key HKEY_CURRENT_USER\\Software\\Morvane\\Quorla cannot be made (.' \
    <<<"$message"
  if [ -n "${QUORLA_E2E_SHOTS:-}" ]; then
    mkdir -p "$QUORLA_E2E_SHOTS"
    shot "$QUORLA_E2E_SHOTS/win32_$case_name.png"
  fi
  check "the dialog stays open" running "$dialog_pid"
  xdotool key Return
  check "the message goes" h gone Quorla 5000
  check "the dialog is still there" shows "Quorla Configure"
  check "with the user's value" test "$(h texts "Quorla Configure" | sed -n 15p)" = 3
  xdotool key Escape
  check "Esc then closes the dialog" ends "$dialog_pid"
  check "nothing stored ($(stored))" test "$(stored)" = "   "

  wine reg delete 'HKCU\Software\Morvane' /f >/dev/null 2>&1
  start_dialog
  xdotool key Return
  check "once the key can be made, OK closes" ends "$dialog_pid"
  check "and stores ($(stored))" test "$(stored)" = "5 5 4 2"
}
