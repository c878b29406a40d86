#!/usr/bin/env bash
# Launch of the window build: wall time from exec to the first presented frame, and peak
# resident memory, each the median of several runs under one Xvfb server.
#   bench/window_launch.sh [RUNS] [BINARY...]   (defaults: 7 runs of build/dotori)
# With several binaries the runs alternate between them, so load on the machine hits all alike.
# Needs Xvfb and /usr/bin/time; the game writes the first-present line when
# DOTORI_LOG_FIRST_PRESENT=1.
set -euo pipefail

runs=${1:-7}
shift || true
binaries=("$@")
[[ ${#binaries[@]} -gt 0 ]] || binaries=(build/dotori)
for binary in "${binaries[@]}"; do
  [[ -x $binary ]] || { echo "window_launch: no program at $binary (build it first)" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "window_launch: Xvfb is not installed" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "window_launch: /usr/bin/time is not installed" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.05
done
display=$(head -n1 "$work/display")
[[ -n $display ]] || { echo "window_launch: Xvfb did not start" >&2; exit 2; }

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for ((run = 1; run <= runs; ++run)); do
  for index in "${!binaries[@]}"; do
    binary=${binaries[$index]}
    data="$work/data-$index-$run"
    mkdir -p "$data"
    start=$(date +%s%6N)
    DISPLAY=":$display" DOTORI_LOG_FIRST_PRESENT=1 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
      /usr/bin/time -f 'peak_rss_kb %M' -o "$work/time-$index" \
      "$binary" --seconds 0.05 --data-dir "$data" >/dev/null 2>"$work/err-$index" || true
    presented=$(sed -n 's/.*first frame presented at \([0-9]*\) us.*/\1/p' "$work/err-$index" | head -n1)
    driver=$(sed -n 's/.*first frame presented at [0-9]* us (unix time), driver \(.*\)/\1/p' "$work/err-$index" | head -n1)
    rss=$(awk '/peak_rss_kb/ { print $2 }' "$work/time-$index")
    if [[ -z $presented ]]; then
      echo "window_launch: $binary presented no frame:" >&2
      cat "$work/err-$index" >&2
      exit 1
    fi
    ms=$(awk -v a="$start" -v b="$presented" 'BEGIN { printf "%.1f", (b - a) / 1000 }')
    mb=$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')
    echo "$ms" >> "$work/ms-$index"
    echo "$mb" >> "$work/mb-$index"
    echo "run $run  $binary  first present ${ms} ms  peak RSS ${mb} MB  driver $driver"
  done
done

for index in "${!binaries[@]}"; do
  echo "median of $runs: ${binaries[$index]}  first present $(median < "$work/ms-$index") ms" \
       " peak RSS $(median < "$work/mb-$index") MB"
done
