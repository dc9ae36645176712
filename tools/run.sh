#!/usr/bin/env bash
# Installs what is missing, builds the panel against a local stand-in of the
# hosting service on loopback, starts the stand-in and then the panel.
# Extra arguments go to the panel (e.g. --enable-http-proxy=http://host:3128).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/demo"
port=${OXBROOK_STANDIN_PORT:-18080}
base="http://127.0.0.1:$port/"

"$root/tools/install-deps.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOXBROOK_BUILD_TESTS=OFF -DOXBROOK_BUILD_BENCHMARKS=OFF \
  -DOXBROOK_API_BASE_ADDRESS="$base" -DOXBROOK_PRODUCTION_ENDPOINT="$base" \
  -DOXBROOK_TEST_ENDPOINT="$base" -DOXBROOK_SHOP_SITE="${base}shop/"
cmake --build "$build" -j"$(nproc)" --target oxbrook

python3 "$root/tools/standin/standin.py" --port "$port" &
standin=$!
trap 'kill "$standin" 2>/dev/null || true' EXIT

echo "Stand-in of the hosting service on $base (token \"ok\" logs in)."
"$build/src/entrance/oxbrook" "$@"
