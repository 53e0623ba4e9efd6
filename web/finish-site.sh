#!/usr/bin/env bash
# Turns a folder holding the linked game (skybolt.js, skybolt.wasm, skybolt.data)
# into the site a phone installs: the page, its manifest and icons, and the
# service worker stamped with every file of the site and a version made from
# their contents. Usage: web/finish-site.sh SITE_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
site="${1:?usage: web/finish-site.sh SITE_DIR}"
for f in skybolt.js skybolt.wasm; do
  [[ -f "$site/$f" ]] || { echo "finish-site: $site/$f is missing (link the game first)" >&2; exit 1; }
done

cp "$here/index.html" "$here/app.js" "$here/style.css" "$here/manifest.webmanifest" "$site/"
mkdir -p "$site/icons"
cp "$here"/icons/*.png "$site/icons/"
# The same art as the desktop icon.
cp "$here/../desktop/skybolt.svg" "$site/icons/skybolt.svg"

# Every file but the worker itself, sorted so the version depends on contents only.
mapfile -t files < <(cd "$site" && find . -type f ! -name sw.js ! -name '*.map' -printf '%P\n' | LC_ALL=C sort)
version=$(cd "$site" && sha256sum -- "${files[@]}" | sha256sum | cut -c1-16)
list="./"
for f in "${files[@]}"; do list+="', '$f"; done
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$here/sw.js" >"$site/sw.js"
echo "finish-site: $site ready (version $version, ${#files[@]} files)"
