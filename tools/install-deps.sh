#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when
# any of them is missing. Uses apt-get as root, or through sudo otherwise.
set -euo pipefail

packages=(g++ cmake make pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          libcurl4-openssl-dev nlohmann-json3-dev python3
          xvfb xauth x11-utils
          libcpp-httplib-dev libsqlite3-dev libpq-dev postgresql openssl)
# The tests start the desktop game on a virtual display and read its window
# (xprop). The analytics collector serves with cpp-httplib and keeps its
# events in SQLite or PostgreSQL; its tests start a PostgreSQL server of their
# own. Extra tools some targets use: LOVE for the benchmarks, the
# fuzzers' compiler with its fuzzing and sanitizer runtimes, and the tools
# that remake the assets.
web=0
case "${1:-}" in
    --bench) packages+=(love) ;;
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    # The Debian package: Debian's build flags and dpkg-shlibdeps.
    --package) packages+=(dpkg-dev) ;;
    # Remaking the assets: the sounds (tools/gen_sounds.py) and the font's
    # measure (tools/gen_font_metrics.py).
    --assets) packages+=(sox vorbis-tools python3-fonttools ffmpeg) ;;
    # The puzzle families' art scripts render and measure their pictures.
    --art) packages+=(librsvg2-bin imagemagick) ;;
    # The browser edition's compiler, its asset tools (Ogg encoder, SVG to
    # PNG for the icons, Brotli and gzip for the precompressed files) and the
    # browser its tests drive; node and npm come from Debian unless the
    # machine has its own.
    --web)
        web=1
        packages+=(emscripten chromium vorbis-tools librsvg2-bin python3 brotli gzip)
        command -v node >/dev/null || packages+=(nodejs)
        command -v npm >/dev/null || packages+=(npm)
        ;;
esac

# The browser tests' one npm package, at the version its lock file pins.
web_modules() {
  [[ $web -eq 1 ]] || return 0
  local tests_dir
  tests_dir="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  if [[ ! -f "$tests_dir/node_modules/.package-lock.json" ||
        "$tests_dir/package-lock.json" -nt "$tests_dir/node_modules/.package-lock.json" ]]; then
    echo "Installing the browser tests' npm packages"
    (cd "$tests_dir" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [[ ${#missing[@]} -eq 0 ]]; then
  web_modules
  exit 0
fi

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
# Another apt at work (an unattended upgrade) holds the lock for a while:
# wait for it, up to ten minutes, rather than give up at once.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${lock[@]}" update -qq
"${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
web_modules
