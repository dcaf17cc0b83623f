#!/usr/bin/env bash
# import-libraries.sh DIR CC CLANG_TARGET: every import library of survey.dll for CC's
# architecture found under DIR (any .a or .lib of that machine that defines an __imp_ symbol
# of DoSurveyV2; the other architecture's are checked by its own build) links both a MinGW host built with CC through
# survey.h and an MSVC-target host (clang for CLANG_TARGET, lld-link), and each host then
# imports the DLL's plain export. A library that names the function as the DLL doesn't
# export it fails a stdcall host's link, or its run; it fails here.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dir=$(realpath "$1") cc=$2 target=$3
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
clang --target="$target" -c "$here/msvc_host.c" -o "$work/msvc_host.obj"
case $target in i686-*) arch=i386 ;; *) arch=x86_64 ;; esac
mapfile -t libs < <(find "$dir" -type f \( -name '*.a' -o -name '*.lib' \) | sort | while read -r f; do
  if llvm-nm --defined-only "$f" 2>/dev/null | grep -q ' __imp_.*DoSurveyV2' &&
     llvm-readobj --file-headers "$f" 2>/dev/null | grep -qx "Arch: $arch"; then echo "$f"; fi
done)
[ ${#libs[@]} -gt 0 ] || { echo "import-libraries: no import library of survey.dll under $dir" >&2; exit 1; }
fail=0
for lib in "${libs[@]}"; do
  # One row per kind of host: its name, the command that links it against $lib.
  for host in mingw msvc; do
    rm -f "$work/host.exe"
    case $host in
      mingw) link=("$cc" -I"$here/../../include" "$here/c_host.c" "$lib" -o "$work/host.exe") ;;
      msvc) link=(lld-link /nologo /safeseh:no /entry:HostEntry /subsystem:console /nodefaultlib
                  "$work/msvc_host.obj" "$lib" /out:"$work/host.exe") ;;
    esac
    if ! out=$("${link[@]}" 2>&1); then
      echo "FAIL ${lib#$dir/} ($host host): does not link"; printf '%s\n' "$out" | head -3; fail=1
    elif ! out=$("$here/check-imports.sh" "$work/host.exe" 2>&1); then
      echo "FAIL ${lib#$dir/} ($host host): $out"; fail=1
    else
      echo "ok   ${lib#$dir/} ($host host)"
    fi
  done
done
exit $fail
