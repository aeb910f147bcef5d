#!/usr/bin/env bash
# Installs the Debian packages that one of two jobs needs, if any is missing:
#   scripts/install-deps.sh game   building the game and its manual page, and
#                                  reading the page with man -l
#   scripts/install-deps.sh test   that, and everything the test suite needs
# Nothing else is fetched: once these are there, neither build goes to a
# network except the test build's npm ci (puppeteer-core for the browser tests).
set -euo pipefail
usage="usage: $0 game|test"
[ $# -eq 1 ] || { echo "$usage" >&2; exit 2; }

# libhpdf-dev: libharu, the PDF library of --roster (its standard Courier needs no font file).
game=(cmake ninja-build g++ libncurses-dev nlohmann-json3-dev libhpdf-dev gzip man-db)
# The game takes none of the packages these merely recommend.
apt_options=(--no-install-recommends)
case "$1" in
game) packages=("${game[@]}") ;;
test)
    apt_options=()
    packages=("${game[@]}" libgtest-dev tmux python3 dpkg-dev lintian)
    # The schema check of the JSON sheets.
    packages+=(python3-jsonschema)
    # The web page and its browser tests: emscripten builds it, terser in
    # Node.js minifies its JavaScript, Node.js (with its npm) installs
    # puppeteer-core and drives Debian's Chromium.
    packages+=(emscripten node-terser nodejs chromium)
    # The print test reads the page's PDF (pdftotext, pdfinfo).
    packages+=(poppler-utils)
    # Keeping sheets on a file system without hard links: an exFAT image,
    # made and mounted through FUSE.
    packages+=(exfatprogs exfat-fuse fuse)
    # The fuzz targets: clang with libFuzzer's runtime.
    packages+=(clang libclang-rt-dev)
    ;;
*) echo "$usage" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Some builds of nodejs bring npm along; Debian's own has it as a package of
# its own, to be installed once nodejs is there.
need_npm() { [ "$1" = test ] && ! command -v npm >/dev/null; }
[ ${#missing[@]} -eq 0 ] && ! need_npm "$1" && exit 0
if [ "$(id -u)" -ne 0 ]; then
    need_npm "$1" && missing+=(npm)
    echo "missing packages: ${missing[*]} (install them with apt-get as root)" >&2
    exit 1
fi
apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${apt_options[@]}" "${missing[@]}"
fi
if need_npm "$1"; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq npm
fi
