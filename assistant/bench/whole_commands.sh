#!/usr/bin/env bash
# LXTA timed from outside, as a user runs it, against msgcat on the same entries in the same run,
# the two in turns: LXTA opens a language file of 100,000 entries, changes one translation in the
# entry form, saves the file and ends; msgcat reads the same entries as a .po file and writes
# them. The line gives the medians of wall time and peak memory and the ratio peer time / our
# time. Usage: assistant/bench/whole_commands.sh [runs (default 5)]; the programs are taken from
# $LORVANE_BUILD (default build/), built with the rest (./test.sh or cmake --build).
source "$(dirname "$0")/../../cmake/bench_commands.sh"
printf '[KQ Lorvane V5]\nLXTA5=%s\n' "$work" >"$work/win.ini"
"$build/translation/files/lx_bench_files" 100000 "$work/entries.typ" "$work/entries.po"
printf '%s\n' 'window "About KQ Translation Assistant"' 'press "Continue"' 'window "StartUp"' \
  'menu "Language|Open Language File"' 'window "Browse Language File"' 'press "Change"' \
  'window "Update Translation Item"' 'type "Replacement" "Changed"' 'press "OK"' \
  'window "Browse Language File"' 'press "Exit"' 'window "StartUp"' 'menu "Language|Save Language File"' \
  'menu "File|Exit"' >"$work/script.txt"
printf '%s\n' "$work/edited.typ" >"$work/answers.txt"
for ((run = 0; run < runs; ++run)); do
  # Each run starts from the file as made and from no last file (which the next start would offer).
  cp "$work/entries.typ" "$work/edited.typ"
  rm -f "$work/lxta.INI"
  (cd "$work" && LORVANE_ROBOT=$work/script.txt LORVANE_ANSWERS=$work/answers.txt \
    bench_time "$work/lxta.ours" "$build/assistant/lxta")
  (cd "$work" && bench_time "$work/lxta.peer" msgcat -o out.po entries.po)
done
bench_report "open, change, save and exit of 100,000 entries, lxta against msgcat" "$work/lxta.ours" "$work/lxta.peer"
