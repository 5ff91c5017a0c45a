#!/usr/bin/env python3
"""Draws the media classroom's symbols of the overlay library from the app's palette.

Replaces the classroom's symbols in movie.json (the player, its playback bar, the help pages,
the course catalogue and its rows, with every part they are drawn from) and keeps every other
symbol where it stands. Run it after changing a colour or a size here, and commit what it
writes:

    python3 assets/movies/overlay/make_classroom.py

Sizes are the overlay's design units (960 x 480); the palette and the shapes follow
assets/packs/README.md, "Visual language", at the overlay's sizes (half the GPU layer's).
"""

import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
MOVIE = os.path.join(HERE, "movie.json")

P = {
    "ink": "#4a3222", "inkSoft": "#8a6a50", "canvas": "#ffefd6", "paper": "#fff8ec",
    "paperEdge": "#f2c894", "card": "#ffffff", "cardEdge": "#f3dfc4", "well": "#fce8cc",
    "primary": "#ff8a3d", "primaryLip": "#c9561a", "primaryText": "#c65a12",
    "secondary": "#fff7e8", "secondaryEdge": "#f2b36b", "secondaryLip": "#e3ac74",
    "danger": "#f2604f", "dangerLip": "#b93328", "success": "#56b947", "successLip": "#34832b",
    "gold": "#ffc531", "goldDark": "#e59a0c", "ribbon": "#f47a4a", "ribbonDark": "#e0663f",
    "ribbonFold": "#a8401f", "grey": "#d6cabd", "greyLip": "#a8998a", "veil": "#99301c0c",
    "white": "#ffffff", "shadow": "#1a7a4a22", "shadowSoft": "#107a4a22",
    "board": "#3f7d5c", "boardDark": "#2f6248", "wood": "#c98a4e", "woodDark": "#a86c36",
    "sky": "#cfeefc", "leaf": "#7cc46a", "leafDark": "#56a247",
}

symbols = []


def add(sym):
    symbols.append(sym)
    return sym["name"]


def shape(name, parts):
    return add({"name": name, "shape": parts})


def text(name, value, size, color, width, height, align="center", bold=False, kind="static",
         wrap=False, font=None):
    s = {"name": name, "text": value, "kind": kind, "size": size, "color": color, "align": align,
         "width": width, "height": height}
    if bold:
        s["bold"] = True
    if wrap:
        s["wrap"] = True
    if font:
        s["font"] = font
    return add(s)


def clip2(name, up, grey, extra=()):
    """A two-frame clip: frame 1 the live face, frame 2 the grey one (a switched-off button)."""
    children = [{"symbol": up, "to": 1}, {"symbol": grey, "from": 2}]
    children += list(extra)
    return add({"name": name, "frames": 2, "children": children, "actions": {"1": "stop"}})


def pad(w, h):
    """An invisible rect: the tap area and margins of a piece."""
    return {"rect": [0, 0, w, h], "fill": "#00000000"}


def round_face(cx, cy, d, face, lip, shine=True):
    r = d / 2
    parts = [
        {"ellipse": [cx - r, cy - r + 2, d, d + 4], "fill": P["shadow"]},
        {"ellipse": [cx - r, cy - r + 3, d, d], "fill": lip},
        {"ellipse": [cx - r, cy - r, d, d], "fill": face},
    ]
    if shine:
        parts.append({"ellipse": [cx - r * 0.4, cy - r + 4, r * 0.8, r * 0.28], "fill": "#40ffffff"})
    return parts


def glyph(paths, color="#ffffff", width=4):
    return [{"path": p, "stroke": color, "strokeWidth": width} for p in paths]


def filled(paths, color="#ffffff"):
    return [{"path": p, "fill": color} for p in paths]


def round_button(name, box, d, glyph_parts, face="primary", lip="primaryLip"):
    """A round press-effect button: a `box` square tap area, the face `d` across in its middle."""
    c = box / 2
    up = shape(name + "Up", [pad(box, box)] + round_face(c, c - 1, d, P[face], P[lip]) + glyph_parts)
    grey = shape(name + "Grey", [pad(box, box)] + round_face(c, c - 1, d, P["grey"], P["greyLip"], False)
                 + glyph_parts)
    return clip2(name, up, grey)


