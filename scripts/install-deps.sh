#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any is missing.
set -euo pipefail
packages=(cmake ninja-build g++ libncurses-dev libgtest-dev tmux python3 dpkg-dev lintian nlohmann-json3-dev)
# The schema check of the JSON sheets.
packages+=(python3-jsonschema)
# The web page and its browser tests: emscripten builds it, Node.js (with its
# npm) installs puppeteer-core and drives Debian's Chromium.
packages+=(emscripten nodejs chromium)
# The print test reads the page's PDF (pdftotext, pdfinfo).
packages+=(poppler-utils)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Some builds of nodejs bring npm along; Debian's own has it as a package of
# its own, to be installed once nodejs is there.
need_npm() { ! command -v npm >/dev/null; }
[ ${#missing[@]} -eq 0 ] && ! need_npm && exit 0
if [ "$(id -u)" -ne 0 ]; then
    need_npm && missing+=(npm)
    echo "missing packages: ${missing[*]} (install them with apt-get as root)" >&2
    exit 1
fi
apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
if need_npm; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq npm
fi
