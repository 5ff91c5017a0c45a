#!/usr/bin/env python3
"""Draws the coach pack (intelligent tutoring) and writes its SVGs and layout.json here:

    python3 assets/packs/coach/make_coach.py

The screen spr_coach, the answering popup spr_ckeypanel, the key popup spr_canswerpanel and the
judgement pictures img_rightbg / img_wrongbg, in the visual language of the UI pack, whose
buttons, panels and ribbons they use by name. Empty quads (questionArea, componentArea,
analysisArea) mark where the screen puts its scrolling panels.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from learning_art import (P, TYPE, Pack, area, badge, book, button, owl, place, rrect, ribbon,  # noqa: E402
                          scene_background, star_path, stretched, svg, text)

pack = Pack(HERE, "co_")

# --- pictures -----------------------------------------------------------------------------
pack.texture("co_bg", scene_background(1920, 960, seed=1))

# The corner of the info card: the owl teacher on a pile of books.
body = book(24, 150, 190, 44, "#7fb3e6") + book(40, 112, 160, 40, "#f7a94b", tilt=-3) + owl(120, 46, 0.62)
pack.texture("co_owl", svg(240, 210, body))
pack.texture("co_star", svg(44, 44, f'<path d="{star_path(22, 23, 20, 9)}" fill="{P["gold"]}" '
                                    f'stroke="{P["goldDark"]}" stroke-width="2" stroke-linejoin="round"/>'))
pack.texture("co_note", svg(44, 44, rrect(6, 4, 32, 38, 6, "#ffffff", f'stroke="{P["primary"]}" stroke-width="3"')
                             + "".join(f'<rect x="12" y="{12 + i * 8}" width="20" height="3" rx="1.5" '
                                       f'fill="{P["primary"]}"/>' for i in range(3))))
pack.texture("co_right", badge(560, 420, True))
pack.texture("co_wrong", badge(560, 420, False))
pack.symbol({"name": "img_rightbg", "type": "image", "texture": "co_right"})
pack.symbol({"name": "img_wrongbg", "type": "image", "texture": "co_wrong"})

# --- the screen ---------------------------------------------------------------------------
# What matters stands in the middle 1280 x 960, which every screen from 4:3 to 2:1 shows whole
# (the skin covers the stage); the owl and the background reach out to the sides.
SAFE_X, SAFE_W = 320, 1280
card_x, card_y, card_w, card_h = SAFE_X, 132, SAFE_W, 664
row_y = 812
children = [
    place("bg1", "co_bg", 0, 0),
    place("owl", "co_owl", 50, 720),
    place("backBtn", "btn_back", SAFE_X, 18),
    ribbon("ribbon", "智能辅导", (1920 - 560) / 2, 16),
    # what the run has
    place("noteIco", "co_note", 1250, 30),
    text("totalTxt", "总题数：", 1302, 20, size=TYPE["body"], width=300, height=64),
    place("starIco", "co_star", 1250, 80),
    text("totalScoreTxt", "总积分：", 1302, 70, size=TYPE["body"], color=P["primaryText"], width=300,
         height=64, bold=True),
    # the question
    stretched("questionCard", "panel_card", card_w, card_h, card_x, card_y),
    text("titleTxt", "题目：", card_x + 44, card_y + 24, size=TYPE["heading"], bold=True, width=500, height=60),
    text("scoreTxt", "分数：", card_x + card_w - 444, card_y + 24, size=TYPE["body"], color=P["primaryText"],
         width=400, height=60, align="right", bold=True),
    {"name": "rule", "type": "quad", "color": P["cardEdge"], "x": card_x + 40, "y": card_y + 94,
     "width": card_w - 80, "height": 3},
    area("questionArea", card_x + 24, card_y + 108, card_w - 48, card_h - 136),
    # what the pupil does
    button(pack, "prevBtn", "secondary", "m", "上一题", SAFE_X, row_y + 10, width=200),
    button(pack, "answerBtn", "primary", "l", "开始答题", SAFE_X + 215, row_y, width=300),
    button(pack, "keyBtn", "secondary", "l", "查看答案", SAFE_X + 530, row_y, width=280),
    button(pack, "movieBtn", "secondary", "m", "视频讲解", SAFE_X + 825, row_y + 10, width=240),
    button(pack, "nextBtn", "primary", "m", "下一题", SAFE_X + 1080, row_y + 10, width=200),
]
pack.symbol({"name": "spr_coach", "type": "sprite", "children": children})

# --- the answering popup ------------------------------------------------------------------
pw, ph = 1240, 700
pack.symbol({"name": "spr_ckeypanel", "type": "sprite", "children": [
    stretched("face", "panel_popup", pw, ph - 40, 0, 40),
    ribbon("ribbon", "请作答", (pw - 560) / 2, 0),
    place("closeBtn", "btn_close", pw - 132, 64),
    stretched("well", "panel_well", pw - 96, 370, 48, 168),
    area("componentArea", 56, 176, pw - 112, 354),
    button(pack, "submitBtn", "primary", "l", "提交答案", (pw - 360) / 2, 552, width=360),
]})

# --- the key popup ------------------------------------------------------------------------
kh = 760
pack.symbol({"name": "spr_canswerpanel", "type": "sprite", "children": [
    stretched("face", "panel_popup", pw, kh - 40, 0, 40),
    ribbon("ribbon", "答案与解析", (pw - 560) / 2, 0),
    place("closeBtn", "btn_close", pw - 132, 64),
    text("answerLabel", "正确答案：", 64, 150, size=TYPE["heading"], bold=True, width=200, height=56),
    text("answerTxt", "", 270, 160, size=TYPE["body"], color=P["primaryText"], width=pw - 340, height=48,
         align="left", valign="top", bold=True),
    text("analysisLabel", "解析：", 64, 226, size=TYPE["heading"], bold=True, width=200, height=56),
    stretched("well", "panel_well", pw - 96, kh - 340, 48, 290),
    text("analysisTxt", "", 88, 310, size=TYPE["body"], color=P["inkSoft"], width=pw - 176, height=48),
    area("analysisArea", 56, 298, pw - 112, kh - 356),
]})

if __name__ == "__main__":
    pack.write()
