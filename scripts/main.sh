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
#
# `./scripts/main.sh --uninstall` removes exactly what it installed (the
# plug-ins, programs, factory data and demo it recorded) and keeps the user's
# presets, default state, MIDI maps and settings.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
case "${1:-}" in
--uninstall) exec ./scripts/user-install.sh uninstall ;;
"") ;;
*) echo "usage: $0 [--uninstall]" >&2; exit 2 ;;
esac
BUILD="$ROOT/build/release"
JOBS=${MIRELUND_JOBS:-$(nproc)}
BIN_DIR="$HOME/.local/bin"
DEMO_DIR=${MIRELUND_DEMO_DIR:-"$HOME/Mirelund Demo"}

./scripts/install-deps.sh

echo "== Building (Release) in $BUILD"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target \
    Mirelund_VST Mirelund_VST3 Mirelund_LV2 Mirelund_Standalone \
    mirelund-render mirelund-demo-loop mirelund_factory_presets mirelund_skins

echo "== Installing for $(id -un)"
# Factory data goes machine-wide (/opt) when that is writable; otherwise into
# the user's data folder, with MIRELUND_DATA_ROOT pointing there.
if [ -z "${MIRELUND_DATA_ROOT:-}" ]; then
    # Writable: the folder itself or, where it does not exist yet, the
    # nearest folder above it that does (nothing is created before it is
    # recorded).
    probe="/opt/T7R Group/Mirelund"
    while [ ! -e "$probe" ]; do probe=$(dirname "$probe"); done
    if [ -d "$probe" ] && [ -w "$probe" ]; then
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
# Everything installed is recorded, for ./scripts/main.sh --uninstall.
./scripts/user-install.sh install "$BUILD" "$DATA_ROOT"
DATA_DIR="$DATA_ROOT/T7R Group/Mirelund"

echo "== Rendering the demo into $DEMO_DIR"
./scripts/user-install.sh record-dir "$DEMO_DIR"
RENDER="$BIN_DIR/mirelund-render"
"$BUILD/tools/demo/mirelund-demo-loop" --overwrite "$DEMO_DIR/Demo Loop (dry).wav" >/dev/null
./scripts/user-install.sh record "$DEMO_DIR/Demo Loop (dry).wav"
# A classic jet sweep, a gentle chorus and a metallic resonant comb.
for preset in "Jet Stream" "Classic Chorus" "Metal Comb +"; do
    "$RENDER" "$DEMO_DIR/Demo Loop (dry).wav" --preset "$preset" --tail 2 --overwrite \
        -o "$DEMO_DIR/Demo Loop - $preset.wav" \
        --spectrogram "$DEMO_DIR/Demo Loop - $preset.png"
    ./scripts/user-install.sh record "$DEMO_DIR/Demo Loop - $preset.wav" "$DEMO_DIR/Demo Loop - $preset.png"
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
Uninstall (keeps your presets and settings): ./scripts/main.sh --uninstall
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
