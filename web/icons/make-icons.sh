#!/usr/bin/env bash
# Draws the home-screen icons from the desktop icon's SVG with headless Chromium.
# Run it after the art changes and commit the PNGs: the build only copies them.
# Usage: web/icons/make-icons.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
svg="$(cd "$here/../../desktop" && pwd)/skybolt.svg"
chromium="${SKYBOLT_CHROMIUM:-$(command -v chromium || echo /usr/bin/chromium)}"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
flags=(--headless --disable-gpu --hide-scrollbars --no-first-run --user-data-dir="$work/profile")
[[ $(id -u) -eq 0 ]] && flags+=(--no-sandbox)

# draw SIZE OUT BACKGROUND SCALE: the icon at SCALE of SIZE, centred on BACKGROUND.
draw() {
  local size=$1 out=$2 background=$3 scale=$4
  local inner=$((size * scale / 100))
  cat >"$work/icon.html" <<EOF
<!doctype html><html><body style="margin:0;width:${size}px;height:${size}px;background:${background};
display:flex;align-items:center;justify-content:center">
<img src="file://$svg" width="$inner" height="$inner"></body></html>
EOF
  "$chromium" "${flags[@]}" --default-background-color=00000000 --window-size="$size,$size" \
    --screenshot="$here/$out" "file://$work/icon.html" 2>/dev/null
  echo "make-icons: $out"
}

draw 180 icon-180.png '#0a1230' 100
draw 192 icon-192.png transparent 100
draw 512 icon-512.png transparent 100
# A launcher may cut a maskable icon to any shape inside the middle 80 %: full-bleed sky behind the art.
draw 512 maskable-512.png 'linear-gradient(#1b2f5e,#0a1230)' 100
