#!/bin/sh
# Installs the Debian 12 packages the build, the tests, the demo and the
# Debian package need.
# Runs apt-get only for what is missing, so a prepared machine skips it.
# iem-plugin-suite-vst: JUCE-built plug-ins the host tests load beside Mirelund.
set -eu
PACKAGES="build-essential cmake ninja-build pkg-config ccache
 juce-modules-source juce-tools fst-dev
 libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
 libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libgl-dev
 libflac-dev libvorbis-dev libogg-dev libexpat1-dev libcurl4-openssl-dev libgtk-3-dev
 libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-format
 lilv-utils lv2file sordi lv2-dev xvfb xauth openbox x11-apps x11-utils imagemagick sox openssl
 fonts-dejavu-core
 calf-plugins mda-lv2 swh-lv2 liblilv-dev
 dpkg-dev fakeroot lintian
 iem-plugin-suite-vst"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    echo "Installing:$missing"
    $SUDO apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
