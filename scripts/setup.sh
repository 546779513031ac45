#!/usr/bin/env bash
# Installs what a fresh Debian machine needs to build and test Quillandrome,
# and unpacks JUCE 8.0.6 (Debian's source package, with Debian's patches)
# into a cache outside the clone. Safe to run again: it is quiet when all is present.
set -euo pipefail

JUCE_VERSION="8.0.6+ds-2"
JUCE_SUITE="trixie"
CACHE_ROOT="${QUILLANDROME_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillandrome}"
JUCE_DIR="$CACHE_ROOT/juce-$JUCE_VERSION"

packages=(
    cmake ninja-build g++ pkg-config dpkg-dev ca-certificates debian-archive-keyring
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxcomposite-dev
    libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev libxrender-dev
    libgl-dev libcurl4-openssl-dev
    zlib1g-dev libpng-dev libjpeg-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xz-utils librsvg2-bin ccache
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ -f "$JUCE_DIR/CMakeLists.txt" ]; then
    exit 0
fi

# The archive's address comes from this machine's own Debian sources.
debian_uri() {
    local f uri
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        uri=$(awk '/^URIs:/ { for (i = 2; i <= NF; ++i) if ($i ~ /debian\/?$/) { print $i; exit } }' "$f")
        [ -n "$uri" ] && { echo "$uri"; return; }
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        uri=$(awk '$1 == "deb" || $1 == "deb-src" { for (i = 2; i <= NF; ++i) if ($i ~ /^[a-z]+:\/\// && $i ~ /debian\/?$/) { print $i; exit } }' "$f")
        [ -n "$uri" ] && { echo "$uri"; return; }
    done
}

uri=$(debian_uri)
if [ -z "$uri" ]; then
    echo "setup: no Debian archive found in this machine's apt sources" >&2
    exit 1
fi

echo "setup: fetching JUCE $JUCE_VERSION source into $JUCE_DIR"
apt_root="$CACHE_ROOT/apt"
mkdir -p "$apt_root/sources.list.d" "$apt_root/lists/partial" "$apt_root/cache/archives/partial" "$CACHE_ROOT/src"
cat > "$apt_root/sources.list.d/juce.sources" <<SRC
Types: deb-src
URIs: $uri
Suites: $JUCE_SUITE
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC

apt_opts=(
    -o Dir::Etc::SourceList=/dev/null
    -o Dir::Etc::SourceParts="$apt_root/sources.list.d"
    -o Dir::State::Lists="$apt_root/lists"
    -o Dir::Cache="$apt_root/cache"
    -o APT::Sandbox::User=root
)
apt-get "${apt_opts[@]}" -qq update
work=$(mktemp -d "$CACHE_ROOT/src/fetch.XXXXXX")
( cd "$work" && apt-get "${apt_opts[@]}" -qq source --download-only "juce=$JUCE_VERSION" >/dev/null )
dsc=$(ls "$work"/juce_*.dsc)
rm -rf "$JUCE_DIR.partial"
dpkg-source --no-check -x "$dsc" "$JUCE_DIR.partial" >/dev/null
mv "$JUCE_DIR.partial" "$JUCE_DIR"
rm -f "$CACHE_ROOT"/juce_*.orig.tar.* "$CACHE_ROOT"/juce_*.debian.tar.* "$CACHE_ROOT"/juce_*.dsc
rm -rf "$work"
echo "setup: JUCE ready at $JUCE_DIR"
