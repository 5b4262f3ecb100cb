#!/usr/bin/env bash
# Checks the Debian package `make package` made in $BUILD (lintian, with no
# hardening tag; desktop-file-validate; appstreamcli; the program's ELF
# flags), installs it on this machine and starts the installed game under a
# virtual display with a fresh home: it runs from its installed path, its
# window carries the launcher's class and our icon, and it stays up. A
# screenshot of the screen after the splash lands in $BUILD/package-test.png
# to be looked at. The package is removed again at the end, whatever
# happened. Then an install with whole (absolute) install folders, built in
# $BUILD-absolute, runs too.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD:-build-package}
JOBS=${JOBS:-$(nproc)}
if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
# Another apt at work holds the lock for a while: wait for it, up to ten
# minutes, rather than give up at once.
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
need=(desktop-file-utils appstream lintian dpkg-dev xvfb xauth x11-utils imagemagick binutils)
missing=()
for p in "${need[@]}"; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p"); done
if [[ ${#missing[@]} -gt 0 ]]; then
  "${apt[@]}" update -qq
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

app=org.example.trickrooms
desktop-file-validate packaging/linux/$app.desktop
appstreamcli validate --no-net --pedantic packaging/linux/$app.metainfo.xml

deb=$(ls "$BUILD"/trickrooms_*.deb)
grep -q 'kFreeEdition = 0;' "$BUILD/generated/platform/config.h" ||
  { echo "package-test: $deb is not the ad-free edition"; exit 1; }
# Information tags too: the hardening ones are only that.
report=$(lintian --display-info --fail-on error "$deb" 2>&1 | grep -v 'root privileges' || true)
[[ -z "$report" ]] || echo "$report"
if grep -qE '^E:|hardening-|unneeded-section' <<<"$report"; then
  echo "package-test: lintian finds errors or missing hardening"; exit 1
fi
unpacked=$(mktemp -d)
home=$(mktemp -d)
absolute=$(mktemp -d)
installed=0
cleanup() {
  rm -rf "$unpacked" "$home" "$absolute"
  if [[ $installed -eq 1 ]]; then
    "${apt[@]}" remove -y -qq trickrooms > /dev/null && echo "package-test: the package is removed again"
  fi
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$unpacked"
program=$unpacked/usr/games/trickrooms
readelf -d "$program" | grep -qE 'BIND_NOW|FLAGS_1.*NOW' || { echo "package-test: no BIND_NOW"; exit 1; }
if readelf -S "$program" | grep -q '\.comment'; then echo "package-test: .comment is left in"; exit 1; fi
readelf -d "$program" | grep -E 'FLAGS'

"${apt[@]}" install -y -qq --reinstall "./$deb" > /dev/null
installed=1

HOME=$home python3 tests/desktop/window_manners.py window /usr/games/trickrooms \
  /usr/share/applications/$app.desktop /usr/share/icons/hicolor/128x128/apps/$app.png
HOME=$home SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1080x1920x24" bash -c '
  /usr/games/trickrooms & game=$!
  for _ in $(seq 50); do xwininfo -root -tree | grep -q "\"Trick Rooms\"" && break; sleep 0.1; done
  xwininfo -root -tree | grep -q "\"Trick Rooms\"" || { echo "no window"; exit 1; }
  sleep 6
  kill -0 $game || { echo "the installed game stopped"; exit 1; }
  import -window root "'"$PWD/$BUILD"'/package-test.png"
  kill $game; wait $game || true'
echo "package-test: the installed game ran; see $BUILD/package-test.png"

# Install folders given whole, not under the prefix: the program still finds
# its assets.
cmake -S . -B "$BUILD-absolute" -DTR_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$absolute/prefix" \
  -DCMAKE_INSTALL_DATADIR="$absolute/data" -DTR_INSTALL_GAMESDIR="$absolute/bin" > /dev/null
cmake --build "$BUILD-absolute" -j "$JOBS" --target trickrooms tr_packaged_docs > /dev/null
cmake --install "$BUILD-absolute" > /dev/null
HOME=$home python3 tests/desktop/window_manners.py window "$absolute/bin/trickrooms" \
  packaging/linux/$app.desktop "$absolute/data/icons/hicolor/128x128/apps/$app.png"
echo "package-test: installed with whole folders ($absolute/bin, $absolute/data), it runs"
