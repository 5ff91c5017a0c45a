#!/usr/bin/env bash
# Synthesizes the seven voices of the first-run guide with espeak-ng (Mandarin) and sox into the
# folder given (the app folder's sound/), one per page, as MP3:
#   gbegin gmedia gpractice gstudy gintell glearn ggame
# The texts say what each page shows. Repeatable: the same texts give the same files.
set -euo pipefail
out=${1:?usage: make-voices.sh OUTPUT_FOLDER}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A text=(
  [gbegin]="小朋友你好！欢迎来到砚川书舍。跟着小书本一起，认识这里好玩的地方吧。"
  [gmedia]="这是媒体课堂。在这里可以看课文动画，听课文朗读，课本里的知识都动起来啦。"
  [gpractice]="这是自由练习。你可以按章节和题型自己挑题目，想练哪里就练哪里。"
  [gstudy]="这是学习分析。错题本帮你记住做错的题，哪里薄弱一看就知道。"
  [gintell]="这是智能辅导。它会找出你的薄弱章节，陪你一题一题攻克它。"
  [glearn]="这是学习圈。和同学、老师聊聊天，互相帮助，一起进步。"
  [ggame]="这是开心农场。答对题目就能种菜、收菜，快去照顾你的小农场吧！"
)

for name in gbegin gmedia gpractice gstudy gintell glearn ggame; do
  # A bright, unhurried voice for young listeners.
  espeak-ng -v cmn -s 140 -p 62 -a 160 -w "$work/$name.wav" "${text[$name]}"
  sox -R -V1 "$work/$name.wav" -r 44100 "$work/$name-44k.wav" gain -n -3 pad 0.1 0.3
  sox -R -V1 "$work/$name-44k.wav" -C 64 "$out/$name.mp3"
done
