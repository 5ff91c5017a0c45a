#!/usr/bin/env python3
"""Draws the shared pieces of the account screens into the UI pack: the pick list's sheet and rows
(spr_dropList, spr_item) and the four avatars (clip_avatar), which the menu, the settings and
the chat screens all show. Writes their SVGs into this folder and account.layout.json:

    python3 assets/packs/UI/make_account.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from artkit import (P, GRID, svg, vgrad, rrect, circle, ellipse, path, stroke, soft_shadow, s9, txt,  # noqa: E402
                    write)

textures = {}
symbols = []

# ---- the pick list ----------------------------------------------------------------------------
# The sheet is a paper face with rounded top corners; its bar carries a handle-like hide button.
body = (rrect(0, 6, 120, 114, 32, P["shadow"], 'opacity="0.08"')
        + rrect(0, 10, 120, 110, 32, P["paper"])
        + rrect(0, 60, 120, 60, 0, P["paper"]))
textures["drop_bg"] = svg(120, 120, body)
body = (rrect(0, 0, 120, 64, 30, "url(#f)") + rrect(0, 34, 120, 30, 0, "#fff3df")
        + rrect(0, 62, 120, 2, 0, P["paperEdge"]))
textures["drop_bar"] = svg(120, 64, body, vgrad("f", "#fffaf1", "#fff3df"))
for state, fill, edge in (("up", "#ffffff", P["secondaryEdge"]), ("down", "#ffe4c4", P["primary"])):
    body = (rrect(2, 2, 156, 44, 22, fill, f'stroke="{edge}" stroke-width="3"')
            + stroke("M64 18 L80 30 L96 18", P["primaryText"], 6))
    textures[f"btn_drop_hide_{state}"] = svg(160, 48, body)
# Rows are 50 high: white with a hairline below; the touched one is warm with an orange mark.
textures["item_plain"] = svg(120, 50, rrect(0, 0, 120, 50, 0, "#ffffff") + rrect(24, 48, 72, 2, 0, "#f3e3cc"))
textures["item_chosen"] = svg(120, 50, rrect(0, 0, 120, 50, 0, "#ffeed6") + rrect(0, 0, 8, 50, 0, P["primary"])
                              + rrect(24, 48, 72, 2, 0, "#f3d2a6"))

symbols += [
    {"name": "btn_dropHide", "type": "button", "up": "btn_drop_hide_up", "down": "btn_drop_hide_down"},
    {"name": "spr_dropList", "type": "sprite", "children": [
        s9("dropBg", "drop_bg", [40, 40, 40, 40], 1920, 464),
        s9("dropBar", "drop_bar", [36, 0, 48, 64], 1920, 64),
        {"name": "hideBtn", "symbol": "btn_dropHide", "x": 880, "y": 8}]},
    {"name": "spr_item", "type": "sprite", "children": [
        s9("itembg", "item_plain", [24, 0, 72, 50], 1920, 50),
        s9("itembg1", "item_chosen", [24, 0, 72, 50], 1920, 50, visible=False),
        txt("item_text", "选项", 0, 0, 1920, 50, 26, P["ink"], align="center")]},
]

# ---- avatars ----------------------------------------------------------------------------------
# Four animal friends on coloured discs, 200 across, in a white ring.


def disc(bg):
    return (circle(100, 104, 96, P["shadow"], 'opacity="0.10"') + circle(100, 100, 96, "#ffffff")
            + circle(100, 100, 88, bg))


def eyes(y, dx=26, r=9):
    return (circle(100 - dx, y, r, "#3b2a20") + circle(100 + dx, y, r, "#3b2a20")
            + circle(100 - dx + 3, y - 3, 3, "#ffffff") + circle(100 + dx + 3, y - 3, 3, "#ffffff"))


def cheeks(y, dx=44):
    return ellipse(100 - dx, y, 11, 7, "#ff8fa3", 'opacity="0.55"') + ellipse(100 + dx, y, 11, 7, "#ff8fa3", 'opacity="0.55"')


bear = (disc("#ffe0b3") + circle(52, 58, 24, "#a86d45") + circle(148, 58, 24, "#a86d45")
        + circle(52, 58, 12, "#d99b6c") + circle(148, 58, 12, "#d99b6c")
        + circle(100, 108, 62, "#b97b4f") + ellipse(100, 132, 30, 22, "#f1cfa6") + eyes(100)
        + ellipse(100, 122, 11, 8, "#3b2a20") + stroke("M100 130 L100 138 M90 140 Q100 148 110 140", "#3b2a20", 4)
        + cheeks(128))
rabbit = (disc("#ffd0dc") + ellipse(72, 40, 16, 40, "#ffffff", 'stroke="#f2c2cf" stroke-width="3"')
          + ellipse(128, 40, 16, 40, "#ffffff", 'stroke="#f2c2cf" stroke-width="3"')
          + ellipse(72, 42, 7, 28, "#ffb3c6") + ellipse(128, 42, 7, 28, "#ffb3c6")
          + circle(100, 112, 58, "#ffffff", 'stroke="#f2c2cf" stroke-width="3"') + eyes(104, 24, 8)
          + path("M92 122 L108 122 L100 131 Z", "#ff7f9b") + stroke("M100 131 L100 137 M90 139 Q100 146 110 139", "#b55a6c", 3.5)
          + cheeks(130, 40))
cat = (disc("#fff0b8") + path("M48 70 L58 20 L92 52 Z", "#f4a340") + path("M152 70 L142 20 L108 52 Z", "#f4a340")
       + path("M58 60 L63 34 L82 52 Z", "#ffd2a1") + path("M142 60 L137 34 L118 52 Z", "#ffd2a1")
       + ellipse(100, 110, 64, 56, "#f6ac4b") + stroke("M72 70 L76 84 M100 64 L100 80 M128 70 L124 84", "#d9822a", 6)
       + eyes(106, 26, 8) + path("M93 122 L107 122 L100 129 Z", "#e0697a")
       + stroke("M100 129 L100 135 M90 137 Q100 144 110 137", "#7d4a25", 3.5)
       + stroke("M46 122 L72 126 M46 136 L72 134 M154 122 L128 126 M154 136 L128 134", "#7d4a25", 3) + cheeks(130, 46))
dog = (disc("#cfe8ff") + ellipse(50, 92, 22, 40, "#9a6b4a", 'transform="rotate(18 50 92)"')
       + ellipse(150, 92, 22, 40, "#9a6b4a", 'transform="rotate(-18 150 92)"')
       + circle(100, 106, 58, "#f7e7d3") + ellipse(124, 86, 20, 18, "#e8c9a4") + eyes(100, 24, 8)
       + ellipse(100, 124, 26, 19, "#ffffff") + ellipse(100, 118, 12, 9, "#3b2a20")
       + stroke("M100 126 L100 132 M90 134 Q100 142 110 134", "#3b2a20", 3.5)
       + path("M92 138 Q100 158 108 138 Z", "#ff7f91") + cheeks(126, 42))
for i, body in enumerate((bear, rabbit, cat, dog)):
    textures[f"avatar_{i}"] = svg(200, 200, body)
symbols.append({"name": "clip_avatar", "type": "clip", "frames": [f"avatar_{i}" for i in range(4)], "fps": 1,
                "loop": False})

write(HERE, textures, "account.layout.json", symbols, uses=())
