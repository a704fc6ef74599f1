#!/usr/bin/env bash
# SIGKILLs a process that saves the preference store without pause, at random moments, and
# checks what each kill left: nothing lost (every acknowledged save is there), nothing corrupt,
# nothing mixed (one document never holds values of two saves).
#   tests/kill-saves.sh build/tests/prefs_writer [KILLS]
set -euo pipefail
writer=${1:?usage: kill-saves.sh PREFS_WRITER [KILLS]}
kills=${2:-300}
dir=$(mktemp -d "${TMPDIR:-/tmp}/hexpile-kill-XXXXXX")
trap 'rm -rf "$dir"' EXIT

lost=0 corrupt=0 mixed=0 acked_total=0 during=0
for ((i = 1; i <= kills; i++)); do
  "$writer" write "$dir/data" >"$dir/out" &
  pid=$!
  # 2..40 ms: from before the first save to well into the run of saves.
  sleep "0.0$(printf '%02d' $((RANDOM % 39 + 2)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  last=$(tail -n 1 "$dir/out" | sed -n 's/^saved \([0-9]*\)$/\1/p')
  prev=${acked:-0}
  acked=${last:-$prev}
  [ "$acked" -gt "$prev" ] && during=$((during + 1))
  acked_total=$acked
  read -r verdict found < <("$writer" check "$dir/data" "$acked")
  # A save that finished but was killed before it said so is on disk: the next writer goes on
  # from it, so it is the next run's baseline.
  [ "$verdict" = ok ] && acked=$found
  case $verdict in
    ok) ;;
    lost) lost=$((lost + 1)) ;;
    corrupt) corrupt=$((corrupt + 1)) ;;
    *) mixed=$((mixed + 1)) ;;
  esac
done
strays=$(find "$dir/data" -name 'prefs.json.tmp-*' | wc -l)
echo "kill-saves: $kills SIGKILLs ($during of them after that run had saved), $acked_total saves in all:" \
  "lost $lost, corrupt $corrupt, mixed $mixed; temporary files left: $strays"
[ $((lost + corrupt + mixed)) -eq 0 ]
