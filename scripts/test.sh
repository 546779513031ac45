#!/usr/bin/env bash
# Builds everything and runs every test; the display-needing ones run under Xvfb.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${QUILLANDROME_BUILD_DIR:-$root/build}"

bash "$root/scripts/build.sh" "$build_dir" Release

xvfb-run -a -s "-screen 0 1600x1000x24" \
    ctest --test-dir "$build_dir" --output-on-failure --timeout 300 --parallel "$(nproc)"
