#!/usr/bin/env bash
# header-dialects.sh HEADER_DIR WORK C_COMPILER CXX_COMPILER [C_COMPILER CXX_COMPILER]...:
# compiles a host unit that includes survey.h in every C and C++ dialect with each pair of
# compilers (-Wall -Wextra -pedantic -Werror), and checks that the header's layout assertion
# is live in each: a copy of the header whose last field is one byte longer must not compile.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
include=$1 work=$2; shift 2
rm -rf "$work"; mkdir -p "$work/broken"
sed 's/char answersSection\[260\];/char answersSection[261];/' "$include/survey.h" >"$work/broken/survey.h"
cmp -s "$include/survey.h" "$work/broken/survey.h" && { echo "header-dialects: could not make the broken copy" >&2; exit 1; }
cp "$here/header_host.c" "$work/header_host.cpp"
fail=0
while [ $# -ge 2 ]; do
  cc=$1 cxx=$2; shift 2
  # One row per dialect: language, standard, the unit to compile.
  while read -r lang std unit; do
    if [ "$lang" = c ]; then compiler=$cc; else compiler=$cxx; fi
    row="$compiler -std=$std"
    if ! out=$("$compiler" -std="$std" -pedantic -Wall -Wextra -Werror -I"$include" -c "$unit" -o "$work/host.o" 2>&1); then
      echo "FAIL $row: survey.h does not compile"; printf '%s\n' "$out" | head -5; fail=1
    elif "$compiler" -std="$std" -I"$work/broken" -c "$unit" -o "$work/host.o" >/dev/null 2>&1; then
      echo "FAIL $row: a host block of the wrong size compiles (no layout assertion)"; fail=1
    else
      echo "ok   $row"
    fi
  done <<ROWS
c c89 $here/header_host.c
c c99 $here/header_host.c
c c11 $here/header_host.c
c c17 $here/header_host.c
c++ c++98 $work/header_host.cpp
c++ c++11 $work/header_host.cpp
c++ c++14 $work/header_host.cpp
c++ c++17 $work/header_host.cpp
c++ c++20 $work/header_host.cpp
ROWS
done
exit $fail