# --- glyphs, each in a 24 x 24 box around (12, 12) ----------------------------------------
G = {
    "play": filled(["M8 5 L19 12 L8 19 Z"]),
    "pause": [{"rect": [6.5, 5, 4, 14], "radius": 1.5, "fill": "#ffffff"},
              {"rect": [13.5, 5, 4, 14], "radius": 1.5, "fill": "#ffffff"}],
    "stop": [{"rect": [6.5, 6.5, 11, 11], "radius": 2, "fill": "#ffffff"}],
    "prev": filled(["M6 5 L9 5 L9 19 L6 19 Z", "M19 5 L10 12 L19 19 Z"]),
    "next": filled(["M18 5 L15 5 L15 19 L18 19 Z", "M5 5 L14 12 L5 19 Z"]),
    "list": [{"rect": [5, 6, 3, 3], "radius": 1.5, "fill": "#ffffff"},
             {"rect": [10, 6, 10, 3], "radius": 1.5, "fill": "#ffffff"},
             {"rect": [5, 11, 3, 3], "radius": 1.5, "fill": "#ffffff"},
             {"rect": [10, 11, 10, 3], "radius": 1.5, "fill": "#ffffff"},
             {"rect": [5, 16, 3, 3], "radius": 1.5, "fill": "#ffffff"},
             {"rect": [10, 16, 10, 3], "radius": 1.5, "fill": "#ffffff"}],
    "help": glyph(["M8.5 9 C8.5 5.5 15.5 5.5 15.5 9 C15.5 11.5 12 12 12 14.5"], width=3.2)
            + [{"ellipse": [10.2, 16.6, 3.6, 3.6], "fill": "#ffffff"}],
    "back": glyph(["M11 6 L5 12 L11 18", "M6 12 L19 12"], width=3.5),
    "left": glyph(["M14.5 6 L8.5 12 L14.5 18"], width=3.8),
    "right": glyph(["M9.5 6 L15.5 12 L9.5 18"], width=3.8),
    "close": glyph(["M7.5 7.5 L16.5 16.5", "M16.5 7.5 L7.5 16.5"], width=3.8),
    "up": glyph(["M6 14.5 L12 8.5 L18 14.5"], width=3.8),
    "home": filled(["M12 4 L20.5 11.5 L18 11.5 L18 19.5 L13.8 19.5 L13.8 14.5 L10.2 14.5 L10.2 19.5 "
                    "L6 19.5 L6 11.5 L3.5 11.5 Z"]),
}


def scaled(parts, k, dx, dy):
    """Scales glyph parts by k about (0, 0), then moves them."""
    out = []
    for p in parts:
        q = dict(p)
        for key in ("rect", "ellipse"):
            if key in q:
                x, y, w, h = q[key]
                q[key] = [x * k + dx, y * k + dy, w * k, h * k]
        if "radius" in q:
            q["radius"] = q["radius"] * k
        if "strokeWidth" in q:
            q["strokeWidth"] = q["strokeWidth"] * k
        if "path" in q:
            res, axis = [], 0
            for t in re.findall(r"[A-Za-z]|-?[0-9.]+", q["path"]):
                if t[0].isalpha():
                    res.append(t)
                    axis = 0
                    continue
                v = float(t) * k + (dx if axis % 2 == 0 else dy)
                res.append(f"{v:.2f}".rstrip("0").rstrip("."))
                axis += 1
            q["path"] = " ".join(res)
        out.append(q)
    return out


def icon_in(name, box, d, k=1.0):
    """The glyph `name` centred on a round face `d` across in a `box` square."""
    c = box / 2
    return scaled(G[name], k, c - 12 * k, c - 1 - 12 * k)


