#!/usr/bin/env bash
# windows-names-check.sh SURVEY_ANSWERS_EXE WINEPREFIX SCRATCH: the Windows build as cmd
# users run it, under Wine in a UTF-8 locale: it expands its own wildcards (cmd hands "*.ini"
# over as it is), opens and walks names outside the ANSI code page, and prints names as UTF-8.
set -u
exe=$(realpath "$1") prefix=$(realpath -m "$2") dir=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$dir" && mkdir -p "$dir/data" && cd "$dir/data" || exit 1
out=$dir/out.csv err=$dir/err.txt
fail=0
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then echo "FAIL: $1: expected [$2], got [$3]" >&2; fail=1; fi
}
export LC_ALL=C.UTF-8
run() { "$root/tools/wine-run.sh" "$prefix" "$exe" "$@"; }

printf '[Survey]\r\nq_557-1132-746=19\r\n' >'анкета.ini'
printf '[Survey]\r\nq_557-1132-422=1\r\n' >b.ini
printf 'Dear support,\r\n' >notes.txt
mkdir 'ответы' && printf '[Survey]\r\nq_557-1132-751=0\r\n' >'ответы/Ω.ini'
printf 'анкета.ini\r\nответы\r\n' >list.txt
winDir="Z:$(tr / '\\' <<<"$dir/data")"

# Each row: what it tries | the arguments (split at blanks, never expanded here) | exit status | the files read, in
# order | the skipped files' lines, after "survey-answers: ".
rows=(
  "a wildcard cmd hands over|*.ini|0|b.ini анкета.ini|"
  "a wildcard in a full Windows path|$winDir\\*.ini|0|$winDir\\b.ini $winDir\\анкета.ini|"
  "a Cyrillic name|анкета.ini|0|анкета.ini|"
  "a Cyrillic folder|ответы|0|ответы\\Ω.ini|"
  "the current folder|.|0|.\\b.ini .\\анкета.ini .\\ответы\\Ω.ini|.\\list.txt: not an answers file: no [Survey] section;.\\notes.txt: not an answers file: no [Survey] section"
  "a list of Cyrillic names|--files-from list.txt|0|анкета.ini ответы\\Ω.ini|"
  "a wildcard that matches nothing|*.none|1||*.none: unreadable: No such file or directory;no answers file could be read"
  "a device, which would keep a read waiting|NUL|1||NUL: unreadable: not a disk file;no answers file could be read"
)
for row in "${rows[@]}"; do
  IFS='|' read -r name args want files lines <<<"$row"
  read -ra argv <<<"$args"
  run --csv "${argv[@]}" >"$out" 2>"$err"
  check "$name: status" "$want" "$?"
  check "$name: files read" "$files" "$(cut -d, -f1 "$out" | sed 1d | uniq | tr '\n' ' ' | sed 's/ $//')"
  check "$name: lines" "$lines" "$(sed 's/^survey-answers: //' "$err" | tr -d '\r' | paste -sd ';')"
done

[ $fail = 0 ] && echo "windows-names-check: all passed"
exit $fail
