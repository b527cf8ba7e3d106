#!/usr/bin/env bash
# Installs what is missing, builds, runs every test; then builds again with
# AddressSanitizer and UBSan and runs every test once more; then, with clang,
# runs each fuzz target for 30 seconds. First of all, every C++ file must be
# formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

run_suite() {
  local dir=$1; shift
  echo "== configure $dir"
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  echo "== build $dir"
  cmake --build "$dir" -j"$jobs"
  echo "== test $dir"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 300
}

# Every fuzz target for a short while from its seeds, all at once. The seeds
# are copied to a scratch corpus so that the run leaves the tree alone; an
# input that crashes is kept under build-fuzz/findings.
fuzz_seeds() {
  local target=$1
  if [ -d "fuzz/${target}_seeds" ]; then echo "fuzz/${target}_seeds"; else echo "fuzz/${target%_fuzz}_seeds"; fi
  if [ "$target" = lmf_reader_fuzz ]; then echo tests/fixtures examples; fi
}

run_fuzzers() {
  local targets=(evaluate_fuzz link_receive_fuzz compile_render_fuzz lmf_reader_fuzz)
  echo "== configure build-fuzz"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMICAST_BUILD_FUZZ=ON \
    -DLUMICAST_BUILD_GUI=OFF -DLUMICAST_BUILD_TESTS=OFF >/dev/null
  echo "== build build-fuzz"
  cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"
  local scratch findings
  scratch=$(mktemp -d)
  findings=$PWD/build-fuzz/findings
  mkdir -p "$findings"
  local pids=() t
  for t in "${targets[@]}"; do
    mkdir -p "$scratch/$t"
    local dir
    for dir in $(fuzz_seeds "$t"); do
      find "$dir" -maxdepth 1 -type f \( -path 'fuzz/*' -o -name '*.lmf' \) -exec cp {} "$scratch/$t/" \;
    done
    local dict=()
    if [ -f "fuzz/$t.dict" ]; then dict=(-dict="fuzz/$t.dict"); fi
    echo "== fuzz $t (30 s, $(ls "$scratch/$t" | wc -l) seeds)"
    build-fuzz/fuzz/"$t" -max_total_time=30 -timeout=60 "${dict[@]}" -artifact_prefix="$findings/$t-" \
      "$scratch/$t" >"$scratch/$t.log" 2>&1 &
    pids+=($!)
  done
  local failed=0 i
  for i in "${!targets[@]}"; do
    t=${targets[$i]}
    if wait "${pids[$i]}"; then
      echo "== fuzz $t: $(grep -E '^Done [0-9]+ runs' "$scratch/$t.log" || echo done)"
    else
      failed=1
      echo "== fuzz $t FAILED:"
      grep -v -E '^#[0-9]+' "$scratch/$t.log" | tail -n 60
    fi
  done
  rm -rf "$scratch"
  return $failed
}

# Every tracked C++ file as clang-format writes it; the culprits are listed.
check_format() {
  echo "== format"
  local unformatted=()
  local f
  while IFS= read -r f; do
    if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then unformatted+=("$f"); fi
  done < <(git ls-files '*.cpp' '*.h')
  if [ ${#unformatted[@]} -ne 0 ]; then
    echo "== format: these files need clang-format -i:"
    printf '   %s\n' "${unformatted[@]}"
    return 1
  fi
}

check_format
# The benchmarks are built (not run) here, so they keep up with the code.
run_suite build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMICAST_BUILD_BENCH=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DLUMICAST_SANITIZE=ON
if command -v clang++ >/dev/null 2>&1; then
  run_fuzzers
else
  echo "== fuzz: skipped (no clang++)"
fi
echo "== all tests passed"
