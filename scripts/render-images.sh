#!/usr/bin/env bash
# Redraws the editor's images: every resources/images/NAME.svg becomes NAME.png beside it.
# The build embeds the committed PNGs, so run this after editing an SVG and commit both.
set -euo pipefail

images="$(cd "$(dirname "$0")/../resources/images" && pwd)"

command -v rsvg-convert >/dev/null || { echo "render-images: rsvg-convert missing (Debian package librsvg2-bin)" >&2; exit 1; }

for svg in "$images"/*.svg; do
    rsvg-convert --format png --output "${svg%.svg}.png" "$svg"
done