# --- the player ---------------------------------------------------------------------------
def classroom():
    # The wall behind the lessons reaches past the design on both sides: wide and tall screens
    # show more of it than 960 x 480.
    shape("mcWall", [
        {"rect": [-400, 0, 1760, 480], "fill": P["canvas"]},
        {"rect": [-400, 0, 1760, 40], "fill": "#ffe6c2"},
        {"rect": [-400, 392, 1760, 88], "fill": "#f6d2a4"},
        {"rect": [-400, 392, 1760, 6], "fill": "#eab985"},
    ])
    # Bunting across the top.
    flags = []
    colors = [P["primary"], P["gold"], P["success"], "#5bb6e8", P["danger"]]
    for i in range(-6, 23):
        x = i * 56
        flags.append({"path": f"M{x} 14 L{x + 48} 14 L{x + 24} 44 Z", "fill": colors[i % 5]})
    shape("mcBunting", [{"path": "M-400 13 L1360 13", "stroke": "#c98a4e", "strokeWidth": 2}] + flags)
    # The board the lessons play on, with its frame and tray.
    shape("mcBoard", [
        {"rect": [92, 70, 776, 306], "radius": 18, "fill": "#1a7a4a22"},
        {"rect": [88, 62, 784, 306], "radius": 18, "fill": P["wood"]},
        {"rect": [88, 62, 784, 300], "radius": 18, "fill": "#d99a5c"},
        {"rect": [104, 76, 752, 272], "radius": 10, "fill": P["board"]},
        {"rect": [104, 76, 752, 10], "radius": 5, "fill": "#4a8c69"},
        {"rect": [120, 356, 720, 14], "radius": 7, "fill": P["woodDark"]},
        {"rect": [180, 350, 36, 8], "radius": 3, "fill": "#ffffff"},
        {"rect": [232, 351, 30, 7], "radius": 3, "fill": "#ffd36b"},
        {"rect": [700, 350, 54, 10], "radius": 3, "fill": "#7b5a3a"},
        {"rect": [700, 346, 54, 5], "radius": 2, "fill": "#e8d7c2"},
        # chalk doodles: a sun, a flower and a few strokes
        {"ellipse": [148, 104, 44, 44], "stroke": "#f4f1de", "strokeWidth": 3},
        {"path": "M170 94 L170 86 M170 158 L170 166 M138 126 L130 126 M202 126 L210 126 "
                 "M148 104 L142 98 M192 104 L198 98 M148 148 L142 154 M192 148 L198 154",
         "stroke": "#f4f1de", "strokeWidth": 3},
        {"path": "M770 320 C770 300 772 290 770 276", "stroke": "#bfe6c8", "strokeWidth": 3},
        {"ellipse": [758, 256, 24, 24], "stroke": "#ffd9e6", "strokeWidth": 3},
        {"path": "M160 300 C200 286 240 314 280 300 C320 286 360 314 400 300", "stroke": "#cfe9ff",
         "strokeWidth": 3},
    ])
    text("mcBoardTitle", "多媒体课堂", 34, "#f4f1de", 400, 48, bold=True)
    text("mcBoardHint", "打开课程目录，选一课开始学习吧！", 20, "#d8ecd9", 480, 30)
    # A plant and a clock on the wall beside the board.
    shape("mcPlant", [
        {"rect": [-2, 56, 52, 8], "radius": 4, "fill": "#1a7a4a22"},
        {"path": "M4 28 L44 28 L38 62 L10 62 Z", "fill": P["primary"]},
        {"rect": [0, 24, 48, 8], "radius": 4, "fill": P["primaryLip"]},
        {"ellipse": [4, -8, 22, 36], "fill": P["leaf"]},
        {"ellipse": [22, -14, 22, 40], "fill": P["leafDark"]},
        {"ellipse": [12, -24, 20, 36], "fill": P["leaf"]},
    ])
    shape("mcClock", [
        {"ellipse": [0, 3, 56, 56], "fill": "#1a7a4a22"},
        {"ellipse": [0, 0, 56, 56], "fill": P["primary"]},
        {"ellipse": [5, 5, 46, 46], "fill": P["paper"]},
        {"path": "M28 28 L28 13", "stroke": P["ink"], "strokeWidth": 3},
        {"path": "M28 28 L38 33", "stroke": P["ink"], "strokeWidth": 3},
        {"ellipse": [25, 25, 6, 6], "fill": P["danger"]},
    ])
    shape("mcBlack", [{"rect": [-400, -40, 1760, 560], "fill": P["veil"]}])
    add({"name": "mcMovieBox", "frames": 1})

    exit_btn = round_button("mcExitBtn", 64, 50, icon_in("back", 64, 50, 1.25))
    show_btn = round_button("mcShowBtn", 64, 50, icon_in("up", 64, 50, 1.25), "secondary", "secondaryLip")
    # the show button's glyph is orange on its light face
    for s in symbols:
        if s["name"] in ("mcShowBtnUp",):
            s["shape"] = [dict(p, stroke=P["primaryText"]) if "stroke" in p and p.get("stroke") == "#ffffff"
                          else p for p in s["shape"]]
            s["shape"].insert(3, {"ellipse": [7, 6, 50, 50], "stroke": P["secondaryEdge"], "strokeWidth": 2.5})

    add({"name": "MediaClass", "linkage": "MediaClass", "props": {"design": [960, 480]}, "children": [
        {"symbol": "mcWall"},
        {"symbol": "mcBunting"},
        {"symbol": "mcClock", "x": 20, "y": 120},
        {"symbol": "mcPlant", "x": 896, "y": 320},
        {"symbol": "mcBoard"},
        {"symbol": "mcBoardTitle", "x": 280, "y": 150},
        {"symbol": "mcBoardHint", "x": 240, "y": 208},
        {"symbol": "mcMovieBox", "name": "fl_movieBox"},
        {"symbol": exit_btn, "name": "fl_exitBtn", "x": 0, "y": 8},
        {"symbol": show_btn, "name": "fl_showBtn", "x": 896, "y": 408},
        {"symbol": "mcBlack", "name": "fl_black"},
    ]})


