#!/usr/bin/env bash
# Builds the web page (cmake preset "web") and serves its site folder, build/web/site/, on
# this machine only; open the printed address in a browser. PORT picks the port (default 8080).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset web
cmake --build --preset web
exec node web/serve.mjs build/web/site --port "${PORT:-8080}"
