#!/usr/bin/env python3
"""Draws the studyAnalysis pack (the wrong-question book and the weak-spot table) and writes its
SVGs and layout.json here:

    python3 assets/packs/studyAnalysis/make_studyAnalysis.py

The screen spr_studyAnalysis (it stands over a darkened picture of the menu, so it is a popup of
its own), the rows spr_wrongItem and spr_weakItem and the detail popup spr_topicDetail, in the
visual language of the UI pack, whose pieces they use by name. Empty quads (listArea, detailArea)
mark where the screen puts its panels.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from learning_art import (P, TYPE, Pack, area, button, place, rrect, ribbon, stretched, svg, tab,  # noqa: E402
                          text)

pack = Pack(HERE, "sa_")
G = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'

# --- pictures -----------------------------------------------------------------------------
pack.texture("sa_wrongIco", svg(64, 64, rrect(10, 6, 40, 52, 8, "#ffffff", f'stroke="{P["secondaryEdge"]}" stroke-width="3"')
                                + "".join(f'<rect x="18" y="{16 + i * 9}" width="24" height="3" rx="1.5" fill="{P["paperEdge"]}"/>'
                                          for i in range(4))
                                + f'<circle cx="46" cy="46" r="14" fill="{P["danger"]}"/>'
                                + f'<path d="M40 40 L52 52 M52 40 L40 52" stroke="#ffffff" stroke-width="4" {G}/>'))
pack.texture("sa_more", svg(40, 40, f'<path d="M14 10 L26 20 L14 30" stroke="{P["primaryText"]}" stroke-width="5" {G}/>'))
pack.texture("sa_search", svg(48, 48, f'<circle cx="21" cy="21" r="12" stroke="#ffffff" stroke-width="6" fill="none"/>'
                                      f'<path d="M30 30 L40 40" stroke="#ffffff" stroke-width="7" {G}/>'))
pack.texture("sa_spotIco", svg(44, 44, f'<circle cx="22" cy="22" r="18" fill="{P["well"]}" stroke="{P["secondaryEdge"]}" stroke-width="3"/>'
                                       f'<path d="M13 29 L19 21 L25 25 L32 14" stroke="{P["primaryText"]}" stroke-width="4" {G}/>'))

# --- rows ---------------------------------------------------------------------------------
row_w, row_h = 1128, 96
pack.symbol({"name": "spr_wrongItem", "type": "sprite", "children": [
    stretched("bg", "row_plain", row_w, row_h, 0, 0),
    place("icon", "sa_wrongIco", 22, 12),
    text("txt", "", 104, 2, size=TYPE["body"], width=780, height=84),
    text("more", "查看详情", 900, 2, size=TYPE["small"], color=P["primaryText"], width=120, height=84, align="right"),
    place("arrow", "sa_more", 1024, 24),
    place("deleteBtn", "btn_close_s", row_w - 84, 6),
]})
COLUMNS = [("spotTxt", 96, 380, "left"), ("totalTxt", 490, 150, "center"), ("rightTxt", 650, 150, "center"),
           ("perTxt", 810, 150, "center"), ("noteTxt", 970, 140, "center")]
pack.symbol({"name": "spr_weakItem", "type": "sprite", "children": [
    stretched("bg", "row_plain", row_w, row_h, 0, 0),
    place("icon", "sa_spotIco", 32, 24),
] + [text(name, "", x, 2, size=TYPE["body"], width=w, height=84, align=al, bold=(name == "noteTxt"))
     for name, x, w, al in COLUMNS]})

# --- the screen ---------------------------------------------------------------------------
W, H = 1240, 960
view_x, view_y, view_w, view_h = 40, 300, 1160, 620


def view(name, title, switch_caption, header=None):
    children = [
        text("title", title, 16, 0, size=TYPE["heading"], bold=True, width=400, height=64),
        button(pack, "switchBtn", "secondary", "m", switch_caption, view_w - 280, -14, width=280),
        stretched("well", "panel_well", view_w, view_h - 72, 0, 72),
    ]
    top = 88
    if header:
        for caption, (_, x, w, al) in zip(header, COLUMNS):
            children.append(text(f"head{x}", caption, x + 16, 84, size=TYPE["small"], color=P["inkSoft"],
                                 width=w, height=40, align=al))
        top = 128
    children.append(area("listArea", 16, top, view_w - 32, view_h - top - 16))
    return {"name": name, "type": "sprite", "x": view_x, "y": view_y, "children": children}


pack.symbol({"name": "spr_studyAnalysis", "type": "sprite", "children": [
    stretched("face", "panel_popup", W, H - 60, 0, 40),
    ribbon("ribbon", "学习分析", (W - 560) / 2, 0),
    place("closeBtn", "btn_close", W - 132, 58),
    tab(pack, "chineseBtn", "语文", 56, 196),
    tab(pack, "mathBtn", "数学", 316, 196),
    tab(pack, "englishBtn", "英语", 576, 196),
    stretched("searchField", "field", 300, 80, 816, 196),
    text("searchTxt", "搜索知识点", 840, 196, size=TYPE["body"], color=P["prompt"], width=200, height=80),
    {"name": "searchBtn", "type": "button", "up": "btn_round_up", "down": "btn_round_down",
     "x": 1108, "y": 180, "children": [place("icon", "sa_search", 28, 32)]},
    view("wrongBook", "错题本", "薄弱点分析"),
    view("weakSpot", "薄弱点分析", "查看错题本", header=["知识点", "答题数", "答对数", "正确率", "评价"]),
]})

# --- the detail popup ---------------------------------------------------------------------
# As tall as the screen's skin less its 8 down, so that its ribbon covers the skin's.
dw, dh = 1200, 944
pack.symbol({"name": "spr_topicDetail", "type": "sprite", "children": [
    stretched("face", "panel_popup", dw, dh - 40, 0, 40),
    ribbon("ribbon", "错题详情", (dw - 560) / 2, 0),
    stretched("well", "panel_well", dw - 80, dh - 200, 40, 150),
    area("detailArea", 60, 166, dw - 120, dh - 232),
    place("closeBtn", "btn_close", dw - 132, 58),
]})

if __name__ == "__main__":
    pack.write()
