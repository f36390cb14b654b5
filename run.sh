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

# The windows of LXTA, LXEV and the source manager need a desktop, or a script of user actions to
# carry out headless; without either they would wait for a user who cannot reach them. A headless
# run asked for by LORVANE_DISPLAY is left to the caller.
# (xdpyinfo comes with the packages: before they are installed, a DISPLAY set counts.)
display_opens() { [ -n "${DISPLAY:-}" ] && { ! command -v xdpyinfo >/dev/null || xdpyinfo >/dev/null 2>&1; }; }
if [ "$program" != kqinstall ] && [ -z "${LORVANE_ROBOT:-}" ] && [ -z "${LORVANE_DISPLAY:-}" ] && ! display_opens; then
  where=${DISPLAY:+\"$DISPLAY\" cannot be opened}
  echo "$program: there is no display to show its windows on (DISPLAY ${where:-is not set})." >&2
  cat >&2 <<END
Run it on a desktop, or headless with a script of user actions and a file of answers:
    LORVANE_ROBOT=script.txt LORVANE_ANSWERS=answers.txt ./run.sh $program
README.md, "Running without a screen", has an example; platform/ui/README.md lists the actions.
END
  exit 2
fi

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
