#!/bin/sh
# The per-user install and `./scripts/main.sh --uninstall`, in a scratch home
# and a scratch machine-wide data root: the uninstall removes exactly what the
# install put there, keeps the user's presets and settings and everything
# that was there before, and a second uninstall finds nothing to do.
#
# usage: UserUninstallTest.sh BUILD_DIR SOURCE_DIR
set -eu
BUILD=$1
SOURCE=$2
WORK=$(mktemp -d "${TMPDIR:-/tmp}/mirelund-uninstall-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() { echo "== $*"; }

HOME="$WORK/home"
MIRELUND_DATA_ROOT="$WORK/machine"
TMPDIR="$WORK"
export HOME MIRELUND_DATA_ROOT TMPDIR
unset XDG_CONFIG_HOME XDG_DATA_HOME DISPLAY
USER_DATA="$HOME/.config/T7R Group/Mirelund"

# What the user had before: another plug-in in ~/.lv2, a program in
# ~/.local/bin, their own preset and settings, another product of the maker.
mkdir -p "$HOME/.lv2/other.lv2" "$HOME/.local/bin" "$USER_DATA/UserStore/Presets" "$MIRELUND_DATA_ROOT/T7R Group/Other" \
    "$HOME/demo"
echo "@prefix lv2: <http://lv2plug.in/ns/lv2core#> ." >"$HOME/.lv2/other.lv2/manifest.ttl"
echo "#!/bin/sh" >"$HOME/.local/bin/tool"
echo "<Preset name=\"Mine\"/>" >"$USER_DATA/UserStore/Presets/Mine.mrprs2"
echo "settings" >"$USER_DATA/Mirelund.settings"
echo "other" >"$MIRELUND_DATA_ROOT/T7R Group/Other/data"
# ~/.cache is the desktop libraries' (GLib keeps its settings cache there
# once a program ran), not something the install or the uninstall owns.
snapshot() {
    (cd "$WORK" && find home machine -path home/.cache -prune -o -print | sort)
}
snapshot >"$WORK/before"

step "install"
"$SOURCE/scripts/user-install.sh" install "$BUILD" "$MIRELUND_DATA_ROOT" || fail "the install failed"
data="$MIRELUND_DATA_ROOT/T7R Group/Mirelund"
for item in "$HOME/.vst/Mirelund.so" "$HOME/.vst3/Mirelund.vst3/Contents" "$HOME/.lv2/Mirelund.lv2/manifest.ttl" \
    "$HOME/.local/bin/Mirelund" "$HOME/.local/bin/mirelund-render" "$data/Presets/Presets.t7rpkg" \
    "$data/Skins/1180.t7rskin" "$data/Skins/Dark/1770.t7rskin"; do
    [ -e "$item" ] || fail "the install did not make $item"
done
# Used once, as main.sh's demo does: the plug-in makes the user's folders.
"$HOME/.local/bin/mirelund-render" --list-presets | grep -q "Jet Stream" || fail "the installed renderer finds no factory presets"
"$SOURCE/scripts/user-install.sh" record-dir "$HOME/demo/Mirelund Demo"
sox -n -r 44100 -c 1 "$HOME/demo/Mirelund Demo/dry.wav" synth 0.2 sine 440
"$SOURCE/scripts/user-install.sh" record "$HOME/demo/Mirelund Demo/dry.wav"
# A second install over the first records nothing twice and changes nothing.
"$SOURCE/scripts/user-install.sh" install "$BUILD" "$MIRELUND_DATA_ROOT" || fail "the second install failed"
manifest="$HOME/.local/share/T7R Group/Mirelund.installed"
[ "$(sort "$manifest" | uniq -d)" = "" ] || fail "the record lists paths twice"

step "uninstall"
"$SOURCE/scripts/main.sh" --uninstall >"$WORK/uninstall.log" || { cat "$WORK/uninstall.log"; fail "the uninstall failed"; }
cat "$WORK/uninstall.log"
# Left: exactly what was there before, plus what the plug-in itself wrote
# into the user's data folder (the user's, kept).
snapshot | grep -v "^home/.config/T7R Group/Mirelund/" >"$WORK/after"
grep -v "^home/.config/T7R Group/Mirelund/" "$WORK/before" >"$WORK/before-without-user-data"
diff -u "$WORK/before-without-user-data" "$WORK/after" || fail "the uninstall did not restore the folders (- before, + after)"
[ "$(cat "$USER_DATA/UserStore/Presets/Mine.mrprs2")" = "<Preset name=\"Mine\"/>" ] || fail "the user's preset changed"
[ "$(cat "$USER_DATA/Mirelund.settings")" = "settings" ] || fail "the user's settings changed"

step "uninstall again"
"$SOURCE/scripts/main.sh" --uninstall >"$WORK/again.log" || fail "a second uninstall failed"
grep -q "Nothing of Mirelund was found" "$WORK/again.log" || fail "a second uninstall reported: $(cat "$WORK/again.log")"
snapshot | grep -v "^home/.config/T7R Group/Mirelund/" | diff -u "$WORK/after" - || fail "a second uninstall changed something"
echo "PASS"
