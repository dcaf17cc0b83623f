#!/usr/bin/env bash
# cli-check.sh SURVEY_ANSWERS SCRATCH: the command as its users run it: what each output
# holds, the exit status for every mix of good and bad files, and the charts.
set -u
cmd=$1 dir=$2
rm -rf "$dir" && mkdir -p "$dir"
fail=0
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then echo "FAIL: $1: expected [$2], got [$3]" >&2; fail=1; fi
}

printf '[Survey]\r\nq_557-1132-746=19\r\nq_557-1132-752=0,5,12\r\nq_557-1132-747=13,0\r\nq_557-1132-422=1\r\n' >"$dir/a.ini"
printf '[survey]\nq_557-1132-746=\nq_557-1132-752=99\n' >"$dir/b.ini"
printf 'junk\0junk' >"$dir/junk.bin"
printf 'Dear support,\n' >"$dir/letter.txt"
mkdir -p "$dir/notes" && cp "$dir/letter.txt" "$dir/notes/"

# Exit status: 0 when a file was read, 1 when none could be, 2 for a wrong command line.
rows=(
  "0|$dir/a.ini"
  "0|$dir/a.ini $dir/junk.bin $dir/missing.ini"
  "1|$dir/junk.bin $dir/letter.txt $dir/missing.ini $dir/notes"
  "1|--section Other $dir/a.ini"
  "2|"
  "2|--csv --json $dir/a.ini"
  "2|--bogus $dir/a.ini"
  "2|--section"
)
for row in "${rows[@]}"; do
  want=${row%%|*} args=${row#*|}
  # shellcheck disable=SC2086
  "$cmd" $args >/dev/null 2>"$dir/err"
  check "exit status of: $args" "$want" "$?"
done

# Each skipped file on one line of its own, naming the file and why.
"$cmd" "$dir/a.ini" "$dir/junk.bin" "$dir/letter.txt" "$dir/missing.ini" >/dev/null 2>"$dir/err"
check "skipped lines" 3 "$(wc -l <"$dir/err")"
grep -q "junk.bin: not an answers file: binary content" "$dir/err" || { echo "FAIL: junk.bin line" >&2; fail=1; }
grep -q "letter.txt: not an answers file: no \[Survey\] section" "$dir/err" || { echo "FAIL: letter line" >&2; fail=1; }

# Text: the question, then its answers.
out=$("$cmd" "$dir/a.ini")
grep -qx "  Where did you purchase this product?" <<<"$out" || { echo "FAIL: text question" >&2; fail=1; }
grep -qx "      Catalog" <<<"$out" || { echo "FAIL: text answer" >&2; fail=1; }

# CSV: a header and one row per file and question; quoted where the fields need it.
"$cmd" --csv "$dir/a.ini" "$dir/b.ini" "$dir/junk.bin" >"$dir/out.csv" 2>/dev/null
check "CSV lines" 17 "$(wc -l <"$dir/out.csv")"
check "CSV header" "file,key,question,codes,labels" "$(head -1 "$dir/out.csv")"
check "CSV boxes" "$dir/a.ini,q_557-1132-752,Which of the following peripherals do you use with your computer?,\"0,5,12\",3D Graphics Accelerator; Digital Camera; Scanner" \
      "$(grep -F "a.ini,q_557-1132-752" "$dir/out.csv")"
check "CSV unknown" "$dir/b.ini,q_557-1132-752,Which of the following peripherals do you use with your computer?,99,unknown code 99" \
      "$(grep -F "b.ini,q_557-1132-752" "$dir/out.csv")"

# JSON: well-formed, with the skipped file and its reason.
"$cmd" --json "$dir/a.ini" "$dir/junk.bin" >"$dir/out.json" 2>/dev/null
check "JSON shared pick" "true" "$(jq '.files[0].answers[] | select(.key == "q_557-1132-747") | .picks[1].shared' "$dir/out.json")"
check "JSON skipped" '"not an answers file: binary content"' "$(jq '.skipped[0].reason' "$dir/out.json")"
"$cmd" --summary --json "$dir/a.ini" "$dir/b.ini" "$dir/junk.bin" >"$dir/summary.json" 2>/dev/null
check "summary JSON counts" "2 1" "$(jq -r '"\(.files_read) \(.files_skipped)"' "$dir/summary.json")"
check "summary JSON share" "0.5" "$(jq '.questions[0].rows[] | select(.label == "Catalog") | .share' "$dir/summary.json")"

# Summary CSV: one row per question and answer, with its count and share.
"$cmd" --summary --csv "$dir/a.ini" "$dir/b.ini" >"$dir/summary.csv" 2>/dev/null
check "summary CSV blank" "q_557-1132-746,Where did you purchase this product?,,blank,1,0.5000" \
      "$(grep -F "q_557-1132-746,Where did you purchase this product?,,blank," "$dir/summary.csv")"

# Charts: one PNG per question, named after its key.
"$cmd" --summary --chart "$dir/charts" "$dir/a.ini" "$dir/b.ini" >/dev/null 2>&1
check "chart status" 0 "$?"
for key in 746 749 751 752 747 750 416 422; do
  png=$dir/charts/q_557-1132-$key.png
  check "chart $key" 89504e470d0a1a0a "$(head -c 8 "$png" 2>/dev/null | od -An -tx1 | tr -d ' \n')"
done
SURVEY_GNUPLOT=false "$cmd" --summary --chart "$dir/charts2" "$dir/a.ini" >/dev/null 2>&1
check "failed chart status" 3 "$?"

# Words for what was asked: a frame that asks its own question names it in text and CSV.
out=$("$cmd" "$dir/a.ini")
share="Other Valuable Products: From time to time we share information about our consumers with companies that we feel offer products and services that would be of value to you. Would you like to participate?"
grep -qxF "  $share" <<<"$out" || { echo "FAIL: text names the sharing question" >&2; fail=1; }
grep -qF "  Yandrel Products: Yandrel produces a variety of software titles that may be of interest to you." <<<"$out" ||
  { echo "FAIL: text names the interests question" >&2; fail=1; }
check "CSV sharing question" "$dir/a.ini,q_557-1132-422,$share,1,No" "$(grep -F "a.ini,q_557-1132-422" "$dir/out.csv")"
"$cmd" --summary "$dir/a.ini" 2>/dev/null | grep -qxF "$share (q_557-1132-422)" ||
  { echo "FAIL: summary names the sharing question" >&2; fail=1; }

# Folders and lists: a folder is walked through, by name at every level, links to folders
# inside it not followed; a list names one path a line ("\r\n" endings, blank lines
# skipped), "-" is standard input. Each way gives what the same files named one by one give.
tree=$dir/tree
mkdir -p "$tree/b-2026/03" "$tree/a-2025" "$tree/c-empty"
printf '[Survey]\nq_557-1132-746=19\n' >"$tree/b-2026/03/r2.ini"
printf '[Survey]\nq_557-1132-746=1\n' >"$tree/b-2026/r10.ini"
printf '[Survey]\nq_557-1132-422=0\n' >"$tree/a-2025/r1.ini"
cp "$dir/junk.bin" "$tree/a-2025/"
cp "$dir/letter.txt" "$tree/Z-letter.txt"
ln -s .. "$tree/b-2026/up"
in_order=("$tree/Z-letter.txt" "$tree/a-2025/junk.bin" "$tree/a-2025/r1.ini" "$tree/b-2026/03/r2.ini"
          "$tree/b-2026/r10.ini")
"$cmd" --csv "${in_order[@]}" >"$dir/named.csv" 2>"$dir/named.err"
printf '%s\r\n\n' "${in_order[@]}" >"$dir/list.txt"
walks=(
  "folder|$tree"
  "folder with a slash|$tree/"
  "list|--files-from $dir/list.txt"
  "list on standard input|--files-from -"
)
for row in "${walks[@]}"; do
  name=${row%%|*} args=${row#*|}
  # shellcheck disable=SC2086
  "$cmd" --csv $args <"$dir/list.txt" >"$dir/walk.csv" 2>"$dir/walk.err"
  check "$name: status" 0 "$?"
  check "$name: CSV as named" "$(sed "s|$tree/*|T/|" "$dir/named.csv")" "$(sed "s|$tree/*|T/|" "$dir/walk.csv")"
  # A folder walk meets the link to a folder, and reports it, where the list doesn't name it.
  check "$name: skipped lines" "$(sed "s|$tree/*|T/|" "$dir/named.err")" \
        "$(grep -v "b-2026/up: unreadable: a folder" "$dir/walk.err" | sed "s|$tree/*|T/|")"
  if [ "$name" != "${name#folder}" ]; then
    check "$name: the link's line" 1 "$(grep -c "b-2026/up: unreadable: a folder" "$dir/walk.err")"
  fi
  check "$name: order" "a-2025/r1.ini b-2026/03/r2.ini b-2026/r10.ini" \
        "$(cut -d, -f1 "$dir/walk.csv" | sed 1d | uniq | sed "s|$tree/*||" | tr '\n' ' ' | sed 's/ $//')"
done
"$cmd" --json "$dir/a.ini" --files-from "$dir/no-such-list" >"$dir/out" 2>"$dir/err"
check "missing list status" 2 "$?"
check "missing list: nothing printed" "" "$(cat "$dir/out")"
check "missing list line" "survey-answers: the list $dir/no-such-list could not be read" "$(cat "$dir/err")"

# Merge: summaries of shards, merged, print exactly what one summary over all their files
# prints, in every form and chart. The shards split the files unevenly, one has no file
# read, and the skipped files land in different shards than the whole run meets them.
mkdir -p "$dir/all"
for i in $(seq 1 30); do
  printf '[Survey]\r\nq_557-1132-746=%d\r\nq_557-1132-752=%d,%d\r\nq_557-1132-747=13\r\nq_557-1132-422=%d\r\n' \
    $((i % 21)) $((i % 14)) $((i % 5)) $((i % 2)) >"$dir/all/r$i.ini"
done
cp "$dir/b.ini" "$dir/all/b.ini"; cp "$dir/junk.bin" "$dir/all/junk.bin"; cp "$dir/letter.txt" "$dir/all/x.txt"
all=("$dir"/all/*)
"$cmd" --summary --json "${all[@]:0:3}" >"$dir/part1.json" 2>/dev/null
"$cmd" --summary --json "$dir/all/x.txt" >"$dir/part2.json" 2>/dev/null
"$cmd" --summary --json "${all[@]:3:${#all[@]}-4}" >"$dir/part3.json" 2>/dev/null
parts=("$dir/part3.json" "$dir/part2.json" "$dir/part1.json")
for form in "" --csv --json; do
  "$cmd" --summary $form "${all[@]}" >"$dir/whole.out" 2>/dev/null
  "$cmd" --merge $form "${parts[@]}" >"$dir/merged.out" 2>"$dir/merge.err"
  check "merge ${form:-text}: status" 0 "$?"
  cmp -s "$dir/whole.out" "$dir/merged.out" || { echo "FAIL: merge ${form:-text} differs from the whole" >&2; diff "$dir/whole.out" "$dir/merged.out" | head -5 >&2; fail=1; }
  check "merge ${form:-text}: no lines" "" "$(cat "$dir/merge.err")"
done
"$cmd" --summary --chart "$dir/whole-charts" "${all[@]}" >/dev/null 2>&1
"$cmd" --merge --chart "$dir/merged-charts" "${parts[@]}" >/dev/null 2>&1
check "merge charts: status" 0 "$?"
check "merge charts: count" 8 "$(ls "$dir/merged-charts" | wc -l)"
for png in "$dir"/whole-charts/*.png; do
  cmp -s "$png" "$dir/merged-charts/$(basename "$png")" || { echo "FAIL: merged chart $(basename "$png") differs" >&2; fail=1; }
done
"$cmd" --merge --json "$dir/part1.json" "$dir/part2.json" | "$cmd" --merge - "$dir/part3.json" >"$dir/merged.out" 2>/dev/null
"$cmd" --summary "${all[@]}" >"$dir/whole.out" 2>/dev/null
cmp -s "$dir/whole.out" "$dir/merged.out" || { echo "FAIL: a merge of merges differs from the whole" >&2; fail=1; }
"$cmd" --merge "$dir/part2.json" >/dev/null 2>"$dir/err"
check "merge of no file read: status" 1 "$?"

# Merge inputs that are not such a summary: refused with one line naming the file and why,
# status 4, nothing printed.
sed 's/"format_version": 1/"format_version": 2/' "$dir/part1.json" >"$dir/v2.json"
sed 's/"section": "Survey"/"section": "Other"/' "$dir/part1.json" >"$dir/other.json"
jq '.files_read += 1' "$dir/part1.json" >"$dir/short.json"
jq '.questions[2].rows[0].files = 99' "$dir/part1.json" >"$dir/over.json"
sed 's/q_557-1132-422/q_557-1132-999/' "$dir/part1.json" >"$dir/pages.json"
head -c 300 "$dir/part1.json" >"$dir/cut.json"
"$cmd" --json "$dir/a.ini" >"$dir/perfile.json" 2>/dev/null
printf '{"format": "survey-answers summary"}' >"$dir/bare.json"
printf '%s' "$(printf '[%.0s' $(seq 1 200))" >"$dir/deep.json"
refusals=(
  "not JSON|$dir/letter.txt|not JSON"
  "cut short|$dir/cut.json|not JSON"
  "nested deeply|$dir/deep.json|not JSON"
  "a per-file readout|$dir/perfile.json|not a summary of survey-answers"
  "a chart|$dir/merged-charts/q_557-1132-746.png|not JSON"
  "a summary's bare head|$dir/bare.json|another format version"
  "another format version|$dir/v2.json|another format version"
  "another section|$dir/other.json|section [Other], not [Survey]"
  "fewer answers than files|$dir/short.json|a damaged summary"
  "more files for an answer than files|$dir/over.json|a damaged summary"
  "other pages|$dir/pages.json|other questions or answers"
  "missing|$dir/none.json|unreadable"
  "a folder|$dir/notes|not JSON"
)
for row in "${refusals[@]}"; do
  IFS='|' read -r name bad want <<<"$row"
  "$cmd" --merge "$dir/part1.json" "$bad" >"$dir/out" 2>"$dir/err"
  check "refused $name: status" 4 "$?"
  check "refused $name: stdout" "" "$(cat "$dir/out")"
  check "refused $name: lines" 1 "$(wc -l <"$dir/err")"
  grep -qF "survey-answers: $bad" "$dir/err" && grep -qF "$want" "$dir/err" ||
    { echo "FAIL: refused $name: line [$(cat "$dir/err")] lacks [$want]" >&2; fail=1; }
done
"$cmd" --merge --section Other "$dir/part1.json" >/dev/null 2>"$dir/err"
check "merge of a section not asked for" 4 "$?"

[ $fail = 0 ] && echo "cli-check: all passed"
exit $fail
