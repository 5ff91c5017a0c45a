#!/usr/bin/env python3
"""Draws the menu pack: the main menu's garden, its six activity cards, the user panel's own
pieces (experience bar, gold badge, study-circle button), the weak-chapter popup and its rows,
and the first-run guide with its seven picture pages; writes layout.json. Shared pieces (panels,
buttons, the avatars) come from the UI pack through "uses":

    python3 assets/packs/menu/make_menu.py
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from artkit import (P, GRID, svg, vgrad, rgrad, rrect, circle, ellipse, path, stroke, text, cloud, flower,  # noqa: E402
                    star_path, soft_shadow, s9, txt, place, button, ribbon, expand_buttons, write)

textures = {}


# ---- illustrations, each in a box of 368 x 190 -------------------------------------------------

def sparkle(x, y, s, color="#ffffff"):
    return path(star_path(x, y, 10 * s, 3.5 * s, 4), color)


def ill_classroom():
    g = rrect(96, 26, 176, 124, 18, P["blueDark"]) + rrect(108, 38, 152, 100, 12, "#d9f1fb")
    g += path("M166 62 L206 88 L166 114 Z", P["primary"], 'stroke="#ffffff" stroke-width="4" stroke-linejoin="round"')
    g += path("M164 150 L204 150 L216 172 L152 172 Z", P["blueDark"])
    g += stroke("M150 26 L132 6 M218 26 L236 6", P["blueDark"], 6)
    g += path("M262 160 Q290 146 318 160 L318 118 Q290 104 262 118 Z", "#ffffff", f'stroke="{P["blue"]}" stroke-width="4"')
    g += path("M318 160 Q346 146 374 160 L374 118 Q346 104 318 118 Z", "#ffffff", f'stroke="{P["blue"]}" stroke-width="4"')
    g += sparkle(60, 50, 1.4) + sparkle(310, 40, 1) + sparkle(44, 130, 0.9)
    return g


def ill_pratice():
    g = rrect(112, 18, 144, 164, 14, "#ffffff", f'stroke="{P["leafDark"]}" stroke-width="5"')
    for i, y in enumerate((52, 92, 132)):
        g += stroke(f"M132 {y} L148 {y + 14} L170 {y - 8}", P["success"], 7)
        g += stroke(f"M186 {y + 4} L236 {y + 4}", "#cfe3c6", 8)
    g += path("M268 150 L330 40 L350 52 L288 162 Z", "#ffd45c", 'stroke="#e59a0c" stroke-width="4" stroke-linejoin="round"')
    g += path("M268 150 L264 178 L288 162 Z", "#f1cfa6") + path("M330 40 L338 26 L358 38 L350 52 Z", "#ff9fb3")
    g += sparkle(64, 60, 1.3) + sparkle(80, 150, 0.9)
    return g


def ill_analyze():
    g = rrect(70, 170, 230, 8, 4, "#c9b6ee")
    for x, h, c in ((92, 60, "#c9b6ee"), (136, 104, P["purple"]), (180, 78, "#c9b6ee"), (224, 132, P["purple"])):
        g += rrect(x, 168 - h, 34, h, 8, c)
    g += circle(270, 80, 44, "#ffffff", 'opacity="0.7"') + circle(270, 80, 44, "none", 'stroke="#7d5cc4" stroke-width="10"')
    g += stroke("M302 112 L338 148", "#7d5cc4", 16)
    g += stroke("M250 86 L264 98 L290 70", P["success"], 7)
    g += sparkle(60, 40, 1.2)
    return g


def ill_coach():
    g = circle(184, 82, 70, "#fff3c4", 'opacity="0.8"')
    g += circle(184, 78, 50, "url(#bulb)") + rrect(162, 118, 44, 22, 6, "#ffd45c")
    g += rrect(164, 138, 40, 12, 5, "#a9a9b8") + rrect(168, 150, 32, 12, 5, "#8d8d9e")
    g += stroke("M168 96 Q184 70 200 96", "#e59a0c", 5)
    for a in range(-150, -20, 26):
        r = math.radians(a)
        g += stroke(f"M{184 + 64 * math.cos(r):.1f} {78 + 64 * math.sin(r):.1f} L{184 + 84 * math.cos(r):.1f} "
                    f"{78 + 84 * math.sin(r):.1f}", "#ffb347", 7)
    g += circle(300, 130, 34, "#ffffff", f'stroke="{P["danger"]}" stroke-width="8"') + circle(300, 130, 14, P["danger"])
    g += stroke("M300 130 L344 86", P["ink"], 5) + path("M344 86 L334 80 L350 76 L346 92 Z", P["ink"])
    return g


def ill_eden():
    g = circle(310, 46, 30, "#ffd45c")
    g += ellipse(184, 170, 130, 30, "#b07a4f") + ellipse(184, 164, 120, 22, "#c98f5e")
    g += stroke("M184 160 Q180 110 186 70", P["leafDark"], 8)
    g += path("M186 100 Q136 96 124 60 Q170 58 186 100 Z", P["leaf"]) + path("M186 84 Q236 70 250 34 Q200 36 186 84 Z", "#8fd07a")
    g += path("M82 150 L104 98 L118 104 L94 156 Z", "#ff8a3d") + stroke("M110 100 Q108 84 122 80 M110 100 Q100 82 96 84", P["leafDark"], 5)
    g += flower(276, 150, 1.2, "#ff9fb3") + flower(60, 70, 1.0, "#ffffff")
    return g


def ill_movie():
    g = rrect(110, 72, 150, 96, 12, "#5a4a5e") + rrect(110, 50, 150, 28, 6, "#ffffff", 'transform="rotate(-12 110 78)"')
    for i in range(5):
        g += path(f"M{118 + i * 30} 52 L{132 + i * 30} 52 L{122 + i * 30} 78 L{108 + i * 30} 78 Z", "#5a4a5e",
                  'transform="rotate(-12 110 78)"')
    g += path("M170 96 L206 120 L170 144 Z", "#ffd45c")
    g += circle(300, 110, 40, "#ff9fb3") + circle(300, 110, 12, "#ffffff")
    for a in range(0, 360, 72):
        r = math.radians(a)
        g += circle(300 + 24 * math.cos(r), 110 + 24 * math.sin(r), 8, "#ffffff")
    g += sparkle(64, 60, 1.2) + sparkle(76, 150, 0.8)
    return g


def ill_welcome():
    g = path("M184 40 Q120 20 60 40 L60 160 Q120 140 184 160 Z", "#ffffff", f'stroke="{P["primary"]}" stroke-width="6"')
    g += path("M184 40 Q248 20 308 40 L308 160 Q248 140 184 160 Z", "#ffffff", f'stroke="{P["primary"]}" stroke-width="6"')
    g += stroke("M184 40 L184 160", P["primary"], 6)
    g += circle(132, 84, 9, P["ink"]) + circle(236, 84, 9, P["ink"]) + stroke("M150 112 Q184 136 218 112", P["ink"], 6)
    g += ellipse(112, 108, 12, 7, "#ff9fb3", 'opacity="0.7"') + ellipse(256, 108, 12, 7, "#ff9fb3", 'opacity="0.7"')
    for x, y, s in ((40, 30, 1.4), (330, 26, 1.2), (350, 150, 1.0), (24, 140, 0.9)):
        g += path(star_path(x, y, 14 * s, 6 * s), P["gold"], f'stroke="{P["goldDark"]}" stroke-width="3"')
    return g


def ill_circle():
    g = rrect(60, 30, 170, 84, 24, "#ffffff", f'stroke="{P["blue"]}" stroke-width="5"')
    g += path("M100 112 L92 140 L126 114 Z", "#ffffff", f'stroke="{P["blue"]}" stroke-width="5" stroke-linejoin="round"')
    g += rrect(98, 58, 94, 10, 5, "#bfe0f7") + rrect(98, 80, 60, 10, 5, "#bfe0f7")
    g += rrect(166, 90, 160, 76, 24, "#ffe6c9", f'stroke="{P["primary"]}" stroke-width="5"')
    g += path("M290 164 L304 186 L270 166 Z", "#ffe6c9", f'stroke="{P["primary"]}" stroke-width="5" stroke-linejoin="round"')
    g += path("M226 112 C226 100 244 100 246 112 C248 100 266 100 266 112 C266 126 246 136 246 140 C246 136 226 126 226 112 Z",
              P["danger"])
    return g


ILLUSTRATIONS = {"classroom": (ill_classroom, "#e3f2fc"), "pratice": (ill_pratice, "#e6f5df"),
                 "analyze": (ill_analyze, "#efe8fb"), "coach": (ill_coach, "#fff0d9"),
                 "eden": (ill_eden, "#e9f6dc"), "movie": (ill_movie, "#fde6ec"),
                 "welcome": (ill_welcome, "#fff0d9"), "circle": (ill_circle, "#e3f2fc")}
DEFS = rgrad("bulb", "#fff6b0", "#ffc531")

# ---- the six activity cards: a white card with its picture, pressed a little darker ---------
CW, CH = 400, 300
for key in ("classroom", "pratice", "analyze", "coach", "eden", "movie"):
    draw, tint = ILLUSTRATIONS[key]
    for state in ("up", "down"):
        down = state == "down"
        dy = 4 if down else 0
        body = soft_shadow(8, 8 + dy, CW - 16, CH - 24, 28, ((4, 0, 0.10), (8, 2, 0.06), (12, 4, 0.04)))
        body += rrect(9.5, 9.5 + dy, CW - 19, CH - 27, 26.5, "#f2e2cc" if down else P["card"],
                      f'stroke="{P["cardEdge"]}" stroke-width="3"')
        body += rrect(24, 24 + dy, CW - 48, 190, 20, tint)
        body += f'<g transform="translate(16 {29 + dy}) scale(0.95)">{draw()}</g>'
        textures[f"card_{key}_{state}"] = svg(CW, CH, body, DEFS)

# ---- the menu's garden ------------------------------------------------------------------------
W, H = 1920, 960
b = rrect(0, 0, W, H, 0, "url(#sky)")
b += cloud(230, 120, 1.3) + cloud(1700, 150, 1.5) + cloud(980, 70, 0.8, opacity=0.7) + cloud(1420, 300, 0.9, opacity=0.8)
b += path("M0 640 Q260 520 560 600 T1100 560 T1640 580 T1920 520 V960 H0 Z", P["hillFar"])
b += path("M0 760 Q360 650 760 730 T1460 700 T1920 660 V960 H0 Z", P["hill"])
b += path("M0 880 Q500 800 1000 860 T1920 820 V960 H0 Z", "#92cc73")
for x, y, s in ((120, 600, 1.5), (1820, 580, 1.4), (330, 720, 0.9), (1620, 740, 0.8)):
    b += rrect(x - 12 * s, y, 24 * s, 130 * s, 8, P["brown"])
    b += circle(x, y - 30 * s, 80 * s, P["leafDark"]) + circle(x - 44 * s, y - 4 * s, 56 * s, P["leaf"]) \
        + circle(x + 40 * s, y - 10 * s, 60 * s, P["leaf"]) + circle(x, y - 70 * s, 56 * s, "#8fd07a")
for x, y, c in ((200, 900, "#ff9fb3"), (460, 930, "#ffffff"), (700, 905, "#ffd54a"), (1240, 925, "#a98be0"),
                (1480, 895, "#ff9fb3"), (1760, 920, "#ffffff"), (960, 940, "#ffd54a")):
    b += flower(x, y, 1.4, c)
# bunting across the top
for i in range(15):
    x = 60 + i * 130
    b += path(f"M{x} 10 L{x + 110} 10 L{x + 55} 70 Z", (P["primary"], "#5aa9e6", "#8ed17a", "#ffc531", "#ff9fb3")[i % 5],
              'opacity="0.85"')
b += stroke("M0 8 Q960 30 1920 8", "#c98a5a", 4)
textures["menu_bg"] = svg(W, H, b, vgrad("sky", "#c8ecf8", "#fff3dc"))

# ---- the user panel's own pieces --------------------------------------------------------------
EW, EH = 440, 60
textures["exp_track"] = svg(EW, EH, rrect(0, 0, EW, EH, 30, "#ecd3b0") + rrect(0, 4, EW, EH - 4, 28, "#f6e4c8"))
textures["exp_fill"] = svg(EW, EH, rrect(0, 0, EW, EH, 0, "url(#f)") + rrect(0, 8, EW, 10, 0, "#ffffff", 'opacity="0.35"'),
                           vgrad("f", "#ffc06a", "#ff8a3d"))
# The frame covers the bar's square ends with the card's white, so the bar reads as a pill.
frame = (f'<path d="M0 0 H{EW} V{EH} H0 Z M30 0 A30 30 0 0 0 30 {EH} H{EW - 30} A30 30 0 0 0 {EW - 30} 0 Z" '
         f'fill="#ffffff" fill-rule="evenodd"/>'
         + rrect(1.5, 1.5, EW - 3, EH - 3, 28.5, "none", f'stroke="{P["secondaryEdge"]}" stroke-width="3"'))
textures["exp_frame"] = svg(EW, EH, frame)
textures["lv_star"] = svg(64, 64, path(star_path(32, 34, 30, 15), "url(#f)", f'stroke="{P["goldDark"]}" stroke-width="4" '
                                                                              'stroke-linejoin="round"'),
                          vgrad("f", "#ffe27a", "#ffb81f"))
textures["gold_bg"] = svg(180, 72, rrect(2, 6, 176, 60, 30, "#fff3d6", f'stroke="{P["goldDark"]}" stroke-width="3"')
                          + circle(38, 36, 26, "url(#f)", f'stroke="{P["goldDark"]}" stroke-width="4"')
                          + text(38, 46, "￥", 28, "#9a5b0c", weight="bold"), vgrad("f", "#ffe07a", "#ffb820"))
for state, top, bottom in (("up", "#72cf5e", "#45a83a"), ("down", "#5fbd4c", "#3b9431")):
    body = (circle(56, 62, 48, P["shadow"], 'opacity="0.12"') + circle(56, 60, 48, P["successLip"])
            + circle(56, 54, 48, "url(#f)")
            + rrect(26, 30, 48, 34, 12, "#ffffff") + path("M36 62 L32 76 L50 64 Z", "#ffffff")
            + rrect(46, 44, 42, 30, 12, "#e9f9e4") + path("M78 72 L84 84 L70 74 Z", "#e9f9e4")
            + circle(40, 47, 4, P["success"]) + circle(50, 47, 4, P["success"]) + circle(60, 47, 4, P["success"]))
    textures[f"btn_study_{state}"] = svg(112, 112, body, vgrad("f", top, bottom))
textures["ico_chevron"] = svg(40, 40, stroke("M10 15 L20 25 L30 15", P["primaryText"], 6))

# ---- the first-run guide's seven pages ----------------------------------------------------------
PAGES = [
    ("welcome", "欢迎来到砚川书舍！", ["小朋友你好！", "跟着小书本一起，", "认识这里好玩的地方吧。"]),
    ("classroom", "媒体课堂", ["看课文动画，听课文朗读，", "课本里的知识都动起来啦。"]),
    ("pratice", "自由练习", ["按章节和题型自己挑题目，", "想练哪里就练哪里。"]),
    ("analyze", "学习分析", ["错题本帮你记住做错的题，", "哪里薄弱一看就知道。"]),
    ("coach", "智能辅导", ["找出你的薄弱章节，", "陪你一题一题攻克它。"]),
    ("circle", "学习圈", ["和同学、老师聊聊天，", "互相帮助，一起进步。"]),
    ("eden", "开心农场", ["答对题目就能种菜、收菜，", "快去照顾你的小农场吧！"]),
]
GW, GH = 1040, 530
for i, (key, title, lines) in enumerate(PAGES):
    draw, tint = ILLUSTRATIONS[key]
    g = rrect(0, 0, GW, GH, 28, "#ffffff", f'stroke="{P["cardEdge"]}" stroke-width="3"')
    g += rrect(24, 24, 500, GH - 48, 22, tint)
    g += f'<g transform="translate(40 144) scale(1.27)">{draw()}</g>'
    g += text(782, 140, title, min(56, 440 // len(title)), P["primaryText"], weight="bold")
    for n, line in enumerate(lines):
        g += text(782, 230 + n * 56, line, 34, P["ink"])
    for d in range(len(PAGES)):
        g += circle(782 - (len(PAGES) - 1) * 17 + d * 34, 460, 9 if d == i else 7,
                    P["primary"] if d == i else "#efd9bb")
    textures[f"guide_{i}"] = svg(GW, GH, g, DEFS)

# ---- layout -----------------------------------------------------------------------------------
CARDS = [("classroomBtn", "classroom", "媒体课堂"), ("praticeBtn", "pratice", "自由练习"),
         ("analyzeBtn", "analyze", "学习分析"), ("coachBtn", "coach", "智能辅导"),
         ("edenBtn", "eden", "开心农场"), ("movieBtn", "movie", "趣味影院")]
card_symbols = []
menu_children = [place("bg", "menu_bg")]
for n, (name, key, title) in enumerate(CARDS):
    sym = f"btn_card_{key}"
    children = [txt("title", title, 0, 210, CW, 64, 40, P["ink"], align="center", bold=True)]
    if key == "movie":
        children.append({"name": "soon", "type": "sprite", "x": 268, "y": 6, "children": [
            s9("bg", "btn_danger_s_up", [38, 0, 16, 84], 130, 84),
            txt("label", "敬请期待", 0, 0, 130, 84, 24, P["white"], align="center", bold=True)]})
    card_symbols.append({"name": sym, "type": "button", "up": f"card_{key}_up", "down": f"card_{key}_down",
                         "children": children})
    menu_children.append(place(name, sym, 320 + (n % 3) * 440, 248 + (n // 3) * 332))

user_info = {"name": "userInfo", "type": "sprite", "x": 340, "y": 44, "children": [
    s9("card", "panel_card", GRID["panel_card"], 1240, 184),
    {"name": "head", "type": "sprite", "x": 28, "y": 18, "children": [
        {"name": "hit", "type": "quad", "color": "#00ffffff", "width": 400, "height": 140},
        place("photoMc", "clip_avatar", 0, 0, scaleX=0.7, scaleY=0.7),
        txt("nameTxt", "小朋友", 158, 16, 250, 56, 36, P["ink"], bold=True),
        txt("hintTxt", "点头像修改资料", 158, 78, 250, 40, 22, P["inkSoft"])]},
    txt("expLabel", "经验", 456, 20, 200, 36, 22, P["inkSoft"]),
    {"name": "exp", "type": "sprite", "x": 456, "y": 60, "children": [
        place("track", "exp_track"),
        {"name": "expBar", "type": "sprite", "children": [place("fill", "exp_fill")]},
        place("frame", "exp_frame"),
        place("star", "lv_star", 0, -2),
        txt("levelTxt", "0", 0, 0, 64, 60, 26, "#7a4112", align="center", bold=True),
        txt("expTxt", "0/100", 64, 0, EW - 80, 60, 22, P["ink"], align="center", bold=True)]},
    txt("goldLabel", "金币", 920, 20, 180, 36, 22, P["inkSoft"]),
    {"name": "gold", "type": "sprite", "x": 916, "y": 54, "children": [
        place("bg", "gold_bg"),
        txt("goldTxt", "0", 68, 0, 104, 72, 24, "#7a4112", align="center", bold=True)]},
    {"name": "studyBtn", "type": "button", "x": 1114, "y": 10, "up": "btn_study_up", "down": "btn_study_down",
     "children": [place("tip", "badge_dot", 84, 4),
                  txt("label", "学习圈", 0, 110, 112, 40, 24, P["ink"], align="center", bold=True)]},
    place("petBtn", "btn_sound", 0, 0, visible=False),
    place("signBtn", "btn_settings", 0, 0, visible=False),
]}
menu_children.insert(1, user_info)

subject_tabs = []
for n, (name, label) in enumerate((("chineseBtn", "语文"), ("mathBtn", "数学"), ("englishBtn", "英语"))):
    subject_tabs.append({"name": name, "type": "button", "x": 300 + n * 172, "y": 14,
                         "up": "s9_btn_secondary_s_up", "down": "s9_btn_primary_s_up",
                         "label": {"text": label, "size": 30, "color": P["primaryText"], "bold": True}})

symbols = card_symbols + [
    {"name": "spr_menu", "type": "sprite", "children": menu_children},
    {"name": "spr_intelligence", "type": "sprite", "children": [
        s9("face", "panel_popup", GRID["panel_popup"], 982, 700),
        txt("title", "智能辅导", 93, 28, 300, 72, 44, P["ink"], bold=True),
        *subject_tabs,
        s9("well", "panel_well", GRID["panel_well"], 836, 490, 73, 104),
        txt("waitTxt", "", 93, 300, 796, 60, 30, P["inkSoft"], align="center"),
        txt("hint", "点一点章节，马上开始辅导", 93, 608, 796, 48, 24, P["inkSoft"], align="center"),
        place("closeBtn", "btn_close", 868, 10)]},
    {"name": "spr_intellitem", "type": "sprite", "children": [
        s9("bg", "row_plain", GRID["row_plain"], 796, 96),
        txt("txt", "章:第一单元|节:第一节", 36, 0, 520, 88, 30, P["ink"]),
        txt("perTxt", "答题正确率：100%", 556, 0, 210, 88, 24, P["primaryText"], align="right")]},
    {"name": "clip_guidePages", "type": "clip", "frames": [f"guide_{i}" for i in range(len(PAGES))], "fps": 1,
     "loop": False},
    {"name": "spr_guidance", "type": "sprite", "children": [
        s9("face", "panel_popup", GRID["panel_popup"], 1240, 800),
        ribbon("title", "新手指南", 560, 340, 10),
        place("pageMc", "clip_guidePages", 100, 110),
        place("leftBtn", "btn_prev", 4, 316),
        place("rightBtn", "btn_next", 1132, 316),
        place("closeBtn", "btn_close", 1124, 12),
        button("notipBtn", "secondary", "m", "不再提示", 280, 480, 664)]},
]
textures_out = textures
write(HERE, textures_out, "layout.json", expand_buttons(symbols))
