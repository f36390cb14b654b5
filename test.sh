#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest.
source "$(dirname "$0")/tools-setup.sh"
cd "$LORVANE_BUILD"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
