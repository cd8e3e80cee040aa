#!/bin/bash
# What tools/run and tools/package ask a fresh machine to install: the program's build
# for the first; that, the packaging tools and the release's cross-builders for the
# second; neither any tool only the tests use. Run on a stand-in system where nothing
# is installed and the user is not root, so each prints its apt-get line and stops
# (nothing is installed here).
#   deps_test.sh SOURCE_DIR WORK_DIR
set -u
set -o pipefail
src=$1
work=$2
rm -rf "$work"
mkdir -p "$work/bin"
for tool in dpkg-query id apt-get dpkg; do
  case $tool in
    id) printf '#!/bin/sh\necho 1000\n' ;;
    dpkg-query) printf '#!/bin/sh\nexit 1\n' ;;
    *) printf '#!/bin/sh\necho "%s must not run here" >&2\nexit 99\n' "$tool" ;;
  esac >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
status=0
# asks TOOL: the packages TOOL's apt-get line names, one a line.
asks() {
  PATH="$work/bin:$PATH" bash "$src/tools/$1" >"$work/$1.out" 2>&1
  grep -o 'apt-get install -y.*' "$work/$1.out" | tr ' ' '\n' | tail -n +4
}
for t in run package; do
  asks "$t" >"$work/$t.list"
  [ -s "$work/$t.list" ] || { echo "tools/$t printed no apt-get line: $(cat "$work/$t.out")"; status=1; }
  for p in qt6-base-dev cmake g++ libxcb-shm0-dev; do
    grep -qx "$p" "$work/$t.list" || { echo "tools/$t does not ask for $p"; status=1; }
  done
  for p in wine wine64 xscreensaver openbox xvfb xdotool imagemagick lintian libgtest-dev \
    chromium emscripten; do
    grep -qx "$p" "$work/$t.list" && { echo "tools/$t asks for $p, which only the tests use"; status=1; }
  done
done
for p in debhelper g++-mingw-w64-i686 g++-mingw-w64-x86-64 wixl; do
  grep -qx "$p" "$work/package.list" || { echo "tools/package does not ask for $p"; status=1; }
  grep -qx "$p" "$work/run.list" && { echo "tools/run asks for $p, which only packaging uses"; status=1; }
done
# Everything the package's own build needs, by its control file.
for p in $(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$src/debian/control" | sed 's/^Build-Depends://' |
  tr ',' '\n' | sed 's/(.*//; s/ //g; s/^debhelper-compat$/debhelper/' | grep -v '^[A-Z]' | grep .); do
  grep -qx "$p" "$work/package.list" || { echo "tools/package does not ask for $p (Build-Depends)"; status=1; }
done
[ $status = 0 ] && echo "ok: run asks for $(wc -l <"$work/run.list"), package for $(wc -l <"$work/package.list")"
exit $status
