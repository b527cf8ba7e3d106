#!/usr/bin/env bash
# Installs what is missing, builds Lumicast and starts the console on the
# sample system. Extra arguments go to the console.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
echo "== configure"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMICAST_BUILD_TESTS=OFF >/dev/null
echo "== build"
cmake --build build -j"$(nproc)"

args=("$@")
if [ ${#args[@]} -eq 0 ]; then
  sample=$(ls examples/*.lmf 2>/dev/null | head -n1 || true)
  if [ -n "$sample" ]; then args=("$PWD/$sample"); fi
fi
echo "== start lumicast ${args[*]:-}"
exec build/src/app/lumicast "${args[@]}"
