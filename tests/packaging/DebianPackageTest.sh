#!/bin/sh
# The Debian package, end to end: built with the build's CPack setup, its
# file list and control fields checked, lintian clean (each warning explained
# in the README), installed, found by an LV2 host scan, used to render a file
# with a factory preset, purged, and nothing of it left behind.
#
# usage: DebianPackageTest.sh BUILD_DIR VERSION EXPECTED_FILES README
#
# By default it installs into a scratch root (dpkg --root), so it never
# touches the machine. MIRELUND_PACKAGE_TEST_SYSTEM=1, as root on a
# throw-away machine (CI), installs with a real `dpkg -i` instead and checks
# that /usr, /etc and /opt are exactly as before once it is purged.
set -eu
BUILD=$1
VERSION=$2
EXPECTED=$3
README=$4
URI="urn:t7r-group:mirelund"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/mirelund-package-test.XXXXXX")
SYSTEM=${MIRELUND_PACKAGE_TEST_SYSTEM:-0}
installed_on_system=0

cleanup() {
    if [ "$installed_on_system" = 1 ]; then
        dpkg --purge mirelund >/dev/null 2>&1 || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT INT TERM
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() { echo "== $*"; }

# --- the package -----------------------------------------------------------
step "building the package"
# gzip instead of the release's xz: the same files, compressed in seconds
# instead of minutes.
if ! cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
    >"$WORK/cpack.log" 2>&1; then
    cat "$WORK/cpack.log" >&2
    fail "cpack could not build the package (is the whole build done?)"
fi
arch=$(dpkg --print-architecture)
deb="$WORK/out/mirelund_${VERSION}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$WORK/out")"

step "control fields"
field() { dpkg-deb -f "$deb" "$1"; }
for pair in "Package=mirelund" "Version=$VERSION" "Architecture=$arch" "Section=sound" "Priority=optional"; do
    name=${pair%%=*}
    [ "$(field "$name")" = "${pair#*=}" ] || fail "$name is '$(field "$name")', expected '${pair#*=}'"
done
field Maintainer | grep -Eq '^[^<]+ <[^@ ]+@[^> ]+>$' || fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"

step "file list"
dpkg-deb --fsys-tarfile "$deb" | tar -t | sort >"$WORK/files"
sed "s/@ARCH@/$(uname -m)/" "$EXPECTED" | sort >"$WORK/expected"
diff -u "$WORK/expected" "$WORK/files" || fail "the package's files differ from the expected list (- expected, + packaged)"
dpkg-deb -c "$deb" | awk '$2 != "root/root" { print }' >"$WORK/owners"
[ ! -s "$WORK/owners" ] || fail "files not owned by root: $(cat "$WORK/owners")"

step "Depends covers every library the binaries load"
dpkg-deb -x "$deb" "$WORK/extract"
depends=$(field Depends)
echo "Depends: $depends"
find "$WORK/extract/usr" -type f \( -name '*.so' -o -path '*/usr/bin/*' \) | while IFS= read -r binary; do
    ldd "$binary" >"$WORK/ldd" || fail "ldd cannot read ${binary#"$WORK"/extract}"
    readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | while IFS= read -r library; do
        path=$(awk -v lib="$library" '($1 == lib && $2 == "=>") { print $3; exit } index($1, "/" lib) { print $1; exit }' "$WORK/ldd")
        [ -n "$path" ] || fail "${binary#"$WORK"/extract} needs $library, which this machine does not have"
        owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "/usr$path" 2>/dev/null) ||
            fail "no package owns $path ($library)"
        package=${owner%%:*}
        printf '%s\n' "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' | grep -qx "$package" ||
            fail "${binary#"$WORK"/extract} needs $library from $package, which Depends does not name"
    done
done

step "lintian"
lintian --tag-display-limit 0 "$deb" >"$WORK/lintian" 2>&1 || true
cat "$WORK/lintian"
! grep -q '^E: ' "$WORK/lintian" || fail "lintian reports errors"
for tag in $(sed -n 's/^W: [^:]*: \([a-z0-9-]*\).*/\1/p' "$WORK/lintian" | sort -u); do
    grep -q -- "$tag" "$README" || fail "lintian warning $tag is neither fixed nor explained in the README"
done