# --- the playback bar ---------------------------------------------------------------------
BAR_W, BAR_H = 644, 78


def menubar():
    shape("mbBack", [
        {"rect": [2, 8, BAR_W - 4, BAR_H - 6], "radius": 26, "fill": P["shadowSoft"]},
        {"rect": [1.5, 1.5, BAR_W - 3, BAR_H - 8], "radius": 24, "fill": P["paper"], "stroke": P["paperEdge"],
         "strokeWidth": 3},
        {"rect": [196, 12, 348, 46], "radius": 18, "fill": P["well"]},
    ])
    b = 48  # tap area of a bar button; face 40 across
    btns = {}
    for key, glyph_name in (("play", "play"), ("pause", "pause"), ("stop", "stop"), ("prev", "prev"),
                            ("next", "next"), ("list", "list"), ("help", "help")):
        btns[key] = round_button("bar" + key.capitalize() + "Btn", b, 40, icon_in(glyph_name, b, 40, 1.0))
    text("mbTime", "00:00:00", 15, P["inkSoft"], 90, 20, align="left", kind="dynamic", font="simhei")
    text("mbTimeRight", "00:00:00", 15, P["inkSoft"], 90, 20, align="right", kind="dynamic", font="simhei")
    shape("mbTrack", [{"rect": [0, 0, 321, 12], "radius": 6, "fill": "#f0d6b4"},
                       {"rect": [0, 0, 321, 4], "radius": 2, "fill": "#e6c49c"}])
    shape("mbFill", [{"rect": [0, 0, 321, 12], "radius": 6, "fill": P["primary"]},
                      {"rect": [0, 2, 321, 3], "radius": 1.5, "fill": "#55ffffff"}])
    shape("mbHandle", [
        {"ellipse": [0, 3, 24, 24], "fill": P["shadow"]},
        {"ellipse": [0, 0, 24, 24], "fill": P["white"]},
        {"ellipse": [2.5, 2.5, 19, 19], "fill": P["primary"]},
        {"ellipse": [8, 8, 8, 8], "fill": P["white"]},
    ])
    y = (BAR_H - 8 - b) / 2
    add({"name": "MenuBar", "linkage": "MenuBar", "children": [
        {"symbol": "mbBack"},
        {"symbol": btns["prev"], "name": "fl_leftBtn", "x": 10, "y": y},
        {"symbol": btns["play"], "name": "fl_playBtn", "x": 56, "y": y},
        {"symbol": btns["pause"], "name": "fl_pauseBtn", "x": 56, "y": y, "visible": False},
        {"symbol": btns["stop"], "name": "fl_stopBtn", "x": 102, "y": y},
        {"symbol": btns["next"], "name": "fl_rightBtn", "x": 148, "y": y},
        {"symbol": "mbTime", "name": "fl_currTxt", "x": 210, "y": 14},
        {"symbol": "mbTimeRight", "name": "fl_totalTxt", "x": 441, "y": 14},
        {"symbol": "mbTrack", "name": "fl_proBg", "x": 210, "y": 38},
        {"symbol": "mbFill", "name": "fl_proBar", "x": 210, "y": 38, "scaleX": 0.001},
        {"symbol": "mbHandle", "name": "fl_drapBtn", "x": 198, "y": 32},
        {"symbol": btns["list"], "name": "fl_listBtn", "x": 540, "y": y},
        {"symbol": btns["help"], "name": "fl_helpBtn", "x": 586, "y": y},
    ]})
    return btns


# --- help pages ---------------------------------------------------------------------------
HELP_W, HELP_H = 620, 380


def callout(name, label, w):
    return text(name, label, 16, P["ink"], w, 22, bold=False)


