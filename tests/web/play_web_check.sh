#!/usr/bin/env bash
# scripts/play-web.sh as a reader runs it: it builds the page (already built here, so no
# work) and serves it; the page and its three files must come back from the address it
# prints. Any free port (PORT=0).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(mktemp)
# The server is stopped whatever happened; its exit status (killed) is not this check's.
trap 'kill -- -"$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$out"' EXIT
PORT=0 setsid scripts/play-web.sh >"$out" 2>&1 &
server=$!
url=""
for _ in $(seq 1 600); do
  url=$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$out" | head -n 1 || true)
  [ -n "$url" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.5
done
cat "$out"
if [ -z "$url" ]; then
  echo "play-web.sh printed no address" >&2
  exit 1
fi
for file in "" carpool.js carpool.wasm carpool.data; do
  code=$(curl -s -o /dev/null -w '%{http_code}' "$url$file")
  echo "GET /$file: $code"
  [ "$code" = 200 ] || exit 1
done
