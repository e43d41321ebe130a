#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need; the lists
# live in scripts/packages/*.txt (one package a line, '#' starts a comment).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# AAC-ELD sound is encoded by libfdk-aac, which Debian carries in its non-free section only
# (packages/fdk-aac.txt). That section is enabled for this one package: a sources file of
# its own, and a pin that keeps every other non-free package out.
fdk_sources=/etc/apt/sources.list.d/corvane-fdk-aac.sources
fdk_pin=/etc/apt/preferences.d/corvane-fdk-aac
if [ ! -f "$fdk_sources" ] && ! dpkg-query -W -f='${Status}' libfdk-aac-dev 2>/dev/null | grep -q "install ok installed"; then
    . /etc/os-release
    echo "Enabling Debian's non-free section for libfdk-aac (the AAC-ELD encoder) only: $fdk_sources, pinned by $fdk_pin"
    cat > "$fdk_sources" <<SOURCES
# Written by CorvaneCast's scripts/install-deps.sh: Debian's non-free section, for the
# AAC-ELD encoder libfdk-aac only (see $fdk_pin).
Types: deb
URIs: http://deb.debian.org/debian
Suites: ${VERSION_CODENAME}
Components: non-free
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    cat > "$fdk_pin" <<PIN
# Written by CorvaneCast's scripts/install-deps.sh: of Debian's non-free section only
# libfdk-aac is taken.
Package: libfdk-aac2 libfdk-aac-dev
Pin: release c=non-free
Pin-Priority: 500

Package: *
Pin: release c=non-free
Pin-Priority: -1
PIN
fi

mapfile -t wanted < <(cat "$here"/packages/*.txt | sed 's/#.*//' | awk 'NF {print $1}' | sort -u)
missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
