#!/usr/bin/env bash
# Synthesizes the app's four sounds with sox into the folder given (the app folder's sound/):
#   bg1.mp3   background music, a gentle 35 s loop on the pentatonic scale (plucked strings)
#   5718.mp3  right answer: a rising bell arpeggio
#   486.mp3   wrong answer: a soft falling "oh-oh"
#   6233.mp3  button press: a short wooden tick
# Everything is made from sine, triangle and plucked-string tones; repeatable (-R).
set -euo pipefail
out=${1:?usage: make-sounds.sh OUTPUT_FOLDER}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=44100
sx() { sox -R -V1 "$@"; }
# Arithmetic with awk, which every Debian has.
calc() { awk "BEGIN { printf \"%.4f\", $* }"; }

# Pitches are semitones from A4 (440 Hz): C4 = -9, C5 = 3, C6 = 15.
declare -A pitch=(
  [C3]=-21 [D3]=-19 [E3]=-17 [F3]=-16 [G3]=-14 [A3]=-12 [B3]=-10
  [C4]=-9 [D4]=-7 [E4]=-5 [F4]=-4 [G4]=-2 [A4]=0 [B4]=2
  [C5]=3 [D5]=5 [E5]=7 [F5]=8 [G5]=10 [A5]=12 [B5]=14
  [C6]=15 [D6]=17 [E6]=19 [G6]=22 [C7]=27
)

# --- background music ---------------------------------------------------------------------
beat=0.55   # seconds per beat (about 109 beats per minute)
bars=16     # 64 beats, 35.2 s
n=0
notes=()    # one file per note, padded to its start, mixed at the end

# note INSTRUMENT NAME START_BEAT LENGTH_BEATS GAIN_DB
note() {
  local inst=$1 name=$2 start=$3 len=$4 gain=$5
  local f="$work/n$((n++)).wav"
  local at dur
  at=$(calc "$start * $beat")
  case $inst in
    pluck) # a plucked string that rings a little past its length
      dur=$(calc "$len * $beat + 0.9")
      sx -n -r $rate -c 1 "$f" synth "$dur" pluck "%${pitch[$name]}" \
        fade q 0.004 "$dur" 0.5 lowpass 5000 gain "$gain" pad "$at" ;;
    bass) # a soft round bass: sine with its octave, slow decay
      dur=$(calc "$len * $beat + 0.3")
      sx -n -r $rate -c 1 "$f" synth "$dur" sine "%${pitch[$name]}" synth "$dur" sine mix "%$((pitch[$name] + 12))" \
        fade l 0.02 "$dur" "$dur" gain "$gain" pad "$at" ;;
    pad) # a quiet sustained chord tone that swells and fades
      dur=$(calc "$len * $beat")
      sx -n -r $rate -c 1 "$f" synth "$dur" triangle "%${pitch[$name]}" \
        lowpass 1200 fade h "$(calc "$dur * 0.4")" "$dur" "$(calc "$dur * 0.5")" gain "$gain" pad "$at" ;;
  esac
  notes+=("$f")
}

# melody: name:beats, "-" is a rest
melody=(
  E5:1 G5:1 A5:1 G5:1   E5:1.5 D5:0.5 C5:2   D5:1 E5:1 G5:1 E5:1   D5:3 -:1
  E5:1 G5:1 A5:1 C6:1   A5:1.5 G5:0.5 E5:2   D5:1 E5:1 D5:1 C5:1   D5:2 -:2
  A5:1 C6:1 A5:1 G5:1   E5:1 G5:1 E5:2       D5:1 E5:1 G5:1 A5:1   G5:3 -:1
  A5:1 G5:1 E5:1 D5:1   E5:1.5 G5:0.5 A5:2   G5:1 E5:1 D5:1 E5:1   C5:3 -:1
)
t=0
for m in "${melody[@]}"; do
  name=${m%%:*} len=${m##*:}
  [ "$name" != "-" ] && note pluck "$name" "$t" "$len" -4
  t=$(calc "$t + $len")
done

# chords, one per bar: bass root, then a gentle arpeggio on beats 2 to 4, and a soft pad
chords=(C Am F G  C Am F G  F C Dm G  F Am G C)
declare -A root=([C]=C3 [Am]=A3 [F]=F3 [G]=G3 [Dm]=D3)
declare -A arp=([C]="G3 C4 E4" [Am]="E3 A3 C4" [F]="C4 F4 A4" [G]="D4 G4 B4" [Dm]="A3 D4 F4")
declare -A padtone=([C]=E4 [Am]=C4 [F]=A3 [G]=B3 [Dm]=F4)
for ((b = 0; b < bars; b++)); do
  c=${chords[$b]}
  s=$((b * 4))
  note bass "${root[$c]}" "$s" 2 -14
  k=1
  for a in ${arp[$c]}; do
    note pluck "$a" "$((s + k))" 1 -16
    k=$((k + 1))
  done
  note pad "${padtone[$c]}" "$s" 4 -26
done

total=$(calc "$bars * 4 * $beat")
args=()
for f in "${notes[@]}"; do args+=(-v 1 "$f"); done
sx -m "${args[@]}" "$work/mix.wav" reverb 35 50 70 100 10 pad 0 3
# Fold the reverb's tail past the loop point back onto the beginning, so the loop is seamless.
sx "$work/mix.wav" "$work/body.wav" trim 0 "$total"
sx "$work/mix.wav" "$work/tail.wav" trim "$total"
sx -m -v 1 "$work/body.wav" -v 1 "$work/tail.wav" "$work/loop.wav" trim 0 "$total" remix - gain -n -9
sx "$work/loop.wav" -C 96 "$out/bg1.mp3"

# --- right answer: C6 E6 G6 then C7, bells that ring on ------------------------------------
parts=()
i=0
for p in C6:0 E6:0.09 G6:0.18 C7:0.27; do
  name=${p%%:*} at=${p##*:}
  len=0.9
  [ "$name" = C7 ] && len=1.1
  f="$work/r$i.wav"; i=$((i + 1))
  sx -n -r $rate -c 1 "$f" synth "$len" sine "%${pitch[$name]}" synth "$len" sine mix "%$((pitch[$name] + 12))" \
    fade l 0.003 "$len" "$(calc "$len - 0.01")" gain -3 pad "$at"
  parts+=(-v 1 "$f")
done
sx -m "${parts[@]}" "$work/right.wav" reverb 20 50 40 gain -n -4
sx "$work/right.wav" -C 96 "$out/5718.mp3"

# --- wrong answer: two soft falling notes, the second sinking a little ----------------------
sx -n -r $rate -c 1 "$work/w1.wav" synth 0.2 triangle "%${pitch[G4]}" lowpass 1800 fade q 0.01 0.2 0.08
sx -n -r $rate -c 1 "$work/w2.wav" synth 0.45 triangle 330-300 lowpass 1500 fade q 0.01 0.45 0.3
sx "$work/w1.wav" "$work/w2.wav" "$work/wrong.wav" reverb 15 gain -n -5
sx "$work/wrong.wav" -C 96 "$out/486.mp3"

# --- button press: a short wooden tick ------------------------------------------------------
sx -n -r $rate -c 1 "$work/t1.wav" synth 0.07 sine 1400-700 fade q 0.001 0.07 0.065
sx -n -r $rate -c 1 "$work/t2.wav" synth 0.07 pluck "%${pitch[E6]}" fade q 0.001 0.07 0.06
sx -m -v 1 "$work/t1.wav" -v 0.5 "$work/t2.wav" "$work/tick.wav" gain -n -3 pad 0 0.03
sx "$work/tick.wav" -C 96 "$out/6233.mp3"
