#!/usr/bin/env python3
"""Draws the friend pack (the study circle's screen) and writes its layout.

Writes one SVG per texture into this folder and layout.json beside them. The pack uses the UI
pack's pieces (buttons, panels, fields, rows, badges, bars, avatars) by name and draws only what is
the study circle's own: the screen's background, the chat bubbles, the tabs of the chat
strip and of the contact list, the dots of the online state, and the icons of its buttons. Run it
after changing the art here, and commit what it writes:

    python3 assets/packs/friend/make_friend.py

Sizes are design units of the GPU layer (1920 x 960); the colours are those of the visual language
(assets/packs/README.md).
"""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

P = {
    "ink": "#4a3222",
    "inkSoft": "#8a6a50",
    "prompt": "#b8a18c",
    "canvas": "#ffefd6",
    "paper": "#fff8ec",
    "paperEdge": "#f2c894",
    "card": "#ffffff",
    "cardEdge": "#f3dfc4",
    "well": "#fce8cc",
    "primary": "#ff8a3d",
    "primaryTop": "#ffa653",
    "primaryBottom": "#f26c1e",
    "primaryLip": "#c9561a",
    "primaryText": "#c65a12",
    "danger": "#f2604f",
    "dangerLip": "#b93328",
    "success": "#56b947",
    "successLip": "#34832b",
    "gold": "#ffc531",
    "tabOff": "#f7d5a8",
    "tabOffEdge": "#e9bb85",
    "shadow": "#7a4a22",
    "white": "#ffffff",
}

textures = {}
symbols = []


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>\n')


def vgrad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>')


def rrect(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{r:g}" fill="{fill}" {extra}/>'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}" {extra}/>'


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{cx:g}" cy="{cy:g}" rx="{rx:g}" ry="{ry:g}" fill="{fill}" {extra}/>'


def soft_shadow(x, y, w, h, r, steps=((3, 0, 0.10), (6, 1.5, 0.06), (9, 3, 0.04))):
    out = ""
    for dy, grow, opacity in steps:
        out += rrect(x - grow, y + dy - grow, w + 2 * grow, h + 2 * grow, r + grow, P["shadow"],
                     f'opacity="{opacity}"')
    return out


def add(sym):
    symbols.append(sym)
    return sym["name"]


def text(name, value, x, y, width, height, size=30, color=P["ink"], align="left", bold=False, **keys):
    t = {"name": name, "type": "text", "text": value, "size": size, "color": color, "align": align,
         "bold": bold, "x": x, "y": y, "width": width, "height": height}
    t.update(keys)
    return t


def stretched(name, texture, grid, width, height, x, y, **keys):
    c = {"name": name, "type": "scale9", "texture": texture, "grid": grid, "width": width, "height": height,
         "x": x, "y": y}
    c.update(keys)
    return c


# The UI pack's nine-slice grids (make_ui.py), for its textures at other sizes.
GRID = {
    "panel_popup": [56, 56, 88, 80],
    "panel_card": [40, 40, 40, 30],
    "panel_well": [28, 28, 40, 40],
    "row_plain": [28, 28, 64, 34],
    "field": [30, 30, 60, 20],
    "bar_track": [14, 0, 36, 28],
    "bar_fill": [14, 0, 36, 28],
    "ribbon_title": [64, 0, 112, 96],
}

G = 'fill="none" stroke="#ffffff" stroke-linecap="round" stroke-linejoin="round"'

# --- avatars ------------------------------------------------------------------------------
# The app's four avatars of the UI pack (200 across), so that a pupil wears the same face in the
# menu and in the chat; frame 0 is also the unknown sender's.
AVATAR_SIZE = 200
add({"name": "mc_avatar", "type": "clip", "frames": [f"avatar_{i}" for i in range(4)], "fps": 1, "loop": False})

# --- glyphs for the round buttons (white, 48) ---------------------------------------------
GLYPHS = {
    "ico_mic": (f'<rect x="17" y="6" width="14" height="24" rx="7" fill="#ffffff"/>'
                f'<path d="M11 22 Q11 35 24 35 Q37 35 37 22 M24 35 V42 M16 42 H32" {G} stroke-width="4.5"/>'),
    "ico_album": (f'<rect x="6" y="9" width="36" height="30" rx="6" {G} stroke-width="4.5"/>'
                  f'<path d="M10 35 L20 24 L27 31 L31 27 L39 35 Z" fill="#ffffff"/>'
                  + circle(32, 18, 3.5, "#ffffff")),
    "ico_camera": (f'<path d="M6 17 Q6 13 10 13 H15 L19 8 H29 L33 13 H38 Q42 13 42 17 V35 Q42 39 38 39 H10 '
                   f'Q6 39 6 35 Z" {G} stroke-width="4.5"/>' + circle(24, 26, 7, "none",
                                                                    'stroke="#ffffff" stroke-width="4.5"')),
    "ico_plus": f'<path d="M24 11 V37 M11 24 H37" {G} stroke-width="7"/>',
}
for name, body in GLYPHS.items():
    textures[name] = svg(48, 48, body)


def round_button(name, glyph):
    # The UI pack's round button (face 88 across, centred at (52, 56)) with the glyph on it.
    return add({"name": name, "type": "button", "up": "btn_round_up", "down": "btn_round_down",
                "children": [{"name": "icon", "symbol": glyph, "x": 28, "y": 32}]})


round_button("btn_voice", "ico_mic")
round_button("btn_album", "ico_album")
round_button("btn_camera", "ico_camera")

# --- the screen's background --------------------------------------------------------------
W, H = 1920, 960
body = rrect(0, 0, W, H, 0, P["canvas"])
# soft hills along the bottom and a few clouds, books and stars in the free corners
body += f'<path d="M0 860 Q260 790 520 850 T1040 840 T1560 850 T1920 820 V960 H0 Z" fill="#ffe3bd"/>'
body += f'<path d="M0 910 Q320 860 640 905 T1280 900 T1920 890 V960 H0 Z" fill="#ffd9a8"/>'
for cx, cy, s in ((1560, 120, 1.0), (1760, 300, 0.7), (1500, 560, 0.8)):
    body += (ellipse(cx, cy, 70 * s, 30 * s, P["white"], 'opacity="0.8"')
             + ellipse(cx - 40 * s, cy + 8 * s, 44 * s, 24 * s, P["white"], 'opacity="0.8"')
             + ellipse(cx + 44 * s, cy + 10 * s, 40 * s, 20 * s, P["white"], 'opacity="0.8"'))
for cx, cy, r in ((1320, 70, 10), (1860, 160, 7), (1420, 430, 8), (1840, 620, 9), (1300, 760, 6)):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rad = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rad * math.cos(a):.1f} {cy + rad * math.sin(a):.1f}")
    body += f'<path d="M{" L".join(pts)} Z" fill="{P["gold"]}" opacity="0.75"/>'
