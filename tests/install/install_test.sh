#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed game from
# there, headless, so it must find the installed assets beside itself.
set -euo pipefail
build=$(realpath "$1")
prefix=$(mktemp -d); trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/skybolt share/skybolt/assets/scenes share/applications/skybolt.desktop \
            share/icons/hicolor/scalable/apps/skybolt.svg; do
  [[ -e "$prefix/$file" ]] || { echo "not installed: $file"; exit 1; }
done
# Installed without debug information (the build's own copy keeps it).
if readelf -S "$prefix/bin/skybolt" | grep -q '\.debug_info'; then
  echo "bin/skybolt is installed with its debug information (not stripped)"; exit 1
fi
grep -qx 'Exec=skybolt' "$prefix/share/applications/skybolt.desktop"
"$prefix/bin/skybolt" --version | grep -q '^skybolt [0-9]'
printf 'until scene == {"name": "main_menu", "index": 1} 10\nprint scene\nquit\n' >"$prefix/start.script"
# From another folder, with no hint where the assets are.
cd /
env -u SKYBOLT_ASSETS "$prefix/bin/skybolt" --headless --seed 1 --data-dir "$prefix/data" \
  --script "$prefix/start.script" >"$prefix/out.jsonl"
grep -q '"main_menu"' "$prefix/out.jsonl" || { echo "the installed game did not reach the menu"; tail "$prefix/out.jsonl"; exit 1; }
echo "installed and ran from $prefix"
