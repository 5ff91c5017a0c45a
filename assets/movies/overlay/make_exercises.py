#!/usr/bin/env python3
"""Draws the lesson exercises' symbols of the overlay library from the app's palette.

Replaces these symbols in movie.json (the overlay's question items, the word cards with their
dictation, the exercise panel and its answer popup) and keeps every other symbol where it
stands. Run it after changing a colour or a size here, and commit what it writes:

    python3 assets/movies/overlay/make_exercises.py

It draws with the shapes and the palette of make_classroom.py.
"""

import json
import os

import make_classroom as mc

P = mc.P
HERE = mc.HERE
MOVIE = mc.MOVIE


def items():
    # A choice option: a round radio button, its pick dot and the label beside it.
    mc.shape("qiRadio", [
        mc.pad(30, 30),
        {"ellipse": [1, 2, 28, 28], "fill": P["shadowSoft"]},
        {"ellipse": [1, 1, 28, 28], "fill": P["card"], "stroke": P["secondaryEdge"], "strokeWidth": 2.5},
    ])
    mc.shape("qiPick", [
        {"ellipse": [7, 7, 16, 16], "fill": P["primary"]},
        {"ellipse": [10, 9, 7, 4], "fill": "#60ffffff"},
    ])
    mc.text("qiLabel", "A", 20, P["ink"], 40, 28, align="left", kind="dynamic")
    mc.add({"name": "ChoiceItem", "linkage": "ChoiceItem", "children": [
        {"symbol": "qiRadio", "name": "fl_btn", "x": 0, "y": 0},
        {"symbol": "qiPick", "name": "fl_select", "x": 0, "y": 0},
        {"symbol": "qiLabel", "name": "fl_label", "x": 36, "y": 2},
    ]})

    # A blank: its number, the two ends and the input between them (the line is drawn by code).
    mc.text("qiNumber", "1.", 18, P["inkSoft"], 30, 30, align="left", kind="dynamic")
    mc.shape("qiLeftEnd", [{"path": "M7 3 L3 3 L3 27 L7 27", "stroke": P["primary"], "strokeWidth": 3}])
    mc.shape("qiRightEnd", [{"path": "M1 3 L5 3 L5 27 L1 27", "stroke": P["primary"], "strokeWidth": 3}])
    mc.text("qiInput", "", 18, P["ink"], 119, 30, align="left", kind="input")
    mc.add({"name": "CompletionItem", "linkage": "CompletionItem", "children": [
        {"symbol": "qiNumber", "name": "id", "x": 0, "y": 0},
        {"symbol": "qiLeftEnd", "name": "leftShape", "x": 28, "y": 0},
        {"symbol": "qiInput", "name": "value", "x": 40, "y": 0},
        {"symbol": "qiRightEnd", "name": "rightShape", "x": 164, "y": 0},
    ]})

    # A true/false toggle: the number, a card to tap and the two marks centred on it (drawn about
    # their own middle, so that they spring about it).
    mc.text("qiTfNumber", "", 18, P["inkSoft"], 30, 30, align="left", kind="dynamic")
    # Outlines and strokes only: a locked component is painted in one grey, and the marks must
    # still read on the card then.
    mc.shape("qiTfCard", [
        {"rect": [0, 0, 48, 44], "fill": "#02ffffff"},
        {"rect": [3, 3, 42, 38], "radius": 10, "stroke": P["secondaryEdge"], "strokeWidth": 2.5},
    ])
    mc.shape("qiTfRight", [{"path": "M-11 0 L-3 8 L12 -8", "stroke": P["success"], "strokeWidth": 5}])
    mc.shape("qiTfWrong", [{"path": "M-9 -9 L9 9 M9 -9 L-9 9", "stroke": P["danger"], "strokeWidth": 5}])
    mc.add({"name": "TFNGItem", "linkage": "TFNGItem", "children": [
        {"symbol": "qiTfNumber", "name": "idTxt", "x": 0, "y": 7},
        {"symbol": "qiTfCard", "x": 30, "y": 0},
        {"symbol": "qiTfRight", "name": "right", "x": 54, "y": 22},
        {"symbol": "qiTfWrong", "name": "wrong", "x": 54, "y": 22},
    ]})