textures["sc_bg"] = svg(W, H, body)

# the strip under the chat tabs: a paper shelf
body = soft_shadow(0, 0, 1120, 96, 26, ((3, 0, 0.07), (6, 1.5, 0.04)))
body += rrect(1.5, 1.5, 1117, 93, 24.5, "#fff3df", f'stroke="{P["paperEdge"]}" stroke-width="3"')
textures["sc_strip"] = svg(1120, 104, body)
GRID_STRIP = [40, 40, 1040, 20]

# --- head tab of a chat -------------------------------------------------------------------
TAB_W, TAB_H = 232, 92
body = soft_shadow(2, 4, 228, 80, 22, ((2, 0, 0.08), (4, 1, 0.05)))
body += rrect(3.5, 5.5, 225, 77, 20.5, P["card"], f'stroke="{P["cardEdge"]}" stroke-width="3"')
textures["tab_chat"] = svg(TAB_W, TAB_H, body)
textures["tab_chat_select"] = svg(TAB_W, TAB_H, rrect(4, 6, 224, 76, 20, "#fff0dc", 'opacity="0.55"')
                                  + rrect(4, 6, 224, 76, 20, "none", 'stroke="#ffa653" stroke-width="4"')
                                  + rrect(36, 80, 160, 6, 3, P["primary"]))
textures["tab_close_up"] = svg(36, 40, circle(18, 20, 17, P["shadow"], 'opacity="0.12"')
                               + circle(18, 19.5, 16, P["dangerLip"]) + circle(18, 18, 16, P["danger"])
                               + f'<path d="M12 12 L24 24 M24 12 L12 24" {G} stroke-width="4"/>')
