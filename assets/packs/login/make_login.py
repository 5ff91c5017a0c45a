#!/usr/bin/env python3
"""Draws the login pack: the login screen's background and its own icons, and writes layout.json
(spr_login with the sign-in and registration panels, spr_registerSucc, spr_agreementPanel). The
panels, fields and buttons are the UI pack's pieces, reused through "uses":

    python3 assets/packs/login/make_login.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from artkit import (P, GRID, FONT, svg, vgrad, rgrad, rrect, circle, ellipse, path, stroke, text, cloud,  # noqa: E402
                    flower, star_path, soft_shadow, s9, txt, place, button, ribbon, expand_buttons, write)

textures = {}

# ---- the background: a sunny morning over the hills, books and a little reading hut ---------
W, H = 1920, 960
b = rrect(0, 0, W, H, 0, "url(#sky)")
b += circle(300, 170, 150, "#fff6c8", 'opacity="0.5"') + circle(300, 170, 88, "url(#sun)")
for i in range(12):
    import math
    a = 2 * math.pi * i / 12
    b += stroke(f"M{300 + 110 * math.cos(a):.1f} {170 + 110 * math.sin(a):.1f} L{300 + 140 * math.cos(a):.1f} "
                f"{170 + 140 * math.sin(a):.1f}", "#ffd45c", 10, 'opacity="0.8"')
b += cloud(620, 130, 1.2) + cloud(1420, 96, 1.0) + cloud(1700, 230, 1.4) + cloud(170, 380, 0.9, opacity=0.8)
# far and near hills
b += path("M0 700 Q240 560 520 640 T1040 600 T1560 610 T1920 560 V960 H0 Z", P["hillFar"])
b += path("M0 790 Q300 690 640 760 T1300 740 T1920 700 V960 H0 Z", P["hill"])
b += path("M0 880 Q420 800 900 860 T1920 830 V960 H0 Z", "#92cc73")
# a path winding up to the hut
b += path("M1530 960 Q1560 880 1640 850 T1730 760 L1760 770 Q1700 840 1680 880 T1640 960 Z", "#f3ddb3")
# the reading hut on the right
b += rrect(1640, 560, 220, 190, 10, "#fff3e0", f'stroke="{P["brownDark"]}" stroke-width="5"')
b += path("M1616 572 L1750 470 L1884 572 Z", "#f47a4a", f'stroke="#c9561a" stroke-width="5" stroke-linejoin="round"')
b += rrect(1722, 640, 60, 110, 8, "#c98a5a") + circle(1770, 700, 5, "#7d5233")
b += rrect(1662, 600, 44, 44, 6, "#bfe6f5", f'stroke="{P["brownDark"]}" stroke-width="4"')
b += rrect(1800, 600, 44, 44, 6, "#bfe6f5", f'stroke="{P["brownDark"]}" stroke-width="4"')
b += text(1750, 548, "书", 40, "#ffffff", weight="bold")
# trees
for x, y, s in ((1560, 700, 1.0), (1890, 690, 0.9), (90, 700, 1.1), (420, 760, 0.8)):
    b += rrect(x - 9 * s, y, 18 * s, 90 * s, 6, P["brown"])
    b += circle(x, y - 20 * s, 58 * s, P["leafDark"]) + circle(x - 30 * s, y - 2 * s, 40 * s, P["leaf"]) \
        + circle(x + 28 * s, y - 8 * s, 44 * s, P["leaf"]) + circle(x, y - 50 * s, 40 * s, "#8fd07a")
# a stack of books with a pencil on the left
bx, by = 150, 780
for i, (c, edge, w) in enumerate((("#5aa9e6", "#3b7fc0", 300), ("#ff9f6b", "#e06a35", 270), ("#8ed17a", "#4f9a45", 285))):
    y = by - i * 50
    b += rrect(bx + (i % 2) * 14, y, w, 46, 8, c, f'stroke="{edge}" stroke-width="4"')
    b += rrect(bx + (i % 2) * 14 + w - 40, y + 6, 26, 34, 4, "#fffaf0")
b += path(f"M{bx + 40} {by - 120} L{bx + 260} {by - 190} L{bx + 274} {by - 170} L{bx + 54} {by - 100} Z", "#ffd45c",
          'stroke="#e59a0c" stroke-width="4" stroke-linejoin="round"')
b += path(f"M{bx + 40} {by - 120} L{bx + 18} {by - 98} L{bx + 54} {by - 100} Z", "#f1cfa6")
# flowers in the grass
for x, y, c in ((260, 900, "#ff9fb3"), (520, 930, "#ffffff"), (760, 890, "#ffd54a"), (1180, 915, "#ff9fb3"),
                (1400, 885, "#ffffff"), (980, 940, "#a98be0"), (1830, 905, "#ffd54a")):
    b += flower(x, y, 1.3, c)
# the name of the app over everything, with a soft halo
title = "砚川书舍"
b += text(960, 124, title, 80, "#ffffff", extra='stroke="#ffffff" stroke-width="14" stroke-linejoin="round"')
b += text(960, 124, title, 80, P["primaryText"], weight="bold")
b += star_path(730, 84, 22, 10)
b = b.replace(star_path(730, 84, 22, 10), "")
b += path(star_path(724, 88, 24, 11), P["gold"], f'stroke="{P["goldDark"]}" stroke-width="4" stroke-linejoin="round"')
b += path(star_path(1196, 88, 24, 11), P["gold"], f'stroke="{P["goldDark"]}" stroke-width="4" stroke-linejoin="round"')
textures["login_bg"] = svg(W, H, b, vgrad("sky", "#c8ecf8", "#fff3dc") + rgrad("sun", "#fff1a6", "#ffc531"))

# ---- icons inside the fields ------------------------------------------------------------------
textures["ico_user"] = svg(48, 48, circle(24, 16, 10, P["primary"]) + path("M6 44 Q6 28 24 28 Q42 28 42 44 Z", P["primary"]))
textures["ico_lock"] = svg(48, 48, stroke("M14 22 V16 Q14 6 24 6 Q34 6 34 16 V22", P["primary"], 5)
                           + rrect(8, 20, 32, 24, 6, P["primary"]) + circle(24, 31, 4, "#ffffff"))
# an underline for the agreement link
textures["link_line"] = svg(40, 4, rrect(0, 0, 40, 4, 2, P["primaryText"], 'opacity="0.6"'))


# ---- layout -----------------------------------------------------------------------------------
def field(prefix, name, prompt, icon, x, y, h, text_width=610, size=34):
    return [s9(prefix + "Bg", "field", GRID["field"], 720, h, x, y),
            place(prefix + "Ico", icon, x + 24, y + (h - 48) / 2),
            txt(name, prompt, x + 90, y, text_width, h, size, P["prompt"])]


login_panel = {"name": "spr_loginPanel", "type": "sprite", "x": 510, "y": 170, "children": [
    s9("face", "panel_popup", GRID["panel_popup"], 900, 720),
    ribbon("title", "欢迎回来", 480, 210, -34),
    *field("user", "inputUserName", "请输入卡号/学号", "ico_user", 90, 120, 96),
    *field("pass", "inputPassWord", "请输入密码", "ico_lock", 90, 246, 96),
    button("loginBtn", "primary", "l", "登  录", 720, 90, 380),
    txt("tipTxt", "请登陆！", 96, 526, 400, 48, 26, P["ink"]),
    button("switchRegister", "secondary", "s", "注册新账号", 240, 84, 600),
    txt("versionTxt", "小学版  当前版本：", 520, 622, 300, 40, 22, P["inkSoft"]),
]}

register_panel = {"name": "spr_registerPanel", "type": "sprite", "x": 510, "y": 170, "children": [
    s9("face", "panel_popup", GRID["panel_popup"], 900, 720),
    ribbon("title", "注册新账号", 480, 210, -34),
    *field("user", "registerUserName", "请输入卡号/学号", "ico_user", 90, 104, 88, size=32),
    *field("pass", "registerPassWord", "请输入密码", "ico_lock", 90, 206, 88, size=32),
    *field("again", "registerPassWord1", "请输入密码", "ico_lock", 90, 308, 88, text_width=420, size=32),
    txt("againHint", "再输一次", 610, 308, 180, 88, 24, P["inkSoft"], align="right"),
    {"name": "agreeBtn", "type": "sprite", "x": 90, "y": 414, "children": [
        {"name": "hit", "type": "quad", "color": "#00ffffff", "width": 270, "height": 56},
        place("box", "check_box"), place("right", "check_tick"),
        txt("label", "我已阅读并同意", 68, 0, 200, 56, 28, P["ink"])]},
    {"name": "readBtn", "type": "sprite", "x": 362, "y": 414, "children": [
        txt("label", "《砚川书舍用户协议》", 0, 0, 290, 56, 28, P["primaryText"]),
        {"name": "line", "type": "scale9", "texture": "link_line", "grid": [2, 0, 36, 4], "width": 270,
         "height": 4, "x": 10, "y": 48}]},
    button("registerBtn", "primary", "l", "注  册", 720, 90, 486),
    button("switchLogin", "secondary", "s", "返回登录", 240, 330, 616),
]}

symbols = [
    {"name": "spr_login", "type": "sprite", "children": [
        place("bg", "login_bg"),
        login_panel,
        register_panel,
        place("closeBtn", "btn_close", 1480, 56),
    ]},
    {"name": "spr_registerSucc", "type": "sprite", "children": [
        s9("face", "panel_popup", GRID["panel_popup"], 640, 420),
        place("mark", "mark_right", 272, 44),
        txt("title", "注册成功！", 0, 156, 640, 60, 40, P["ink"], align="center", bold=True),
        txt("hint", "快用新账号登录吧", 0, 222, 640, 44, 28, P["inkSoft"], align="center"),
        button("closeBtn", "primary", "m", "知道了", 240, 200, 284),
    ]},
    {"name": "spr_agreementPanel", "type": "sprite", "children": [
        s9("face", "panel_popup", GRID["panel_popup"], 1086, 760),
        ribbon("title", "用户协议", 480, 303, 18),
        s9("well", "panel_well", GRID["panel_well"], 930, 560, 78, 124),
        place("closeBtn", "btn_close", 962, 18),
    ]},
]

write(HERE, textures, "layout.json", expand_buttons(symbols))
