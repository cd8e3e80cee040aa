# The Debian package, installed on this machine, run and removed again. tools/test
# runs it (not CTest: it changes the system), as
#   run.sh package DEB HOST_WINDOW EXPECT_PICTURE XPROBE XCALL_RECORDER CHECK_PICTURE
# Sourced by a runner that sets it too; set here so no helper below hides a status.
set -o pipefail

# dpkg_retry ARGS: dpkg, waiting while someone else holds its lock.
dpkg_retry() {
  local n=0
  while :; do
    dpkg "$@" >"$work/dpkg.out" 2>&1 && return 0
    grep -q "lock" "$work/dpkg.out" && [ $n -lt 120 ] || { cat "$work/dpkg.out" >&2; return 1; }
    n=$((n + 1))
    sleep 1
  done
}

# Every file the package listed gone, and every folder that no other package holds.
package_left() {
  local f left=""
  while IFS= read -r f; do
    if [ "$f" = /. ]; then
      continue
    elif [ -d "$f" ] && [ ! -L "$f" ]; then
      dpkg-query -S "$f" >/dev/null 2>&1 || left="$left $f"
    elif [ -e "$f" ] || [ -L "$f" ]; then
      left="$left $f"
    fi
  done <"$work/files"
  echo "left after dpkg -r:$left" >"$work/left.log"
  [ -z "$left" ]
}

case_package() {
  local deb=$QUORLA
  [ "$(id -u)" = 0 ] || skip "installing a package needs root"
  start_display
  # One package test at a time on this machine.
  exec 9>/run/lock/quorla-package-test.lock
  check "the package test's lock" flock -w 900 9
  installed() { dpkg-query -W -f='${Status}' quorla 2>/dev/null | grep -q "ok installed"; }
  check "no quorla package installed already (not replacing it)" not installed
  check "lintian finds no error or warning" logged lintian.log lintian --fail-on error,warning "$deb"
  dpkg-deb -x "$deb" "$work/root"
  check "the desktop entry is valid" logged desktop.log desktop-file-validate \
    "$work/root/usr/share/applications/screensavers/quorla.desktop"
  undo "dpkg -r quorla >/dev/null 2>&1"
  check "dpkg -i" dpkg_retry -i "$deb"
  dpkg -L quorla >"$work/files"
  check "the Qt modes' modules, the saver's and the settings'" \
    eval 'grep -q "/quorla/libquorla-qt\.so$" "$work/files" && grep -q "/quorla/libquorla-qt-settings\.so$" "$work/files"'
  check "the display mode at /usr/libexec/xscreensaver/quorla" test -x /usr/libexec/xscreensaver/quorla
  start_host --override "xscreensaver" 320 240 0 0
  program=(/usr/libexec/xscreensaver/quorla)
  XSCREENSAVER_WINDOW=$(printf '0x%x' "$host") launch --root
  check "the installed display mode draws the field" poll 10 field_in "$host" 320 240
  stop_display_mode "$qpid"
  check "dpkg -r" dpkg_retry -r quorla
  check "every file gone" package_left
}
