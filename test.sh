#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and UBSan and runs the whole suite offscreen.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
. ./packages.sh
zq_install_missing $ZQ_BUILD_PACKAGES xvfb xauth fonts-dejavu-core

cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Debug -DZQ_SANITIZE=ON -DZQ_TESTS=ON >/dev/null
cmake --build build-tests -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
cd build-tests
ctest --output-on-failure -j"$(nproc)" --timeout 900