def face(name, w, h):
    """A paper panel with its shadow, in the catalogue's style."""
    return mc.shape(name, [
        {"rect": [4, 14, w - 8, h - 10], "radius": 22, "fill": P["shadowSoft"]},
        {"rect": [1.5, 9.5, w - 3, h - 14], "radius": 20, "fill": P["paper"], "stroke": P["paperEdge"],
         "strokeWidth": 3},
    ])


def ribbon(name, label, w=220):
    mc.shape(name, [
        {"path": f"M0 8 L40 8 L40 44 L0 44 L12 26 Z", "fill": P["ribbonDark"]},
        {"path": f"M{w} 8 L{w - 40} 8 L{w - 40} 44 L{w} 44 L{w - 12} 26 Z", "fill": P["ribbonDark"]},
        {"path": "M26 38 L40 38 L40 44 Z", "fill": P["ribbonFold"]},
        {"path": f"M{w - 26} 38 L{w - 40} 38 L{w - 40} 44 Z", "fill": P["ribbonFold"]},
        {"rect": [26, 0, w - 52, 38], "radius": 6, "fill": P["ribbon"]},
        {"rect": [34, 4, w - 68, 3], "radius": 1.5, "fill": "#ffa47a"},
    ])
    mc.text(name + "Label", label, 20, P["paper"], w - 52, 30, bold=True)
    return [{"symbol": name}, {"symbol": name + "Label", "x": 26, "y": 4}]


def pill(name, w, h, label, face_="primary", lip="primaryLip", ink="#ffffff", size=20):
    """A pill button of two frames: live and switched off."""
    def body(fill, edge):
        return [mc.pad(w, h + 5),
                {"rect": [0, 5, w, h], "radius": h / 2, "fill": edge},
                {"rect": [0, 0, w, h], "radius": h / 2, "fill": fill},
                {"rect": [h / 3, 5, w - h / 1.5, 4], "radius": 2, "fill": "#40ffffff"}]
    up = mc.shape(name + "Up", body(P[face_], P[lip]))
    grey = mc.shape(name + "Grey", body(P["grey"], P["greyLip"]))
    mc.text(name + "Label", label, size, ink, w, h, bold=True)
    return mc.clip2(name, up, grey, [{"symbol": name + "Label", "x": 0, "y": (h - size * 1.3) / 2}])


def pop_mark(name, art):
    """A mark that springs in over 10 frames and rests; drawn about its middle."""
    mc.add({"name": name, "frames": 10, "actions": {"10": "stop"}, "children": [
        {"symbol": art, "scale": 0.2, "alpha": 0, "keys": [{"frame": 6, "scale": 1.25, "alpha": 1},
                                                           {"frame": 10, "scale": 1}], "tween": True},
    ]})


def marks():
    mc.shape("exRightArt", [
        {"ellipse": [-34, -30, 68, 68], "fill": P["shadowSoft"]},
        {"ellipse": [-34, -34, 68, 68], "fill": P["success"]},
        {"path": "M-17 0 L-5 12 L18 -12", "stroke": "#ffffff", "strokeWidth": 8},
    ])
    mc.shape("exWrongArt", [
        {"ellipse": [-34, -30, 68, 68], "fill": P["shadowSoft"]},
        {"ellipse": [-34, -34, 68, 68], "fill": P["danger"]},
        {"path": "M-13 -13 L13 13 M13 -13 L-13 13", "stroke": "#ffffff", "strokeWidth": 8},
    ])
    pop_mark("exRightMc", "exRightArt")
    pop_mark("exWrongMc", "exWrongArt")


