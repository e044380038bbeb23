#!/bin/sh
# The per-user install of Mirelund and its exact undo. scripts/main.sh runs
# it; `./scripts/main.sh --uninstall` runs the uninstall.
#
#   user-install.sh install BUILD_DIR DATA_ROOT
#       copies the built plug-ins and programs into the user's folders and the
#       factory data into DATA_ROOT/T7R Group/Mirelund, recording every file
#       and every folder it creates
#   user-install.sh record PATH...
#       records more files it made (the demo) for the uninstall
#   user-install.sh uninstall
#       removes what was recorded, then the recorded folders that are empty;
#       the user's presets, default state, MIDI maps and settings
#       (~/.config/T7R Group/Mirelund) are never touched
#
# The record is "${XDG_DATA_HOME:-~/.local/share}/T7R Group/Mirelund.installed",
# one "file PATH" or "dir PATH" per line.
set -eu
DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}
MANIFEST="$DATA_HOME/T7R Group/Mirelund.installed"
BIN_DIR="$HOME/.local/bin"
PRODUCT_DATA="T7R Group/Mirelund"
USER_DATA="${XDG_CONFIG_HOME:-$HOME/.config}/$PRODUCT_DATA"

record() { # kind path
    printf '%s %s\n' "$1" "$2" >>"$MANIFEST"
}

# mkdir -p that records each folder it creates, outermost first.
make_dir() {
    missing=""
    dir=$1
    while [ ! -d "$dir" ]; do
        missing="$dir
$missing"
        dir=$(dirname "$dir")
    done
    mkdir -p "$1"
    printf '%s' "$missing" | while IFS= read -r created; do
        [ -n "$created" ] && record dir "$created"
    done
    return 0
}

# Each item is copied beside its destination first and then moved into place,
# so a running host never sees a half-copied plug-in.
install_tree() { # source destination
    rm -rf "$2.installing"
    cp -R "$1" "$2.installing"
    rm -rf "$2"
    mv "$2.installing" "$2"
    record file "$2"
}

start_manifest() {
    make_dir "$(dirname "$MANIFEST")"
    touch "$MANIFEST"
}

# Repeated installs record the same paths again: keep each line once.
tidy_manifest() {
    awk '!seen[$0]++' "$MANIFEST" >"$MANIFEST.new"
    mv "$MANIFEST.new" "$MANIFEST"
}

do_install() { # build_dir data_root
    build=$1
    data_dir="$2/$PRODUCT_DATA"
    artefacts="$build/Mirelund_artefacts/Release"
    start_manifest
    for dir in "$HOME/.vst" "$HOME/.vst3" "$HOME/.lv2" "$BIN_DIR" "$data_dir/Presets" "$data_dir/Skins/Dark"; do
        make_dir "$dir"
    done
    install_tree "$artefacts/VST/libMirelund.so" "$HOME/.vst/Mirelund.so"
    install_tree "$artefacts/VST3/Mirelund.vst3" "$HOME/.vst3/Mirelund.vst3"
    install_tree "$artefacts/LV2/Mirelund.lv2" "$HOME/.lv2/Mirelund.lv2"
    install_tree "$artefacts/Standalone/Mirelund" "$BIN_DIR/Mirelund"
    install_tree "$build/tools/render/mirelund-render" "$BIN_DIR/mirelund-render"
    # The factory presets and skins, through the build's own install rules;
    # CMake lists every file it installed.
    rm -f "$build/install_manifest_data.txt"
    MIRELUND_DATA_ROOT=$2 cmake --install "$build" --component data >/dev/null
    # (CMake ends the list without a newline: the last line counts too.)
    while IFS= read -r installed || [ -n "$installed" ]; do
        [ -n "$installed" ] && record file "$installed"
    done <"$build/install_manifest_data.txt"
    tidy_manifest
}

# What main.sh installs when no record exists (an install made before
# installs were recorded): the fixed names, the data under the root the
# environment names, /opt, or the per-user fallback.
default_manifest() {
    for item in "$HOME/.vst/Mirelund.so" "$HOME/.vst3/Mirelund.vst3" "$HOME/.lv2/Mirelund.lv2" \
        "$BIN_DIR/Mirelund" "$BIN_DIR/mirelund-render"; do
        echo "file $item"
    done
    for root in "${MIRELUND_DATA_ROOT:-/opt}" "$DATA_HOME"; do
        data_dir="$root/$PRODUCT_DATA"
        echo "file $data_dir/Presets/Presets.t7rpkg"
        for width in 944 1180 1475 1770; do
            echo "file $data_dir/Skins/$width.t7rskin"
            echo "file $data_dir/Skins/Dark/$width.t7rskin"
        done
        for dir in "$root/T7R Group" "$data_dir" "$data_dir/Presets" "$data_dir/Skins" "$data_dir/Skins/Dark"; do
            echo "dir $dir"
        done
    done
}

# A recorded path is removed only when it is absolute, not a bare root or
# home folder and not inside the user's own data.
removable() {
    case "$1" in
    /*) ;;
    *) return 1 ;;
    esac
    case "$1/" in
    "$USER_DATA"/* | "$HOME/" | "/" | "//") return 1 ;;
    esac
    return 0
}

do_uninstall() {
    if [ -f "$MANIFEST" ]; then
        entries=$(cat "$MANIFEST")
        rm -f "$MANIFEST"
    else
        echo "No record of an install; removing what ./scripts/main.sh installs."
        entries=$(default_manifest)
    fi
    removed=0
    printf '%s\n' "$entries" | {
        while IFS= read -r entry; do
            path=${entry#file }
            [ "$path" != "$entry" ] || continue
            if removable "$path" && { [ -e "$path" ] || [ -L "$path" ]; }; then
                rm -rf "$path"
                echo "removed $path"
                removed=$((removed + 1))
            fi
        done
        [ "$removed" -gt 0 ] || echo "Nothing of Mirelund was found to remove."
    }
    # Folders last, deepest first, and only when nothing else is in them.
    printf '%s\n' "$entries" | sed -n 's/^dir //p' | sort -r -u | while IFS= read -r dir; do
        removable "$dir" && [ -d "$dir" ] && rmdir "$dir" 2>/dev/null && echo "removed $dir/"
        true
    done
    echo "Your presets, default state, MIDI maps and settings stay in $USER_DATA/"
}

case "${1:-}" in
install)
    [ $# -eq 3 ] || { echo "usage: $0 install BUILD_DIR DATA_ROOT" >&2; exit 2; }
    do_install "$2" "$3"
    ;;
record)
    shift
    start_manifest
    for path in "$@"; do record file "$path"; done
    tidy_manifest
    ;;
record-dir)
    shift
    start_manifest
    for path in "$@"; do make_dir "$path"; done
    tidy_manifest
    ;;
uninstall)
    do_uninstall
    ;;
*)
    echo "usage: $0 install BUILD_DIR DATA_ROOT | record PATH... | record-dir DIR... | uninstall" >&2
    exit 2
    ;;
esac