textures["tab_close_down"] = svg(36, 40, circle(18, 19.5, 16, P["dangerLip"]) + circle(18, 19, 16, "#d63f30")
                                 + f'<path d="M12 13 L24 25 M24 13 L12 25" {G} stroke-width="4"/>')
add({"name": "btn_tabClose", "type": "button", "up": "tab_close_up", "down": "tab_close_down"})
add({"name": "spr_headbtn", "type": "sprite", "children": [
    {"name": "bg", "symbol": "tab_chat"},
    {"name": "select", "symbol": "tab_chat_select"},
    {"name": "photoMc", "symbol": "mc_avatar", "x": 14, "y": 14, "scaleX": 64 / AVATAR_SIZE, "scaleY": 64 / AVATAR_SIZE},
    text("txt", "同学", 84, 20, 104, 50, size=22, color="#9d6a36", bold=True),
    {"name": "tip", "symbol": "badge_dot", "x": 56, "y": 8},
    {"name": "closeBtn", "symbol": "btn_tabClose", "x": 190, "y": 26},
]})

# --- the chat bubbles ---------------------------------------------------------------------
# The bubble is a plain rounded face (it takes the text's size + 20); its tail is a piece of its
# own at the bubble's fixed end, beside the avatar. The user's own bubble is orange.
def bubble(fill, edge):
    return svg(100, 60, rrect(0, 3, 100, 55, 18, P["shadow"], 'opacity="0.08"')
               + rrect(1.5, 1.5, 97, 54, 16.5, fill, f'stroke="{edge}" stroke-width="3"'))


def tail(fill, edge, left):
    # pointing left (a partner's bubble) or right (the user's own), 16 x 24, 4 of it over the face
    path = "M16 3 L2 10 L16 19" if left else "M0 3 L14 10 L0 19"
    cover = rrect(12 if left else 0, 2, 4, 18, 0, fill)
    return svg(16, 24, f'<path d="{path}" fill="{fill}" stroke="{edge}" stroke-width="3" '
                       'stroke-linejoin="round"/>' + cover)


textures["bubble_other"] = bubble(P["card"], P["cardEdge"])
textures["bubble_mine"] = bubble("#ffe6c9", "#ffbf80")
textures["tail_other"] = tail(P["card"], P["cardEdge"], True)
textures["tail_mine"] = tail("#ffe6c9", "#ffbf80", False)
BUBBLE_GRID = [24, 24, 52, 12]

# the voice control: a speaker with waves that light up in turn while the voice plays
def wave(lit, color):
    b = (f'<path d="M6 18 H13 L22 10 V38 L13 30 H6 Z" fill="{color}" stroke="{color}" stroke-width="3" '
         'stroke-linejoin="round"/>')
    for i, (r, op) in enumerate(((8, 1), (15, 1), (22, 1))):
        o = 1.0 if lit is None or i < lit else 0.25
        b += (f'<path d="M{24 + r * 0.35:g} {24 - r:g} Q{24 + r * 1.15:g} 24 {24 + r * 0.35:g} {24 + r:g}" '
              f'fill="none" stroke="{color}" stroke-width="4.5" stroke-linecap="round" opacity="{o}"/>')
    return svg(48, 48, b)


for i in range(4):
    textures[f"voice_{i}"] = wave(None if i == 0 else i, P["primaryText"])
add({"name": "mc_voice", "type": "clip", "frames": [f"voice_{i}" for i in (0, 1, 2, 3)], "fps": 5,
     "loop": True})

