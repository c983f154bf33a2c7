#!/usr/bin/env bash
# Installs what is missing, builds a Release build in build/ and starts the configurator.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
. ./packages.sh
zq_install_missing $ZQ_BUILD_PACKAGES fonts-dejavu-core

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZQ_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"

exec build/ui/zq3xx-configurator "$@"
