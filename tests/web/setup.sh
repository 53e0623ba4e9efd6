#!/usr/bin/env bash
# Installs what the browser tests and the browser bench need: Debian's Chromium
# and node, and the pinned node packages of package-lock.json (npm ci, from npm's
# cache when it has them). Prints nothing when everything is there.
set -euo pipefail
cd "$(dirname "$0")"

missing=()
command -v chromium >/dev/null || [[ -n "${SKYBOLT_CHROMIUM:-}" ]] || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  echo "web tests: installing missing packages: ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null; then SUDO="sudo"; else
      echo "web tests: not root and no sudo; install them with: apt-get install ${missing[*]}" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The tests drive Debian's Chromium: puppeteer must never fetch a browser of its own.
export PUPPETEER_SKIP_DOWNLOAD=1
if [[ ! -f node_modules/.package-lock.json || package-lock.json -nt node_modules/.package-lock.json ]]; then
  echo "web tests: installing the node packages (npm ci)"
  npm ci --no-audit --no-fund --prefer-offline --loglevel=error
fi
