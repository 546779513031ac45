#!/usr/bin/env bash
# Configures and builds one build directory: scripts/build.sh [BUILD_DIR] [BUILD_TYPE] [extra cmake args...]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${1:-$root/build}"
build_type="${2:-Release}"
shift $(( $# > 2 ? 2 : $# ))

# A JUCE checkout named on the command line needs no tree from the cache.
setup_args=()
for arg in "$@"; do
    case "$arg" in -DQUILLANDROME_JUCE_DIR=*) setup_args=(--packages-only) ;; esac
done
bash "$root/scripts/setup.sh" "${setup_args[@]}"

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "$@" > "$build_dir.configure.log" 2>&1 \
    || { cat "$build_dir.configure.log"; exit 1; }
cmake --build "$build_dir" --parallel "${QUILLANDROME_JOBS:-$(nproc)}"
