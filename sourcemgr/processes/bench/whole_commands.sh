#!/usr/bin/env bash
# The source manager's long work timed from outside, as a user runs it, against the gettext
# program a user would pick instead, on the same data in the same run, the two in turns:
#   - the harvest of a source tree of 1,000,000 lines (100 files) through the project browse
#     ("Create Language File", the project form confirmed) against xgettext -k_ on the same
#     texts written as C;
#   - TYP to STR, then STR to TYP, of 100,000 entries through the Translation File Wizard against
#     msgcat run twice over the same entries as a .po file.
# Each line gives the medians of wall time and peak memory and the ratio peer time / our time.
# Usage: sourcemgr/processes/bench/whole_commands.sh [runs (default 5)]; the programs are taken
# from $LORVANE_BUILD (default build/), built with the rest (./test.sh or cmake --build).
source "$(dirname "$0")/../../../cmake/bench_commands.sh"
lxsm=$build/sourcemgr/bin/lxsm

# The harvest: the tree and its project, the robot's script.
tree=$work/tree
"$build/sourcemgr/processes/lxsmp_bench_tree" "$tree" 100 10000
printf '%s\n' 'window "Browse Projects"' 'menu "Actions|Create Language File"' \
  'window "Project Name and Processing"' 'press "OK"' 'window "Browse Projects"' 'press "Exit"' >"$work/harvest.txt"
for ((run = 0; run < runs; ++run)); do
  (cd "$tree" && LORVANE_ROBOT=$work/harvest.txt bench_time "$work/harvest.ours" "$lxsm" ProB)
  (cd "$tree" && bench_time "$work/harvest.peer" sh -c 'exec xgettext -k_ -o out.pot c/*.c')
done
bench_report "harvest of 1,000,000 lines, lxsm against xgettext -k_" "$work/harvest.ours" "$work/harvest.peer"

# The conversions: the wizard's choices 1 and 3, each file chosen in its dialog.
conv=$work/conversions
mkdir -p "$conv"
"$build/translation/files/lx_bench_files" 100000 "$conv/source.typ" "$conv/source.po"
for choice in "1 TYP to STR" "3 STR to TYP"; do
  printf '%s\n' 'window "Translation File Wizard"' "press \"$choice\"" 'press "Next"' 'press "Select"' \
    'press "Next"' 'press "Select"' 'press "Next"' 'press "Finish"' >"$conv/${choice:0:1}.txt"
done
printf '%s\n' "$conv/source.typ" No "$conv/target.str" >"$conv/1.answers"
printf '%s\n' "$conv/target.str" No "$conv/back.typ" >"$conv/3.answers"
cat >"$conv/ours.sh" <<SCRIPT
cd "$conv" && rm -f target.str back.typ &&
LORVANE_ROBOT=1.txt LORVANE_ANSWERS=1.answers "$lxsm" PRO:Convert &&
LORVANE_ROBOT=3.txt LORVANE_ANSWERS=3.answers "$lxsm" PRO:Convert
SCRIPT
for ((run = 0; run < runs; ++run)); do
  bench_time "$work/convert.ours" sh "$conv/ours.sh"
  bench_time "$work/convert.peer" sh -c "cd '$conv' && msgcat -o a.po source.po && msgcat -o b.po a.po"
done
bench_report "TYP to STR and STR to TYP of 100,000 entries, lxsm against msgcat twice" "$work/convert.ours" \
  "$work/convert.peer"