# A partner's bubble stands at x = 0; the art of the user's own bubble lies left of its origin,
# which is the message panel's right edge. Both: avatar 56 across, the time above the bubble.
AV = 56 / AVATAR_SIZE
add({"name": "spr_othermsg", "type": "sprite", "children": [
    {"name": "photoMc", "symbol": "mc_avatar", "x": 0, "y": 4, "scaleX": AV, "scaleY": AV},
    text("timeTxt", "2024/5/6 7:08:09", 72, 0, 400, 30, size=22, color=P["inkSoft"]),
    stretched("msgBg", "bubble_other", BUBBLE_GRID, 200, 64, 70, 34),
    {"name": "tail", "symbol": "tail_other", "x": 58, "y": 46},
    text("txt", "", 80, 44, 100, 44, size=28, color=P["ink"], valign="top", autoSize="both", multiline=True),
    {"name": "voiceBtn", "symbol": "mc_voice", "x": 86, "y": 42},
    text("voiceTxt", "语音消息", 138, 50, 96, 34, size=24, color=P["primaryText"], autoSize="horizontal"),
]})
# msgBg is mirrored about its pivot 157, so that it reaches left from x + 157 whatever its width,
# and the text's place that the code sets, x of msgBg + 162 - its width - 15, keeps the text 10
# inside the bubble's right end (-70).
X_MINE = -227
END = X_MINE + 157
add({"name": "spr_mymsg", "type": "sprite", "children": [
    {"name": "photoMc", "symbol": "mc_avatar", "x": -56, "y": 4, "scaleX": AV, "scaleY": AV},
    text("timeTxt", "2024/5/6 7:08:09", END - 402, 0, 400, 30, size=22, color=P["inkSoft"], align="right"),
    stretched("msgBg", "bubble_mine", BUBBLE_GRID, 200, 64, X_MINE, 34, scaleX=-1, pivotX=157),
    {"name": "tail", "symbol": "tail_mine", "x": END - 4, "y": 46},
    text("txt", "", END - 10 - 100, 44, 100, 44, size=28, color=P["ink"], valign="top", autoSize="both",
         multiline=True),
    {"name": "voiceBtn", "symbol": "mc_voice", "x": END - 177 + 16, "y": 42},
    text("voiceTxt", "语音消息", END - 177 + 68, 50, 96, 34, size=24, color=P["primaryText"],
         autoSize="horizontal"),
]})

# --- the voice bar ------------------------------------------------------------------------
textures["ico_micBig"] = svg(80, 80, circle(40, 42, 36, P["shadow"], 'opacity="0.10"')
                             + circle(40, 40, 36, "url(#f)")
                             + f'<g transform="translate(16 16)"><rect x="17" y="6" width="14" height="24" '
                               f'rx="7" fill="#ffffff"/><path d="M11 22 Q11 35 24 35 Q37 35 37 22 M24 35 V42 '
                               f'M16 42 H32" {G} stroke-width="4.5"/></g>',
                             vgrad("f", P["primaryTop"], P["primaryBottom"]))
textures["rec_done"] = svg(44, 44, circle(22, 23, 20, P["shadow"], 'opacity="0.12"')
                           + circle(22, 22, 19, P["danger"], f'stroke="{P["white"]}" stroke-width="3"')
                           + f'<path d="M14 22 L20 28 L30 16" {G} stroke-width="4.5"/>')
add({"name": "spr_recordvoice", "type": "sprite", "children": [
    stretched("bg", "panel_card", GRID["panel_card"], 760, 176, 0, 0),
    {"name": "mic", "symbol": "ico_micBig", "x": 36, "y": 44},
    text("txt", "正在录音。。。", 140, 28, 500, 50, size=30, color=P["ink"], bold=True),
    stretched("track", "bar_track", GRID["bar_track"], 520, 28, 140, 98),
    stretched("proBar", "bar_fill", GRID["bar_fill"], 520, 28, 140, 98),
    {"name": "red", "symbol": "rec_done", "x": 672, "y": 90},
    {"name": "cancelBtn", "symbol": "btn_close_s", "x": 670, "y": 4},
]})

# --- the contact list ---------------------------------------------------------------------
FL_W, FL_H = 640, 960
# its face, a tall paper panel whose left edge holds the handle
body = soft_shadow(46, 8, 600, 944, 40, ((-4, 0, 0.06), (0, 3, 0.05), (4, 6, 0.04)))
body += rrect(48.5, 10.5, 600, 939, 37.5, "url(#f)", f'stroke="{P["paperEdge"]}" stroke-width="5"')
textures["fl_face"] = svg(FL_W, FL_H, body, vgrad("f", "#fffcf5", P["paper"]))
# the handle: a paper tongue on the face's left edge with an arrow
for name, arrow in (("handle_hide", "M20 70 L34 90 L20 110"), ("handle_show", "M34 70 L20 90 L34 110")):
    b = (rrect(2, 4, 70, 180, 26, P["shadow"], 'opacity="0.08"')
         + rrect(3.5, 1.5, 68, 177, 24.5, "#fff3df", f'stroke="{P["paperEdge"]}" stroke-width="3"')
         + f'<path d="{arrow}" fill="none" stroke="{P["primary"]}" stroke-width="8" stroke-linecap="round" '
           'stroke-linejoin="round"/>')
    textures[name] = svg(74, 186, b)