def help_pages(btns):
    shape("helpFace", [
        {"rect": [4, 10, HELP_W - 8, HELP_H - 6], "radius": 22, "fill": P["shadowSoft"]},
        {"rect": [1.5, 1.5, HELP_W - 3, HELP_H - 8], "radius": 20, "fill": P["paper"], "stroke": P["paperEdge"],
         "strokeWidth": 3},
        {"rect": [24, 52, HELP_W - 48, 300], "radius": 14, "fill": P["well"]},
    ])
    shape("helpRibbon", [
        {"path": "M0 8 L40 8 L40 42 L0 42 L12 25 Z", "fill": P["ribbonDark"]},
        {"path": "M240 8 L200 8 L200 42 L240 42 L228 25 Z", "fill": P["ribbonDark"]},
        {"path": "M26 36 L40 36 L40 42 Z", "fill": P["ribbonFold"]},
        {"path": "M214 36 L200 36 L200 42 Z", "fill": P["ribbonFold"]},
        {"rect": [26, 0, 188, 36], "radius": 6, "fill": P["ribbon"]},
        {"rect": [34, 4, 172, 3], "radius": 1.5, "fill": "#ffa47a"},
    ])
    text("helpTitle", "使用帮助", 20, P["paper"], 188, 28, bold=True)
    text("helpPage1No", "1 / 2  播放条", 16, P["inkSoft"], 200, 22)
    text("helpPage2No", "2 / 2  课程目录", 16, P["inkSoft"], 200, 22)

    # Page 1: the bar drawn small, each button named beneath it.
    shape("helpBarPic", [
        {"rect": [0, 4, 540, 66], "radius": 22, "fill": P["shadowSoft"]},
        {"rect": [1.5, 1.5, 537, 62], "radius": 21, "fill": P["paper"], "stroke": P["paperEdge"], "strokeWidth": 3},
        {"rect": [184, 12, 250, 40], "radius": 15, "fill": "#f8dcb8"},
        {"rect": [196, 34, 226, 8], "radius": 4, "fill": "#f0d6b4"},
        {"rect": [196, 34, 120, 8], "radius": 4, "fill": P["primary"]},
        {"ellipse": [306, 28, 20, 20], "fill": P["white"]},
        {"ellipse": [308, 30, 16, 16], "fill": P["primary"]},
    ])
    shape("helpPointer", [{"rect": [0, 0, 2, 16], "radius": 1, "fill": P["paperEdge"]}])
    text("helpBarTime", "00:01:20", 13, P["inkSoft"], 80, 18, align="left", font="simhei")
    text("helpBarTotal", "00:02:05", 13, P["inkSoft"], 80, 18, align="right", font="simhei")
    shape("helpDots1", [{"ellipse": [0, 0, 12, 12], "fill": P["primary"]},
                        {"ellipse": [24, 0, 12, 12], "fill": P["paperEdge"]}])
    shape("helpDots2", [{"ellipse": [0, 0, 12, 12], "fill": P["paperEdge"]},
                        {"ellipse": [24, 0, 12, 12], "fill": P["primary"]}])
    Y = 30  # the bar's top on page 1
    pic1 = [{"symbol": "helpPage1No", "x": 16, "y": 2}, {"symbol": "helpBarPic", "x": 16, "y": Y},
            {"symbol": "helpDots1", "x": 268 - 18, "y": 276}]
    labels1 = [("上一课", 14), ("播放", 60), ("停止", 106), ("下一课", 152), ("目录", 452), ("帮助", 498)]
    keys = ["prev", "play", "stop", "next", "list", "help"]
    for (label, x), key in zip(labels1, keys):
        pic1.append({"symbol": btns[key], "x": 16 + x - 6, "y": Y + 8})
        n = callout("helpLbl_" + key, label, 64)
        pic1.append({"symbol": "helpPointer", "x": 16 + x + 18 - 1, "y": Y + 58})
        pic1.append({"symbol": n, "x": 16 + x - 14, "y": Y + 78})
    pic1.append({"symbol": "helpBarTime", "x": 16 + 196, "y": Y + 14})
    pic1.append({"symbol": "helpBarTotal", "x": 16 + 342, "y": Y + 14})
    pic1.append({"symbol": "helpPointer", "x": 16 + 316, "y": Y + 58})
    pic1.append({"symbol": callout("helpLbl_drag", "拖动圆点，跳到任意位置", 200), "x": 16 + 216, "y": Y + 78})
    text("helpText1", "点播放开始听课，点暂停可以停下来想一想；停止回到开头。上一课、下一课在同一列表里切换。"
         "播放条挡住画面时，点右下角的按钮把它收起来。", 17, P["ink"], 528, 72, align="left", wrap=True)
    pic1.append({"symbol": "helpText1", "x": 16, "y": Y + 118})
    add({"name": "helpPic0", "children": pic1})

    # Page 2: the catalogue drawn small, with what each part does.
    shape("helpCatPic", [
        {"rect": [0, 4, 236, 238], "radius": 16, "fill": P["shadowSoft"]},
        {"rect": [1.5, 1.5, 233, 232], "radius": 15, "fill": P["paper"], "stroke": P["paperEdge"], "strokeWidth": 3},
        {"rect": [58, 0, 120, 26], "radius": 5, "fill": P["ribbon"]},
        {"rect": [14, 44, 208, 178], "radius": 10, "fill": P["well"]},
        {"rect": [20, 52, 196, 34], "radius": 8, "fill": P["card"], "stroke": P["cardEdge"], "strokeWidth": 1.5},
        {"rect": [20, 92, 196, 34], "radius": 8, "fill": P["card"], "stroke": P["cardEdge"], "strokeWidth": 1.5},
        {"rect": [20, 132, 196, 34], "radius": 8, "fill": P["card"], "stroke": P["cardEdge"], "strokeWidth": 1.5},
        {"rect": [20, 172, 196, 34], "radius": 8, "fill": "#fff3e3", "stroke": P["secondaryEdge"], "strokeWidth": 2},
        {"ellipse": [28, 59, 20, 20], "fill": P["gold"]},
        {"ellipse": [28, 99, 20, 20], "fill": P["success"]},
        {"ellipse": [28, 139, 20, 20], "fill": "#5bb6e8"},
        {"ellipse": [28, 179, 20, 20], "fill": P["primary"]},
        {"rect": [56, 65, 110, 8], "radius": 4, "fill": "#e8d6c2"},
        {"rect": [56, 105, 90, 8], "radius": 4, "fill": "#e8d6c2"},
        {"rect": [56, 145, 120, 8], "radius": 4, "fill": "#e8d6c2"},
        {"rect": [56, 185, 100, 8], "radius": 4, "fill": "#f2c49a"},
        # the drag hint: a finger's path up and down
        {"path": "M226 90 L226 170", "stroke": P["primaryText"], "strokeWidth": 2.5},
        {"path": "M220 98 L226 88 L232 98 Z", "fill": P["primaryText"]},
        {"path": "M220 162 L226 172 L232 162 Z", "fill": P["primaryText"]},
    ])
    text("helpCatSubject", "语文", 13, P["paper"], 120, 18, bold=True)
    small_left = round_button("helpMiniLeft", 30, 24, icon_in("left", 30, 24, 0.75))
    small_right = round_button("helpMiniRight", 30, 24, icon_in("right", 30, 24, 0.75))
    small_back = round_button("helpMiniBack", 30, 24, icon_in("back", 30, 24, 0.75), "secondary", "secondaryLip")
    small_close = round_button("helpMiniClose", 30, 24, icon_in("close", 30, 24, 0.75), "danger", "dangerLip")
    for s in symbols:
        if s["name"] == "helpMiniBackUp":
            s["shape"] = [dict(p, stroke=P["primaryText"]) if p.get("stroke") == "#ffffff" else p
                          for p in s["shape"]]
    pic2 = [
        {"symbol": "helpDots2", "x": 268 - 18, "y": 276},
        {"symbol": "helpCatPic", "x": 20, "y": 14},
        {"symbol": "helpCatSubject", "x": 78, "y": 18},
        {"symbol": small_left, "x": 46, "y": 8},
        {"symbol": small_right, "x": 160, "y": 8},
        {"symbol": small_back, "x": 14, "y": 22},
        {"symbol": small_close, "x": 222, "y": 22},
    ]
    tips = [
        ("helpTip1", "左右箭头：切换语文、数学、英语。"),
        ("helpTip2", "返回：回到上一级目录。"),
        ("helpTip3", "点一行就打开它：同步学习、单元、课、栏目，再选一课。"),
        ("helpTip4", "目录很长时，按住列表上下拖动翻看。"),
        ("helpTip5", "关闭：收起目录；播放条上的目录按钮随时再打开。"),
    ]
    y = 8
    for name, tip in tips:
        text(name, tip, 16, P["ink"], 270, 44, align="left", wrap=True)
        shape(name + "Dot", [{"ellipse": [0, 0, 10, 10], "fill": P["primary"]}])
        pic2.append({"symbol": name + "Dot", "x": 276, "y": y + 6})
        pic2.append({"symbol": name, "x": 292, "y": y})
        y += 48
    add({"name": "helpPic1", "children": pic2})

    close = round_button("helpCloseBtn", 48, 36, icon_in("close", 48, 36, 0.95), "danger", "dangerLip")
    left = round_button("helpLeftBtn", 56, 44, icon_in("left", 56, 44, 1.1))
    right = round_button("helpRightBtn", 56, 44, icon_in("right", 56, 44, 1.1))
    add({"name": "Help", "linkage": "Help", "children": [
        {"symbol": "helpFace", "y": 8},
        {"symbol": "helpRibbon", "x": (HELP_W - 240) / 2, "y": 0},
        {"symbol": "helpTitle", "x": (HELP_W - 188) / 2, "y": 4},
        {"symbol": "helpPic0", "name": "fl_pic0", "x": 24, "y": 60},
        {"symbol": "helpPic1", "name": "fl_pic1", "x": 24, "y": 60, "visible": False},
        {"symbol": left, "name": "fl_leftBtn", "x": 180, "y": 322},
        {"symbol": right, "name": "fl_rightBtn", "x": 384, "y": 322},
        {"symbol": close, "name": "fl_closeBtn", "x": HELP_W - 58, "y": 18},
    ]})


