#!/usr/bin/env bash
# dll-architecture.sh WORK DLL32 DLL64: makensis of the example installer (Modern UI 2,
# Unicode) and the classic one (ANSI), for each installer architecture, with the DLL of
# each architecture named as SURVEY_DLL. An installer cannot load a DLL of the other
# architecture, so the include must stop that build with its own message; the DLL of the
# installer's own architecture builds as before, and a file that is no DLL builds with a
# warning (its installer's survey fails at run time, as a test of its own checks).
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(realpath -m "$1") dll32=$(realpath "$2") dll64=$(realpath "$3")
rm -rf "$work"; mkdir -p "$work"
for f in "$dll32" "$dll64"; do
  [ -s "$f" ] || { echo "dll-architecture: $f is missing: build both presets (make win32 win64)" >&2; exit 1; }
done
# The same DLLs under a folder name that a command line must quote with care.
odd="$work/Bob's odd (1) folder"
mkdir -p "$odd/x86" "$odd/x64"
cp "$dll32" "$odd/x86/survey.dll"; cp "$dll64" "$odd/x64/survey.dll"
printf 'not a DLL\n' >"$work/not-a-dll.dll"

mismatch32="is the 32-bit survey.dll (PE32), but this is a 64-bit installer"
mismatch64="is the 64-bit survey.dll (PE32+), but this is a 32-bit installer"
unread="no PE header could be read in SURVEY_DLL"
# name | script | target | DLL | outcome | what makensis must say
rows=(
  "MUI 64-bit, 64-bit DLL|mui|amd64-unicode|$dll64|builds|"
  "MUI 64-bit, 32-bit DLL|mui|amd64-unicode|$dll32|fails|$mismatch32"
  "MUI 32-bit, 32-bit DLL|mui|x86-unicode|$dll32|builds|"
  "MUI 32-bit, 64-bit DLL|mui|x86-unicode|$dll64|fails|$mismatch64"
  "classic ANSI, 64-bit DLL|classic|x86-ansi|$dll64|fails|$mismatch64"
  "classic ANSI, 32-bit DLL|classic|x86-ansi|$dll32|builds|"
  "odd folder, 64-bit installer, 32-bit DLL|mui|amd64-unicode|$odd/x86/survey.dll|fails|$mismatch32"
  "odd folder, 64-bit installer, 64-bit DLL|mui|amd64-unicode|$odd/x64/survey.dll|builds|"
  "odd folder, 32-bit installer, 64-bit DLL|mui|x86-unicode|$odd/x64/survey.dll|fails|$mismatch64"
  "no DLL, 64-bit installer|mui|amd64-unicode|$work/not-a-dll.dll|builds|$unread"
)
failed=0
i=0
for row in "${rows[@]}"; do
  IFS='|' read -r name script target dll outcome says <<<"$row"
  i=$((i + 1))
  case $script in
    mui) nsi=$root/nsis/example/atlas-setup.nsi; extra=() ;;
    classic) nsi=$here/classic-setup.nsi; extra=("-DANSWERS_FILE=\$EXEDIR\\answers.ini") ;;
  esac
  out=$work/setup-$i.exe log=$work/setup-$i.log
  status=0
  makensis -V2 "-X!addincludedir $root/nsis" "-X!addincludedir $here" -DTARGET="$target" -DOUTFILE="$out" \
    -DSURVEY_DLL_PATH="$dll" -DSTRIP_BMP="$root/host/strip.bmp" "-DPAGE_LOG=\$EXEDIR\\pages.log" \
    "${extra[@]}" "$nsi" >"$log" 2>&1 || status=$?
  result=builds; [ $status = 0 ] && [ -s "$out" ] || result=fails
  fault=""
  if [ "$result" != "$outcome" ]; then
    fault="makensis $result, expected: $outcome"
  elif [ -n "$says" ] && ! tr -s ' \n' '  ' <"$log" | grep -qF -- "$says"; then
    fault="makensis did not say: $says"
  elif [ "$outcome" = fails ] && ! grep -q '^!error: Survey.nsh: ' "$log"; then
    fault="the build failed, but not on the include's !error"
  elif [ "$outcome" = builds ] && [ -z "$says" ] && grep -q 'Survey.nsh: ' "$log"; then
    fault="the include said something of a DLL it should have taken silently"
  fi
  if [ -n "$fault" ]; then
    echo "dll-architecture: row $i ($name): $fault" >&2
    sed 's/^/    /' "$log" >&2
    failed=1
  else
    echo "row $i ($name): $result${says:+, saying \"$says\"}"
  fi
done
exit $failed
