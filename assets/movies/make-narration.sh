#!/usr/bin/env bash
# Speaks a lesson's narration: each line of NARRATION ("name<TAB>text") becomes OUT/name.wav,
# read by espeak-ng's Mandarin voice (or its English one for a line whose name starts "en_").
set -euo pipefail
narration=$1
out=$2
mkdir -p "$out"
while IFS=$'\t' read -r name text; do
  [ -z "${name:-}" ] && continue
  case "$name" in \#*) continue ;; esac
  voice=cmn
  case "$name" in en_*) voice=en-us ;; esac
  espeak-ng -v "$voice" -s 165 -p 60 -w "$out/$name.wav" "$text"
done < "$narration"
touch "$out/narration.stamp"
