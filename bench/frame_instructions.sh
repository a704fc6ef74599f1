#!/usr/bin/env bash
# Instructions per frame of a headless scene, counted by callgrind inside Engine::Step only:
# two runs that differ only in their frame count, so start-up and the first frames cancel out.
#   bench/frame_instructions.sh [BUILD] -- SIM ARGS...
#   KEEP=DIR keeps the callgrind outputs (callgrind_annotate DIR/out.N).
#   bench/frame_instructions.sh build -- --scene GamePlay --level 5 --board bench/data/level5_full_board.json
set -euo pipefail
build=build
if [ "${1:-}" != "--" ] && [ -n "${1:-}" ]; then build=$1; shift; fi
[ "${1:-}" = "--" ] && shift
first=${FIRST_FRAMES:-120}
extra=${EXTRA_FRAMES:-100}
tmp=$(mktemp -d)
if [ -n "${KEEP:-}" ]; then tmp=$KEEP; mkdir -p "$tmp"; else trap 'rm -rf "$tmp"' EXIT; fi
count() {
    local frames=$1; shift
    ALSOFT_DRIVERS=null valgrind --tool=callgrind --collect-atstart=no \
        --toggle-collect='engine::Engine::Step(float)' --callgrind-out-file="$tmp/out.$frames" \
        "$build/hexpile" sim --seed 1 --data-dir "$tmp/data.$frames" --frames "$frames" "$@" >/dev/null 2>"$tmp/err.$frames" ||
        { cat "$tmp/err.$frames" >&2; exit 1; }
    sed -n 's/^summary: //p' "$tmp/out.$frames"
}
n=$first
a=$(count "$n" "$@")
b=$(count "$((n + extra))" "$@")
echo "$(( (b - a) / extra )) instructions per frame (frames $n..$((n + extra)): $*)"
