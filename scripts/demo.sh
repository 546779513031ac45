#!/usr/bin/env bash
# Builds the plug-in, installs the bundle into ~/.vst3, and renders a short demo through
# the installed bundle: a chord whose filter opens on every side-chain hit.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${QUILLANDROME_BUILD_DIR:-$root/build-release}"
out_dir="$root/demo"

bash "$root/scripts/build.sh" "$build_dir" Release -DQUILLANDROME_BUILD_TESTS=OFF -DQUILLANDROME_BUILD_BENCHMARKS=OFF
cmake --build "$build_dir" --target quillandrome-render

bundle="$(find "$build_dir/Quillandrome_artefacts" -maxdepth 3 -name 'Quillandrome.vst3' -type d | head -n 1)"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Quillandrome.vst3"
cp -r "$bundle" "$HOME/.vst3/"
echo "installed $HOME/.vst3/Quillandrome.vst3"

render="$build_dir/tools/quillandrome-render"
installed="$HOME/.vst3/Quillandrome.vst3"

xvfb-run -a "$render" --make-demo-input "$out_dir"
xvfb-run -a "$render" --plugin "$installed" --bpm 120 \
    --in "$out_dir/main.wav" --sidechain "$out_dir/sidechain.wav" \
    --set 4="LP 24dB" --set 5=300 --set 6=0.5 \
    --set 17=1 --set 19=5 --set 20=250 --set 21=0 --set 26=60 \
    --out "$out_dir/quillandrome-demo.wav"
