#!/usr/bin/env bash
# Speaks one English word with espeak-ng into an MP3 pronunciation: speak.sh WORD OUTPUT.mp3
set -euo pipefail
word=$1
out=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
espeak-ng -v en-us -s 130 -p 55 -w "$tmp/raw.wav" "$word"
# The leading and trailing silence go, so that the word sounds as soon as it plays.
sox -R -V1 "$tmp/raw.wav" -r 22050 -c 1 "$out" silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