def word_study():
    W, H = 620, 410
    face("wsFace", W, H)
    title = ribbon("wsRibbon", "单词学习")
    mc.shape("wsLineBg", [{"rect": [0, 0, 420, 40], "radius": 20, "fill": P["well"]}])
    mc.shape("wsCardBg", [{"rect": [0, 0, 440, 110], "radius": 18, "fill": P["card"], "stroke": P["cardEdge"],
                           "strokeWidth": 2}])
    mc.shape("wsInputBg", [{"rect": [0, 2, 320, 52], "radius": 16, "fill": P["shadowSoft"]},
                           {"rect": [0, 0, 320, 52], "radius": 16, "fill": P["card"], "stroke": P["secondaryEdge"],
                            "strokeWidth": 2.5}])
    mc.text("wsWord", "", 40, P["ink"], 420, 56, bold=True, kind="dynamic")
    mc.text("wsPhonetic", "", 22, P["primaryText"], 420, 32, kind="dynamic")
    mc.text("wsType", "", 18, P["inkSoft"], 400, 26, kind="dynamic")
    mc.text("wsMeaning", "", 24, P["ink"], 400, 60, kind="dynamic", wrap=True)
    mc.text("wsRecord", "", 18, P["inkSoft"], 420, 48, kind="dynamic", wrap=True)
    mc.text("wsInput", "", 26, P["ink"], 290, 44, align="left", kind="input")
    speaker = mc.filled(["M4 9 L9 9 L15 4 L15 20 L9 15 L4 15 Z"]) + mc.glyph(
        ["M18 8 C20.5 10 20.5 14 18 16", "M20.5 5.5 C25 9 25 15 20.5 18.5"], width=2.2)
    sound = mc.round_button("wsSoundBtn", 56, 46, mc.scaled(speaker, 1.2, 28 - 14.4, 27 - 14.4))
    left = mc.round_button("wsLeftBtn", 56, 46, mc.icon_in("left", 56, 46, 1.2))
    right = mc.round_button("wsRightBtn", 56, 46, mc.icon_in("right", 56, 46, 1.2))
    close = mc.round_button("wsCloseBtn", 48, 38, mc.icon_in("close", 48, 38, 1.0), "danger", "dangerLip")
    write = pill("wsWriteBtn", 160, 46, "单词听写")
    submit = pill("wsSubmitBtn", 130, 46, "提交")
    end = pill("wsEndBtn", 130, 46, "结束听写", "secondary", "secondaryLip", P["primaryText"], 18)
    mc.add({"name": "WordStudy", "linkage": "WordStudy", "children": [
        {"symbol": "wsFace"},
        *[dict(c, x=(W - 220) / 2 + c.get("x", 0), y=c.get("y", 0)) for c in title],
        {"symbol": close, "name": "fl_closeBtn", "x": W - 62, "y": 18},
        {"symbol": "wsWord", "name": "fl_wordTxt", "x": 100, "y": 58},
        {"symbol": sound, "name": "fl_soundBtn", "x": 520, "y": 62},
        {"symbol": "wsLineBg", "name": "fl_xyBg", "x": 100, "y": 122},
        {"symbol": "wsPhonetic", "name": "fl_dyTxt", "x": 100, "y": 126},
        {"symbol": "wsCardBg", "name": "fl_lxBg", "x": 90, "y": 176},
        {"symbol": "wsType", "name": "fl_lxTxt", "x": 110, "y": 186},
        {"symbol": "wsMeaning", "name": "fl_fyTxt", "x": 110, "y": 216},
        {"symbol": left, "name": "fl_leftBtn", "x": 22, "y": 200},
        {"symbol": right, "name": "fl_rightBtn", "x": W - 78, "y": 200},
        {"symbol": write, "name": "fl_writeBtn", "x": (W - 160) / 2, "y": 318},
        {"symbol": "wsInputBg", "name": "fl_inputBg", "x": 150, "y": 182},
        {"symbol": "wsInput", "name": "fl_inputTxt", "x": 165, "y": 186},
        {"symbol": "exRightMc", "name": "fl_rightMc", "x": 518, "y": 208},
        {"symbol": "exWrongMc", "name": "fl_wrongMc", "x": 518, "y": 208},
        {"symbol": "wsRecord", "name": "fl_wTxt", "x": 100, "y": 252},
        {"symbol": submit, "name": "fl_submitBtn", "x": 160, "y": 318},
        {"symbol": end, "name": "fl_endBtn", "x": 330, "y": 318},
    ]})


