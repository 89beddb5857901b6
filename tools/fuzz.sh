#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang, libFuzzer, ASan and UBSan in
# build/fuzz and runs each for SECONDS (default 60). A broken property or a crash
# stops that target with the input saved as build/fuzz/crash-* and the script
# fails. New inputs grow build/fuzz/corpus/<target>; the seeds stay untouched.
#   tools/fuzz.sh [SECONDS] [TARGET...]      e.g. tools/fuzz.sh 300 save_file
set -eo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
. "$top/tools/deps.sh"
jikenbo_install_deps

# Debian's clang-16 with its libFuzzer and sanitizer runtimes.
clang_packages=(clang-16 libclang-rt-16-dev)
missing=()
for p in "${clang_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "fuzz: installing ${missing[*]}" >&2
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build="$top/build/fuzz"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-16 -DJIKENBO_SANITIZE=address,undefined -DJIKENBO_FUZZ=ON \
    -DJIKENBO_TESTS=OFF >/dev/null
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$top"/tests/fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cmake --build "$build" -j"$(( $(nproc) < 6 ? $(nproc) : 6 ))" --target "${targets[@]/#/fuzz_}" | { grep -v '^\[' || true; }

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$top/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  echo "fuzz: $t for ${seconds}s"
  if ! (cd "$build" && "./tests/fuzz/fuzz_$t" "$corpus" "$top/tests/fuzz/corpus/$t" \
          -dict="$top/tests/fuzz/json.dict" -max_total_time="$seconds" -max_len=65536 \
          -rss_limit_mb=4096 -timeout=10 -print_final_stats=1 2>"$build/$t.log"); then
    failed+=("$t")
    tail -40 "$build/$t.log" >&2
  else
    grep -E "stat::number_of_executed_units|cov:" "$build/$t.log" | tail -2
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: FAILED: ${failed[*]} (inputs: $build/crash-*, logs: $build/<target>.log)" >&2
  exit 1
fi
echo "fuzz: every target held for ${seconds}s"