add({"name": "btn_handleHide", "type": "button", "up": "handle_hide"})
add({"name": "btn_handleShow", "type": "button", "up": "handle_show"})
# the two tabs, chosen (frame 1) and not (frame 0)
on = ('<path d="M0 80 V24 Q0 0 24 0 H208 Q232 0 232 24 V80 Z" fill="url(#f)"/>'
      f'<path d="M2 80 V24 Q2 2 24 2 H208 Q230 2 230 24 V80" fill="none" stroke="{P["paperEdge"]}" '
      'stroke-width="4"/><rect x="40" y="68" width="152" height="6" rx="3" fill="#ff8a3d"/>')
off = (f'<path d="M4 80 V32 Q4 8 28 8 H204 Q228 8 228 32 V80 Z" fill="{P["tabOff"]}" '
       f'stroke="{P["tabOffEdge"]}" stroke-width="3"/>')
textures["ftab_on"] = svg(232, 80, on, vgrad("f", "#ffffff", "#fff3df"))
textures["ftab_off"] = svg(232, 80, off)
add({"name": "mc_tab", "type": "clip", "frames": ["ftab_off", "ftab_on"], "fps": 1, "loop": False})
# the dots of the online state
textures["dot_red"] = svg(28, 28, circle(14, 14, 11.5, P["danger"], 'stroke="#ffffff" stroke-width="3"'))
textures["dot_green"] = svg(28, 28, circle(14, 14, 11.5, P["success"], 'stroke="#ffffff" stroke-width="3"'))
textures["dot_ash"] = svg(28, 28, circle(14, 14, 11.5, "#c9bcae", 'stroke="#ffffff" stroke-width="3"'))
add({"name": "btn_addFriend", "type": "button", "up": "s9_btn_primary_m_up", "down": "s9_btn_primary_m_down",
     "children": [{"name": "icon", "symbol": "ico_plus", "x": 40, "y": 30},
                  text("label", "找同学", 80, 14, 150, 80, size=34, color=P["white"], bold=True)]})
add({"name": "spr_friendList", "type": "sprite", "children": [
    {"name": "face", "symbol": "fl_face"},
    {"name": "studentBtn", "symbol": "mc_tab", "x": 352, "y": 32},
    {"name": "teacherBtn", "symbol": "mc_tab", "x": 112, "y": 32},
    text("teacherTxt", "老师", 112, 48, 232, 56, size=30, color=P["primaryText"], align="center", bold=True),
    text("studentTxt", "同学", 352, 48, 232, 56, size=30, color=P["primaryText"], align="center", bold=True),
    stretched("well", "panel_well", GRID["panel_well"], 494, 756, 102, 102),
    {"name": "hideBtn", "symbol": "btn_handleHide", "x": 0, "y": 380},
    {"name": "showBtn", "symbol": "btn_handleShow", "x": 0, "y": 380, "visible": False},
    {"name": "addBtn", "symbol": "btn_addFriend", "x": 228, "y": 850},
]})
# a contact row: 470 wide, 98 high (stacked 96 apart)
add({"name": "spr_friend", "type": "sprite", "children": [
    stretched("bg", "row_plain", GRID["row_plain"], 470, 98, 0, 0),
    {"name": "photoMc", "symbol": "mc_avatar", "x": 14, "y": 9, "scaleX": 72 / AVATAR_SIZE, "scaleY": 72 / AVATAR_SIZE},
    text("txt", "同学", 102, 10, 300, 42, size=30, color=P["ink"], bold=True),
    text("mood", "离线请留言", 102, 52, 320, 30, size=22, color=P["inkSoft"]),
    {"name": "tipRed", "symbol": "dot_red", "x": 424, "y": 35},
    {"name": "tipGreen", "symbol": "dot_green", "x": 424, "y": 35},
    {"name": "tipAsh", "symbol": "dot_ash", "x": 424, "y": 35},
]})

# --- the search panel ---------------------------------------------------------------------
add({"name": "btn_search", "type": "button", "up": "s9_btn_primary_m_up", "down": "s9_btn_primary_m_down",
     "label": {"text": "搜索", "size": 34, "color": P["white"], "bold": True}})
