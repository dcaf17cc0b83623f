#!/usr/bin/env bash
# check-dll-catches.sh CXX DLLTOOL ENTRY WORK: builds small DLLs that each break one thing
# the DLL checks guard (tests/dll/startup_fixture.cpp) and runs tools/check-dll.sh on each,
# with the object it was linked from: the sound one passes, every other one fails with the
# message that names its fault.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
check=$here/../../tools/check-dll.sh
cxx=$1 dlltool=$2 entry=$3 work=$(realpath -m "$4")
rm -rf "$work"; mkdir -p "$work"; cd "$work"
printf 'LIBRARY fixture.dll\nEXPORTS\n    DoSurveyV2 = DoSurveyV2@16 @1\n' >one.def
printf 'LIBRARY fixture.dll\nEXPORTS\n    DoSurveyV2 = DoSurveyV2@16 @1\n    Second = Second@4 @2\n' >two.def
printf 'LIBRARY foreign.dll\nEXPORTS\n    Foreign@4\n' >foreign.def
"$dlltool" --kill-at -d foreign.def -D foreign.dll -l libforeign.a
case $entry in _*) ;; *) sed -i 's/ = [A-Za-z0-9]*@[0-9]*//; s/Foreign@4/Foreign/' one.def two.def foreign.def
  "$dlltool" -d foreign.def -D foreign.dll -l libforeign.a ;; esac

# name | compile flags | link flags | .def | what check-dll.sh must say ("" = pass)
rows=(
  "sound||-nostartfiles -Wl,-e,$entry|one.def|"
  "static constructor|-DFIXTURE_STATIC_CONSTRUCTOR|-nostartfiles -Wl,-e,$entry|one.def|has start-up sections: .ctors"
  "thread-local data|-DFIXTURE_THREAD_LOCAL|-nostartfiles -Wl,-e,$entry|one.def|has thread-local variables"
  "start-up code linked||-Wl,-e,$entry|one.def|has start-up sections: .CRT .tls"
  "second export||-nostartfiles -Wl,-e,$entry|two.def|expected exactly DoSurveyV2 at ordinal 1"
  "import from a non-system DLL|-DFIXTURE_FOREIGN_IMPORT|-nostartfiles -Wl,-e,$entry -L. -lforeign|one.def|unexpected import: foreign.dll"
)
fail=0
i=0
for row in "${rows[@]}"; do
  IFS='|' read -r name cflags lflags def expected <<<"$row"
  i=$((i + 1))
  # shellcheck disable=SC2086
  "$cxx" -Os -fno-exceptions $cflags -c "$here/startup_fixture.cpp" -o "row$i.o"
  # shellcheck disable=SC2086
  "$cxx" -shared -static -s "row$i.o" "$def" -o "row$i.dll" $lflags
  if out=$("$check" "row$i.dll" "row$i.o" 2>&1); then status=0; else status=1; fi
  if [ -z "$expected" ] && [ $status = 0 ]; then echo "ok   $name: passes"
  elif [ -n "$expected" ] && [ $status = 1 ] && printf '%s' "$out" | grep -qF -- "$expected"; then
    echo "ok   $name: $expected"
  else
    echo "FAIL $name: check-dll.sh exited $status, expected ${expected:-a pass}; it said:"
    printf '  %s\n' "$out"; fail=1
  fi
done
exit $fail
