#!/usr/bin/env bash
# Speaks a lesson's narration with espeak-ng into one sound file whose timing is fixed by the
# script, whatever the speech takes: each segment is fitted into its slot (sped up a little when
# it is too long, padded with silence when it is short), so the lesson's frames and label list
# can name the moment each part begins.
#
#   narrate.sh SCRIPT OUTPUT(.mp3|.wav)
#
# SCRIPT: a line "total SECONDS", then one line per segment: START DURATION VOICE SPEED TEXT
# (seconds; an espeak-ng voice such as cmn or en-us+f2; words per minute). Lines starting with #
# are comments. Repeatable: the same script gives the same sound.
set -euo pipefail
script=${1:?usage: narrate.sh SCRIPT OUTPUT}
out=${2:?usage: narrate.sh SCRIPT OUTPUT}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rate=22050
calc() { awk "BEGIN { printf \"%.4f\", $* }"; }

total=""
parts=()
n=0
while IFS= read -r line || [ -n "$line" ]; do
  case $line in ''|'#'*) continue ;; esac
  read -r a b rest <<<"$line"
  if [ "$a" = total ]; then total=$b; continue; fi
  start=$a dur=$b
  read -r voice speed text <<<"$rest"
  raw="$work/raw$n.wav"
  espeak-ng -v "$voice" -s "$speed" -w "$raw" "$text"
  # the speech without its leading and trailing silence
  trimmed="$work/trim$n.wav"
  sox -R -V1 "$raw" -r $rate -c 1 "$trimmed" silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
  took=$(soxi -D "$trimmed")
  fitted="$work/fit$n.wav"
  room=$(calc "$dur - 0.3")
  if awk "BEGIN { exit !($took > $room) }"; then
    sox -R -V1 "$trimmed" "$fitted" tempo -s "$(calc "$took / $room")" trim 0 "$room"
  else
    cp "$trimmed" "$fitted"
  fi
  placed="$work/part$n.wav"
  sox -R -V1 "$fitted" "$placed" pad "$(calc "$start + 0.1")"
  parts+=("$placed")
  n=$((n + 1))
done <"$script"
[ -n "$total" ] || { echo "narrate.sh: $script has no 'total' line" >&2; exit 1; }
[ $n -gt 0 ] || { echo "narrate.sh: $script has no segments" >&2; exit 1; }

silence="$work/silence.wav"
sox -R -V1 -n -r $rate -c 1 -b 16 "$silence" trim 0 "$total"
mixed="$work/mixed.wav"
if [ $n -eq 1 ]; then
  sox -R -V1 -m "$silence" "${parts[0]}" "$mixed"
else
  sox -R -V1 -m "$silence" "${parts[@]}" "$mixed"
fi
mkdir -p "$(dirname "$out")"
case $out in
  *.mp3) sox -R -V1 "$mixed" -C 64 "$out" trim 0 "$total" norm -2 ;;
  *) sox -R -V1 "$mixed" "$out" trim 0 "$total" norm -2 ;;
esac
