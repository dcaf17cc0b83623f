#!/usr/bin/env bash
# kit-check.sh WORK BUILD32 BUILD64 RUNNER32 RUNNER64: makes the host kit from both builds
# (tools/make-dist.sh) and uses it as host authors do, per architecture, from the kit alone:
# - a C host built by MinGW with the header and libsurvey.dll.a, an MSVC-target host linked
#   by lld-link against survey.lib: each imports DoSurveyV2 from survey.dll;
# - the commands HOSTING.md gives for making the import libraries from survey.def, run as
#   written: their libraries link both kinds of host (and, 32-bit, without their flag they
#   make the broken library the text warns of);
# - a C++ host built with CMake through find_package(survey) and survey::survey: it gets the
#   DLL of its own architecture beside it through $<TARGET_RUNTIME_DLLS>;
#   and a kit without that architecture's folder stops its configure with a clear message;
# - with a RUNNER (a Wine wrapper, one string; "none" where that Wine can't run), the C and
#   CMake hosts run beside the kit's DLL.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(realpath -m "$1") build32=$2 build64=$3 runner32=$4 runner64=$5
rm -rf "$work"; mkdir -p "$work"
kit=$("$root/tools/make-dist.sh" "$work/dist" "$build32" "$build64")
# Scratch outside the build tree: libraries made without their flag are wrong on purpose,
# and the build's own check of every import library must not find them.
scratch=$(mktemp -d); trap 'rm -rf "$scratch"' EXIT
for f in HOSTING.md Survey.nsh include/survey.h cmake/survey-config.cmake cmake/survey-config-version.cmake; do
  [ -s "$kit/$f" ] || { echo "kit-check: $f missing from $kit" >&2; exit 1; }
