# The program itself: its in-process tests, what the display settings read from it,
# what it links, and the password change (/a).
# Sourced by a runner that sets it too; set here so no helper below hides a status.
set -o pipefail

# The in-process tests of the Win32 pieces, on this display.
case_frontend() {
  in_process() { (cd "$work" && wine "$(dirname "$helper")/win32_frontend_tests.exe" 2>&1 | tr -d '\r'); }
  check "in-process front-end tests" in_process
}

# What the display settings read from quorla.scr, and what it links.
case_resources() {
  h resources "$(winpath "$work/quorla.scr")" >"$work/resources"
  cat "$work/resources"
  local line
  for line in string1=Quorla icon=yes "icons=16/32 24/32 32/32 48/32 256/32" \
    "bitmaps=39 bitmap3=no" fixed=2.0 \
    "FileDescription=Screen Saver" FileVersion=2.00 ProductName=SCRNSAVE:Quorla; do
    check "$line" grep -qx "$line" "$work/resources"
  done
  local objdump=i686-w64-mingw32-objdump
  [ "$WINEARCH" = win64 ] && objdump=x86_64-w64-mingw32-objdump
  if command -v "$objdump" >/dev/null; then
    "$objdump" -p "$scr" | awk '/DLL Name/ { print tolower($3) }' | sort >"$work/dlls"
    check "only system DLLs: $(tr '\n' ' ' <"$work/dlls")" test -z \
      "$(grep -v -x -E 'advapi32.dll|gdi32.dll|kernel32.dll|msvcrt.dll|user32.dll|winmm.dll' "$work/dlls")"
    "$objdump" -h "$scr" >"$work/sections"
    check "no debug data in the release build" not grep -q debug "$work/sections"
  fi
}

# /a calls PwdChangePasswordA of mpr; without the library or the export, nothing.
case_change_password() {
  start_host 152 112
  # returns_cleanly OVERRIDE: quorla.scr /a ends in time with status 0.
  returns_cleanly() {
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES;$1" launch /a "$host"
    ends "$qpid" || return 1
    ended_with "$qpid" 0
  }
  check "no mpr at all: /a returns cleanly" returns_cleanly mpr=d
  cp "$build/e2e-stubs/without/mpr.dll" "$work/mpr.dll"
  check "mpr without PwdChangePasswordA: /a returns cleanly" returns_cleanly mpr=n
  cp "$build/e2e-stubs/with/mpr.dll" "$work/mpr.dll"
  check "mpr with the export: /a returns cleanly" returns_cleanly mpr=n
  check "PwdChangePasswordA got SCRSAVE, the handle and two zeros" \
    grep -q "provider=SCRSAVE parent=$host a=0 b=00000000" "$work/mpr_calls.txt"
}
