#!/usr/bin/env bash
# Builds the Debian package from the build tree, checks that it holds the
# documents, and has lintian check it with every tag shown: no error and no
# warning may remain. Installs lintian from Debian's packages when it is
# missing; skips (status 77) where it cannot.
# Arguments: the build tree.
set -u
BUILD=$(realpath "${1:?usage: $0 path/to/build}")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

skip() {
    echo "skipped: $*"
    exit 77
}

if ! command -v lintian >/dev/null 2>&1; then
    command -v apt-get >/dev/null 2>&1 || skip "lintian is not installed and there is no apt-get to install it"
    [ "$(id -u)" -eq 0 ] || skip "lintian is not installed, and installing it needs root (apt-get install lintian)"
    echo "installing lintian"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=120 lintian >"$WORK/apt.log" 2>&1 ||
        { apt-get update -qq >>"$WORK/apt.log" 2>&1 &&
          DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=120 lintian >>"$WORK/apt.log" 2>&1; } ||
        { tail -5 "$WORK/apt.log"; skip "lintian could not be installed from Debian's packages"; }
    command -v lintian >/dev/null 2>&1 || skip "lintian was installed but is not on PATH ($PATH)"
fi

if ! cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK" >"$WORK/cpack.log" 2>&1; then
    cat "$WORK/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi
shopt -s nullglob
packages=("$WORK"/kalvix_*.deb)
[ ${#packages[@]} -eq 1 ] || { echo "FAIL: expected one package, found: ${packages[*]}"; exit 1; }

# The documents the manual page points to.
for document in sheet-format.md sheet.schema.json; do
    dpkg-deb -c "${packages[0]}" | grep -q "\./usr/share/doc/kalvix/$document\$" ||
        { echo "FAIL: the package holds no /usr/share/doc/kalvix/$document"; exit 1; }
done

# The PDF library is opened at run time, not linked, so dpkg-shlibdeps cannot
# find it: the package must name it all the same.
depends=$(dpkg-deb -f "${packages[0]}" Depends)
echo "$depends" | grep -qE '(^|, )libhpdf-2\.3\.0(,|$| )' ||
    { echo "FAIL: the package does not depend on libhpdf-2.3.0 (Depends: $depends)"; exit 1; }

# lintian warns on standard error when run as root; that is not a tag.
lintian -I --pedantic "${packages[0]}" >"$WORK/lintian.out" 2>"$WORK/lintian.err"
status=$?
cat "$WORK/lintian.out"
grep -v "running with root privileges" "$WORK/lintian.err"
if [ "$status" -ne 0 ] || grep -qE '^[EW]: ' "$WORK/lintian.out"; then
    echo "FAIL: lintian reports errors or warnings (status $status)"
    exit 1
fi
echo "lintian: no errors, no warnings"
