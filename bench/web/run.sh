#!/usr/bin/env bash
# Builds the web version (unless SKYBOLT_WEB_SITE names a built site) and prints
# its figures in headless Chromium. Usage: bench/web/run.sh [--quick]
set -euo pipefail
cd "$(dirname "$0")/../.."
if [[ -z "${SKYBOLT_WEB_SITE:-}" ]]; then
  ./scripts/web
  export SKYBOLT_WEB_SITE="$PWD/${SKYBOLT_WEB_BUILD:-build-web}/site"
fi
tests/web/setup.sh
exec node bench/web/run.mjs "$@"
