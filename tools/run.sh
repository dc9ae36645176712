#!/usr/bin/env bash
# Installs what is missing, builds the panel and starts it.
#
#   tools/run.sh [ARGS...]         the panel as configured: it talks to the
#                                  addresses in the CMake cache of build/panel
#                                  (placeholders until they are set, see
#                                  README "Configuration").
#   tools/run.sh --demo [ARGS...]  a separate build (build/demo) whose
#                                  addresses all point at the hosting-service
#                                  stand-in on 127.0.0.1; the stand-in is
#                                  started first and stopped when the panel
#                                  ends. Port: $OXBROOK_STANDIN_PORT (18080).
#
# ARGS go to the panel (e.g. --enable-http-proxy=http://host:3128).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

demo=0
if [[ ${1:-} == --demo ]]; then
  demo=1
  shift
fi

"$root/tools/install-deps.sh"

build_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
               -DOXBROOK_BUILD_TESTS=OFF -DOXBROOK_BUILD_BENCHMARKS=OFF)

if (( ! demo )); then
  build="$root/build/panel"
  cmake -S "$root" -B "$build" "${build_options[@]}"
  cmake --build "$build" -j"$(nproc)" --target oxbrook
  exec "$build/src/entrance/oxbrook" "$@"
fi

build="$root/build/demo"
port=${OXBROOK_STANDIN_PORT:-18080}
base="http://127.0.0.1:$port/"
cmake -S "$root" -B "$build" "${build_options[@]}" \
  -DOXBROOK_API_BASE_ADDRESS="$base" -DOXBROOK_PRODUCTION_ENDPOINT="$base" \
  -DOXBROOK_TEST_ENDPOINT="$base" -DOXBROOK_SHOP_SITE="${base}shop/"
cmake --build "$build" -j"$(nproc)" --target oxbrook

scratch=$(mktemp -d)
standin=
cleanup() {
  [[ -n $standin ]] && kill "$standin" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

python3 "$root/tools/standin/standin.py" --port "$port" \
  --port-file "$scratch/port" >/dev/null &
standin=$!
# The panel's first request must find it listening.
for _ in $(seq 50); do
  [[ -s $scratch/port ]] && break
  if ! kill -0 "$standin" 2>/dev/null; then
    echo "run.sh: the stand-in could not listen on 127.0.0.1:$port" \
         "(in use? set OXBROOK_STANDIN_PORT)" >&2
    exit 1
  fi
  sleep 0.1
done
[[ -s $scratch/port ]] || { echo "run.sh: the stand-in did not start" >&2; exit 1; }

echo "Stand-in of the hosting service on $base: token \"ok\" logs in and every"
echo "action succeeds; other tokens are listed in README (\"Trying it out\")."
"$build/src/entrance/oxbrook" "$@"
