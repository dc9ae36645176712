#!/bin/bash
# Builds the Debian package of the build at $1 with CPack (into the scratch
# folder $2), installs it with dpkg -i, runs the installed oxbrookctl,
# validates the installed desktop entry, and removes the package again.
# Needs root, as it installs into the machine (a throwaway CI machine);
# skips (77) otherwise, and when a package of that name is installed already.
set -euo pipefail
build=$1
scratch=$2
package=oxbrook

skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
command -v dpkg >/dev/null || skip "no dpkg on this machine"
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok"; then
  skip "a package named $package is installed already; not replacing it"
fi

rm -rf "$scratch"
mkdir -p "$scratch"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
  cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/*.deb)
echo "package: $deb"

removed=0
remove() { [ "$removed" -eq 1 ] || dpkg -r "$package" >/dev/null 2>&1 || true; }
trap remove EXIT

# dpkg refuses the package when a dependency it names is not installed.
dpkg -i "$deb"

depends=$(dpkg-query -W -f='${Depends}' "$package")
echo "depends: $depends"
for library in libcurl libsdl2 libcairo2 libpango libminizip libpugixml fonts-noto-cjk; do
  grep -q "$library" <<<"$depends" || { echo "the package does not depend on $library"; exit 1; }
done

version=$(/usr/bin/oxbrookctl --version)
[[ "$version" =~ ^oxbrookctl\ [0-9]+\.[0-9]+ ]] || { echo "oxbrookctl --version said: $version"; exit 1; }
echo "$version"
[ -x /usr/bin/oxbrook ] || { echo "no /usr/bin/oxbrook"; exit 1; }
for file in /usr/share/icons/hicolor/128x128/apps/oxbrook.png \
            /usr/share/icons/hicolor/256x256/apps/oxbrook.png \
            /usr/share/doc/oxbrook/examples/oxbrook-reboot.timer; do
  [ -f "$file" ] || { echo "not installed: $file"; exit 1; }
done
desktop-file-validate /usr/share/applications/oxbrook.desktop

dpkg -r "$package"
removed=1
for file in /usr/bin/oxbrook /usr/bin/oxbrookctl /usr/share/applications/oxbrook.desktop; do
  [ ! -e "$file" ] || { echo "still there after removal: $file"; exit 1; }
done
echo "installed, ran and removed"
