#!/usr/bin/env bash
# hosting-md-check.sh WORK BUILD32 BUILD64: makes the host kit (tools/make-dist.sh) and
# checks that its HOSTING.md stands on its own, as it must where it travels without the
# repository:
# - every relative link resolves to a file of the kit, and every file name of the kit's
#   kinds it mentions (kit/x64/survey.lib, survey-config.cmake, installer-survey.png...)
#   is in the kit, at that path when it names a folder;
# - it names nothing that only the repository has (its tests, tools, example installer,
#   build trees, make targets, README);
# - the answers keys and the picture strip's settings keys are the README's rows, word
#   for word, so the two can't drift apart.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(realpath -m "$1") build32=$2 build64=$3
rm -rf "$work"; mkdir -p "$work"
kit=$("$root/tools/make-dist.sh" "$work/dist" "$build32" "$build64") || exit 1
md=$kit/HOSTING.md
[ -s "$md" ] || { echo "hosting-md-check: $md is missing" >&2; exit 1; }
failed=0
fail() { echo "hosting-md-check: $*" >&2; failed=1; }

# Relative links: [text](target) and ![text](target), targets without a scheme or anchor.
while IFS= read -r target; do
  [ -e "$kit/$target" ] || fail "HOSTING.md links to $target, which the kit lacks"
done < <(grep -o '](\([^)]*\))' "$md" | sed 's/^](\(.*\))$/\1/' | grep -v -e '://' -e '^#' -e '^mailto:')

# File names of the kinds the kit holds. A name given from the kit's folder ("kit/...",
# "kit\...") or with a folder must be at that path; a bare name anywhere in the kit.
# Names of the platform's or NSIS's own files are not the kit's.
not_kit=(MUI2.nsh LogicLib.nsh nsDialogs.nsh kernel32.dll user32.dll gdi32.dll msvcrt.dll)
checked=0
while IFS= read -r name; do
  name=${name//\\//}; name=${name#kit/}
  for other in "${not_kit[@]}"; do [ "${name,,}" = "${other,,}" ] && continue 2; done
  checked=$((checked + 1))
  if [[ $name == */* ]]; then
    [ -e "$kit/$name" ] || fail "HOSTING.md names $name, which the kit lacks"
  else
    [ -n "$(find "$kit" -name "$name" -print -quit)" ] || fail "HOSTING.md names $name, which is nowhere in the kit"
  fi
done < <(grep -oE '[A-Za-z0-9_.\\/-]+\.(dll|dll\.a|lib|def|h|nsh|nsi|cmake|md|png|sh|zip)\b' "$md" |
         grep -v -e '^\.' | sort -u)
[ $checked -gt 0 ] || fail "HOSTING.md names none of the kit's files"

# What only the repository has: pattern | what it is
repo_only=(
  'tests/|the repository'\''s tests'
  'tools/|the repository'\''s tools'
  'nsis/|the repository'\''s NSIS folder (its example installer)'
  'atlas-setup|the example installer'
  '\bmake (test|dist|demo|bench|native|win32|win64|all|clean|deps)\b|a make target'
  '(^|[^A-Za-z])build/|a build tree'
  'docs/|the repository'\''s docs folder'
  'README|the repository'\''s README'
  '--preset|CMakePresets|a CMake preset of the repository'
  '\.sh\b|a script of the repository'
  'survey-answers|the repository'\''s answers reader'
  'sample_host|pilot|the sample host or the pilot'
)
for row in "${repo_only[@]}"; do
  pattern=${row%|*} what=${row##*|}
  while IFS= read -r line; do
    fail "HOSTING.md names $what: $line"
  done < <(grep -nE -- "$pattern" "$md")
done

# The README's tables of answers keys and picture settings keys, row for row.
for head in '| key | page | question | value |' '| key | default | meaning |'; do
  rows=$(awk -v head="$head" '$0 == head { on = 1 } on && !/^\|/ { exit } on' "$root/README.md")
  [ -n "$rows" ] || { fail "README.md has no table headed $head"; continue; }
  while IFS= read -r row; do
    grep -qxF -- "$row" "$md" || fail "HOSTING.md lacks the README's row: $row"
  done <<<"$rows"
done
[ $failed = 0 ] && echo "HOSTING.md: $checked file names of the kit, all in the kit; no repository path; the README's key tables"
exit $failed
