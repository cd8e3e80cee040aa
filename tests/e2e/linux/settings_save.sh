# The dialog's OK when the settings cannot be saved: a message box of the dialog's
# own, the dialog still open with its values, and Esc then closing it as ever. The
# folder is a tmpfs of the case's own (read-only, or full) in a mount namespace the
# program runs in, so that root cannot write past it either; or there is no home at
# all. With QUORLA_E2E_SHOTS set, the screenshot of the message is kept there.
# Sourced by a runner that sets it too; set here so no helper below hides a status.
set -o pipefail

# in_own_tmpfs SIZE PREPARE: the program started in a mount namespace with a tmpfs of
# SIZE on the settings folder, after the shell command PREPARE has run in it (the
# same process: unshare and bash exec on).
in_own_tmpfs() {
  local ns=(unshare --mount)
  [ "$(id -u)" = 0 ] || ns=(unshare --mount --map-root-user)
  "${ns[@]}" true 2>/dev/null || skip "no mount namespace to be had here"
  program=("${ns[@]}" bash -c "mount -t tmpfs -o size=$1 tmpfs \"\$XDG_CONFIG_HOME\" &&
    printf '[Quorla]\\nSpeed=7\\nWickets=3\\nFrisky=6\\nPlayers=1\\n' >\"\$XDG_CONFIG_HOME/Morvane.conf\" &&
    $2 && exec \"\$0\" \"\$@\"" "$QUORLA")
}

# OK says it could not save, twice, keeping the dialog; Esc closes it.
ok_cannot_save() {
  start_display
  start_dialog
  xdotool key Up  # PlayerScrl: a value of the user's
  xdotool key Return
  check "OK shows a message" poll 10 shows Quorla
  local box
  box=$(window Quorla)
  check "the message is the dialog's own" \
    eval 'xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf "0x%x" "$dlg")"'
  check "the dialog stays open" shows "Quorla Configure"
  sleep 0.5
  if [ -n "${QUORLA_E2E_SHOTS:-}" ]; then
    mkdir -p "$QUORLA_E2E_SHOTS"
    shot "$QUORLA_E2E_SHOTS/linux_$case_name.png"
  fi
  xdotool windowactivate --sync "$box"
  xdotool key Return
  check "the message goes" poll 5 not shows Quorla
  check "the dialog stays after it" shows "Quorla Configure"
  xdotool windowactivate --sync "$dlg"
  xdotool key Return
  check "OK again asks again" poll 10 shows Quorla
  xdotool windowactivate --sync "$(window Quorla)"
  xdotool key Return
  check "the second message goes" poll 5 not shows Quorla
  xdotool windowactivate --sync "$dlg"
  xdotool key Escape
  check "Esc then closes the dialog" poll 10 stopped "$dialog_pid"
  check "and the program ends well" ended_with "$dialog_pid" 0
}

case_save_read_only_folder() {
  in_own_tmpfs 1m 'mount -o remount,ro "$XDG_CONFIG_HOME"'
  ok_cannot_save
}

case_save_full_disk() {
  in_own_tmpfs 64k '{ dd if=/dev/zero of="$XDG_CONFIG_HOME/filler" bs=4k 2>/dev/null; true; }'
  ok_cannot_save
}

# A user the password database does not know, started without HOME: nowhere to keep
# the settings.
case_save_no_home() {
  [ "$(id -u)" = 0 ] || skip "becoming a user the system does not know needs root"
  local unknown=54321
  while getent passwd "$unknown" >/dev/null; do unknown=$((unknown + 1)); done
  chmod 755 "$work"
  program=(setpriv --reuid="$unknown" --regid="$unknown" --clear-groups
    env -u HOME -u XDG_CONFIG_HOME "$QUORLA")
  ok_cannot_save
}
