#!/bin/sh
# The main job: installs what is missing, builds Mirelund (Release), installs
# the plug-ins, the standalone application, the command-line renderer, the
# factory presets and the skins for the current user, then renders a short demo through
# three contrasting factory presets and prints where everything went.
#
# Environment:
#   MIRELUND_JOBS       parallel build jobs (default: number of cores)
#   MIRELUND_DATA_ROOT  machine-wide data root instead of /opt (the factory
#                       presets go to $MIRELUND_DATA_ROOT/T7R Group/Mirelund);
#                       chosen automatically when /opt is not writable
#   MIRELUND_DEMO_DIR   where the demo files go (default: ~/Mirelund Demo)
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD="$ROOT/build/release"
JOBS=${MIRELUND_JOBS:-$(nproc)}
ARTEFACTS="$BUILD/Mirelund_artefacts/Release"
BIN_DIR="$HOME/.local/bin"
DEMO_DIR=${MIRELUND_DEMO_DIR:-"$HOME/Mirelund Demo"}

./scripts/install-deps.sh

echo "== Building (Release) in $BUILD"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target \
    Mirelund_VST Mirelund_VST3 Mirelund_LV2 Mirelund_Standalone \
    mirelund-render mirelund-demo-loop mirelund_factory_presets mirelund_skins

echo "== Installing for $(id -un)"
# Each item is copied beside its destination first and then moved into place,
# so a running host never sees a half-copied plug-in.
install_tree() { # source destination
    rm -rf "$2.installing"
    cp -R "$1" "$2.installing"
    rm -rf "$2"
    mv "$2.installing" "$2"
}
mkdir -p "$HOME/.vst" "$HOME/.vst3" "$HOME/.lv2" "$BIN_DIR"
install_tree "$ARTEFACTS/VST/libMirelund.so" "$HOME/.vst/Mirelund.so"
install_tree "$ARTEFACTS/VST3/Mirelund.vst3" "$HOME/.vst3/Mirelund.vst3"
install_tree "$ARTEFACTS/LV2/Mirelund.lv2" "$HOME/.lv2/Mirelund.lv2"
install_tree "$ARTEFACTS/Standalone/Mirelund" "$BIN_DIR/Mirelund"
install_tree "$BUILD/tools/render/mirelund-render" "$BIN_DIR/mirelund-render"

# Factory data goes machine-wide (/opt) when that is writable; otherwise into
# the user's data folder, with MIRELUND_DATA_ROOT pointing there.
if [ -z "${MIRELUND_DATA_ROOT:-}" ]; then
    if mkdir -p "/opt/T7R Group/Mirelund" 2>/dev/null && [ -w "/opt/T7R Group/Mirelund" ]; then
        DATA_ROOT=/opt
    else
        DATA_ROOT="${XDG_DATA_HOME:-$HOME/.local/share}"
        MIRELUND_DATA_ROOT=$DATA_ROOT
        export MIRELUND_DATA_ROOT
        NEEDS_DATA_ROOT=1
    fi
else
    DATA_ROOT=$MIRELUND_DATA_ROOT
    export MIRELUND_DATA_ROOT
fi
cmake --install "$BUILD" --component data >/dev/null
DATA_DIR="$DATA_ROOT/T7R Group/Mirelund"

echo "== Rendering the demo into $DEMO_DIR"
mkdir -p "$DEMO_DIR"
RENDER="$BIN_DIR/mirelund-render"
"$BUILD/tools/demo/mirelund-demo-loop" --overwrite "$DEMO_DIR/Demo Loop (dry).wav" >/dev/null
# A classic jet sweep, a gentle chorus and a metallic resonant comb.
for preset in "Jet Stream" "Classic Chorus" "Metal Comb +"; do
    "$RENDER" "$DEMO_DIR/Demo Loop (dry).wav" --preset "$preset" --tail 2 --overwrite \
        -o "$DEMO_DIR/Demo Loop - $preset.wav" \
        --spectrogram "$DEMO_DIR/Demo Loop - $preset.png"
done

cat <<EOF

Mirelund is installed:
  VST2        $HOME/.vst/Mirelund.so
  VST3        $HOME/.vst3/Mirelund.vst3
  LV2         $HOME/.lv2/Mirelund.lv2
  Standalone  $BIN_DIR/Mirelund
  Renderer    $BIN_DIR/mirelund-render   (mirelund-render --help)
  Presets     $DATA_DIR/Presets
  Skins       $DATA_DIR/Skins (Light) and $DATA_DIR/Skins/Dark

Demo (WAV files and spectrograms): $DEMO_DIR
EOF
ls -1 "$DEMO_DIR" | sed 's/^/  /'
if [ -n "${NEEDS_DATA_ROOT:-}" ]; then
    cat <<EOF

/opt is not writable, so the factory data went to $DATA_DIR.
Add this line to your shell profile (and your DAW's environment) so that
Mirelund finds it:
  export MIRELUND_DATA_ROOT="$DATA_ROOT"
EOF
fi
case ":$PATH:" in
*":$BIN_DIR:"*) ;;
*) echo; echo "Add $BIN_DIR to your PATH to run Mirelund and mirelund-render by name." ;;
esac
