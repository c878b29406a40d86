#!/bin/bash
# A headless run keeps its save in --data-dir; `save inspect` shows it; a second run loads it.
set -euo pipefail
dotori="$1"
folder="$(mktemp -d)"
script="$(mktemp)"
trap 'rm -rf "$folder" "$script"' EXIT
# A first launch's tutorial stops the game until it is put away.
printf 'wait 0.2\nclick Canvas/Popups/TutorialPopup/CloseButton\n' >"$script"

"$dotori" --headless --seconds 3 --seed 5 --script "$script" --data-dir "$folder" >/dev/null 2>&1
[ -f "$folder/settings.db" ] || { echo "no settings.db after a run"; exit 1; }

report="$("$dotori" save inspect --data-dir "$folder")"
for key in '"first_login": 1' '"player_data"' '"inventory_data"' '"record_data"' '"skill_data"' '"code": 5001'; do
  grep -qF "$key" <<<"$report" || { echo "save inspect lacks $key"; echo "$report" | head -40; exit 1; }
done
nickname="$(grep -o '"nickname": "[^"]*"' <<<"$report")"

# A returning launch keeps the first launch's nickname and does not give the kit again.
"$dotori" --headless --seconds 3 --seed 6 --data-dir "$folder" >/dev/null 2>&1
again="$("$dotori" save inspect --data-dir "$folder")"
grep -qF "$nickname" <<<"$again" || { echo "the nickname changed: $nickname"; exit 1; }
[ "$(grep -c '"code": 5001' <<<"$again")" -eq 1 ] || { echo "the kit was given twice"; exit 1; }

# A folder with no save: exit 1, nothing created.
empty="$folder/empty"
mkdir "$empty"
if "$dotori" save inspect --data-dir "$empty" >/dev/null 2>&1; then echo "inspect of nothing succeeded"; exit 1; fi
[ -z "$(ls -A "$empty")" ] || { echo "inspect created files"; exit 1; }
echo ok
