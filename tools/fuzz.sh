#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (coverage, AddressSanitizer and
# UndefinedBehaviorSanitizer in the libraries too) and runs each for a while.
#
#   tools/fuzz.sh [seconds-per-fuzzer, default 120] [fuzzer names, default all]
#
# Each fuzzer starts from fuzz/corpus/<name>/ plus the skin's own data files
# and keeps what it learns in build-fuzz/corpus/<name>/. Crashes, leaks and
# slow inputs are written to build-fuzz/findings/<name>/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=${1:-120}
shift || true
jobs=${JOBS:-2}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
  -DOXBROOK_FUZZ=ON -DOXBROOK_SANITIZE=ON -DOXBROOK_BUILD_TESTS=OFF >/dev/null

if [ $# -gt 0 ]; then
  fuzzers=("$@")
else
  fuzzers=()
  for source in "$root"/fuzz/*_fuzzer.cc; do fuzzers+=("$(basename "$source" .cc)"); done
fi
cmake --build "$build" -j"$jobs" --target "${fuzzers[@]}"

# The skin's data files, and the archive made of them, are the best seeds.
seeds_of() {
  case $1 in
    model_fuzzer) echo "$root/src/skin/pal.json" ;;
    option_settings_fuzzer) echo "$root"/src/skin/PalWorldSettings*.ini ;;
    zip_reader_fuzzer) echo "$build/src/skin/skin.zip" ;;
  esac
}

status=0
for name in "${fuzzers[@]}"; do
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  [ -d "$root/fuzz/corpus/$name" ] && cp -n "$root/fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null || true
  for seed in $(seeds_of "$name"); do
    [ -f "$seed" ] && cp -n "$seed" "$corpus/" || true
  done
  dict=()
  [ -f "$root/fuzz/${name%_fuzzer}.dict" ] && dict=(-dict="$root/fuzz/${name%_fuzzer}.dict")
  echo "== $name for $seconds s"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$build/fuzz/$name" "$corpus" "${dict[@]}" -max_total_time="$seconds" \
      -max_len=65536 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/" \
      -print_final_stats=1 2>"$build/$name.log"; then
    echo "$name found a problem; see $build/$name.log and $findings/"
    status=1
  fi
  tail -n 12 "$build/$name.log" | grep -E "stat::number_of_executed_units|stat::peak_rss_mb|cov:" | tail -n 3 || true
done
exit $status
