#!/usr/bin/env bash
# Installs the game as a user would (into a DESTDIR, and from its .deb) and runs the
# installed binary from elsewhere with no --app-dir, to the main menu.
#   install_test.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/moravels-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[ -n "$prefix" ] || fail "no install prefix in $build/CMakeCache.txt"

# Runs an installed binary headless from an unrelated folder and checks it reached the main menu.
play_installed() {
  local root=$1 name=$2
  local exe="$root$prefix/bin/moravels"
  [ -x "$exe" ] || fail "$name: no executable at $exe"
  mkdir -p "$work/$name-cwd"
  (cd "$work/$name-cwd" && "$exe" --headless --window 400x240 --quit-after 20 \
      --data-dir "$work/$name-data" --screenshot "$work/$name.png") >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log" >&2; fail "$name: the installed game exited with $?"; }
  grep -q '^screen: Main$' "$work/$name.log" || { cat "$work/$name.log" >&2; fail "$name: the main menu never showed"; }
  [ -s "$work/$name.png" ] || fail "$name: no screenshot"
  if grep -aq -- "$build" "$exe"; then fail "$name: the installed binary holds the build folder's path $build"; fi
}

check_desktop_files() {
  local root=$1 name=$2
  local share="$root$prefix/share"
  desktop-file-validate "$share/applications/moravels.desktop" || fail "$name: desktop entry"
  appstreamcli validate --no-net "$share/metainfo/com.kestrova.moravels.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "$name: metainfo"; }
  for size in 16 24 32 48 64 128 256 512; do
    [ -s "$share/icons/hicolor/${size}x${size}/apps/moravels.png" ] || fail "$name: no ${size}px icon"
  done
  [ -s "$share/man/man6/moravels.6" ] || fail "$name: no man page"
  [ -s "$share/moravels/text/textos.xml" ] || fail "$name: no application folder"
  for tool in moravels-sim levelc assetgen; do
    [ ! -e "$root$prefix/bin/$tool" ] || fail "$name: the build tool $tool is installed"
  done
}

# 1. cmake --install into a DESTDIR.
DESTDIR="$work/destdir" cmake --install "$build" --strip >"$work/install.log"
play_installed "$work/destdir" destdir
check_desktop_files "$work/destdir" destdir

# 2. The Debian package, unpacked.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
version=$("$work/destdir$prefix/bin/moravels" --version | awk '{print $2}')
deb=$(ls "$work/package"/moravels_"$version"_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { ls "$work/package" >&2; fail "no moravels_${version}_<arch>.deb"; }
dpkg-deb -f "$deb" Depends | grep -q libsdl2-2.0 || fail "the package does not depend on SDL2: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -x "$deb" "$work/deb"
play_installed "$work/deb" deb
check_desktop_files "$work/deb" deb

# 3. A binary without its assets says where it looked.
mkdir -p "$work/bare/bin"
cp "$work/destdir$prefix/bin/moravels" "$work/bare/bin/"
if [ -d "$prefix/share/moravels/interface" ]; then
  echo "skipped the missing-assets run: $prefix/share/moravels is installed on this machine"
else
  set +e
  (cd "$work" && "$work/bare/bin/moravels" --headless --quit-after 1 --data-dir "$work/bare-data") 2>"$work/bare.log"
  code=$?
  set -e
  [ "$code" -eq 1 ] || fail "a binary without assets exited with $code, not 1"
  for tried in "$work/bare/bin/app" "$work/bare/share/moravels" "$prefix/share/moravels"; do
    grep -qF "$tried" "$work/bare.log" || { cat "$work/bare.log" >&2; fail "the message does not name $tried"; }
  done
fi
echo "installed and packaged game runs"
