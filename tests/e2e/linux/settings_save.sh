#!/bin/bash
# The dialog's OK when the settings cannot be saved: a message box of the dialog's
# own, the dialog still open with its values, and Esc then closing it as ever. The
# folder is a tmpfs of the case's own (read-only, or full), in a mount namespace the
# program runs in, so that root cannot write past it either.
#   settings_save.sh CASE QUORLA
# CASE: read_only_folder, full_disk, or no_home (a user the password database does
# not know, started without HOME: there is nowhere to keep the settings). With
# QUORLA_E2E_SHOTS set, the screenshot of the message is kept there.
set -u -o pipefail
case_name=$1
QUORLA=$2

. "$(dirname "$0")/common.sh"

until_true() {  # until_true SECONDS COMMAND...: polls every 50 ms
  local n=$(($1 * 20))
  shift
  while [ $n -gt 0 ]; do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.05
    n=$((n - 1))
  done
  return 1
}
window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
has_window() { [ -n "$(window "$1")" ]; }
no_window() { ! has_window "$1"; }

ns=(unshare --mount)
[ "$(id -u)" = 0 ] || ns=(unshare --mount --map-root-user)
"${ns[@]}" true 2>/dev/null || skip "no mount namespace to be had here"
if [ "$case_name" = no_home ]; then
  [ "$(id -u)" = 0 ] || skip "becoming a user the system does not know needs root"
  unknown=54321
  while getent passwd "$unknown" >/dev/null; do unknown=$((unknown + 1)); done
  chmod 755 "$work"
fi

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
track $!
until_true 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
track $!
until_true 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  fail "openbox did not start"

stored='[Quorla]\nSpeed=7\nWickets=3\nFrisky=6\nPlayers=1\n'
case $case_name in
read_only_folder)
  prepare="mount -t tmpfs -o size=1m tmpfs \"\$XDG_CONFIG_HOME\" &&
    printf '$stored' >\"\$XDG_CONFIG_HOME/Morvane.conf\" &&
    mount -o remount,ro \"\$XDG_CONFIG_HOME\""
  ;;
full_disk)
  prepare="mount -t tmpfs -o size=64k tmpfs \"\$XDG_CONFIG_HOME\" &&
    printf '$stored' >\"\$XDG_CONFIG_HOME/Morvane.conf\" &&
    { dd if=/dev/zero of=\"\$XDG_CONFIG_HOME/filler\" bs=4k 2>/dev/null; true; }"
  ;;
no_home)
  # No namespace needed: the settings are nowhere to be kept at all.
  ns=(setpriv --reuid="$unknown" --regid="$unknown" --clear-groups env -u HOME -u XDG_CONFIG_HOME)
  prepare=true
  ;;
*) fail "no case $case_name" ;;
esac
# The dialog in the namespace: the same process, as unshare and bash exec on.
"${ns[@]}" bash -c "$prepare && exec \"\$0\" /c" "$QUORLA" >>"$work/quorla.log" 2>&1 &
qpid=$!
track $qpid

until_true 10 has_window "Quorla Configure" || fail "no dialog"
dialog=$(window "Quorla Configure")
xdotool windowactivate --sync "$dialog"
xdotool key Up  # PlayerScrl: 1 -> 2
xdotool key Return
until_true 10 has_window Quorla || fail "OK showed no message"
box=$(window Quorla)
xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$dialog")" ||
  fail "the message is not the dialog's own: $(xprop -id "$box" WM_TRANSIENT_FOR)"
running "$qpid" || fail "OK ended the program"
has_window "Quorla Configure" || fail "OK closed the dialog"
sleep 0.5
if [ -n "${QUORLA_E2E_SHOTS:-}" ]; then
  mkdir -p "$QUORLA_E2E_SHOTS"
  import -window root "$QUORLA_E2E_SHOTS/linux_$case_name.png"
fi

# The message goes, the dialog stays with the user's values: OK again asks again.
xdotool windowactivate --sync "$box"
xdotool key Return
until_true 5 no_window Quorla || fail "the message did not go"
has_window "Quorla Configure" || fail "dismissing the message closed the dialog"
xdotool windowactivate --sync "$dialog"
xdotool key Return
until_true 10 has_window Quorla || fail "a second OK showed no message"
xdotool windowactivate --sync "$(window Quorla)"
xdotool key Return
until_true 5 no_window Quorla || fail "the second message did not go"

# Esc closes as ever.
xdotool windowactivate --sync "$dialog"
xdotool key Escape
until_true 10 stopped "$qpid" || fail "Esc did not close the dialog"
wait "$qpid"
rc=$?
[ "$rc" = 0 ] || fail "the dialog ended with status $rc"
echo "ok ($case_name): OK said so and stayed open; Esc closed"
