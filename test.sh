#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and UBSan and runs the whole suite offscreen.
#
# ./test.sh --loaded-repeat N [--nice K] [--build sanitize|debug|release] [-- ctest arguments]
# runs every test N times in a row beside one busy loop per core, to find tests that pass by chance.
# --nice K runs the tests (ctest and all it starts) at that lower priority (nice -n K, 0..19) beside
# the busy loops, as on a slower machine: 10 is about ten times slower.
# sanitize is the build above (build-tests/), debug a Debug build without sanitizers
# (build-tests-debug/), release a Release build (build-tests-release/).
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

usage() {
  echo "usage: $0 [--loaded-repeat N [--nice K]] [--build sanitize|debug|release] [-- ctest arguments]" >&2
  exit 2
}

repeat=0
nice_level=
build=sanitize
ctest_args=()
while [ $# -gt 0 ]; do
  case $1 in
    --loaded-repeat) [ $# -ge 2 ] || usage; repeat=$2; shift 2 ;;
    --nice) [ $# -ge 2 ] || usage; nice_level=$2; shift 2 ;;
    --build) [ $# -ge 2 ] || usage; build=$2; shift 2 ;;
    --) shift; ctest_args=("$@"); break ;;
    *) usage ;;
  esac
done
[[ $repeat =~ ^[0-9]+$ ]] || usage
if [ -n "$nice_level" ]; then
  [[ $nice_level =~ ^[0-9]+$ ]] && [ "$nice_level" -le 19 ] && [ "$repeat" -gt 0 ] || usage
fi

case $build in
  sanitize) dir=build-tests; options=(-DCMAKE_BUILD_TYPE=Debug -DZQ_SANITIZE=ON) ;;
  debug) dir=build-tests-debug; options=(-DCMAKE_BUILD_TYPE=Debug -DZQ_SANITIZE=OFF) ;;
  release) dir=build-tests-release; options=(-DCMAKE_BUILD_TYPE=Release -DZQ_SANITIZE=OFF) ;;
  *) usage ;;
esac

. ./packages.sh
zq_install_missing $ZQ_BUILD_PACKAGES xvfb xauth fonts-dejavu-core

cmake -S . -B "$dir" "${options[@]}" -DZQ_TESTS=ON >/dev/null
cmake --build "$dir" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
cd "$dir"
if [ "$repeat" -eq 0 ]; then
  ctest --output-on-failure -j"$(nproc)" --timeout 900 "${ctest_args[@]}"
  exit
fi

# The load: one busy loop per core, stopped however the run ends (ctest with it when interrupted).
busy=()
tests=
trap 'kill "${busy[@]}" 2>/dev/null || true' EXIT
trap '[ -z "$tests" ] || { kill -INT "$tests" 2>/dev/null; wait "$tests"; }; exit 130' INT TERM
for _ in $(seq "$(nproc)"); do
  (while :; do :; done) &
  busy+=($!)
done

start=$SECONDS
status=0
# In the background, so that a signal reaches the traps at once; an interrupt (which a background
# job would ignore) ends ctest and the tests it runs.
env --default-signal=INT nice -n "${nice_level:-0}" \
  ctest --output-on-failure -j"$(nproc)" --timeout 900 --repeat until-fail:"$repeat" "${ctest_args[@]}" &
tests=$!
wait "$tests" || status=$?
if [ $status -eq 0 ]; then outcome="every run passed"; else outcome="FAILED (ctest exit status $status)"; fi
echo "Loaded repeat ($build build, each test up to $repeat times at nice ${nice_level:-0} beside ${#busy[@]}" \
     "busy loops, $((SECONDS - start)) s): $outcome"
exit $status
