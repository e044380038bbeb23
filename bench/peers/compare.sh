#!/bin/bash
# Side-by-side CPU cost of Mirelund's LV2 build and the Debian LV2 flangers.
#
# Renders the same 60-second stereo 48 kHz signal through every plug-in in
# blocks of 512 frames, in one run on one host, timing only the plug-ins'
# run() calls (thread CPU time), and prints nanoseconds per stereo frame and
# each peer's time relative to Mirelund at every processing quality.
#
#   bench/peers/compare.sh [path/to/LV2-folder-holding-Mirelund.lv2] [seconds]
#
# Needs: liblilv-dev (to build the timing host), calf-plugins, mda-lv2, swh-lv2.
# Mono plug-ins (the swh flangers) run one instance per channel.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
bundleDir=$(cd "${1:-$repo/build/Mirelund_artefacts/Release/LV2}" && pwd)
seconds=${2:-60}

if [ ! -d "$bundleDir/Mirelund.lv2" ]; then
    echo "No Mirelund.lv2 in $bundleDir (build the Mirelund_LV2 target first)" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
g++ -O2 -std=c++17 -o "$work/lv2time" "$here/lv2time.cpp" $(pkg-config --cflags --libs lilv-0)

# Our bundle first, then the usual system locations for the peers.
LV2_PATH="$bundleDir:$HOME/.lv2:/usr/local/lib/lv2:/usr/lib/lv2"
export LV2_PATH

ours=urn:t7r-group:mirelund
qualities="Draft Normal High Ultra"

time_of() {
    local result
    result=$("$work/lv2time" "$@") || return 1
    echo "${result%% *}"
}

echo "48 kHz stereo, blocks of 512, $seconds s of audio, CPU time in run() only."
echo "Mirelund runs its factory default state (\"Cords\", restored with each quality); the peers their port defaults."
echo
printf '%-44s %12s\n' "plug-in" "ns/frame"

ourTimes=""
stateNote=""
for quality in $qualities; do
    # The quality is not a host parameter: it travels in the plug-in's saved state.
    if t=$(time_of "$ours" "$seconds" \
            --state-replace "name=\"Real-time Processing Quality\" value=\"Normal\"" "name=\"Real-time Processing Quality\" value=\"$quality\"" \
            --state-replace "name=\"Offline Processing Quality\" value=\"Normal\"" "name=\"Offline Processing Quality\" value=\"$quality\"" 2>"$work/err"); then
        :
    elif [ "$quality" = Normal ]; then
        # A build whose state cannot be restored yet still runs at its default quality, "Normal".
        t=$(time_of "$ours" "$seconds")
    else
        t=n/a
        stateNote="Qualities other than Normal need the plug-in state to round-trip: $(cat "$work/err")"
    fi
    printf '%-44s %12s\n' "Mirelund ($quality)" "$t"
    ourTimes="$ourTimes $t"
done

ratio() {
    awk -v peer="$1" -v own="$2" 'BEGIN { if (own == "n/a" || own + 0 == 0) print "n/a"; else printf "%.3f", peer / own }'
}

echo
printf '%-44s %12s %10s %10s %10s %10s\n' "peer" "ns/frame" "/Draft" "/Normal" "/High" "/Ultra"
while read -r uri mode label; do
    [ -z "$uri" ] && continue
    if [ "$mode" = mono ]; then
        t=$(time_of "$uri" "$seconds" --per-channel) || t=n/a
    else
        t=$(time_of "$uri" "$seconds") || t=n/a
    fi
    set -- $ourTimes
    printf '%-44s %12s %10s %10s %10s %10s\n' "$label" "$t" "$(ratio "$t" "$1")" "$(ratio "$t" "$2")" "$(ratio "$t" "$3")" "$(ratio "$t" "$4")"
done <<PEERS
http://calf.sourceforge.net/plugins/Flanger stereo Calf Flanger (calf-plugins)
http://drobilla.net/plugins/mda/ThruZero stereo mda ThruZero (mda-lv2)
http://plugin.org.uk/swh-plugins/flanger mono swh Flanger x2 (swh-lv2)
http://plugin.org.uk/swh-plugins/djFlanger mono swh DJ Flanger x2 (swh-lv2)
http://plugin.org.uk/swh-plugins/retroFlange mono swh Retro Flanger x2 (swh-lv2)
http://plugin.org.uk/swh-plugins/giantFlange mono swh Giant Flanger x2 (swh-lv2)
PEERS
echo
echo "Ratios are peer time / Mirelund time at that quality (below 1: the peer is cheaper)."
if [ -n "$stateNote" ]; then echo "$stateNote"; fi