add({"name": "spr_searchpanel", "type": "sprite", "children": [
    stretched("bg", "panel_popup", GRID["panel_popup"], 976, 620, 0, 24),
    stretched("ribbon", "ribbon_title", GRID["ribbon_title"], 420, 96, 278, 0),
    text("titleTxt", "找同学", 338, 8, 300, 64, size=40, color="#fff8ec", align="center", bold=True),
    stretched("fieldBg", "field", GRID["field"], 560, 80, 130, 136),
    text("inputTxt", "", 154, 136, 512, 80, size=30, color=P["ink"]),
    {"name": "searchBtn", "symbol": "btn_search", "x": 700, "y": 122},
    stretched("well", "panel_well", GRID["panel_well"], 753, 365, 110.5, 233),
    text("resultTxt", "没有找到这位同学，换个名字试试吧", 130, 370, 713, 60, size=30, color=P["inkSoft"],
         align="center"),
    {"name": "closeBtn", "symbol": "btn_close", "x": 852, "y": 36},
]})
add({"name": "btn_ask", "type": "button", "up": "s9_btn_primary_s_up", "down": "s9_btn_primary_s_down",
     "label": {"text": "加好友", "size": 28, "color": P["white"], "bold": True}})
add({"name": "spr_frienditem", "type": "sprite", "children": [
    stretched("bg", "row_plain", GRID["row_plain"], 705, 100, 4, 0),
    {"name": "photoMc", "symbol": "mc_avatar", "x": 20, "y": 11, "scaleX": 72 / AVATAR_SIZE, "scaleY": 72 / AVATAR_SIZE},
    text("txt", "王小明(10001)", 108, 0, 400, 90, size=30, color=P["ink"]),
    {"name": "addBtn", "symbol": "btn_ask", "x": 524, "y": 3},
]})

# --- the chat screen ----------------------------------------------------------------------
add({"name": "btn_send", "type": "button", "up": "s9_btn_primary_l_up", "down": "s9_btn_primary_l_down",
     "label": {"text": "发送", "size": 40, "color": P["white"], "bold": True}})
# The chat column keeps clear of the 107 px each side that a 16:9 screen cuts off the 1920 x 960
# design; the contact list stands by the screen's right edge anyway.
add({"name": "spr_studyCircle", "type": "sprite", "children": [
    {"name": "bg", "symbol": "sc_bg"},
    {"name": "backBtn", "symbol": "btn_back", "x": 116, "y": 6},
    stretched("stripBg", "sc_strip", GRID_STRIP, 1090, 104, 232, 12),
    # the places of the tab strip, the message panel and the input, which the screen fills
    {"name": "headHolder", "type": "quad", "color": "#00ffffff", "width": 1060, "height": 92, "x": 246, "y": 16},
    stretched("panelBg", "panel_card", GRID["panel_card"], 1196, 566, 128, 128),
    {"name": "msgHolder", "type": "quad", "color": "#00ffffff", "width": 1127, "height": 519, "x": 162, "y": 146},
    stretched("inputBg", "field", GRID["field"], 776, 196, 128, 716),
    text("inputTxt", "", 152, 728, 728, 172, size=22, color="#000000", valign="top", multiline=True),
    {"name": "voiceBtn", "symbol": "btn_voice", "x": 924, "y": 704},
    {"name": "faceBtn", "symbol": "btn_album", "x": 1056, "y": 704},
    {"name": "photoBtn", "symbol": "btn_camera", "x": 1188, "y": 704},
    {"name": "sendBtn", "symbol": "btn_send", "x": 936, "y": 812},
    {"name": "friendList", "symbol": "spr_friendList", "x": 1290, "y": 0},
]})

# --- write --------------------------------------------------------------------------------
for name in list(os.listdir(HERE)):
    if name.endswith(".svg") and name[:-4] not in textures:
        os.remove(os.path.join(HERE, name))
for name, content in textures.items():
    with open(os.path.join(HERE, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(content)
with open(os.path.join(HERE, "layout.json"), "w", encoding="utf-8") as f:
    json.dump({"uses": ["UI"], "symbols": symbols}, f, ensure_ascii=False, indent=1)
    f.write("\n")
