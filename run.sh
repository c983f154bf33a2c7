#!/usr/bin/env bash
# Installs what is missing, builds a Release build in build/ and starts the configurator.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
. ./packages.sh
zq_install_missing $ZQ_BUILD_PACKAGES

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZQ_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"

app=build/ui/zq3xx-configurator
if [ ! -x "$app" ]; then
  echo "Built the libraries; the configurator window is not there yet."
  exit 0
fi
exec "$app" "$@"
