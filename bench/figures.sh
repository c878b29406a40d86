#!/usr/bin/env bash
# The speed and memory figures of two builds side by side, measured alternately so that load on
# the machine falls on both alike:
#   bench/figures.sh [--minutes 60|2] [--runs N] [--cpus LIST] OLD_BUILD NEW_BUILD
# OLD_BUILD and NEW_BUILD are build folders (each holding dotori, bench/field/field_hour_bench and
# bench/persistence/save_bench), e.g. a build of an older commit and build/. Each figure is given
# as min / median / max over the runs:
#   - the headless hunt: game seconds per wall second in each ten-minute stretch (field_hour_bench),
#     its worst frame and what lay on the ground at the end;
#   - a headless run of the same length through --profile: per-frame p50, p99 and max, and the
#     resident memory one minute in and at the end;
#   - the window build under Xvfb: launch to the first presented frame and peak resident memory
#     (bench/window_launch.sh);
#   - SaveAllData with the largest inventory, on the frame: p50 and p99, changed and unchanged.
# Everything runs on the cores given by --cpus (default 0-3). Needs taskset, Xvfb, /usr/bin/time
# and python3. The short setting (--minutes 2 --runs 1) takes about a minute.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
minutes=60
runs=5
cpus=0-3
while [[ $# -gt 0 ]]; do
  case "$1" in
    --minutes) minutes=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --cpus) cpus=$2; shift 2 ;;
    -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
    --*) echo "figures: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[[ $# -eq 2 ]] || { echo "usage: bench/figures.sh [--minutes 60|2] [--runs N] [--cpus LIST] OLD_BUILD NEW_BUILD" >&2; exit 2; }
[[ $minutes == 60 || $minutes == 2 ]] || { echo "figures: --minutes is 60 or 2 (the hunt benchmark's lengths)" >&2; exit 2; }
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "figures: --runs takes a whole number from 1" >&2; exit 2; }
builds=("$1" "$2")
for b in "${builds[@]}"; do
  for program in dotori bench/field/field_hour_bench bench/persistence/save_bench; do
    [[ -x $b/$program ]] || { echo "figures: no program at $b/$program (build it first)" >&2; exit 2; }
  done
done
for tool in taskset python3; do
  command -v "$tool" >/dev/null || { echo "figures: $tool is not installed" >&2; exit 2; }
done
[[ -x /usr/bin/time ]] || { echo "figures: /usr/bin/time is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
results=$work/results.tsv  # build index, figure, value
: > "$results"
record() { printf '%s\t%s\t%s\n' "$1" "$2" "$3" >> "$results"; }
pin() { taskset -c "$cpus" "$@"; }

# The benchmark's hunt as a script for the game itself: the first launch, then rounds of walking,
# swinging and jumping for the whole run.
hunt_script() {
  awk -v seconds="$1" 'BEGIN {
    printf "wait 0.5\nclick Canvas/Popups/TutorialPopup/CloseButton\nwait 5.3\nclick Canvas/Dialogs/UpdateDialog/OkButton\nwait 0.2\n"
    t = 6.0
    for (round = 0; t < seconds; ++round) {
      way = (int(round / 2) % 2 == 0) ? "Left" : "Right"
      printf "hold %s\nwait 1.0\nrelease %s\n", way, way
      for (k = 0; k < 4; ++k) printf "press A\nwait 0.6\n"
      if (round % 3 == 1) printf "hold %s\nwait 0.3\npress Space\nwait 0.9\nrelease %s\n", way, way
      else if (round % 3 == 2) printf "hold Down\nwait 0.1\npress Space\nwait 0.2\nrelease Down\nwait 0.9\n"
      else printf "hold %s\nwait 1.2\nrelease %s\n", way, way
      for (k = 0; k < 4; ++k) printf "press A\nwait 0.6\n"
      t += 7.0
    }
  }'
}
seconds=$((minutes * 60))
hunt_script "$seconds" > "$work/hunt.txt"
hunt_script 60 > "$work/hunt-minute.txt"

hour_bench() {  # build index, build folder
  pin "$2/bench/field/field_hour_bench" --benchmark_filter="BM_HuntingHour/$minutes/" --benchmark_format=json \
    > "$work/hour.json" 2> "$work/hour.err" || { cat "$work/hour.err" >&2; exit 1; }
  python3 - "$work/hour.json" "$1" >> "$results" <<'EOF'
import json, sys
run = json.load(open(sys.argv[1]))["benchmarks"][0]
for key in sorted(k for k in run if k.startswith("x_")):
    print(f"{sys.argv[2]}\thunt {key[2:4]}-{key[5:7]} min, game s per wall s\t{run[key]:.0f}")
print(f"{sys.argv[2]}\thunt worst frame, ms\t{run['worst_frame_ms']:.2f}")
print(f"{sys.argv[2]}\thunt drops on the ground at the end\t{run['drops_at_end']:.0f}")
EOF
}

# A hunt that did not play to its end measures nothing: say so instead of a table with holes.
failed_run() {  # build folder, exit code
  echo "figures: $1/dotori --headless ended with exit code $2:" >&2
  tail -n 5 "$work/run.log" >&2
  exit 1
}

