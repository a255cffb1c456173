#!/usr/bin/env bash
# Peak resident memory of a windowed run: a virtual X display (Xvfb), SDL's software renderer, sound on.
# Prints the peak on the home screen and after ten levels played through the complete screen's next button.
#   bench/memory.sh [BUILD_DIR]
# Sound: a real device when /dev/snd exists, else SDL's dummy driver (it opens, decodes and mixes like a device).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build}"
game="$build/wordtamsel"
command -v Xvfb >/dev/null || { sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo; $sudo apt-get install -y -qq xvfb >/dev/null; }
[ -x /usr/bin/time ] || { sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo; $sudo apt-get install -y -qq time >/dev/null; }

work="$(mktemp -d)"
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  display=":$((80 + $$ % 9))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
  export DISPLAY="$display"
fi
export SDL_RENDER_DRIVER=software
audio="device"
if [ -z "${SDL_AUDIODRIVER:-}" ] && [ ! -e /dev/snd ]; then export SDL_AUDIODRIVER=dummy; audio="dummy driver"; fi

# The answers of levels 1..10, from the shipped catalogue.
python3 - "$here/../assets/CrossGameLevel/game_data_english.json" > "$work/levels.txt" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
levels = [l for c in data["countryList"] for s in c["sceneryList"] for l in s["levelList"]]
print("wait 3\nplay cross 1\nwait 3")
for l in levels[:10]:
    for piece in l["answerLayout"].split("_", 2)[2].split("|"):
        if piece: print("swipe " + piece.split(",")[0] + "\nwait 1")
    print("wait 10\nclick m_NextBtn\nwait 6")
PY
printf 'wait 4\n' > "$work/home.txt"

peak() {  # script -> peak RSS in MB
  local data="$work/data-$1"
  /usr/bin/time -f '%M' -o "$work/rss" "$game" --data-dir "$data" --script "$work/$1.txt" >/dev/null 2>"$work/err" \
    || { echo "run failed:" >&2; tail -5 "$work/err" >&2; exit 1; }
  awk '{ printf "%.1f", $1 / 1024 }' "$work/rss"
}
echo "memory: windowed 540x960, software renderer, sound: $audio"
echo "peak RSS home screen:      $(peak home) MB"
echo "peak RSS after ten levels: $(peak levels) MB"
