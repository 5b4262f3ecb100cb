#!/usr/bin/env bash
# Makes the Debian package, checks it (lintian, desktop-file-validate,
# appstreamcli), installs it on this machine and starts the installed game
# under a virtual display with a fresh home: it must run from its installed
# path, open its window and stay up. A screenshot of the screen after the
# splash lands in build/package-test.png to be looked at.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD:-build}
if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
need=(desktop-file-utils appstream lintian dpkg-dev xvfb xauth xdotool imagemagick)
missing=()
for p in "${need[@]}"; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p"); done
if [[ ${#missing[@]} -gt 0 ]]; then
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

desktop-file-validate packaging/linux/org.example.trickrooms.desktop
appstreamcli validate --no-net --pedantic packaging/linux/org.example.trickrooms.metainfo.xml

(cd "$BUILD" && rm -f trickrooms_*.deb && cpack > cpack.log)
deb=$(ls "$BUILD"/trickrooms_*.deb)
report=$(lintian --fail-on error "$deb" 2>&1 | grep -v 'root privileges' || true)
[[ -z "$report" ]] || { echo "$report"; grep -q '^E:' <<<"$report" && exit 1; }
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --reinstall "./$deb" > /dev/null

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home xvfb-run -a -s "-screen 0 1080x1920x24" bash -c '
  /usr/games/trickrooms & game=$!
  for _ in $(seq 50); do xdotool search --name "Trick Rooms" > /dev/null 2>&1 && break; sleep 0.1; done
  xdotool search --name "Trick Rooms" > /dev/null || { echo "no window"; exit 1; }
  sleep 6
  kill -0 $game || { echo "the installed game stopped"; exit 1; }
  import -window root "'"$PWD/$BUILD"'/package-test.png"
  kill $game; wait $game || true'
echo "package-test: the installed game ran; see $BUILD/package-test.png"