# --- the course catalogue -----------------------------------------------------------------
CAT_W, CAT_H = 450, 452
MASK = (24, 76, 402, 352)


def catalogue():
    shape("catFace", [
        {"rect": [4, 14, CAT_W - 8, CAT_H - 10], "radius": 22, "fill": P["shadowSoft"]},
        {"rect": [1.5, 9.5, CAT_W - 3, CAT_H - 14], "radius": 20, "fill": P["paper"], "stroke": P["paperEdge"],
         "strokeWidth": 3},
        {"rect": [MASK[0] - 4, MASK[1] - 4, MASK[2] + 8, MASK[3] + 8], "radius": 14, "fill": P["well"]},
    ])
    shape("catRibbon", [
        {"path": "M0 8 L40 8 L40 44 L0 44 L12 26 Z", "fill": P["ribbonDark"]},
        {"path": "M220 8 L180 8 L180 44 L220 44 L208 26 Z", "fill": P["ribbonDark"]},
        {"path": "M26 38 L40 38 L40 44 Z", "fill": P["ribbonFold"]},
        {"path": "M194 38 L180 38 L180 44 Z", "fill": P["ribbonFold"]},
        {"rect": [26, 2, 168, 4], "radius": 6, "fill": P["shadow"]},
        {"rect": [26, 0, 168, 38], "radius": 6, "fill": P["ribbon"]},
        {"rect": [34, 4, 152, 3], "radius": 1.5, "fill": "#ffa47a"},
    ])
    text("catSubject", "语文", 22, P["paper"], 168, 30, bold=True, kind="dynamic")
    arrow_l = round_button("catLeftBtn", 44, 34, icon_in("left", 44, 34, 0.95))
    arrow_r = round_button("catRightBtn", 44, 34, icon_in("right", 44, 34, 0.95))
    back = round_button("catBackBtn", 48, 38, icon_in("back", 48, 38, 1.0), "secondary", "secondaryLip")
    for s in symbols:
        if s["name"] == "catBackBtnUp":
            s["shape"] = [dict(p, stroke=P["primaryText"]) if p.get("stroke") == "#ffffff" else p
                          for p in s["shape"]]
    close = round_button("catCloseBtn", 48, 38, icon_in("close", 48, 38, 1.0), "danger", "dangerLip")
    shape("catBackHalo", [{"ellipse": [0, 0, 56, 56], "fill": "#33ff8a3d"}])
    shape("catBackNone", [{"ellipse": [0, 0, 56, 56], "fill": "#00000000"}])
    add({"name": "catBackBg", "frames": 2, "children": [{"symbol": "catBackHalo", "to": 1},
                                                         {"symbol": "catBackNone", "from": 2}],
         "actions": {"1": "stop"}})
    shape("catMask", [{"rect": [0, 0, MASK[2], MASK[3]], "radius": 12, "fill": "#ffffff"}])
    add({"name": "catItemBox", "frames": 1})
    add({"name": "Catalog", "linkage": "Catalog", "children": [
        {"symbol": "catFace"},
        {"symbol": "catRibbon", "x": (CAT_W - 220) / 2, "y": 0},
        {"symbol": "catSubject", "name": "fl_subjectTxt", "x": (CAT_W - 168) / 2, "y": 5},
        {"symbol": arrow_l, "name": "fl_leftBtn", "x": 64, "y": 0},
        {"symbol": arrow_r, "name": "fl_rightBtn", "x": CAT_W - 108, "y": 0},
        {"symbol": "catBackBg", "name": "fl_backBg", "x": 12, "y": 14},
        {"symbol": back, "name": "fl_backBtn", "x": 16, "y": 18},
        {"symbol": close, "name": "fl_closeBtn", "x": CAT_W - 62, "y": 18},
        {"symbol": "catMask", "name": "fl_mask", "x": MASK[0], "y": MASK[1]},
        {"symbol": "catItemBox", "name": "fl_itemBox", "x": MASK[0], "y": MASK[1]},
    ]})

    # A row: a card with an icon, the label and a chevron; 56 high with 6 of air below.
    row_w = MASK[2] - 10
    shape("itemFace", [
        pad(row_w, 56),
        {"rect": [0, 2, row_w, 50], "radius": 12, "fill": P["shadowSoft"]},
        {"rect": [1, 1, row_w - 2, 46], "radius": 12, "fill": P["card"], "stroke": P["cardEdge"],
         "strokeWidth": 2},
        {"path": f"M{row_w - 26} 16 L{row_w - 18} 24 L{row_w - 26} 32", "stroke": P["paperEdge"], "strokeWidth": 3},
    ])
    shape("itemHomeIcon", [
        {"ellipse": [0, 2, 34, 34], "fill": P["primaryLip"]},
        {"ellipse": [0, 0, 34, 34], "fill": P["primary"]},
    ] + scaled(G["home"], 1.0, 5, 4))
    shape("itemLessonIcon", [
        {"ellipse": [0, 2, 34, 34], "fill": P["successLip"]},
        {"ellipse": [0, 0, 34, 34], "fill": P["success"]},
    ] + scaled(G["play"], 0.95, 6.4, 5.6))
    text("itemText", "", 18, P["ink"], row_w - 90, 26, align="left", kind="dynamic")
    add({"name": "CatalogItem", "linkage": "CatalogItem", "children": [
        {"symbol": "itemFace"},
        {"symbol": "itemHomeIcon", "name": "fl_icon", "x": 10, "y": 6},
        {"symbol": "itemLessonIcon", "name": "fl_icon1", "x": 10, "y": 6},
        {"symbol": "itemText", "name": "fl_txt", "x": 54, "y": 11},
    ]})