def expertise():
    W, H = 840, 440
    face("exFace", W, H)
    title = ribbon("exRibbon", "课堂练习")
    win = (18, 58, 276, 320)
    mc.shape("exWindowBack", [{"rect": [win[0] - 6, win[1] - 6, win[2] + 12, win[3] + 12], "radius": 14,
                               "fill": P["well"], "stroke": P["cardEdge"], "strokeWidth": 2}])
    mc.shape("exMask", [{"rect": [0, 0, win[2], win[3]], "radius": 10, "fill": "#ffffff"}])
    mc.add({"name": "exBox", "frames": 1})
    mc.shape("exTopicBack", [{"rect": [308, 52, 514, 314], "radius": 16, "fill": P["card"], "stroke": P["cardEdge"],
                              "strokeWidth": 2}])
    mc.text("exPageHint", "按住画面可以拖动", 13, P["inkSoft"], 160, 20)
    close = mc.round_button("exCloseBtn", 48, 38, mc.icon_in("close", 48, 38, 1.0), "danger", "dangerLip")
    pleft = mc.round_button("exLeftBtn", 48, 40, mc.icon_in("left", 48, 40, 1.0))
    pright = mc.round_button("exRightBtn", 48, 40, mc.icon_in("right", 48, 40, 1.0))
    qleft = mc.round_button("exTLeftBtn", 48, 40, mc.icon_in("left", 48, 40, 1.0), "secondary", "secondaryLip")
    qright = mc.round_button("exTRightBtn", 48, 40, mc.icon_in("right", 48, 40, 1.0), "secondary",
                             "secondaryLip")
    for n in ("exTLeftBtnUp", "exTRightBtnUp"):
        for sym in mc.symbols:
            if sym["name"] == n:
                sym["shape"] = [dict(p, stroke=P["primaryText"]) if p.get("stroke") == "#ffffff" else p
                                for p in sym["shape"]]
    sure = pill("exSureBtn", 120, 44, "判断")
    answer = pill("exAnswerBtn", 120, 44, "看答案", "secondary", "secondaryLip", P["primaryText"])
    mc.add({"name": "Expertise", "linkage": "Expertise", "children": [
        {"symbol": "exFace"},
        *[dict(c, x=(W - 220) / 2 + c.get("x", 0), y=c.get("y", 0)) for c in title],
        {"symbol": close, "name": "fl_closeBtn", "x": W - 62, "y": 18},
        {"symbol": "exWindowBack"},
        {"symbol": "exBox", "name": "fl_contentBox", "x": win[0], "y": win[1]},
        {"symbol": "exMask", "name": "fl_mask", "x": win[0], "y": win[1]},
        {"symbol": pleft, "name": "fl_leftBtn", "x": 30, "y": 386},
        {"symbol": "exPageHint", "x": 76, "y": 398},
        {"symbol": pright, "name": "fl_rightBtn", "x": 236, "y": 386},
        {"symbol": "exTopicBack"},
        {"symbol": "exBox", "name": "fl_topicBox", "x": 322, "y": 66},
        {"symbol": qleft, "name": "fl_tleftBtn", "x": 318, "y": 380},
        {"symbol": sure, "name": "fl_sureBtn", "x": 420, "y": 380},
        {"symbol": answer, "name": "fl_answerBtn", "x": 560, "y": 380},
        {"symbol": qright, "name": "fl_trightBtn", "x": 776, "y": 380},
        {"symbol": "exRightMc", "name": "fl_rightMc", "x": 760, "y": 112},
        {"symbol": "exWrongMc", "name": "fl_wrongMc", "x": 760, "y": 112},
    ]})


def answer_panel():
    W, H = 340, 420
    face("apFace", W, H)
    title = ribbon("apRibbon", "答案解析", 200)
    mc.shape("apWell", [{"rect": [16, 48, W - 32, 304], "radius": 14, "fill": P["well"]}])
    mc.text("apText", "", 12, P["ink"], 283, 40, kind="dynamic", wrap=True)
    sure = pill("apSureBtn", 120, 44, "知道了")
    mc.add({"name": "AnswerPanel", "linkage": "AnswerPanel", "children": [
        {"symbol": "apFace"},
        *[dict(c, x=(W - 200) / 2 + c.get("x", 0), y=c.get("y", 0)) for c in title],
        {"symbol": "apWell"},
        {"symbol": "apText", "name": "fl_txt", "x": (W - 283) / 2, "y": 50},
        {"symbol": sure, "name": "fl_sureBtn", "x": (W - 120) / 2, "y": 362},
    ]})


def main():
    mc.symbols.clear()
    items()
    marks()
    word_study()
    expertise()
    answer_panel()
    symbols = list(mc.symbols)
    with open(MOVIE, encoding="utf-8") as f:
        movie = json.load(f)
    mc.save(movie, symbols, {s["name"] for s in symbols})

if __name__ == "__main__":
    main()
