#!/usr/bin/env python3
"""Draws the practice pack (free practice and its chapter tree) and writes its SVGs and
layout.json here:

    python3 assets/packs/practice/make_practice.py

The screen spr_pratice with its chooser "menu", the tree row spr_node (60 high, a two-frame
"radio"), the type row spr_titem (drawn unchosen), the answer panel spr_answerPanel, the key panel
spr_keyPanel, the explanation panel spr_picturePanel and the judgement clips mc_aniright and
mc_aniwrong, in the visual language of the UI pack, whose pieces they use by name. Empty quads
(treeArea, typeArea, pictureArea, componentArea) mark where the screen puts its panels.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from learning_art import (P, TYPE, Pack, area, badge, book, button, check_mark, place, rrect,  # noqa: E402
                          ribbon, scene_background, soft_shadow, star_path, stretched, svg, text, vgrad)

pack = Pack(HERE, "pr_")
SAFE_X, SAFE_W = 320, 1280

# --- pictures -----------------------------------------------------------------------------
bg = scene_background(1920, 960, seed=3)
pack.texture("pr_bg", bg)
# A pile of books and a pencil cup, beside the chooser on wide screens.
body = book(20, 196, 230, 50, "#7fb3e6") + book(36, 150, 200, 46, "#f7a94b", tilt=-2) + book(28, 104, 210, 46, "#9fd27a", tilt=2)
body += rrect(60, 40, 24, 70, 6, P["gold"]) + rrect(60, 30, 24, 14, 6, P["danger"])
body += rrect(96, 24, 22, 86, 6, "#7fb3e6") + rrect(130, 48, 24, 62, 6, P["primary"])
pack.texture("pr_books", svg(270, 260, body))

# Subject cards: the face, pressed, and the chosen ring.
def subject_face(top, bottom, edge, width=3):
    return svg(220, 160, soft_shadow(6, 4, 208, 144, 28) + rrect(6, 4, 208, 144, 28, "url(#f)",
                                                                  f'stroke="{edge}" stroke-width="{width}"'),
               vgrad("f", top, bottom))


pack.texture("pr_subject_up", subject_face("#ffffff", "#fff8ec", P["cardEdge"]))
pack.texture("pr_subject_down", subject_face("#fff1dc", "#ffe6c4", P["paperEdge"]))
pack.texture("pr_subject_on", subject_face("#fff4e4", "#ffe3c2", P["primary"], 5))
G = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
pack.texture("pr_ico_chinese", svg(80, 72, rrect(6, 14, 32, 46, 6, "#f7a94b") + rrect(42, 14, 32, 46, 6, "#ffb760")
                                   + f'<path d="M40 14 L40 60" stroke="{P["ink"]}" stroke-width="3"/>'
                                   + f'<path d="M14 26 H32 M14 36 H32 M48 26 H66 M48 36 H66" stroke="#ffffff" stroke-width="4" {G}/>'))
pack.texture("pr_ico_math", svg(80, 72, f'<circle cx="40" cy="36" r="32" fill="#7fb3e6"/>'
                                + f'<path d="M22 24 H38 M30 16 V32 M44 24 H58 M24 44 L36 56 M36 44 L24 56 M44 46 H58 M44 54 H58" '
                                  f'stroke="#ffffff" stroke-width="5" {G}/>'))
pack.texture("pr_ico_english", svg(80, 72, rrect(4, 10, 72, 52, 16, "#9fd27a")
                                   + f'<path d="M18 50 L28 22 L38 50 M22 40 H34" stroke="#ffffff" stroke-width="5" {G}/>'
                                   + f'<path d="M46 22 V50 M46 22 H54 Q62 22 62 29 Q62 36 54 36 H46 M54 36 Q64 36 64 43 Q64 50 54 50 H46" '
                                     f'stroke="#ffffff" stroke-width="5" {G}/>'))

# The tree row: its face, the radio's two frames, the title mark of a top-level row, the switch.
pack.texture("pr_node_face", svg(400, 60, rrect(2, 4, 396, 52, 18, "#ffffff", f'stroke="{P["cardEdge"]}" stroke-width="3"')))
pack.texture("pr_radio_off", svg(40, 40, rrect(4, 4, 32, 32, 10, "#ffffff", f'stroke="{P["secondaryEdge"]}" stroke-width="3"')))
pack.texture("pr_radio_on", svg(40, 40, rrect(4, 4, 32, 32, 10, P["primary"]) + check_mark(20, 20, 22, width=5)))
pack.texture("pr_title", svg(40, 40, rrect(6, 6, 28, 30, 5, P["ribbon"]) + rrect(11, 10, 19, 22, 3, "#fff8ec")
                             + f'<path d="M15 16 H26 M15 22 H26" stroke="{P["ribbon"]}" stroke-width="2.5" {G}/>'))
pack.texture("pr_switch", svg(48, 48, f'<circle cx="24" cy="24" r="19" fill="{P["well"]}" stroke="{P["secondaryEdge"]}" stroke-width="3"/>'
                              + f'<path d="M16 20 L24 28 L32 20" stroke="{P["primaryText"]}" stroke-width="4.5" {G}/>'))

# Judgement clips: the badge pops in with its ring of stars (or drops) widening, 8 frames.
FRAMES = 8
for kind, right in (("right", True), ("wrong", False)):
    names = []
    for i in range(FRAMES):
        t = (i + 1) / FRAMES
        grow = 0.55 + 0.45 * (1 - (1 - t) ** 3) + 0.06 * math.sin(t * math.pi)
        name = f"pr_ani_{kind}_{i}"
        inner = badge(440, 340, right, burst=t, glow=0.8 + 0.4 * t)
        # scale the drawing about its middle for the pop
        body = inner.split(">", 1)[1].rsplit("</svg>", 1)[0]
        pack.texture(name, f'<svg xmlns="http://www.w3.org/2000/svg" width="440" height="340" viewBox="0 0 440 340">'
                           f'<g transform="translate(220 170) scale({grow:.3f}) translate(-220 -170)">{body}</g></svg>\n')
        names.append(name)
    pack.symbol({"name": f"mc_ani{kind}", "type": "clip", "frames": names, "fps": 12, "loop": False})

# --- the tree row and the type row --------------------------------------------------------
pack.symbol({"name": "spr_node", "type": "sprite", "children": [
    place("face", "pr_node_face", 0, 0),
    {"name": "radio", "type": "clip", "frames": ["pr_radio_off", "pr_radio_on"], "fps": 1, "x": 14, "y": 10},
    {"name": "titleMc", "type": "clip", "frames": ["pr_title"], "fps": 1, "x": 58, "y": 10},
    text("txt", "", 104, 0, size=25, width=230, height=60),
    place("switchBtn", "pr_switch", 342, 6),
]})

row_w, row_h = 440, 56
pack.texture("pr_row", svg(row_w, row_h, rrect(2, 3, row_w - 4, row_h - 8, 18, P["shadow"], 'opacity="0.06"')
                           + rrect(2, 2, row_w - 4, row_h - 8, 18, "#ffffff", f'stroke="{P["cardEdge"]}" stroke-width="3"')))
pack.texture("pr_row_chosen", svg(row_w, row_h, rrect(2, 2, row_w - 4, row_h - 8, 18, "#fff1df",
                                                      f'stroke="{P["primary"]}" stroke-width="4"')))
pack.symbol({"name": "spr_titem", "type": "sprite", "children": [
    place("bg", "pr_row", 0, 0),
    place("itembg", "pr_row_chosen", 0, 0, visible=False),
    place("box", "check_box", 16, 6, scaleX=0.72, scaleY=0.72),
    place("radio", "check_tick", 16, 6, scaleX=0.72, scaleY=0.72, visible=False),
    text("txt", "", 76, 0, size=TYPE["body"], width=340, height=row_h - 4),
]})

# --- the screen and its chooser -----------------------------------------------------------
face_x, face_y, face_w, face_h = SAFE_X, 106, SAFE_W, 836


def subject(name, caption, icon, y):
    return {"name": name, "type": "button", "up": "pr_subject_up", "down": "pr_subject_down", "x": 348, "y": y,
            "children": [
                {"name": "on", "type": "sprite", "visible": False, "children": [place("ring", "pr_subject_on", 0, 0)]},
                place("icon", icon, 70, 24),
                text("caption", caption, 10, 96, size=30, color=P["ink"], width=200, height=46, align="center",
                     bold=True)]}


tree_card = (590, 236, 500, 680)
type_card = (1110, 236, 470, 680)
menu = [
    stretched("face", "panel_popup", face_w, face_h, face_x, face_y),
    ribbon("ribbon", "自由练习", (1920 - 560) / 2, face_y - 44),
    text("subjectTitle", "选择学科", 348, 172, size=TYPE["heading"], bold=True, width=220, height=56),
    subject("chineseBtn", "语文", "pr_ico_chinese", 240),
    subject("mathBtn", "数学", "pr_ico_math", 420),
    subject("englishBtn", "英语", "pr_ico_english", 600),
    # the chapters
    stretched("treeCard", "panel_card", tree_card[2], tree_card[3], tree_card[0], tree_card[1]),
    text("treeTitle", "选择章节", tree_card[0] + 36, tree_card[1] + 20, size=TYPE["heading"], bold=True, width=300,
         height=56),
    stretched("treeWell", "panel_well", 452, 494, tree_card[0] + 24, tree_card[1] + 88),
    area("treeArea", tree_card[0] + 38, tree_card[1] + 104, 424, 462),
    # the types
    stretched("typeCard", "panel_card", type_card[2], type_card[3], type_card[0], type_card[1]),
    text("typeTitle", "选择题型", type_card[0] + 36, type_card[1] + 20, size=TYPE["heading"], bold=True, width=300,
         height=56),
    stretched("typeWell", "panel_well", 430, 431, type_card[0] + 20, type_card[1] + 88),
    area("typeArea", type_card[0] + 34, type_card[1] + 100, 402, 407),
    button(pack, "sureBtn", "primary", "l", "开始练习", type_card[0] + 35, type_card[1] + 530, width=400),
]
pack.symbol({"name": "spr_pratice", "type": "sprite", "children": [
    place("bg", "pr_bg", 0, 0),
    place("books", "pr_books", 30, 680),
    {"name": "menu", "type": "sprite", "children": menu},
    place("backBtn", "btn_back", 324, 4),
]})

# --- the answer panel ---------------------------------------------------------------------
aw, ah = 1240, 930
pack.texture("pr_star", svg(48, 48, f'<path d="{star_path(24, 25, 22, 10)}" fill="{P["gold"]}" '
                                    f'stroke="{P["goldDark"]}" stroke-width="2" stroke-linejoin="round"/>'))
pack.symbol({"name": "spr_answerPanel", "type": "sprite", "children": [
    stretched("face", "panel_popup", aw, ah, 0, 0),
    {"name": "scoreBar", "type": "sprite", "x": 48, "y": 40, "children": [
        stretched("badge", "badge_gold", 230, 56, 0, 0),
        place("star", "pr_star", 10, 4),
        text("label", "积分", 62, 0, size=24, color="#7a4112", width=60, height=56, bold=True),
        text("txt", "0", 118, 0, size=26, color="#7a4112", width=100, height=56, bold=True)]},
    text("numLabel", "第", 470, 36, size=TYPE["body"], width=40, height=64),
    text("numTxt", "1", 506, 36, size=TYPE["heading"], color=P["primaryText"], width=70, height=64, align="center",
         bold=True),
    text("totalLabel", "题 / 共", 576, 36, size=TYPE["body"], width=140, height=64, align="center"),
    text("totalTxt", "1", 716, 36, size=TYPE["heading"], color=P["primaryText"], width=70, height=64, align="center",
         bold=True),
    text("totalEnd", "题", 786, 36, size=TYPE["body"], width=40, height=64),
    text("scoreLabel", "本题", 870, 36, size=TYPE["body"], width=70, height=64),
    text("scoreTxt", "0", 938, 36, size=TYPE["heading"], color=P["primaryText"], width=60, height=64, align="center",
         bold=True),
    text("scoreEnd", "分", 998, 36, size=TYPE["body"], width=40, height=64),
    place("closeBtn", "btn_close", aw - 128, 22),
    stretched("pictureCard", "panel_well", 1070, 375, 85, 120),
    area("pictureArea", 105, 135, 1030, 345),
    stretched("componentWell", "panel_well", 1048, 212, 96, 510),
    area("componentArea", 116, 525, 1008, 182),
    button(pack, "prevBtn", "secondary", "m", "上一题", 70, 770, width=200),
    button(pack, "keyBtn", "secondary", "m", "看答案", 290, 770, width=200),
    button(pack, "sureBtn", "primary", "l", "提交", 510, 760, width=220),
    button(pack, "reportBtn", "secondary", "m", "报错", 750, 770, width=200),
    button(pack, "nextBtn", "primary", "m", "下一题", 970, 770, width=200),
]})

# --- the key panel and the explanation panel ----------------------------------------------
kw, kh = 900, 520
pack.symbol({"name": "spr_keyPanel", "type": "sprite", "children": [
    stretched("face", "panel_popup", kw, kh - 40, 0, 40),
    ribbon("ribbon", "答案", (kw - 560) / 2, 0),
    stretched("well", "panel_well", kw - 96, 250, 48, 130),
    text("txt", "", 80, 150, size=TYPE["body"], color="#000000", width=kw - 160, height=210, valign="top",
         multiline=True),
    button(pack, "sureBtn", "primary", "m", "知道了", (kw - 240) / 2, 392, width=240),
]})
xw, xh = 900, 720
pack.symbol({"name": "spr_picturePanel", "type": "sprite", "children": [
    stretched("face", "panel_popup", xw, xh - 40, 0, 40),
    ribbon("ribbon", "解析", (xw - 560) / 2, 0),
    stretched("well", "panel_well", 826, 496, 37, 180),
    area("pictureArea", 52.7, 194, 794.55, 468.6),
    place("closeBtn", "btn_close", xw - 128, 62),
]})

if __name__ == "__main__":
    pack.write()