def main():
    classroom()
    btns = menubar()
    help_pages(btns)
    catalogue()
    with open(MOVIE, encoding="utf-8") as f:
        movie = json.load(f)
    owned = {s["name"] for s in symbols}
    # The classroom's earlier symbols go; Notice, Loading and everything else of the library stay.
    old_classroom = {"roundBtnUp", "roundBtnGrey", "playBtnIcon", "playBtn", "pauseBtnIcon", "pauseBtn",
                     "stopBtnIcon", "stopBtn", "leftBtnIcon", "leftBtn", "rightBtnIcon", "rightBtn", "listBtnIcon",
                     "listBtn", "helpBtnIcon", "helpBtn", "exitBtnIcon", "exitBtn", "showBtnIcon", "showBtn",
                     "closeHelpBtnIcon", "closeHelpBtn", "blackCover", "emptyBox", "mbBack", "timeText",
                     "timeTextRight", "trackBg", "trackFill", "handle", "helpBack", "helpPage1Art", "helpPage1Text",
                     "helpPage2Text", "helpPage1", "helpPage2"}
    save(movie, symbols, owned | old_classroom)


def save(movie, symbols, replaced):
    """Writes movie.json with `symbols` in place of the symbols named in `replaced`, the root last."""
    kept = [s for s in movie["symbols"] if s["name"] not in replaced]
    root = [s for s in kept if s["name"] == movie["root"]]
    rest = [s for s in kept if s["name"] != movie["root"]]
    movie["symbols"] = rest + symbols + root
    with open(MOVIE, "w", encoding="utf-8") as f:
        f.write("{\n")
        for key in ("output", "stage", "fps", "scriptable", "root"):
            f.write(f'  "{key}": {json.dumps(movie[key], ensure_ascii=False)},\n')
        f.write('  "symbols": [\n')
        f.write(",\n".join("    " + json.dumps(s, ensure_ascii=False) for s in movie["symbols"]))
        f.write("\n  ]\n}\n")

if __name__ == "__main__":
    main()
