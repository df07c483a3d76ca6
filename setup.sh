#!/usr/bin/env bash
# Installs what PYX 2 needs on a Debian machine, builds it (Release) and installs
# the VST3 bundle, the standalone app and the shared data content for the
# current user.
set -euo pipefail

cd "$(dirname "$0")"
ROOT="$(pwd)"
BUILD_DIR="${PYX_BUILD_DIR:-$ROOT/build}"

PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache
    juce-modules-source juce-tools
    libflac-dev libvorbis-dev libogg-dev zlib1g-dev libpng-dev libjpeg-dev
    libasound2-dev libfftw3-dev libfreetype-dev libfontconfig1-dev libcurl4-openssl-dev
    libx11-dev libxcomposite-dev libxcursor-dev libxext-dev libxinerama-dev
    libxrandr-dev libxrender-dev
    googletest libgtest-dev
    xvfb xauth
    fonts-league-spartan fonts-proggy
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD_DIR" --target Pyx2_VST3 Pyx2_Standalone pyx_shared_data

ARTEFACTS="$BUILD_DIR/Pyx2_artefacts/Release"

mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/PYX 2.vst3"
cp -R "$ARTEFACTS/VST3/PYX 2.vst3" "$HOME/.vst3/"

mkdir -p "$HOME/.local/bin"
install -m 755 "$ARTEFACTS/Standalone/PYX 2" "$HOME/.local/bin/pyx2"

SHARED_ROOT="${PYX2_SHARED_SUPPORT_FOLDER:-${XDG_DATA_HOME:-$HOME/.local/share}}"
SHARED_DATA="$SHARED_ROOT/Orvanelworks/PYX 2"
mkdir -p "$SHARED_DATA/Presets"
STAGED="$BUILD_DIR/shared-data"
# The arpeggiator, G-Env and chord-memory presets are installed once and never
# rewritten: a file the user saved over keeps the user's version.
KEPT_PRESETS=("Arp Presets" "G-ENV Presets" "QORD")
find "$STAGED" -mindepth 1 -maxdepth 1 ! -name Presets -exec cp -R {} "$SHARED_DATA/" \;
find "$STAGED/Presets" -mindepth 1 -maxdepth 1 ! -name "${KEPT_PRESETS[0]}" ! -name "${KEPT_PRESETS[1]}" \
    ! -name "${KEPT_PRESETS[2]}" -exec cp -R {} "$SHARED_DATA/Presets/" \;
# Copies each file of folder $1 that folder $2 lacks (cp -n is no help: some
# coreutils versions fail when it skips a file).
copy_missing_files() {
    (cd "$1" && find . -type f -print0) | while IFS= read -r -d '' file; do
        if [ ! -e "$2/$file" ]; then
            mkdir -p "$(dirname "$2/$file")"
            cp "$1/$file" "$2/$file"
        fi
    done
}
for kept in "${KEPT_PRESETS[@]}"; do
    mkdir -p "$SHARED_DATA/Presets/$kept"
    copy_missing_files "$STAGED/Presets/$kept" "$SHARED_DATA/Presets/$kept"
done
# Earlier versions left an empty "presets" folder beside "Presets".
rmdir "$SHARED_DATA/presets" 2>/dev/null || true
# The morphing tables of "3D Morph" now lie in "3D Wavetables": the copies an
# earlier version installed go, and the folder with them unless it holds more.
OLD_MORPHS="$SHARED_DATA/Waves/Factory/Main Osc/3D Morph"
for table in "Saw To Square" "PWM" "Harmonic Sweep"; do
    rm -f "$OLD_MORPHS/$table.wav"
done
rmdir "$OLD_MORPHS" 2>/dev/null || true

echo "Installed: $HOME/.vst3/PYX 2.vst3, $HOME/.local/bin/pyx2, shared data in $SHARED_DATA"
