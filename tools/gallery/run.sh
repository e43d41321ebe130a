#!/usr/bin/env bash
# Renders the screenshot gallery: every scene at screen widths 1920, 2560 and 3840 in
# English, French, simplified and traditional Chinese, plus the icon contact sheet.
#   tools/gallery/run.sh [out-folder] [--only REGEX] [--build-dir DIR]
# Pictures go to <out>/<width>/<lang>/<scene>.png (default out: build/gallery).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build/gallery build=build/ci only=()
while [ $# -gt 0 ]; do
    case "$1" in
        --only) only=(--only "$2"); shift ;;
        --build-dir) build="$2"; shift ;;
        *) out="$1" ;;
    esac
    shift
done
if [ ! -x "$build/tools/gallery/corvane_gallery" ]; then
    scripts/install-deps.sh
    cmake --preset ci >/dev/null
    cmake --build "$build" --target corvane_gallery --parallel "$(nproc)"
fi
out=$(realpath -m "$out")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
for size in 1920x1080 2560x1440 3840x2160; do
    width=${size%x*}
    for lang in en fr zh tw; do
        mkdir -p "$out/$width/$lang"
        extra=()
        [ "$width" = 1920 ] && [ "$lang" = en ] && extra=(--icons)
        HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
            xvfb-run -a -s "-screen 0 ${size}x24 +extension RANDR" \
            "$build/tools/gallery/corvane_gallery" --lang "$lang" --out "$out/$width/$lang" "${extra[@]}" "${only[@]}" \
            >/dev/null
    done
done
[ -f "$out/1920/en/icons.png" ] && mv "$out/1920/en/icons.png" "$out/icons.png"
echo "gallery written to $out"
