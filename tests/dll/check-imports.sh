#!/usr/bin/env bash
# check-imports.sh EXE: the program imports DoSurveyV2 by its plain name from survey.dll,
# as the DLL exports it; a wrongly made import library shows here even where the program
# can't be run. Read with llvm-readobj.
set -eu
readobj=$(command -v llvm-readobj || command -v llvm-readobj-14)
imports=$("$readobj" --coff-imports "$1" |
  awk '/^Import \{/{dll=""} /^  Name:/{dll=$2} dll=="survey.dll" && /^  Symbol: .*DoSurvey/{print $2}')
if [ "$imports" != DoSurveyV2 ]; then
  echo "$1: expected to import survey.dll!DoSurveyV2, found: ${imports:-nothing}" >&2
  exit 1
fi
echo "$1: imports survey.dll!DoSurveyV2"
