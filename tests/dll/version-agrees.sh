#!/usr/bin/env bash
# version-agrees.sh VERSION BUILD_DIR KIT|NOKIT [RUNNER...]: every place a release shows its
# version says VERSION, the one project(VERSION) gives: the DLL's fixed version numbers
# (file and product) and its FileVersion and ProductVersion texts; with KIT, the host kit's
# folder name and HOSTING.md's title; and survey-answers --version (run through RUNNER, the
# Wine wrapper, when one is given; the native build's program otherwise, if there is one).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
version=$1 build=$(realpath "$2") kit=$3; shift 3
dll=$build/bin/survey.dll
IFS=. read -r major minor patch tweak <<<"$version"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

# The fixed part of the version resource: signature 0xFEEF04BD, structure version, then the
# file version (MS, LS) and the product version (MS, LS) as little-endian 32-bit words.
fixed_offset=$(LC_ALL=C grep -obUaP '\xbd\x04\xef\xfe' "$dll" | head -1 | cut -d: -f1)
read -r -a words <<<"$(od -An -tu4 -j $((fixed_offset + 8)) -N 16 "$dll")"
dotted() { echo "$(($1 >> 16)).$(($1 & 0xffff)).$(($2 >> 16)).$(($2 & 0xffff))"; }
# The texts, as the resource stores them: UTF-16, each value after its name.
text_after() { strings -el "$dll" | sed -n "/^$1\$/{n;p;q}"; }

rows=(
  "fixed file version|$(dotted "${words[0]}" "${words[1]}")|$version"
  "fixed product version|$(dotted "${words[2]}" "${words[3]}")|$version"
  "FileVersion text|$(text_after FileVersion)|$major, $minor, $patch, $tweak"
  "ProductVersion text|$(text_after ProductVersion)|$major, $minor, $patch, $tweak"
)
if [ "$kit" = KIT ]; then
  folder=$("$root/tools/make-dist.sh" "$work/dist" "$build")
  rows+=("kit folder|$(basename "$folder")|survey-$version"
         "HOSTING.md title|$(head -1 "$folder/HOSTING.md")|# Hosting survey.dll $version")
fi
if [ $# -gt 0 ]; then
  rows+=("survey-answers --version|$("$@" "$build/bin/survey-answers.exe" --version | tr -d '\r')|survey-answers $version")
elif [ -x "$build/bin/survey-answers" ]; then
  rows+=("survey-answers --version|$("$build/bin/survey-answers" --version)|survey-answers $version")
fi

fail=0
for row in "${rows[@]}"; do
  IFS='|' read -r what found expected <<<"$row"
  if [ "$found" = "$expected" ]; then echo "ok   $what: $found"
  else echo "FAIL $what: \"$found\", expected \"$expected\""; fail=1; fi
done
exit $fail