done
grep -q 'Pass full paths' "$kit/HOSTING.md" || { echo "kit-check: HOSTING.md lacks the host section" >&2; exit 1; }
mapfile -t commands < <(sed -n 's/^    \(\(i686\|x86_64\)-w64-mingw32-dlltool .*\|llvm-dlltool .*\)$/\1/p' "$kit/HOSTING.md")
[ ${#commands[@]} = 4 ] || { echo "kit-check: HOSTING.md gives ${#commands[@]} commands for survey.def, not 4" >&2; exit 1; }

# One row per architecture: kit folder | MinGW triple | MSVC target | pointer size | runner
rows=(
  "x86|i686-w64-mingw32|i686-pc-windows-msvc|4|$runner32"
  "x64|x86_64-w64-mingw32|x86_64-pc-windows-msvc|8|$runner64"
)
for row in "${rows[@]}"; do
  IFS='|' read -r arch triple msvc ptr runner <<<"$row"
  read -r -a run <<<"$runner"; [ "$runner" = none ] && run=()
  out=$work/$arch
  mkdir -p "$out"
  echo "== $arch"
  for f in survey.dll libsurvey.dll.a survey.lib survey.def; do
    [ -s "$kit/$arch/$f" ] || { echo "kit-check: $arch/$f missing from $kit" >&2; exit 1; }
  done

  "$triple-gcc-posix" -Wall -Wextra -Werror -I"$kit/include" "$here/c_host.c" -L"$kit/$arch" -lsurvey \
    -o "$out/c_host.exe"
  "$here/check-imports.sh" "$out/c_host.exe"
  clang --target="$msvc" -c "$here/msvc_host.c" -o "$out/msvc_host.obj"
  lld-link /nologo /entry:HostEntry /subsystem:console /nodefaultlib "$out/msvc_host.obj" "$kit/$arch/survey.lib" \
    /out:"$out/msvc_host.exe"
  "$here/check-imports.sh" "$out/msvc_host.exe"

  # HOSTING.md's commands for this architecture, run beside a copy of its .def alone.
  for way in as-written without-flag; do
    dir=$scratch/$arch-$way; mkdir -p "$dir"; cp "$kit/$arch/survey.def" "$dir/"
    ran=0
    for command in "${commands[@]}"; do
      case "$command" in *i686*|*"-m i386 "*) for=x86 ;; *) for=x64 ;; esac
      [ $for = "$arch" ] || continue
      if [ $way = without-flag ]; then
        stripped=$(printf '%s' "$command" | sed 's/ --kill-at / /; s/ -k / /')
        [ "$stripped" != "$command" ] || continue
        command=$stripped
      fi
      (cd "$dir" && eval "$command"); ran=$((ran + 1))
    done
    [ $way = without-flag ] && [ $ran = 0 ] && continue
    [ $ran = 2 ] || { echo "kit-check: HOSTING.md gives $ran commands for $arch, not 2" >&2; exit 1; }
    if "$here/import-libraries.sh" "$dir" "$triple-gcc-posix" "$msvc" >"$dir.log" 2>&1; then result=links; else result=fails; fi
    expected=links; [ $way = without-flag ] && expected=fails
    if [ $result != $expected ]; then
      echo "kit-check: $arch/survey.def with HOSTING.md's commands ($way): the libraries $result, expected: $expected" >&2
      cat "$dir.log" >&2; exit 1
    fi
    echo "$arch/survey.def, HOSTING.md's commands $way: the import libraries $result, as expected"
  done

  # A CMake host from the kit alone, with this architecture's toolchain.
  cmake -S "$here/cmake_host" -B "$out/cmake_host" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$([ $arch = x86 ] && echo i686 || echo x86_64).cmake" \
    -DCMAKE_PREFIX_PATH="$kit" -DCMAKE_BUILD_TYPE=Release >"$out/cmake_host.log" 2>&1 ||
    { cat "$out/cmake_host.log" >&2; exit 1; }
  cmake --build "$out/cmake_host" >>"$out/cmake_host.log" 2>&1 || { cat "$out/cmake_host.log" >&2; exit 1; }
  cmp "$out/cmake_host/survey.dll" "$kit/$arch/survey.dll" ||
    { echo "kit-check: the CMake host ($arch) did not get the kit's $arch/survey.dll beside it" >&2; exit 1; }
  "$here/check-imports.sh" "$out/cmake_host/cmake_host.exe"
  grep -qxF -- "-- survey::survey: $kit/$arch/survey.dll | $kit/$arch/libsurvey.dll.a" "$out/cmake_host.log" ||
    { echo "kit-check: survey::survey ($arch) is not the kit's $arch DLL and MinGW import library:" >&2
      grep 'survey::survey' "$out/cmake_host.log" >&2; exit 1; }

  # The same host against a kit that lacks this architecture: configure stops and says why.
  partial=$scratch/partial-$arch
  cp -r "$kit" "$partial"; rm -rf "${partial:?}/$arch"
  if cmake -S "$here/cmake_host" -B "$scratch/cmake_host-partial-$arch" \
       -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$([ $arch = x86 ] && echo i686 || echo x86_64).cmake" \
       -DCMAKE_PREFIX_PATH="$partial" >"$scratch/partial-$arch.log" 2>&1; then
    echo "kit-check: a kit without $arch/ configured a $arch host" >&2; exit 1
  fi
  tr -s ' \n' '  ' <"$scratch/partial-$arch.log" | grep -q "holds no $arch survey.dll, the DLL for $((ptr * 8))-bit hosts" ||
    { echo "kit-check: a kit without $arch/ stopped the $arch host without saying why:" >&2; cat "$scratch/partial-$arch.log" >&2; exit 1; }
  echo "a kit without $arch/: the $arch CMake host stops at configure time and names the missing DLL"

  if [ ${#run[@]} -gt 0 ]; then
    cp "$kit/$arch/survey.dll" "$out/"
    "${run[@]}" "$out/c_host.exe"
    "${run[@]}" "$out/cmake_host/cmake_host.exe" | tee "$out/cmake_host.out"
    grep -q "pointer size $ptr" "$out/cmake_host.out"
  fi
done
