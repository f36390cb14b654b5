#!/usr/bin/env bash
# Installs what is missing, builds the program, and runs it (LXTA when none is named).
# Usage: ./run.sh [lxta|lxev|kqinstall|lxsm] [arguments...]
program=${1:-lxta}
[ $# -gt 0 ] && shift
case "$program" in
  lxta|lxev|lxsm|kqinstall) ;;
  *)
    echo "Usage: $0 [lxta|lxev|lxsm|kqinstall] [arguments...]" >&2
    exit 2
    ;;
esac

# Without a display, a run of LXTA, LXEV or the source manager that is not headless is refused by
# the program itself (status 2). run.sh opens no X connection of its own: a server that resets when
# its last client leaves would drop the program's connection made while it resets.
LORVANE_TARGETS=$program
source "$(dirname "$0")/tools-setup.sh"
exe=$(find "$LORVANE_BUILD" -maxdepth 3 -type f -executable -name "$program" | head -n 1)
if [ -z "$exe" ]; then
  echo "The program '$program' is not part of this build." >&2
  exit 2
fi
# The suite's programs work in their data folder (translation/program/README.md), so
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
