#!/usr/bin/env bash
# Screenshots of the home screen, a level, the complete screen and a dialog, for before/after comparisons.
#   bench/shots/take.sh OUTDIR [BUILD_DIR] [WxH]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$1"; build="${2:-$here/../../build}"; size="${3:-540x960}"
mkdir -p "$out"
for s in home level complete dialog; do
  data="$(mktemp -d)"
  sed "s#OUT#$out#g" "$here/$s.txt" > "$data/script.txt"
  "$build/wordtamsel" --headless --size "$size" --data-dir "$data" --now 2026-03-02T10:00:00Z --seed 1 \
    --script "$data/script.txt" >/dev/null 2>"$data/err" || { cat "$data/err" >&2; exit 1; }
  rm -rf "$data"
done
