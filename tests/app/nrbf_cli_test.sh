#!/usr/bin/env bash
# `dotori nrbf dump` on every real stream: valid ones print JSON and exit 0, malformed ones print
# one line with a reason and exit 1.
set -u
dotori=$1
vectors=$2
failures=0
for f in "$vectors"/valid/*.b64; do
  if ! out=$("$dotori" nrbf dump --base64 "$f" 2>&1); then
    echo "FAIL (should decode): $f: $out"; failures=$((failures + 1))
  elif ! printf '%s' "$out" | head -c 1 | grep -q '{'; then
    echo "FAIL (no JSON): $f"; failures=$((failures + 1))
  fi
done
for f in "$vectors"/malformed/*.b64; do
  out=$("$dotori" nrbf dump --base64 "$f" 2>&1 >/dev/null); code=$?
  lines=$(printf '%s\n' "$out" | wc -l)
  if [ "$code" -ne 1 ] || [ "$lines" -ne 1 ] || [ -z "$out" ]; then
    echo "FAIL (should be refused with one line, exit 1): $f: exit $code: $out"; failures=$((failures + 1))
  fi
done
valid=$(ls "$vectors"/valid/*.b64 | wc -l)
malformed=$(ls "$vectors"/malformed/*.b64 | wc -l)
echo "$((valid + malformed - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
