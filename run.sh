#!/usr/bin/env bash
# Installs what is missing, builds, and runs a program of the suite (LXTA when none is named).
# Usage: ./run.sh [lxta|lxev|kqinstall|lxsm] [arguments...]
source "$(dirname "$0")/tools-setup.sh"
program=${1:-lxta}
[ $# -gt 0 ] && shift
exe=$(find "$LORVANE_BUILD" -maxdepth 3 -type f -executable -name "$program" | head -n 1)
if [ -z "$exe" ]; then
  echo "The program '$program' is not part of this build yet." >&2
  exit 2
fi
# The suite's programs work in their data folder (translation/README.md, program start), so
# files named relative to where run.sh was started are made absolute first; KQInstall works
# where it is started.
case "$program" in
  lxta|lxev|lxsm)
    exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
    for setting in LORVANE_ROBOT LORVANE_ANSWERS LORVANE_WININI; do
      value=${!setting:-}
      if [ -n "$value" ] && [ "${value#/}" = "$value" ]; then export "$setting=$PWD/$value"; fi
    done
    home="${XDG_DATA_HOME:-$HOME/.local/share}/lorvane/$program"
    mkdir -p "$home"
    cd "$home"
    ;;
esac
exec "$exe" "$@"
