#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest.
# Usage: ./test.sh [--sanitize]
#   --sanitize  builds with clang, AddressSanitizer and UndefinedBehaviorSanitizer in a build
#               folder of its own (the build folder's name with "-sanitize" added) and runs the
#               tests there; any report of the sanitizers fails its test.
LORVANE_SANITIZE=
case "${1:-}" in
  "") ;;
  --sanitize) LORVANE_SANITIZE=1 ;;
  *) echo "Usage: $0 [--sanitize]" >&2; exit 2 ;;
esac
LORVANE_TARGETS=  # everything: tests and benchmarks too
source "$(dirname "$0")/tools-setup.sh"
cd "$LORVANE_BUILD"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
