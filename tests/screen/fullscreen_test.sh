#!/usr/bin/env bash
# F11 in the real window on an X server without a window manager (run under xvfb-run with a
# 1920x1080 screen): the window covers the screen and the whole UI is drawn into it; a second
# F11 gives the window back its size and place. Pictures are taken from the screen itself, so
# a frame drawn larger than its window shows as the UI cut off.
set -euo pipefail
dotori=$1
work=$(mktemp -d)
trap 'kill "$game" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
geometry() { xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }
# How much greener than red a screen area is, from 0 (black or grey) up.
greenness() { import -window root "$work/screen.png"; convert "$work/screen.png" -crop "$1" +repage -format '%[fx:mean.g-mean.r]' info:; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

SDL_AUDIODRIVER=dummy "$dotori" --seconds 14 --data-dir "$work/data" 2>"$work/err.txt" &
game=$!
window=$(xdotool search --sync --onlyvisible --pid "$game" | head -1)
# The first launch's tutorial goes with Escape; the loading panel over the HUD 3 s later.
sleep 0.5
xdotool key Escape
sleep 3.5
[ "$(geometry)" = "X=320 Y=180 WIDTH=1280 HEIGHT=720 " ] || fail "the window did not open centred at 1280x720: $(geometry)"

xdotool key F11
sleep 1.5
[ "$(geometry)" = "X=0 Y=0 WIDTH=1920 HEIGHT=1080 " ] || fail "F11 did not cover the screen: $(geometry)"
# The HUD's last menu button sits at the top right of the 1920x1080 frame.
g=$(greenness 140x60+1760+25)
above "$g" 0.15 || fail "the top right of the fullscreen frame is not drawn (greenness $g)"

xdotool key F11
sleep 1.5
[ "$(geometry)" = "X=320 Y=180 WIDTH=1280 HEIGHT=720 " ] || fail "a second F11 did not restore the window: $(geometry)"
g=$(greenness 140x60+1760+25)
above 0.05 "$g" || fail "the screen outside the restored window is still drawn (greenness $g)"
# The same button, now at the top right of the window.
g=$(greenness 60x25+1505+210)
above "$g" 0.15 || fail "the top right of the restored window is not drawn (greenness $g)"

wait "$game" || fail "the game exited with $?: $(cat "$work/err.txt")"
echo "fullscreen with no window manager: covers the screen and comes back"
