#!/usr/bin/env bash
# Kills the suite's writers with SIGKILL at random moments, as a crash or a power cut would, and
# checks what each kill leaves, from outside, on the programs as built:
#   - the file written holds its old or its new content (an append: a prefix of whole entries of
#     the uncut run's, in their order);
#   - the next start of the program, doing the same work again (LXTA: opening the file), ends with
#     status 0 and no message other than its questions, and leaves nothing beside the files (no
#     journal, no temporary file of a writer).
# The paths: LXTA's save of a 100,000-entry language file, the wizard's conversion of it to STR,
# the source manager's import ("Create Language File") of a source tree, LXEV's first start and
# LXEV's writing of an environment file. Each kill comes at a moment drawn evenly from the length
# of an uncut run. One line per path: kills, runs that ended before their kill, failures; each
# failure is described. Exit status 1 when any check failed.
# Usage: checks/kills/run.sh [kills per path (default 50)] [path ...]; the programs are taken from
# $LORVANE_BUILD (default build/), built with the rest (./test.sh or cmake --build).
set -uo pipefail

build=${LORVANE_BUILD:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build}
kills=${1:-50}
shift || true
paths=("$@")
[ ${#paths[@]} -eq 0 ] && paths=(lxta-save conversion import lxev-first-start environment-file)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LORVANE_DISPLAY=headless

lxta=$build/assistant/lxta
lxev=$build/envutil/lxev
lxsm=$build/sourcemgr/bin/lxsm
failures=0

# A home of its own for a path: configuration, data and WIN.INI inside it.
new_home() {
  home=$work/$1
  rm -rf "$home"
  mkdir -p "$home"
  export XDG_CONFIG_HOME=$home XDG_DATA_HOME=$home LORVANE_WININI=$home/win.ini
  touch "$home/win.ini"
}

# script NAME LINE...: writes a robot script.
script() {
  local name=$1
  shift
  printf '%s\n' "$@" >"$home/$name"
}

# run_in FOLDER SCRIPT ANSWERS PROGRAM [ARGUMENT...]: an uncut run; its transcript goes to
# $home/transcript and its status is returned.
run_in() {
  local folder=$1 robot=$2 answers=$3
  shift 3
  (cd "$folder" && LORVANE_ROBOT=$home/$robot LORVANE_ANSWERS=$home/$answers exec "$@") 2>"$home/transcript" >/dev/null
}

# seconds_of COMMAND...: the wall time of a command, in seconds.
seconds_of() {
  local start end status
  start=$(date +%s.%N)
  "$@"
  status=$?
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
  return $status
}

# kill_during SECONDS FOLDER SCRIPT ANSWERS PROGRAM [ARGUMENT...]: starts the run and kills it
# after a random time below SECONDS; sets `ended` when it ended before the kill.
kill_during() {
  local limit=$1 folder=$2 robot=$3 answers=$4
  shift 4
  (cd "$folder" && LORVANE_ROBOT=$home/$robot LORVANE_ANSWERS=$home/$answers exec "$@") >/dev/null 2>&1 &
  local pid=$!
  sleep "$(awk -v l="$limit" -v r="$RANDOM" 'BEGIN { printf "%.3f", l * r / 32768 }')"
  ended=1
  kill -9 "$pid" 2>/dev/null && ended=0
  wait "$pid" 2>/dev/null
}

fail() {
  echo "  kill $trial: $*"
  failed=$((failed + 1))
}

# The next start's checks: its status, its messages (questions are expected) and what lies beside
# the files of each FOLDER.
check_next_start() {
  local status=$1 folder messages beside
  shift
  [ "$status" -eq 0 ] || fail "the next start ended with status $status: $(grep -v '^ROBOT' "$home/transcript" | tail -3)"
  messages=$(grep '^MESSAGE' "$home/transcript" | grep -v '\[question\]')
  [ -z "$messages" ] || fail "the next start said: $messages"
  for folder in "$@"; do
    beside=$(find "$folder" -maxdepth 1 \( -name '*-journal' -o -name '*-wal' -o -name '*.~*' \) -printf '%f ')
    [ -z "$beside" ] || fail "left beside the files of $folder after the next start: $beside"
  done
}

# records FILE: the entries of a record file, one line each in their order, read from a copy (with
# its journal, which the copy's reader rolls back when hot), so that the file itself is not touched.
records() {
  local copy=$work/copy
  rm -rf "$copy" && mkdir "$copy"
  cp "$1" "$copy/file"
  [ -e "$1-journal" ] && cp "$1-journal" "$copy/file-journal"
  sqlite3 "$copy/file" 'select hex(rec) from records order by id' 2>&1
}

report() {
  printf '%-18s %3d kills, %3d ended before their kill, %3d failures\n' "$1" "$kills" "$ended_count" "$failed"
  failures=$((failures + failed))
}

# repeat NAME LIMIT ONE_KILL: ONE_KILL (a function) kills runs and checks them, `kills` times.
repeat() {
  local name=$1 limit=$2 one_kill=$3
  failed=0 ended_count=0
  for ((trial = 1; trial <= kills; ++trial)); do
    "$one_kill" "$limit"
    ended_count=$((ended_count + ended))
  done
  report "$name"
}

# LXTA opens a language file of 100,000 entries, changes one translation and saves the file.
lxta_save() {
  new_home lxta-save
  printf '[KQ Lorvane V5]\nLXTA5=%s\n' "$home" >"$home/win.ini"
  "$build/translation/files/lx_bench_files" 100000 "$home/old.typ" "$home/old.po"
  script save.txt 'window "About KQ Translation Assistant"' 'press "Continue"' 'window "StartUp"' \
    'menu "Language|Open Language File"' 'window "Browse Language File"' 'press "Change"' \
    'window "Update Translation Item"' 'type "Replacement" "Changed"' 'press "OK"' \
    'window "Browse Language File"' 'press "Exit"' 'window "StartUp"' 'menu "Language|Save Language File"' \
    'menu "File|Exit"'
  script open.txt 'window "About KQ Translation Assistant"' 'press "Continue"' 'window "StartUp"' \
    'menu "Language|Open Language File"' 'window "Browse Language File"' 'press "Exit"' 'window "StartUp"' \
    'menu "File|Exit"'
  printf '%s\n' "$home/edited.typ" >"$home/answers.txt"
  records "$home/old.typ" >"$home/old.records"
  cp "$home/old.typ" "$home/edited.typ"
  local limit
  limit=$(seconds_of run_in "$home" save.txt answers.txt "$lxta") || { echo "lxta-save: the uncut run failed"; return; }
  records "$home/edited.typ" >"$home/new.records"
  repeat lxta-save "$limit" lxta_save_kill
}

lxta_save_kill() {
  cp "$home/old.typ" "$home/edited.typ"
  rm -f "$home/lxta.INI"
  kill_during "$1" "$home" save.txt answers.txt "$lxta"
  rm -f "$home/lxta.INI"
  run_in "$home" open.txt answers.txt "$lxta"
  check_next_start $? "$home"
  records "$home/edited.typ" >"$home/now.records"
  cmp -s "$home/now.records" "$home/old.records" || cmp -s "$home/now.records" "$home/new.records" ||
    fail "the language file holds neither its old nor its new entries: $(wc -l <"$home/now.records") entries"
}

# The wizard converts the language file to STR over an earlier STR file of a few entries.
conversion() {
  new_home conversion
  "$build/translation/files/lx_bench_files" 100000 "$home/source.typ" "$home/source.po"
  "$build/translation/files/lx_bench_files" 10 "$home/small.typ" "$home/small.po"
  script convert.txt 'window "Translation File Wizard"' 'press "1 TYP to STR"' 'press "Next"' 'press "Select"' \
    'press "Next"' 'press "Select"' 'press "Next"' 'press "Finish"'
  printf '%s\n' "$home/small.typ" No "$home/old.str" >"$home/first.txt"
  printf '%s\n' "$home/source.typ" No "$home/target.str" Yes >"$home/replace.txt"
  run_in "$home" convert.txt first.txt "$lxsm" PRO:Convert || { echo "conversion: the first run failed"; return; }
  records "$home/old.str" >"$home/old.records"
  cp "$home/old.str" "$home/target.str"
  local limit
  limit=$(seconds_of run_in "$home" convert.txt replace.txt "$lxsm" PRO:Convert) ||
    { echo "conversion: the uncut run failed"; return; }
  records "$home/target.str" >"$home/new.records"
  repeat conversion "$limit" conversion_kill
}

conversion_kill() {
  cp "$home/old.str" "$home/target.str"
  kill_during "$1" "$home" convert.txt replace.txt "$lxsm" PRO:Convert
  records "$home/target.str" >"$home/now.records"
  cmp -s "$home/now.records" "$home/old.records" || cmp -s "$home/now.records" "$home/new.records" ||
    fail "the STR file holds neither its old nor its new entries: $(wc -l <"$home/now.records") entries"
  run_in "$home" convert.txt replace.txt "$lxsm" PRO:Convert
  check_next_start $? "$home"
}

# The source manager's "Create Language File" adds the texts of a source tree to a new language
# file, in place.
import() {
  new_home import
  "$build/sourcemgr/processes/lxsmp_bench_tree" "$home/tree" 30 10000
  cp -r "$home/tree" "$home/fresh"
  script harvest.txt 'window "Browse Projects"' 'menu "Actions|Create Language File"' \
    'window "Project Name and Processing"' 'press "OK"' 'window "Browse Projects"' 'press "Exit"'
  touch "$home/none.txt"
  local limit
  limit=$(seconds_of run_in "$home/tree" harvest.txt none.txt "$lxsm" ProB) || { echo "import: the uncut run failed"; return; }
  records "$home/tree/bench.typ" >"$home/whole.records"
  repeat import "$limit" import_kill
}

import_kill() {
  rm -rf "$home/tree" && cp -r "$home/fresh" "$home/tree"
  kill_during "$1" "$home/tree" harvest.txt none.txt "$lxsm" ProB
  if [ -e "$home/tree/bench.typ" ]; then
    records "$home/tree/bench.typ" | grep -v 'no such table: records' >"$home/now.records"
    cmp -s "$home/now.records" <(head -n "$(wc -l <"$home/now.records")" "$home/whole.records") ||
      fail "the language file is no prefix of the whole import: $(head -c 200 "$home/now.records")"
  fi
  run_in "$home/tree" harvest.txt none.txt "$lxsm" ProB
  check_next_start $? "$home/tree"
  records "$home/tree/bench.typ" | cmp -s - "$home/whole.records" || fail "the next import did not complete the file"
}

# LXEV's first start makes its control, error, environment and dictionary files.
lxev_started=('window "Splash"' close 'window "Main"')
lxev_exit=('window "Main"' 'menu "File|Exit"')

lxev_first_start() {
  new_home lxev-first-start
  script start.txt "${lxev_started[@]}" "${lxev_exit[@]}"
  script browse.txt "${lxev_started[@]}" 'menu "International Files|Environment Files"' 'window "Browse Records"' \
    close 'window "Main"' 'menu "Dictionary|Edit Dictionary File"' 'window "Browse the DictFile File"' close \
    "${lxev_exit[@]}"
  touch "$home/none.txt"
  local limit
  limit=$(seconds_of lxev_fresh_start) || { echo "lxev-first-start: the uncut run failed"; return; }
  repeat lxev-first-start "$limit" lxev_first_start_kill
}

# Nothing of an earlier start: no data folder, an empty WIN.INI, no INI file.
lxev_never_started() {
  rm -rf "$home/lorvane" "$home"/*.INI "$home"/*.INI.~*
  mkdir -p "$home/lorvane/lxev"
  : >"$home/win.ini"
}

lxev_fresh_start() {
  lxev_never_started
  run_in "$home/lorvane/lxev" start.txt none.txt "$lxev"
}

lxev_first_start_kill() {
  lxev_never_started
  kill_during "$1" "$home/lorvane/lxev" start.txt none.txt "$lxev"
  run_in "$home/lorvane/lxev" browse.txt none.txt "$lxev"
  check_next_start $? "$home/lorvane/lxev" "$home"
}

# LXEV writes an environment file from its record, 20 times in a run, over an earlier one.
environment_file() {
  new_home environment-file
  local folder=$home/lorvane/lxev
  mkdir -p "$folder"
  script record.txt "${lxev_started[@]}" 'menu "International Files|Environment Files"' 'window "Browse Records"' \
    'press "Insert"' 'window "Environment Record"' "type \"Environment File\" \"$home/out.env\"" 'press "OK"' \
    'window "Browse Records"' close "${lxev_exit[@]}"
  local writes=() i
  for ((i = 0; i < 20; ++i)); do writes+=('press "Create File"' 'window "Browse Records"'); done
  script write.txt "${lxev_started[@]}" 'menu "International Files|Environment Files"' 'window "Browse Records"' \
    "${writes[@]}" close "${lxev_exit[@]}"
  touch "$home/none.txt"
  run_in "$folder" record.txt none.txt "$lxev" || { echo "environment-file: the record could not be made"; return; }
  local limit
  limit=$(seconds_of run_in "$folder" write.txt none.txt "$lxev") || { echo "environment-file: the uncut run failed"; return; }
  cp "$home/out.env" "$home/new.env"
  printf 'earlier\r\n' >"$home/old.env"
  repeat environment-file "$limit" environment_file_kill
}

environment_file_kill() {
  cp "$home/old.env" "$home/out.env"
  kill_during "$1" "$home/lorvane/lxev" write.txt none.txt "$lxev"
  cmp -s "$home/out.env" "$home/old.env" || cmp -s "$home/out.env" "$home/new.env" ||
    fail "the environment file holds neither its old nor its new content: $(head -c 60 "$home/out.env")"
  run_in "$home/lorvane/lxev" write.txt none.txt "$lxev"
  check_next_start $? "$home" "$home/lorvane/lxev"
}

for path in "${paths[@]}"; do
  case "$path" in
    lxta-save) lxta_save ;;
    conversion) conversion ;;
    import) import ;;
    lxev-first-start) lxev_first_start ;;
    environment-file) environment_file ;;
    *) echo "no such path: $path" >&2; exit 2 ;;
  esac
done
[ "$failures" -eq 0 ]
