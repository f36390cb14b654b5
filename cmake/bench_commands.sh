# Sourced by the whole-command benchmarks (*/bench/whole_commands.sh): times a command of the
# suite and a peer program on the same data, in turns, with /usr/bin/time.

set -euo pipefail

# What every benchmark starts with: `build`, the build folder of the programs ($LORVANE_BUILD,
# else build/ of the checkout); `work`, a folder of its own, removed at the end, that is also
# the programs' configuration and data folder (headless, with a WIN.INI of its own); `runs`,
# the number of runs of each command (the script's first argument, default 5).
build=${LORVANE_BUILD:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build}
runs=${1:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LORVANE_DISPLAY=headless XDG_CONFIG_HOME=$work XDG_DATA_HOME=$work LORVANE_WININI=$work/win.ini
touch "$work/win.ini"

# bench_time FILE COMMAND...: runs the command (its output thrown away) and appends its wall
# seconds and peak memory in KiB to FILE. A command that fails stops the benchmark.
bench_time() {
  local file=$1
  shift
  if ! /usr/bin/time -f "%e %M" -a -o "$file" "$@" >/dev/null 2>&1; then
    echo "failed: $*" >&2
    exit 1
  fi
}

# bench_median FILE COLUMN: the median of a column of FILE (1 wall seconds, 2 peak KiB).
bench_median() {
  sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# bench_report NAME OURS PEER: one line with both medians and the ratio peer time / our time.
bench_report() {
  local ours_s peer_s ours_mb peer_mb
  ours_s=$(bench_median "$2" 1)
  peer_s=$(bench_median "$3" 1)
  ours_mb=$(awk -v k="$(bench_median "$2" 2)" 'BEGIN { printf "%.1f", k / 1024 }')
  peer_mb=$(awk -v k="$(bench_median "$3" 2)" 'BEGIN { printf "%.1f", k / 1024 }')
  printf '%s: ours %s s, %s MiB peak; peer %s s, %s MiB peak; ratio (peer/ours) %s\n' "$1" "$ours_s" "$ours_mb" \
    "$peer_s" "$peer_mb" "$(awk -v a="$peer_s" -v b="$ours_s" 'BEGIN { printf "%.2f", a / b }')"
}
