#!/bin/sh
# Manual check of the built plug-ins in a real host: Ardour 7's headless Lua
# session (ardour7-lua) inserts the LV2, VST3 and VST2 builds, prints the
# parameter values, toggles and latency Ardour shows, sets one value, saves,
# reopens and prints again. Then all three formats in one session (with the
# IEM suite's JUCE-built DualDelay beside them when iem-plugin-suite-vst is
# installed): plays, saves, closes, reopens, plays, closes. Not part of CI (Ardour and JACK are large).
#
# Needs: apt-get install ardour jackd2 (and a Release build in build/release).
# Everything runs in a throw-away HOME on a private dummy JACK server, so the
# user's plug-in folders, Ardour settings and running JACK are untouched.
#
# The LV2 build in jalv (not scripted, it needs a display):
#   LV2_PATH=build/release/Mirelund_artefacts/Release/LV2:/usr/lib/lv2 \
#     jalv.gtk3 -g -c t7r_group_mirelund_p0=0.75 urn:t7r-group:mirelund
# shows the generic controls (switches as check boxes); console jalv 1.6.6
# sets LV2 properties only with -c at start: its "set" command knows ports only.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
# MIRELUND_ARTEFACTS: another build's plug-ins (default: the Release build).
ARTEFACTS=${MIRELUND_ARTEFACTS:-$ROOT/build/release/Mirelund_artefacts/Release}
LV2_URI=urn:t7r-group:mirelund
for tool in ardour7-lua jackd; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install ardour jackd2" >&2; exit 1; }
done
[ -d "$ARTEFACTS/LV2/Mirelund.lv2" ] || { echo "build the plug-ins first (build/release)" >&2; exit 1; }

WORK=$(mktemp -d)
SERVER="mirelund-check-$$"
JACK_PID=""
cleanup() {
    [ -n "$JACK_PID" ] && kill "$JACK_PID" 2>/dev/null && wait "$JACK_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

export HOME="$WORK/home" JACK_DEFAULT_SERVER="$SERVER" LXVST_PATH="$WORK/home/.vst"
mkdir -p "$HOME/.lv2" "$HOME/.vst3" "$HOME/.vst"
cp -R "$ARTEFACTS/LV2/Mirelund.lv2" "$HOME/.lv2/"
cp -R "$ARTEFACTS/VST3/Mirelund.vst3" "$HOME/.vst3/"
cp "$ARTEFACTS/VST/libMirelund.so" "$HOME/.vst/Mirelund.so"
# Ardour lists VST plug-ins from its scan cache only.
LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -f -q "$HOME/.vst3/Mirelund.vst3"
LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst-scanner -f -q "$HOME/.vst/Mirelund.so"
PEER_VST2=/usr/lib/x86_64-linux-gnu/iem-plugin-suite/vst/libDualDelay.so
PEER=""
if [ -f "$PEER_VST2" ]; then
    cp "$PEER_VST2" "$HOME/.vst/DualDelay.so"
    LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst-scanner -f -q "$HOME/.vst/DualDelay.so"
    PEER=DualDelay
fi

jackd -n "$SERVER" -d dummy -r 48000 -p 512 >"$WORK/jackd.log" 2>&1 &
JACK_PID=$!
sleep 2

for format in LV2 VST3 VST2; do
    FMT=$format SESSION_DIR="$WORK/session-$format" LV2_URI=$LV2_URI \
        ardour7-lua "$ROOT/scripts/real-hosts/ardour-check.lua" >"$WORK/$format.log" 2>&1 || true
    grep "^$format " "$WORK/$format.log" || { echo "$format: the check failed:"; grep -v "^$" "$WORK/$format.log" | tail -5; }
done

status=0
SESSION_DIR="$WORK/session-mixed" LV2_URI=$LV2_URI PEER=$PEER \
    ardour7-lua "$ROOT/scripts/real-hosts/ardour-mixed-formats.lua" >"$WORK/mixed.log" 2>&1 || status=$?
grep "^MIXED " "$WORK/mixed.log" || true
[ "$status" -eq 0 ] || { echo "mixed formats: ardour7-lua exited with $status:"; grep -v "^$" "$WORK/mixed.log" | tail -5; }
