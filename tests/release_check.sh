#!/bin/bash
# What tools/package leaves in build/release/: each file there, whole (SHA256SUMS),
# the zip holding both programs of their architectures with the read-me and the
# licence, the installers carrying the publisher and version, the source whole.
# usage: release_check.sh RELEASE_DIR
set -eu
set -o pipefail
cd "$1"
fail() {
  echo "release: FAILED: $*" >&2
  exit 1
}
ok() { echo "release: ok: $*"; }
version=$(sed -n 's/^project(Quorla VERSION \([0-9.]*\).*/\1/p' ../../CMakeLists.txt)
for f in quorla_*.deb "quorla-$version-x86.msi" "quorla-$version-x64.msi" \
  "quorla-$version-windows.zip" "quorla-$version-source.tar.gz" SHA256SUMS; do
  [ -s "$f" ] || fail "$f missing"
done
ok "every file there"
sha256sum --quiet -c SHA256SUMS || fail "checksums"
for f in *; do
  [ "$f" = SHA256SUMS ] || grep -q "  $f\$" SHA256SUMS || fail "$f has no checksum"
done
ok "SHA256SUMS covers every file and they match"
zip=quorla-$version-windows.zip
listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
want="quorla-$version-windows/ quorla-$version-windows/LICENSE.txt quorla-$version-windows/README.txt quorla-$version-windows/x64/ quorla-$version-windows/x64/quorla.scr quorla-$version-windows/x86/ quorla-$version-windows/x86/quorla.scr "
[ "$listing" = "$want" ] || fail "the zip holds: $listing"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
unzip -q "$zip" -d "$stage"
grep -q "PE32+ executable.*x86-64" <<<"$(file "$stage/quorla-$version-windows/x64/quorla.scr")" ||
  fail "x64 program"
grep -q "PE32 executable.*Intel 80386" <<<"$(file "$stage/quorla-$version-windows/x86/quorla.scr")" ||
  fail "x86 program"
grep -q $'\r$' "$stage/quorla-$version-windows/README.txt" || fail "the read-me has Windows line ends"
grep -q "Free to copy" "$stage/quorla-$version-windows/LICENSE.txt" || fail "the licence"
ok "the zip: both programs, read-me, licence"
for arch in x86 x64; do
  props=$(msiinfo export "quorla-$version-$arch.msi" Property)
  grep -q $'^Manufacturer\tMorvane' <<<"$props" || fail "$arch installer's publisher"
  grep -q $'^ProductVersion\t'"$version" <<<"$props" || fail "$arch installer's version"
done
ok "both installers: publisher and version"
tar -tzf "quorla-$version-source.tar.gz" >"$stage/source.txt"
grep -qx "quorla-$version/CMakeLists.txt" "$stage/source.txt" || fail "the source"
ok "the source tarball"
