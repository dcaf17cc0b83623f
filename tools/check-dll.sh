#!/usr/bin/env bash
# check-dll.sh DLL [INPUT...]: what a host relies on in survey.dll and what its start
# without the compiler's start-up code relies on, read with llvm-readobj:
# - exports: exactly one, DoSurveyV2 at ordinal 1;
# - imports: Windows system DLLs only;
# - no start-up work: no .CRT or .tls section, no TLS directory, no static constructor or
#   destructor lists; and in each INPUT (the objects and archives the DLL is linked from)
#   no .ctors, .dtors, .init_array, .fini_array, .tls or .CRT section and no thread-local
#   variable (MinGW emulates those through calls the start-up code sets up). Nothing would
#   run any of that: the loader calls DllMain directly.
set -eu
dll=$1; shift
readobj=$(command -v llvm-readobj || command -v llvm-readobj-14)
nm=$(command -v llvm-nm || command -v llvm-nm-14)
fail=0

# Export blocks as "ordinal name" lines.
exports=$("$readobj" --coff-exports "$dll" | awk '/^Export \{/{o="";n=""} /^  Ordinal:/{o=$2} /^  Name:/{n=$2} /^\}/{print o, n}')
if [ "$exports" != "1 DoSurveyV2" ]; then
  echo "expected exactly DoSurveyV2 at ordinal 1, found:"; printf '  %s\n' "${exports:-nothing}"; fail=1
fi

imports=$("$readobj" --coff-imports "$dll" | awk '/^Import \{/{getline; if ($1 == "Name:") print $2}')
allowed='^(KERNEL32|USER32|GDI32|ADVAPI32|msvcrt|VERSION)\.dll$'
while read -r name; do
  [ -z "$name" ] && continue
  if ! printf '%s\n' "$name" | grep -qiE "$allowed"; then echo "unexpected import: $name"; fail=1; fi
done <<<"$imports"

# Section names, as llvm-readobj resolves them (long names included).
section_names() { "$readobj" --sections "$1" | sed -n 's/^    Name: \([^ ]*\) (.*/\1/p'; }
startup='^(\.CRT|\.tls|\.ctors|\.dtors|\.init_array|\.fini_array)([$.].*)?$'
bad=$(section_names "$dll" | grep -E "$startup" | sort -u | tr '\n' ' ' || true)
if [ -n "$bad" ]; then echo "$(basename "$dll") has start-up sections: $bad"; fail=1; fi
tls=$("$readobj" --file-headers "$dll" | awk '/TLSTableSize:/{print $2}')
if [ "${tls:-0x0}" != 0x0 ]; then echo "$(basename "$dll") has a TLS directory ($tls bytes)"; fail=1; fi
for input in "$@"; do
  bad=$(section_names "$input" | grep -E "$startup" | sort -u | tr '\n' ' ' || true)
  if [ -n "$bad" ]; then echo "$(basename "$input") (linked into the DLL) has start-up sections: $bad"; fail=1; fi
  if "$nm" "$input" 2>/dev/null | grep -qE ' __?_emutls_v\.'; then
    echo "$(basename "$input") (linked into the DLL) has thread-local variables"; fail=1
  fi
done

if [ $fail = 0 ]; then
  echo "$(basename "$dll"): DoSurveyV2 @1; imports: $(printf '%s' "$imports" | tr '\n' ' '); no start-up sections"
fi
exit $fail
