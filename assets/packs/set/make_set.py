#!/usr/bin/env python3
"""Draws the set pack: the settings popup (spr_setting) with its two tabs, the profile pages,
the volume sliders, and the avatar picker (spr_photoPanel); writes layout.json. Panels, tabs,
fields, buttons, bars and the avatars are the UI pack's pieces, reused through "uses":

    python3 assets/packs/set/make_set.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from artkit import (P, GRID, svg, rrect, circle, stroke, s9, txt, place, button, ribbon, expand_buttons,  # noqa: E402
                    write)

textures = {
    # The slider's knob: 100 across, so that the finger's place is its middle.
    "slider_knob": svg(100, 100, circle(50, 54, 40, P["shadow"], 'opacity="0.12"')
                       + circle(50, 50, 38, "#ffffff", f'stroke="{P["primary"]}" stroke-width="8"')
                       + circle(50, 50, 14, P["primary"])),
    "ico_chevron": svg(40, 40, stroke("M10 15 L20 25 L30 15", P["primaryText"], 6)),
}

W = 1240


def label(name, value, x, y, w=100, h=80):
    return txt(name, value, x, y, w, h, 30, P["ink"], align="right")


def field(name, prompt, x, y, w, size=30, pick=False):
    out = [s9(name + "Bg", "field", GRID["field"], w, 80, x, y),
           txt(name, prompt, x + 20, y, w - (64 if pick else 40), 80, size, P["prompt"])]
    if pick:
        out.append(place(name + "Pick", "ico_chevron", x + w - 52, y + 20))
    return out


def tab(name, title, x, on):
    return {"name": name, "type": "sprite", "x": x, "y": 0, "children": [
        s9("bg", "tab_on" if on else "tab_off", GRID["tab_on" if on else "tab_off"], 240, 80),
        txt("label", title, 0, 0, 240, 80, 34 if on else 30, P["primaryText"] if on else P["inkSoft"], align="center",
            bold=True)]}


def face():
    return s9("face", "panel_popup", GRID["panel_popup"], W, 756, 0, 64)


stats = []
for i, (caption, name, value) in enumerate((("等级", "levelTxt", "LV.0"), ("金币", "goldTxt", "0"),
                                            ("积分", "scoreTxt", "0"), ("经验", "expTxt", "0"))):
    x = 420 + i * 190
    stats += [txt(name + "Caption", caption, x, 470, 170, 40, 24, P["inkSoft"], align="center"),
              txt(name, value, x, 508, 170, 64, 30, P["ink"], align="center", bold=True)]

page1 = {"name": "infoPanel1", "type": "sprite", "children": [
    s9("avatarCard", "panel_card", GRID["panel_card"], 300, 420, 60, 140),
    place("photoMc1", "clip_avatar", 110, 176),
    button("changeBtn", "secondary", "s", "换头像", 200, 110, 420),
    label("nameLabel", "姓名", 390, 150), *field("nameTxt", "请输入姓名", 500, 150, 280),
    label("nickLabel", "昵称", 790, 150), *field("nickTxt", "请输入昵称", 900, 150, 216),
    label("sexLabel", "性别", 390, 250), *field("sexTxt", "请选择性别", 500, 250, 280, pick=True),
    label("ageLabel", "年龄", 790, 250), *field("ageTxt", "请输入年龄", 900, 250, 216),
    label("gradeLabel", "年级", 390, 350), *field("gradeTxt", "请选择年级", 500, 350, 680, pick=True),
    s9("statWell", "panel_well", GRID["panel_well"], 780, 120, 400, 458),
    *stats,
]}

page2 = {"name": "infoPanel2", "type": "sprite", "children": [
    label("pnameLabel", "家长姓名", 80, 150, 200), *field("pnameTxt", "请输入家长姓名", 300, 150, 330, size=23),
    label("psexLabel", "家长性别", 650, 150, 200), *field("psexTxt", "请选择家长性别", 870, 150, 246, size=23, pick=True),
    label("phoneLabel", "家长手机", 80, 250, 200), *field("phonenumTxt", "请输入家长手机", 300, 250, 880, size=23),
    label("chineseLabel", "语文版本", 80, 350, 200), *field("chineseTxt", "请选择语文版本", 300, 350, 880, size=23, pick=True),
    label("mathLabel", "数学版本", 80, 450, 200), *field("mathTxt", "请选择数学版本", 300, 450, 880, size=23, pick=True),
    label("englishLabel", "英语版本", 80, 550, 200), *field("englishTxt", "请选择英语版本", 300, 550, 880, size=23, pick=True),
]}


def slider(name, y):
    return {"name": name, "type": "sprite", "x": 300, "y": y, "children": [
        s9("proBg", "bar_track", [14, 0, 36, 28], 855, 28),
        s9("proBar", "bar_fill", [14, 0, 36, 28], 855, 28),
        {"name": "ballBtn", "type": "button", "up": "slider_knob", "x": 805, "y": -36}]}


symbols = [
    {"name": "spr_setting", "type": "sprite", "children": [
        {"name": "infoBtn", "type": "button", "x": 80, "y": 0, "up": "s9_tab_off", "down": "s9_tab_on",
         "label": {"text": "个人信息", "size": 30, "color": P["inkSoft"], "bold": True}},
        {"name": "systemBtn", "type": "button", "x": 330, "y": 0, "up": "s9_tab_off", "down": "s9_tab_on",
         "label": {"text": "系统设置", "size": 30, "color": P["inkSoft"], "bold": True}},
        {"name": "infoBg", "type": "sprite", "children": [face(), tab("tab", "个人信息", 80, True)]},
        {"name": "systemBg", "type": "sprite", "children": [
            face(), tab("tab", "系统设置", 330, True),
            txt("bgLabel", "背景音乐", 60, 226, 200, 76, 32, P["ink"], align="right"),
            txt("effLabel", "按键音效", 60, 366, 200, 76, 32, P["ink"], align="right"),
            s9("line", "bar_track", [14, 0, 36, 28], 1000, 4, 120, 480)]},
        page1, page2,
        place("leftBtn", "btn_prev", 60, 676),
        place("rightBtn", "btn_next", 1076, 676),
        button("saveBtn", "primary", "l", "保存资料", 320, 460, 668),
        place("closeBtn", "btn_close", 1126, 80),
        slider("bgMusic", 250), slider("effMusic", 390),
        button("switchBtn", "primary", "m", "切换账号", 200, 520.7, 530),
        button("exitBtn", "danger", "m", "退出应用", 200, 520.7, 650),
    ]},
    {"name": "spr_photoPanel", "type": "sprite", "children": [
        s9("face", "panel_popup", GRID["panel_popup"], 720, 580),
        ribbon("title", "选择头像", 400, 160, 14),
        s9("well", "panel_well", GRID["panel_well"], 260, 260, 230, 120),
        place("photoMc", "clip_avatar", 260, 150),
        place("leftBtn", "btn_prev", 100, 196),
        place("rightBtn", "btn_next", 516, 196),
        txt("hint", "点一下头像就选好啦", 0, 400, 720, 56, 30, P["inkSoft"], align="center"),
        place("closeBtn", "btn_close", 604, 14),
    ]},
]

write(HERE, textures, "layout.json", expand_buttons(symbols))
