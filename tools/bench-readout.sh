#!/usr/bin/env bash
# bench-readout.sh [SURVEY_ANSWERS]: what make bench prints for the readout. A summary of
# 10,000 and of 100,000 answers files (made here by tools/answers-sample.sh, the larger set
# ten copies of the smaller under other names, all in one folder) on one core (taskset -c
# 0), of the folder and of a list of its files (--files-from), against the awk tally of
# the same files, in alternating rounds of one run: files per second of wall time and of
# processor time (medians of the rounds; processor time holds steady when other work
# shares the core), the ratios to the tally, and the peak resident memory of each. Figures
# only, never pass or fail. Keeps the files and the figures in build/bench/readout/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cmd=$(realpath "${1:-$root/build/release/bin/survey-answers}")
out=$root/build/bench/readout
rounds=${SURVEY_BENCH_ROUNDS:-7}
mkdir -p "$out"

# The sets: answers files with two files that are not answers files among every 10,000.
if [ ! -f "$out/10000/.made" ]; then
  rm -rf "$out/10000"
  "$root/tools/answers-sample.sh" "$cmd" "$out/10000" 10000 >/dev/null 2>&1
  touch "$out/10000/.made"
fi
if [ ! -f "$out/100000/.made" ]; then
  rm -rf "$out/100000" && mkdir -p "$out/100000/answers"
  for k in 0 1 2 3 4 5 6 7 8 9; do
    tar -C "$out/10000/answers" -cf - . | tar -C "$out/100000/answers" -xf - --transform "s|^\./|./$k-|"
  done
  touch "$out/100000/.made"
fi

# The tally the issue names, the summary of the folder and of a list of its files; each on
# core 0 alone, measured by survey_bench_measure (wall and processor time, peak memory).
measure=$(dirname "$cmd")/survey_bench_measure
tally='find "$0" -type f -print0 | xargs -0 awk -F= '\''/^q_/{c[$1"="$2]++} END{for(k in c) print k, c[k]}'\'''
run() {  # run WHAT SET: one line "wall_us cpu_us peak_kib"
  case $1 in
    tally) "$measure" "$out/m" taskset -c 0 bash -c "$tally" "$2" || true ;;
    folder) "$measure" "$out/m" taskset -c 0 "$cmd" --summary "$2" || true ;;
    list) "$measure" "$out/m" taskset -c 0 "$cmd" --summary --files-from "$2.list" || true ;;
  esac
  cat "$out/m"
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

echo "== survey-answers --summary (release build) against an awk tally, all on core 0 =="
printf '%-7s %-16s %11s %11s %9s %9s %9s\n' files what "files/s" "files/cpu-s" "peak KiB" "wall x" "cpu x"
for n in 10000 100000; do
  set=$out/$n/answers
  find "$set" -type f >"$set.list"
  count=$(wc -l <"$set.list")
  for what in tally folder list; do : >"$out/$n.$what"; done
  for _ in $(seq "$rounds"); do
    for what in tally folder list; do run $what "$set" >>"$out/$n.$what"; done
  done
  tally_wall=$(cut -d' ' -f1 "$out/$n.tally" | median)
  tally_cpu=$(cut -d' ' -f2 "$out/$n.tally" | median)
  for what in tally folder list; do
    wall=$(cut -d' ' -f1 "$out/$n.$what" | median)
    cpu=$(cut -d' ' -f2 "$out/$n.$what" | median)
    kib=$(cut -d' ' -f3 "$out/$n.$what" | sort -n | tail -1)
    case $what in tally) label="awk tally" ;; folder) label="--summary DIR" ;; *) label="--files-from" ;; esac
    awk -v n="$count" -v w="$wall" -v c="$cpu" -v kib="$kib" -v label="$label" -v tw="$tally_wall" -v tc="$tally_cpu" 'BEGIN {
      line = sprintf("%-7d %-16s %11.0f %11.0f %9d", n, label, n / (w / 1e6), n / (c / 1e6), kib)
      if (label != "awk tally") line = line sprintf(" %8.2fx %8.2fx", tw / w, tc / c)
      print line
    }'
  done
done | tee "$out/figures.txt"
echo "(medians of $rounds alternating rounds; wall x and cpu x: the awk tally's time over this one's,"
echo " above 1 when survey-answers is the faster; peak: the largest of the rounds; $(nproc) cores)"
