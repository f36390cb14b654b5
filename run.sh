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
exec "$exe" "$@"