# --- installed, used, removed -----------------------------------------------
# The renderer runs as a user would: a home of its own, no display.
mkdir -p "$WORK/home"
as_user() {
    env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u DISPLAY HOME="$WORK/home" TMPDIR="$WORK" "$@"
}
sox -n -r 48000 -c 2 -b 24 "$WORK/in.wav" synth 1 sine 220 sine 330 gain -6
render_check() { # renderer, then environment settings
    renderer=$1
    shift
    as_user "$@" "$renderer" --list-presets >"$WORK/presets" || fail "$renderer --list-presets failed"
    grep -q "Jet Stream" "$WORK/presets" || fail "the factory presets are not found: $(cat "$WORK/presets")"
    as_user "$@" "$renderer" "$WORK/in.wav" --preset "Jet Stream" --tail 1 --quiet --overwrite -o "$WORK/out.wav" ||
        fail "$renderer could not render with a factory preset"
    [ "$(soxi -D "$WORK/out.wav")" = "2.000000" ] || fail "the render is $(soxi -D "$WORK/out.wav") s long, expected 2"
    [ "$(soxi -c "$WORK/out.wav")" = 2 ] || fail "the render is not stereo"
}
snapshot() {
    find /usr /etc /opt -xdev 2>/dev/null | grep -v -e '^/usr/share/icons/hicolor/icon-theme.cache$' -e '^/usr/share/applications/mimeinfo.cache$' | sort
}

if [ "$SYSTEM" = 1 ]; then
    [ "$(id -u)" -eq 0 ] || fail "MIRELUND_PACKAGE_TEST_SYSTEM=1 needs root"
    ! dpkg-query -W -f='${Status}' mirelund 2>/dev/null | grep -q installed ||
        fail "mirelund is already installed here; the system install test needs a machine without it"
    snapshot >"$WORK/before"
    step "dpkg -i"
    installed_on_system=1
    dpkg -i "$deb"
    lv2ls | grep -qx "$URI" || fail "lv2ls does not list $URI"
    step "rendering with /usr/bin/mirelund-render"
    # A machine-wide root without Mirelund's folder: the packaged data is read.
    render_check /usr/bin/mirelund-render MIRELUND_DATA_ROOT="$WORK/no-machine-data"
    step "dpkg --purge"
    dpkg --purge mirelund
    installed_on_system=0
    ! dpkg-query -W -f='${Status}' mirelund 2>/dev/null | grep -q installed || fail "mirelund is still installed"
    snapshot >"$WORK/after"
    diff -u "$WORK/before" "$WORK/after" || fail "the purge left the system different (- before, + after)"
else
    ROOT="$WORK/root"
    mkdir -p "$ROOT/var/lib/dpkg/info" "$ROOT/var/lib/dpkg/updates" "$ROOT/var/lib/dpkg/triggers"
    touch "$ROOT/var/lib/dpkg/status" "$ROOT/var/lib/dpkg/available"
    as_root=""
    [ "$(id -u)" -eq 0 ] || as_root=fakeroot
    step "dpkg --root (scratch root)"
    # The scratch root holds none of the libraries: dependencies are this
    # machine's (checked above), not the scratch root's.
    $as_root dpkg --root="$ROOT" --force-depends -i "$deb" >"$WORK/dpkg.log" 2>&1 || {
        cat "$WORK/dpkg.log" >&2
        fail "dpkg could not install the package into $ROOT"
    }
    [ "$(dpkg --root="$ROOT" -L mirelund | sort)" != "" ] || fail "dpkg does not list the installed files"
    LV2_PATH="$ROOT/usr/lib/lv2" lv2ls | grep -qx "$URI" || fail "lv2ls does not list $URI from $ROOT/usr/lib/lv2"
    step "rendering with the installed mirelund-render"
    # The installed data, seen through the machine-wide root setting (the
    # /usr/share lookup itself is the plug-in folders' unit test).
    mkdir -p "$WORK/machine/T7R Group"
    ln -s "$ROOT/usr/share/mirelund" "$WORK/machine/T7R Group/Mirelund"
    render_check "$ROOT/usr/bin/mirelund-render" MIRELUND_DATA_ROOT="$WORK/machine"
    step "dpkg --purge (scratch root)"
    $as_root dpkg --root="$ROOT" --purge mirelund >/dev/null
    left=$(find "$ROOT" -mindepth 1 -not -path "$ROOT/var" -not -path "$ROOT/var/*")
    [ -z "$left" ] || fail "the purge left: $left"
    [ -z "$(find "$ROOT/var/lib/dpkg/info" -name 'mirelund*')" ] || fail "dpkg still keeps files of mirelund"
fi
[ -d "$WORK/home/.config/T7R Group/Mirelund" ] || fail "the user's data folder is gone"
echo "PASS"
