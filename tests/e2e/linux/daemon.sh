# The xscreensaver daemon itself, as a user made for the test: it runs no display
# mode as root.
# Sourced by a runner that sets it too; set here so no helper below hides a status.
set -o pipefail

case_daemon() {
  [ "$(id -u)" = 0 ] || skip "making the test user needs root"
  check "xscreensaver is installed" logged which.out command -v xscreensaver
  start_display 1024x768x24 640x480x16
  local user="qe2e$$" home="$work/home"
  chmod 755 "$work"
  check "the test user" useradd -M -d "$home" -s /bin/sh "$user"
  undo "for p in \$(ps -o pid= -u $user); do kill -9 \$p; done 2>/dev/null; userdel $user"
  mkdir -p "$home/bin"
  cp "$QUORLA" "$home/bin/quorla"
  cat >"$home/.xscreensaver" <<'CONF'
mode:		one
selected:	0
timeout:	0:30:00
cycle:		0:30:00
lock:		False
fade:		False
unfade:		False
splash:		False
dpmsEnabled:	False
grabDesktopImages:	False
programs:	quorla --root --players 3 \n\

CONF
  chown -R "$user" "$home"
  as_user() {
    setpriv --reuid="$user" --regid="$user" --init-groups \
      env -i DISPLAY="$DISPLAY" HOME="$home" PATH="$home/bin:/usr/bin:/bin" "$@"
  }
  # In the background the command itself, not a subshell around it, has the pid.
  as_user_bg() {
    local log=$1
    shift
    setpriv --reuid="$user" --regid="$user" --init-groups \
      env -i DISPLAY="$DISPLAY" HOME="$home" PATH="$home/bin:/usr/bin:/bin" "$@" >>"$log" 2>&1 &
    bgpid=$!
    track $bgpid
  }
  as_user_bg "$work/xscreensaver.log" xscreensaver -no-splash -verbose
  check "the daemon starts" poll 10 as_user xscreensaver-command -version
  check "-activate" logged command.out as_user xscreensaver-command -activate
  # One display mode for each of the two screens, with the options of the line.
  ours() { ps -o pid=,stat=,args= -u "$user" | awk '$3 == "quorla" && $2 !~ /^Z/ { print $1 }'; }
  two_of_ours() { [ "$(ours | wc -l)" -eq 2 ]; }
  check "one quorla per screen" poll 10 two_of_ours
  local displays p first_display
  displays=$(ours)
  for p in $displays; do
    check "started as the line says: $(tr '\0' ' ' <"/proc/$p/cmdline")" \
      eval 'tr "\0" " " <"/proc/$p/cmdline" | grep -q -- "--root --players 3"'
  done
  check "the first screen shows the field" poll 10 field_in root 1024 768
  check "sky on the first screen" near_colour "$(pixel "$work/in.png" 3 3)" "$sky"
  check "grass on the first screen" \
    near_colour "$(pixel "$work/in.png" 3 760)" "$(pixel "$work/field-1024x768.ppm" 3 760)"
  first_display=$DISPLAY
  DISPLAY=$first_display.1
  check "the second (16-bit) screen shows the field" poll 10 field_in root 640 480
  DISPLAY=$first_display
  # The next mode (here the same again): the daemon's SIGTERM ends the running ones the
  # way it expects, and it takes no end of theirs for a fault.
  check "-next" logged command.out as_user xscreensaver-command -next
  ended() { [ "$(grep -c '(quorla) exited' "$work/xscreensaver.log")" -ge 2 ]; }
  check "the daemon sees both end after -next" poll 10 ended
  abnormal() { grep "(quorla) exited" "$work/xscreensaver.log" | grep -qi "abnormal"; }
  check "no end of ours is abnormal to the daemon" not abnormal
  check "-deactivate" logged command.out as_user xscreensaver-command -deactivate
  for p in $displays; do
    check "quorla $p ends within a second of -deactivate" poll 1 stopped "$p"
  done
  # The settings window's preview: the command with --window-id of a small window.
  start_host --override "preview" 200 150 0 0
  as_user_bg "$work/quorla.log" quorla --root --window-id "$(printf '0x%x' "$host")"
  qpid=$bgpid
  check "the preview window shows the field" poll 10 field_in "$host" 200 150
  stop_display_mode "$qpid"
}
