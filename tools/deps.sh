# Sourced by tools/test, tools/package and tools/run: installs the Debian packages a
# command needs when run as root, else prints the exact command and stops. One list
# each: building the Linux program (all tools/run needs), packaging it and making the
# release's other files (tools/package: those three), testing everything (tools/test:
# all of them, the web page's too).

QUORLA_BUILD_PACKAGES="cmake ninja-build g++ pkg-config libstb-dev qt6-base-dev libx11-dev \
libxinerama-dev libxcb1-dev libxcb-shm0-dev libx11-xcb-dev fonts-dejavu-core"

QUORLA_PACKAGING_PACKAGES="debhelper dpkg-dev"

# The release's Windows files beside the .deb (tools/package): both programs and their
# installers, cross-built (with GoogleTest's sources, which the cross builds configure).
QUORLA_RELEASE_PACKAGES="g++-mingw-w64-i686 mingw-w64-i686-dev g++-mingw-w64-x86-64 \
mingw-w64-x86-64-dev googletest wixl wixl-data msitools zip"

QUORLA_TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev \
libxext-dev libxss-dev libxfixes-dev libxtst-dev libxdamage-dev \
wine wine32:i386 libxinerama1:i386 wine64 \
xvfb xserver-xephyr xauth x11-utils x11-xserver-utils xdotool openbox imagemagick \
lintian desktop-file-utils procps util-linux passwd \
xscreensaver xscreensaver-data xscreensaver-data-extra \
chromium"

# The web page: built with emscripten, served (tools/run web) and tested with node.
QUORLA_WEB_PACKAGES="emscripten nodejs"

QUORLA_PACKAGES="$QUORLA_BUILD_PACKAGES $QUORLA_PACKAGING_PACKAGES $QUORLA_RELEASE_PACKAGES \
$QUORLA_TEST_PACKAGES $QUORLA_WEB_PACKAGES"

# quorla_missing_packages [LIST]: those of LIST (all by default) not installed.
quorla_missing_packages() {
  missing=""
  list=${1:-$QUORLA_PACKAGES}
  for p in $list; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $p"
    fi
  done
  # The web tests' npm: some nodejs builds bring it themselves; Debian's comes as a
  # package of its own.
  case " $list " in
    *" chromium "*) command -v npm >/dev/null 2>&1 || missing="$missing npm" ;;
  esac
  echo "$missing"
}

# quorla_install_deps [LIST]: installs those of LIST (all by default) that are missing.
quorla_install_deps() {
  missing=$(quorla_missing_packages "${1:-$QUORLA_PACKAGES}")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" != 0 ]; then
    echo "Quorla needs these Debian packages. Run as root:" >&2
    case "$missing" in
      *:i386*) echo "  dpkg --add-architecture i386 && apt-get update && apt-get install -y$missing" >&2 ;;
      *) echo "  apt-get install -y$missing" >&2 ;;
    esac
    exit 1
  fi
  echo "Installing:$missing"
  case "$missing" in
    *:i386*) dpkg --add-architecture i386 ;;
  esac
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
}

# The web page's tests drive chromium with puppeteer-core, from npm at the version
# the committed lock file names; nothing else is fetched (it downloads no browser).
quorla_web_modules() {
  dir=tests/web
  if [ ! -f "$dir/node_modules/.package-lock.json" ] ||
    ! cmp -s "$dir/package-lock.json" "$dir/node_modules/.quorla-lock"; then
    npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error &&
      cp "$dir/package-lock.json" "$dir/node_modules/.quorla-lock"
  fi
}