profiled_run() {  # build index, build folder
  local data=$work/data-$1
  rm -rf "$data" && mkdir -p "$data"
  /usr/bin/time -f '%M' -o "$work/rss-minute" taskset -c "$cpus" "$2/dotori" --headless --seconds 60 --seed 2 \
    --script "$work/hunt-minute.txt" --data-dir "$data" >"$work/run.log" 2>&1 || failed_run "$2" $?
  rm -rf "$data" && mkdir -p "$data"
  /usr/bin/time -f '%M' -o "$work/rss-end" taskset -c "$cpus" "$2/dotori" --headless --seconds "$seconds" --seed 2 \
    --script "$work/hunt.txt" --data-dir "$data" --profile "$work/profile.txt" >"$work/run.log" 2>&1 ||
    failed_run "$2" $?
  read -r p50 p99 max < <(awk '$1 == "frame" && $2 == "p50" { print $3, $5, $7; exit }' "$work/profile.txt")
  [[ -n ${p50:-} ]] || { echo "figures: $2/dotori wrote no frame profile" >&2; cat "$work/profile.txt" >&2; exit 1; }
  record "$1" "headless frame p50, ms (--profile)" "$p50"
  record "$1" "headless frame p99, ms (--profile)" "$p99"
  record "$1" "headless frame max, ms (--profile)" "$max"
  record "$1" "headless resident memory after 1 min, MB" "$(awk '{ printf "%.1f", $1 / 1024 }' "$work/rss-minute")"
  record "$1" "headless resident memory at the end, MB" "$(awk '{ printf "%.1f", $1 / 1024 }' "$work/rss-end")"
}

save_bench() {  # build index, build folder
  pin "$2/bench/persistence/save_bench" --benchmark_filter='^BM_SaveAllData(InventoryChanged)?/' \
    --benchmark_format=json > "$work/save.json" 2> "$work/save.err" || { cat "$work/save.err" >&2; exit 1; }
  python3 - "$work/save.json" "$1" >> "$results" <<'EOF'
import json, sys
names = {"BM_SaveAllData": "unchanged", "BM_SaveAllDataInventoryChanged": "inventory changed"}
scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
for run in json.load(open(sys.argv[1]))["benchmarks"]:
    if run.get("run_type") != "aggregate" or run["aggregate_name"] not in ("median", "p99"):
        continue
    what = names.get(run["run_name"].split("/")[0])
    if what is None:
        continue
    label = "p50" if run["aggregate_name"] == "median" else "p99"
    ms = run["real_time"] * scale[run["time_unit"]] / 1e3
    print(f"{sys.argv[2]}\tSaveAllData {what}, {label} ms\t{ms:.3f}")
EOF
}

launch() {  # both builds at once: window_launch.sh alternates them itself
  SDL_AUDIODRIVER=dummy pin "$here/window_launch.sh" 1 "${builds[0]}/dotori" "${builds[1]}/dotori" > "$work/launch.txt"
  for index in 0 1; do
    local line
    line=$(grep "^run 1  ${builds[$index]}/dotori " "$work/launch.txt")
    record "$index" "window launch to first present, ms" "$(sed -n 's/.*first present \([0-9.]*\) ms.*/\1/p' <<< "$line")"
    record "$index" "window peak resident memory, MB" "$(sed -n 's/.*peak RSS \([0-9.]*\) MB.*/\1/p' <<< "$line")"
  done
}

for ((run = 1; run <= runs; ++run)); do
  echo "figures: run $run of $runs" >&2
  for index in 0 1; do
    hour_bench "$index" "${builds[$index]}"
    profiled_run "$index" "${builds[$index]}"
    save_bench "$index" "${builds[$index]}"
  done
  launch
done

python3 - "$results" "${builds[0]}" "${builds[1]}" "$minutes" "$runs" "$cpus" <<'EOF'
import statistics, sys
path, old, new, minutes, runs, cpus = sys.argv[1:]
values, order = {}, []
for line in open(path):
    index, figure, value = line.rstrip("\n").split("\t")
    if figure not in order:
        order.append(figure)
    values.setdefault((figure, int(index)), []).append(float(value))
def cell(vs):
    if not vs:
        return "-"
    fmt = (lambda v: f"{v:.0f}") if max(vs) >= 100 else (lambda v: f"{v:.3g}")
    return " / ".join(fmt(v) for v in (min(vs), statistics.median(vs), max(vs)))
print(f"{minutes}-minute hunt, {runs} run(s) each, alternating, on cpus {cpus}; min / median / max")
width = max(len(f) for f in order)
cells = [(f, cell(values.get((f, 0), [])), cell(values.get((f, 1), []))) for f in order]
w0 = max([len(old)] + [len(c[1]) for c in cells])
print(f"{'figure':<{width}}  {old:<{w0}}  {new}")
for f, a, b in cells:
    print(f"{f:<{width}}  {a:<{w0}}  {b}")
EOF
