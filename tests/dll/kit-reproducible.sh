#!/usr/bin/env bash
# kit-reproducible.sh WORK BUILD32 BUILD64: make dist of the same sources, in another folder
# and at another time, gives the same bytes. Copies the sources to a folder of another name
# and depth (outside the build tree, whose own import libraries another test checks; kept
# and named only when the kits differ), builds there only what the kit holds (both DLLs, their import libraries,
# HOSTING.md) and makes the kit; makes the kit from BUILD32 and BUILD64 too, with the same
# SOURCE_DATE_EPOCH; then compares the zips, SHA256SUMS and every file of the two kits.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(realpath -m "$1") build32=$(realpath "$2") build64=$(realpath "$3")
rm -rf "$work"; mkdir -p "$work"
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 1700000000)}

# The sources as a checkout has them: tracked and new files, nothing the build made.
elsewhere=$(mktemp -d)
other=$elsewhere/another-checkout
mkdir -p "$other"
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
  (cd "$root" && git ls-files -co --exclude-standard -z | xargs -0 tar -cf - --) | tar -xf - -C "$other"
else
  (cd "$root" && tar -cf - --exclude=./build --exclude=./dist .) | tar -xf - -C "$other"
fi
for preset in win32 win64; do
  toolchain=$([ $preset = win32 ] && echo mingw-i686 || echo mingw-x86_64)
  cmake -S "$other" -B "$other/out/$preset" -DCMAKE_TOOLCHAIN_FILE="$other/cmake/$toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF -DSURVEY_WINE_TESTS=OFF >"$work/$preset.log" 2>&1 ||
    { cat "$work/$preset.log" >&2; exit 1; }
  cmake --build "$other/out/$preset" -j 2 --target survey survey_msvc_implib survey_hosting_md >>"$work/$preset.log" 2>&1 ||
    { cat "$work/$preset.log" >&2; exit 1; }
done

"$root/tools/make-dist.sh" "$work/here" "$build32" "$build64" >/dev/null
"$other/tools/make-dist.sh" "$work/there" "$other/out/win32" "$other/out/win64" >/dev/null

fail=0
while read -r file; do
  if cmp -s "$work/here/$file" "$work/there/$file"; then echo "same      $file"
  else echo "DIFFERENT $file"; fail=1; fi
done < <(cd "$work/here" && find . -type f | LC_ALL=C sort)
extra=$(diff <(cd "$work/here" && find . -type f | sort) <(cd "$work/there" && find . -type f | sort) || true)
[ -z "$extra" ] || { echo "the two dist folders hold different files:"; printf '%s\n' "$extra"; fail=1; }
# The second checkout is kept only to look into a difference.
if [ $fail = 1 ]; then echo "the second checkout and its builds: $elsewhere"; else rm -rf "$elsewhere"; fi
exit $fail
