#!/usr/bin/env bash
# make-dist.sh OUT_ROOT BUILD_DIR...: the host kit, as a host author downloads it. Installs
# the "kit" component of each build (the CMake install rules: dll/CMakeLists.txt and
# cmake/kit.cmake) into OUT_ROOT/survey-<version>/, one folder per architecture, then packs
# it as OUT_ROOT/survey-<version>.zip and writes OUT_ROOT/SHA256SUMS. Prints the folder.
#
# The zip is the same byte for byte wherever and whenever it is made from the same commit:
# files in a fixed order, every time set to SOURCE_DATE_EPOCH (the commit's time unless
# set), no owner or build path in it; the DLLs and import libraries are made so too
# (dll/CMakeLists.txt).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out_root=$(realpath -m "$1"); shift
[ $# -gt 0 ] || { echo "usage: make-dist.sh OUT_ROOT BUILD_DIR..." >&2; exit 2; }

version=""
for build in "$@"; do
  for f in "$build/survey-version.txt" "$build/bin/survey.dll"; do
    [ -f "$f" ] || { echo "make-dist: $f is missing: build that preset first (make win32 win64)" >&2; exit 1; }
  done
  v=$(cat "$build/survey-version.txt")
  [ -z "$version" ] || [ "$v" = "$version" ] || {
    echo "make-dist: $build is version $v, another build is $version: build both from one commit" >&2; exit 1; }
  version=$v
done
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) ||
    { echo "make-dist: not a git checkout: set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi

name=survey-$version
kit=$out_root/$name
rm -rf "$kit" "$out_root/$name.zip" "$out_root/SHA256SUMS"
mkdir -p "$out_root"
for build in "$@"; do
  cmake --install "$build" --prefix "$kit" --component kit >/dev/null
done

# The zip: regular files only (-D: no folder entries), sorted by name in the C locale, each
# stamped with SOURCE_DATE_EPOCH; -X leaves out the extra fields that carry the owner's
# user and group ids. Zip stores local time: TZ=UTC makes it the same everywhere. Modes are
# the install rules' (644, 755 for the DLLs), whatever the umask.
find "$kit" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$out_root" && find "$name" -type f | LC_ALL=C sort |
  TZ=UTC zip -q -X -D -9 "$name.zip" -@)
(cd "$out_root" && sha256sum "$name.zip" >SHA256SUMS)
echo "$kit"
