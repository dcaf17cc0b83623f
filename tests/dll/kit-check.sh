#!/usr/bin/env bash
# kit-check.sh BUILD_DIR CC WORK [RUNNER...]: makes the host kit, builds the C host from the
# kit's header and MinGW import library alone, and an MSVC-target host against its
# survey.lib, and checks what each imports; with a RUNNER (the Wine wrapper) it also runs
# the C host beside the kit's survey.dll.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1 cc=$2 work=$(realpath -m "$3"); shift 3
rm -rf "$work"
kit=$("$here/../../tools/make-dist.sh" "$build" "$work")
for f in survey.dll survey.h libsurvey.dll.a survey.lib survey.def HOSTING.md Survey.nsh; do
  [ -s "$kit/$f" ] || { echo "kit-check: $f missing from $kit" >&2; exit 1; }
done
grep -q '^    DoSurveyV2@16 @1' "$kit/survey.def" || { echo "kit-check: survey.def lacks DoSurveyV2@16" >&2; exit 1; }
grep -q 'Pass full paths' "$kit/HOSTING.md" || { echo "kit-check: HOSTING.md lacks the host section" >&2; exit 1; }
"$cc" -Wall -Wextra -Werror -I"$kit" "$here/c_host.c" -L"$kit" -lsurvey -o "$kit/c_host.exe"
"$here/check-imports.sh" "$kit/c_host.exe"
# An MSVC host: the MSVC target's object, linked by lld-link against survey.lib.
clang --target=i686-pc-windows-msvc -c "$here/msvc_host.c" -o "$work/msvc_host.obj"
lld-link /nologo /entry:HostEntry /subsystem:console /nodefaultlib "$work/msvc_host.obj" "$kit/survey.lib" \
  /out:"$work/msvc_host.exe"
"$here/check-imports.sh" "$work/msvc_host.exe"
# The commands HOSTING.md gives for making the import libraries from survey.def, run as
# written beside a copy of the .def alone: each library they make links both kinds of host.
# The same commands without their mapping flag must make libraries that fail (the trap the
# text warns of).
mapfile -t commands < <(sed -n 's/^    \(i686-w64-mingw32-dlltool .*\|llvm-dlltool .*\)$/\1/p' "$kit/HOSTING.md")
[ ${#commands[@]} = 2 ] || { echo "kit-check: HOSTING.md gives ${#commands[@]} commands for survey.def, not 2" >&2; exit 1; }
# Outside the build tree: the libraries made without the flag are wrong on purpose.
defs=$(mktemp -d); trap 'rm -rf "$defs"' EXIT
for row in as-written without-flag; do
  mkdir -p "$defs/$row"; cp "$kit/survey.def" "$defs/$row/"
  for command in "${commands[@]}"; do
    [ $row = without-flag ] && command=$(printf '%s' "$command" | sed 's/ --kill-at / /; s/ -k / /')
    (cd "$defs/$row" && eval "$command")
  done
  if "$here/import-libraries.sh" "$defs/$row" "$cc" i686-pc-windows-msvc >"$defs/$row.log" 2>&1; then
    result=links
  else
    result=fails
  fi
  expected=links; [ $row = without-flag ] && expected=fails
  if [ $result != $expected ]; then
    echo "kit-check: survey.def with HOSTING.md's commands ($row): the libraries $result, expected: $expected" >&2
    cat "$defs/$row.log" >&2; exit 1
  fi
  echo "survey.def, HOSTING.md's commands $row: the import libraries $result, as expected"
done
if [ $# -gt 0 ]; then "$@" "$kit/c_host.exe"; fi
