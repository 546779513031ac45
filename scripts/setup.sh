#!/usr/bin/env bash
# Installs what a fresh Debian machine needs to build and test Quillandrome, and unpacks
# JUCE 8.0.6 (the newest 8.0.6+ds revision of Debian's source package, with Debian's patches
# and then ours from cmake/patches) into a cache outside the clone. Safe to run again: it is
# quiet when all is present. With --packages-only it installs the packages and stops, for a
# build against a JUCE checkout of one's own (-DQUILLANDROME_JUCE_DIR).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JUCE_UPSTREAM="8.0.6+ds"
JUCE_SUITE="trixie"
CACHE_ROOT="${QUILLANDROME_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillandrome}"
PATCH_DIR="$root/cmake/patches"

packages=(
    cmake ninja-build g++ pkg-config dpkg-dev ca-certificates debian-archive-keyring
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxcomposite-dev
    libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev libxrender-dev libxtst-dev
    libgl-dev libcurl4-openssl-dev
    zlib1g-dev libpng-dev libjpeg-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xz-utils librsvg2-bin ccache patch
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

if [ "${1:-}" = "--packages-only" ]; then exit 0; fi

# The tree's directory name carries a key of the patch set (cmake/FindJuce.cmake computes the
# same), so that a tree unpacked with other patches, or none, is never taken for this one.
patches=()
while read -r line; do
    case "$line" in "" | "#"*) ;; *) patches+=("$line") ;; esac
done < "$PATCH_DIR/series"
patch_key=$(cd "$PATCH_DIR" && for f in series "${patches[@]}"; do sha256sum < "$f" | cut -c1-64; done | sha256sum | cut -c1-12)

for dir in "$CACHE_ROOT"/juce-"$JUCE_UPSTREAM"-*-q"$patch_key"; do
    if [ -f "$dir/CMakeLists.txt" ]; then exit 0; fi
done

# One message for every way of ending up without a tree: what is missing, and the way round it.
no_juce() {
    {
        echo "setup: $*"
        echo "setup: to build against a JUCE 8.0.6 checkout of your own instead (it is used as it is:"
        echo "setup: the patches in cmake/patches are not applied to it), configure with"
        echo "setup:   -DQUILLANDROME_JUCE_DIR=/path/to/JUCE, for example"
        echo "setup:   bash scripts/build.sh build Release -DQUILLANDROME_JUCE_DIR=/path/to/JUCE"
    } >&2
    exit 1
}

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

uri=$(debian_uri || true)
[ -n "$uri" ] || no_juce "no Debian archive found in this machine's apt sources, so JUCE's source package cannot be fetched"

mkdir -p "$CACHE_ROOT/src"
work=$(mktemp -d "$CACHE_ROOT/src/fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A private apt state in the work directory: the machine's own lists stay as they are, and two
# setups at once do not share one.
apt_root="$work/apt"
mkdir -p "$apt_root/sources.list.d" "$apt_root/lists/partial" "$apt_root/cache/archives/partial"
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
apt-get "${apt_opts[@]}" -qq update 2> "$work/update.log" \
    || no_juce "could not read the source index of $uri ($JUCE_SUITE): $(tr '\n' ' ' < "$work/update.log")"

# The newest revision of JUCE $JUCE_UPSTREAM that the archive offers; point releases replace them.
version=""
for v in $(apt-cache "${apt_opts[@]}" showsrc juce 2>/dev/null | awk '/^Version:/ { print $2 }'); do
    case "$v" in "$JUCE_UPSTREAM"-*) ;; *) continue ;; esac
    if [ -z "$version" ] || dpkg --compare-versions "$v" gt "$version"; then
        version=$v
    fi
done
[ -n "$version" ] || no_juce "Debian's archive ($uri, $JUCE_SUITE) offers no juce source package of version $JUCE_UPSTREAM-*"

JUCE_DIR="$CACHE_ROOT/juce-$version-q$patch_key"
echo "setup: fetching JUCE $version source into $JUCE_DIR"
( cd "$work" && apt-get "${apt_opts[@]}" -qq source --download-only "juce=$version" >/dev/null 2> "$work/source.log" ) \
    || no_juce "could not fetch juce $version from $uri: $(tr '\n' ' ' < "$work/source.log")"
dpkg-source --no-check -x "$work"/juce_*.dsc "$work/tree" >/dev/null

for p in "${patches[@]}"; do
    patch -p1 --batch --forward --silent --no-backup-if-mismatch -d "$work/tree" < "$PATCH_DIR/$p" > "$work/patch.log" 2>&1 \
        || no_juce "cmake/patches/$p does not apply to juce $version: $(tr '\n' ' ' < "$work/patch.log")"
done

# Another setup may have finished the same tree meanwhile; either copy will do.
mv -T "$work/tree" "$JUCE_DIR" 2>/dev/null || [ -f "$JUCE_DIR/CMakeLists.txt" ]
echo "setup: JUCE ready at $JUCE_DIR"
