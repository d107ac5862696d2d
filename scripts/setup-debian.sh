#!/usr/bin/env bash
# Installs everything Twinsight needs to build, test and play on Debian 12 (bookworm).
# Safe to run again: packages already there are left as they are. Runs as root as it is, and
# through sudo otherwise; never asks a question (CI has no terminal).
set -euo pipefail

packages=(
    # compilers and build tools; clang and its runtimes build the sanitizer stage and the
    # fuzz targets (libFuzzer)
    build-essential cmake pkg-config g++ clang libclang-rt-14-dev clang-format
    # tests and benchmarks; googletest ships the sources the ARM build compiles
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    # scene and configuration files; decimals where the standard library cannot read them
    nlohmann-json3-dev libfast-float-dev
    # the desktop program
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core zlib1g-dev
    # the level artwork generator
    libcairo2-dev python3
    # the level maker: level files (zlib), photos' EXIF orientation, and its tests' photos
    zlib1g-dev libexif-dev python3-skimage
    # 32-bit ARM: cross compiler, and qemu-arm to run its tests here
    g++-arm-linux-gnueabihf qemu-user
    # end-to-end tests: a real X server, real input events, screenshots
    xvfb xauth xdotool imagemagick
    # the browser build: the WebAssembly compiler (it brings node), the web's encodings of the
    # pictures, the font and the music (WebP, WOFF2, Ogg Vorbis), the site's compressed copies
    # (brotli), and a browser for its end-to-end tests
    emscripten webp fonttools python3-brotli vorbis-tools brotli chromium
)

usage() {
    cat <<EOF
usage: scripts/setup-debian.sh [--list]

Installs the Debian packages that Twinsight needs (apt-get update, then apt-get install).
  --list   print the package names, one a line, and install nothing
EOF
}

case "${1:-}" in
"") ;;
--list)
    printf '%s\n' "${packages[@]}"
    exit 0
    ;;
-h | --help)
    usage
    exit 0
    ;;
*)
    usage >&2
    exit 2
    ;;
esac

if ! command -v apt-get >/dev/null 2>&1; then
    echo "setup-debian.sh: apt-get not found; this script is for Debian 12" >&2
    exit 1
fi

if [[ -r /etc/os-release ]]; then
    # shellcheck disable=SC1091
    . /etc/os-release
    if [[ "${ID:-}" != debian || "${VERSION_ID:-}" != 12 ]]; then
        echo "setup-debian.sh: this is ${PRETTY_NAME:-an unknown system}, not Debian 12;" \
            "trying anyway" >&2
    fi
fi

as_root=()
if [[ "$(id -u)" -ne 0 ]]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "setup-debian.sh: not root and sudo is not installed; run this as root" >&2
        exit 1
    fi
    as_root=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
# Wait for another apt or dpkg run to finish instead of failing on its lock.
apt_options=(-o DPkg::Lock::Timeout=600 -o Dpkg::Use-Pty=0)

start=$SECONDS
echo "setup-debian.sh: apt-get update"
if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get "${apt_options[@]}" update -q </dev/null; then
    # With every package already installed the install step below still succeeds; otherwise it
    # says which package it could not get.
    echo "setup-debian.sh: apt-get update failed; installing from the package lists at hand" >&2
fi

echo "setup-debian.sh: installing ${#packages[@]} packages"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get "${apt_options[@]}" install -y -q --no-install-recommends "${packages[@]}" </dev/null

echo "setup-debian.sh: done in $((SECONDS - start)) s"
