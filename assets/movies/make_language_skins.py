#!/usr/bin/env python3
"""Writes the skins of the language templates: template-YWHYPY/ (Hanyu Pinyin), template-YWXSZ/
(new characters with the character picker) and template-YYYXSQQ/ (the balloon word game), each a
movie.json in the overlay's design space (960 x 480), drawn in the palette of the visual language
(assets/packs/README.md). Run it after changing a skin here, and commit what it writes:

    python3 assets/movies/make_language_skins.py

The skins hold the children their templates look up by name and carry no behaviour of their own
beyond stops and jumps on their timelines.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

INK = "#4a3222"
INK_SOFT = "#8a6a50"
CANVAS = "#ffefd6"
PAPER, PAPER_EDGE = "#fff8ec", "#f2c894"
CARD, CARD_EDGE = "#ffffff", "#f3dfc4"
WELL = "#fce8cc"
PRIMARY, PRIMARY_FACE, PRIMARY_LIP = "#ff8a3d", "#ffa653", "#c9561a"
PRIMARY_TEXT = "#c65a12"
SECONDARY_FACE, SECONDARY_EDGE, SECONDARY_LIP = "#fffdf7", "#f2b36b", "#e3ac74"
DANGER_FACE, DANGER_LIP = "#ff7f6c", "#b93328"
SUCCESS, SUCCESS_LIP = "#56b947", "#34832b"
GOLD, GOLD_DEEP = "#ffc531", "#e59a0c"
RIBBON, RIBBON_TAIL = "#f47a4a", "#e0663f"
SHADOW = "#147a4a22"


def write(folder, movie):
    d = os.path.join(HERE, folder)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "movie.json"), "w", encoding="utf-8") as f:
        json.dump(movie, f, ensure_ascii=False, indent=1)
        f.write("\n")


def text(name, value, size, width, color=INK, align="center", bold=True, kind="static", height=None,
         wrap=False, font=None):
    s = {"name": name, "text": value, "kind": kind, "size": size, "color": color, "align": align,
         "width": width, "height": height or round(size * 1.5), "bold": bold}
    if wrap:
        s["wrap"] = True
    if font:
        s["font"] = font
    return s


def pill_button(name, label, w, h, kind="primary", size=22):
    """A pill button (up, over, down) with its label: symbols for `name` and its states."""
    if kind == "primary":
        face, edge, lip, ink = PRIMARY_FACE, None, PRIMARY_LIP, "#ffffff"
        over = "#ffb874"
    elif kind == "success":
        face, edge, lip, ink = SUCCESS, None, SUCCESS_LIP, "#ffffff"
        over = "#6fcb60"
    else:
        face, edge, lip, ink = SECONDARY_FACE, SECONDARY_EDGE, SECONDARY_LIP, PRIMARY_TEXT
        over = "#fff3e0"
    r = h / 2

    def state(fill, dy):
        parts = [{"rect": [0, 4, w, h], "radius": r, "fill": lip}]
        body = {"rect": [0, dy, w, h], "radius": r, "fill": fill}
        if edge:
            body["stroke"] = edge
            body["strokeWidth"] = 3
        parts.append(body)
        parts.append({"rect": [r * 0.7, dy + 4, w - r * 1.4, h * 0.16], "radius": h * 0.08, "fill": "#40ffffff"})
        return parts

    symbols = [
        {"name": name + "_upArt", "shape": state(face, 0)},
        {"name": name + "_overArt", "shape": state(over, 0)},
        {"name": name + "_downArt", "shape": state(face, 3)},
        text(name + "_label", label, size, w, ink),
    ]
    ty = (h - size * 1.3) / 2 + 1
    for st, dy in (("up", 0), ("over", 0), ("down", 3)):
        symbols.append({"name": name + "_" + st, "frames": 1, "children": [
            {"symbol": name + "_" + st + "Art"}, {"symbol": name + "_label", "y": ty + dy}]})
    symbols.append({"name": name, "button": {"up": name + "_up", "over": name + "_over", "down": name + "_down",
                                             "hit": name + "_up"}})
    return symbols


# ----------------------------------------------------------------------------------------------
# YWHYPY: Hanyu Pinyin. Frame 1 offers the lesson's parts down the left; frame 2 is the spelling
# board, whose title shows in the little house above it. The lesson's clips show on the paper.

def pinyin_skin():
    symbols = [
        {"name": "canvas", "shape": [{"rect": [0, 0, 960, 480], "fill": CANVAS},
                                     {"ellipse": [-60, 380, 260, 200], "fill": "#fde2b8"},
                                     {"ellipse": [820, -80, 220, 200], "fill": "#fde2b8"}]},
        {"name": "frameArt", "shape": [
            {"rect": [4, 8, 736, 440], "radius": 28, "fill": SHADOW},
            {"rect": [0, 0, 736, 440], "radius": 28, "fill": PAPER, "stroke": PAPER_EDGE, "strokeWidth": 5},
            {"rect": [18, 18, 700, 404], "radius": 20, "fill": "#fffdf7", "stroke": "#f7dcb4", "strokeWidth": 2}]},
        {"name": "frameClip", "frames": 1, "children": [{"symbol": "frameArt"}]},
        {"name": "sunArt", "shape": [
            {"ellipse": [0, 0, 76, 76], "fill": GOLD},
            {"ellipse": [8, 8, 60, 60], "fill": "#ffd75e"},
            {"ellipse": [22, 28, 8, 10], "fill": INK},
            {"ellipse": [46, 28, 8, 10], "fill": INK},
            {"path": "M24 46 C32 56 44 56 52 46", "stroke": INK, "strokeWidth": 4},
            {"ellipse": [12, 42, 12, 8], "fill": "#55ff7f6c"},
            {"ellipse": [52, 42, 12, 8], "fill": "#55ff7f6c"}]},
        text("shyLabel", "拼音乐园", 18, 110, PRIMARY_TEXT),
        {"name": "shyArt", "frames": 1, "children": [{"symbol": "sunArt", "x": 17}, {"symbol": "shyLabel", "y": 80}]},
        {"name": "shyButton", "button": {"up": "shyArt"}},
        # the house over the spelling board: a roof, a face for the title
        {"name": "houseArt", "shape": [
            {"path": "M-14 52 L120 0 L254 52 Z", "fill": RIBBON},
            {"path": "M-14 52 L120 0 L254 52 L238 58 L120 14 L2 58 Z", "fill": "#a8401f"},
            {"rect": [4, 56, 232, 76], "radius": 16, "fill": CARD, "stroke": SECONDARY_EDGE, "strokeWidth": 3},
            {"rect": [104, 18, 32, 26], "radius": 6, "fill": "#fff0da"}]},
        text("houseText", "", 30, 212, INK, kind="dynamic", height=46),
        {"name": "house", "frames": 1, "children": [{"symbol": "houseArt"},
                                                   {"symbol": "houseText", "name": "txt", "x": 14, "y": 70}]},
    ]
    buttons = [("Pronoun_bt", "读一读", "primary"), ("Strokes_bt", "写一写", "primary"),
               ("Icon_bt", "看一看", "primary"), ("Tone_bt", "四声调", "primary"),
               ("Tone_bt1", "四声调", "primary"), ("Spell_bt", "拼一拼", "success"),
               ("Back_bt", "返回", "secondary")]
    for name, label, kind in buttons:
        symbols += pill_button("btn" + name, label, 150, 54, kind)
    children = [
        {"symbol": "canvas"},
        {"symbol": "frameClip", "name": "Frame_mc", "x": 200, "y": 20},
        {"symbol": "shyButton", "name": "shy_mc", "x": 32, "y": 380},
        {"symbol": "btnPronoun_bt", "name": "Pronoun_bt", "x": 28, "y": 34, "to": 1},
        {"symbol": "btnStrokes_bt", "name": "Strokes_bt", "x": 28, "y": 104, "to": 1},
        {"symbol": "btnIcon_bt", "name": "Icon_bt", "x": 28, "y": 174, "to": 1},
        {"symbol": "btnTone_bt", "name": "Tone_bt", "x": 28, "y": 244, "to": 1},
        {"symbol": "btnTone_bt1", "name": "Tone_bt1", "x": 28, "y": 244, "to": 1},
        {"symbol": "btnSpell_bt", "name": "Spell_bt", "x": 28, "y": 294 + 20, "to": 1},
        {"symbol": "btnBack_bt", "name": "Back_bt", "x": 28, "y": 34, "from": 2},
        {"symbol": "house", "name": "houseBox", "x": 266, "y": 28, "from": 2},
    ]
    symbols.append({"name": "root", "frames": 2, "children": children, "actions": {"1": "stop", "2": "stop"}})
    write("template-YWHYPY", {"output": "swf/temp/YWHYPY.swf", "stage": [960, 480], "fps": 24,
                              "scriptable": True, "rootClass": "YWHYPY_Main", "root": "root", "symbols": symbols})


# ----------------------------------------------------------------------------------------------
# YWXSZ: new characters. The character shows in its writing grid at the top left, the six
# buttons beside it, the information text under them, the picker below (placed by the template at
# (165, 197)), and the bird that tells whether the music plays.

def characters_skin():
    symbols = [
        {"name": "canvas", "shape": [
            {"rect": [0, 0, 960, 480], "fill": CANVAS},
            {"rect": [24, 8, 916, 178], "radius": 28, "fill": SHADOW},
            {"rect": [20, 4, 916, 178], "radius": 28, "fill": PAPER, "stroke": PAPER_EDGE, "strokeWidth": 5},
            {"rect": [150, 318, 660, 62], "radius": 31, "fill": "#fde2b8"},
            {"ellipse": [-40, 380, 200, 160], "fill": "#c9e9b4"},
            {"ellipse": [820, 390, 200, 150], "fill": "#c9e9b4"}]},
        # the writing grid (田字格) the character movie is placed over
        {"name": "gridArt", "shape": [
            {"rect": [0, 0, 164, 164], "radius": 10, "fill": CARD, "stroke": "#e8794a", "strokeWidth": 4},
            {"rect": [81, 4, 2, 156], "fill": "#f5c0a4"},
            {"rect": [4, 81, 156, 2], "fill": "#f5c0a4"}]},
        {"name": "wordBox", "frames": 1, "children": []},
        {"name": "infoWell", "shape": [{"rect": [0, 0, 520, 58], "radius": 24, "fill": WELL}]},
        text("hintText", "点一点上面的生字，再点按钮：写一写、听一听、说一说", 20, 660, INK_SOFT, bold=False),
        text("infoText", "", 15, 500, INK, kind="dynamic", height=52, wrap=True, font="方正粗圆简体"),
        # the loading sign: a turning flower of dots over a pill
        {"name": "loadingArt", "shape": [
            {"rect": [0, 0, 200, 56], "radius": 28, "fill": "#e6ffffff", "stroke": SECONDARY_EDGE, "strokeWidth": 3}]},
        text("loadingText", "生字加载中…", 20, 200, PRIMARY_TEXT),
        {"name": "loadingClip", "frames": 1, "children": [{"symbol": "loadingArt"},
                                                           {"symbol": "loadingText", "y": 13}]},
        # the bird: singing (music on) or asleep (music off)
        {"name": "birdBody", "shape": [
            {"ellipse": [0, 10, 64, 52], "fill": "#4fb3e8"},
            {"ellipse": [40, 0, 38, 36], "fill": "#4fb3e8"},
            {"ellipse": [10, 30, 34, 22], "fill": "#8fd3f5"},
            {"path": "M76 16 L92 22 L76 26 Z", "fill": GOLD_DEEP},
            {"path": "M2 30 L-14 20 L-10 40 Z", "fill": "#2f8fc8"}]},
        {"name": "birdEyeOpen", "shape": [{"ellipse": [58, 10, 9, 10], "fill": INK}]},
        {"name": "birdEyeShut", "shape": [{"path": "M56 16 C60 20 64 20 68 16", "stroke": INK, "strokeWidth": 3}]},
        {"name": "notes", "shape": [
            {"ellipse": [96, -4, 12, 10], "fill": PRIMARY}, {"rect": [105, -30, 3, 30], "fill": PRIMARY},
            {"ellipse": [116, -16, 12, 10], "fill": PRIMARY}, {"rect": [125, -42, 3, 30], "fill": PRIMARY},
            {"rect": [105, -32, 23, 5], "fill": PRIMARY}]},
        {"name": "zzz", "shape": [
            {"path": "M94 -20 L108 -20 L94 -6 L108 -6", "stroke": INK_SOFT, "strokeWidth": 3},
            {"path": "M112 -40 L122 -40 L112 -30 L122 -30", "stroke": INK_SOFT, "strokeWidth": 3}]},
        {"name": "birdClip", "frames": 2, "children": [
            {"symbol": "birdBody"}, {"symbol": "birdEyeOpen", "to": 1}, {"symbol": "notes", "to": 1},
            {"symbol": "birdEyeShut", "from": 2}, {"symbol": "zzz", "from": 2}], "actions": {"1": "stop", "2": "stop"}},
        {"name": "soundHit", "shape": [{"rect": [0, 0, 140, 96], "radius": 20, "fill": "#01ffffff"}]},
        {"name": "soundButton", "button": {"up": "soundHit"}},
        # the door at the top right: no behaviour of its own
        {"name": "doorArt", "shape": [
            {"rect": [0, 0, 52, 64], "radius": 10, "fill": "#e8a062", "stroke": "#b9743c", "strokeWidth": 3},
            {"ellipse": [36, 30, 8, 8], "fill": GOLD}]},
        {"name": "doorClip", "frames": 1, "children": [{"symbol": "doorArt"}]},
        {"name": "closeArt", "shape": [{"rect": [0, 0, 52, 64], "radius": 10, "fill": "#01ffffff"}]},
        {"name": "closeButton", "button": {"up": "closeArt"}},
        # the quit clip: rests on 1, stops on 7, and on 29 asks the device to quit (never played)
        {"name": "quitArt", "shape": [{"ellipse": [0, 0, 40, 40], "fill": DANGER_FACE}]},
        {"name": "quitClip", "linkage": "tuichuanniu_3", "frames": 29,
         "children": [{"symbol": "quitArt", "keys": [{"frame": 7, "scale": 1.2}, {"frame": 29, "scale": 0.2}],
                       "tween": True}],
         "actions": {"1": "stop", "7": "stop", "29": "stop"}},
        {"name": "music", "linkage": "backSound", "sound": "backSound.wav"},
    ]
    for name, label in (("stroke", "笔画"), ("pinyin", "拼音"), ("bushou", "部首"), ("jiegou", "结构"),
                        ("zuci", "组词"), ("ziyi", "字义")):
        symbols += pill_button("btn_" + name, label, 160, 48, "primary" if name != "stroke" else "success")
    symbols += picker_symbols()
    x0, y0 = 212, 20
    children = [
        {"symbol": "canvas"},
        {"symbol": "gridArt", "x": 38, "y": 12},
        {"symbol": "wordBox", "name": "word", "x": 38, "y": 12},
        {"symbol": "btn_stroke", "name": "stroke", "x": x0 + 10, "y": y0},
        {"symbol": "btn_pinyin", "name": "pinyin", "x": x0 + 190, "y": y0},
        {"symbol": "btn_bushou", "name": "bushou", "x": x0 + 370, "y": y0},
        {"symbol": "btn_jiegou", "name": "jiegou", "x": x0 + 10, "y": y0 + 60},
        {"symbol": "btn_zuci", "name": "zuci", "x": x0 + 190, "y": y0 + 60},
        {"symbol": "btn_ziyi", "name": "ziyi", "x": x0 + 370, "y": y0 + 60},
        {"symbol": "infoWell", "x": x0 + 10, "y": y0 + 118},
        {"symbol": "infoText", "name": "txt", "x": x0 + 20, "y": y0 + 131},
        {"symbol": "hintText", "x": 150, "y": 334},
        {"symbol": "birdClip", "name": "bird", "x": 44, "y": 392},
        {"symbol": "soundButton", "name": "sound_btn", "x": 24, "y": 360},
        {"symbol": "doorClip", "name": "tuichu", "x": 856, "y": 58},
        {"symbol": "closeButton", "name": "close_btn", "x": 856, "y": 58},
        {"symbol": "loadingClip", "name": "loading", "x": 380, "y": 230},
    ]
    symbols.append({"name": "root", "frames": 1, "children": children})
    write("template-YWXSZ", {"output": "swf/temp/YWXSZ.swf", "stage": [960, 480], "fps": 24,
                             "scriptable": True, "rootClass": "SZMB_Main", "root": "root", "symbols": symbols})


def picker_symbols():
    """The character picker `wordTree`: six cards, a button over each, and the page button with its
    two page-turn clips (frames 1 rest, 7 pointed at, 10 to 34 the turn)."""
    symbols = [
        {"name": "slotArt", "shape": [
            {"rect": [2, 6, 88, 88], "radius": 20, "fill": "#1a7a4a22"},
            {"rect": [0, 0, 88, 88], "radius": 20, "fill": CARD, "stroke": CARD_EDGE, "strokeWidth": 3},
            {"rect": [43, 6, 2, 76], "fill": "#fbe3d3"}, {"rect": [6, 43, 76, 2], "fill": "#fbe3d3"}]},
        text("slotText", "", 40, 88, INK, kind="dynamic", height=60, font="方正粗圆简体"),
        {"name": "slotHitUp", "shape": [{"rect": [0, 0, 88, 88], "radius": 20, "fill": "#01ffffff"}]},
        {"name": "slotHitOver", "shape": [{"rect": [0, 0, 88, 88], "radius": 20, "fill": "#22ff8a3d",
                                           "stroke": PRIMARY, "strokeWidth": 4}]},
        {"name": "slotButton", "button": {"up": "slotHitUp", "over": "slotHitOver", "down": "slotHitOver",
                                          "hit": "slotHitUp"}},
        {"name": "pageHit", "shape": [{"rect": [0, 0, 96, 96], "radius": 48, "fill": "#01ffffff"}]},
        {"name": "pageButton", "button": {"up": "pageHit"}},
    ]
    for name, face, label in (("next", PRIMARY_FACE, "下一页"), ("last", SUCCESS, "回首页")):
        symbols.append({"name": name + "Disc", "shape": [
            {"ellipse": [0, 4, 96, 96], "fill": PRIMARY_LIP if name == "next" else SUCCESS_LIP},
            {"ellipse": [0, 0, 96, 96], "fill": face}]})
        symbols.append({"name": name + "Sheet", "shape": [
            {"rect": [-22, -26, 44, 52], "radius": 6, "fill": "#ffffff"},
            {"path": "M6 -26 L22 -10 L6 -10 Z", "fill": "#f3dfc4"},
            {"rect": [-14, -12, 22, 4], "fill": "#f3dfc4"}, {"rect": [-14, -2, 28, 4], "fill": "#f3dfc4"},
            {"rect": [-14, 8, 28, 4], "fill": "#f3dfc4"}]})
        symbols.append(text(name + "Label", label, 16, 96, "#ffffff"))
        symbols.append({"name": name + "PageClip", "frames": 34, "children": [
            {"symbol": name + "Disc", "keys": [{"frame": 7, "scale": 1.08, "x": -4, "y": -4},
                                               {"frame": 8, "scale": 1, "x": 0, "y": 0}]},
            # the sheet lifts, turns over and lands again while the page turns
            {"symbol": name + "Sheet", "x": 48, "y": 40,
             "keys": [{"frame": 10, "rotation": 0, "scaleX": 1}, {"frame": 22, "rotation": -12, "scaleX": -1, "y": 30},
                      {"frame": 34, "rotation": 0, "scaleX": 1, "y": 40}], "tween": True},
            {"symbol": name + "Label", "y": 70}],
            "actions": {"1": "stop", "7": "stop", "34": "stop"}})
    children = []
    for k in range(6):
        x = k * 98
        children.append({"symbol": "slotArt", "x": x, "y": 0})
        children.append({"symbol": "slotText", "name": "word%d" % k, "x": x, "y": 16})
        children.append({"symbol": "slotButton", "name": "an%d" % k, "x": x, "y": 0})
    children.append({"symbol": "nextPageClip", "name": "nextPage", "x": 600, "y": -4})
    children.append({"symbol": "lastPageClip", "name": "lastPage", "x": 600, "y": -4})
    children.append({"symbol": "pageButton", "name": "page_btn", "x": 600, "y": -4})
    symbols.append({"name": "picker", "linkage": "wordTree", "frames": 1, "children": children})
    return symbols


# ----------------------------------------------------------------------------------------------
# YYYXSQQ: the balloon game. Six balloons float over the meadow with their words; six arrows
# with the meanings wait at the foot of the board; the boy and the deer cheer or sigh.

BALLOON_COLOURS = ["#ff7f6c", "#ffa653", "#ffc531", "#6fcb60", "#4fb3e8", "#b07be0"]
BALLOON_X = [150, 258, 366, 474, 582, 690]
BALLOON_Y = [70, 40, 78, 44, 74, 38]


def balloon_symbols():
    symbols = []
    for i, c in enumerate(BALLOON_COLOURS):
        symbols.append({"name": "balloonArt%d" % i, "shape": [
            {"path": "M44 118 C40 134 52 144 44 164", "stroke": "#b8a18c", "strokeWidth": 2},
            {"path": "M38 118 L50 118 L44 110 Z", "fill": c},
            {"ellipse": [0, 0, 88, 114], "fill": c},
            {"ellipse": [16, 14, 20, 30], "fill": "#66ffffff"}]})
    symbols.append({"name": "burst", "shape": [
        {"path": "M44 10 L52 40 L82 30 L60 54 L84 76 L52 70 L44 100 L36 70 L4 76 L28 54 L6 30 L36 40 Z",
         "fill": GOLD}, {"ellipse": [30, 40, 28, 28], "fill": "#ffffff"}]})
    symbols.append({"name": "puff", "shape": [
        {"ellipse": [10, 40, 30, 30], "fill": "#c8f0f0f0"}, {"ellipse": [40, 30, 36, 36], "fill": "#c8f0f0f0"},
        {"ellipse": [28, 60, 30, 28], "fill": "#c8f0f0f0"}]})
    for i in range(6):
        art = "balloonArt%d" % i
        # 1-9 the entrance (rises into place), 9 rest; "dui" 10-20 bursts into a star; 21-30 a
        # sway; "cuo" 31-46 shakes and sinks back; 63-64 back to rest through frame 64's check
        symbols.append({"name": "balloon%d" % i, "frames": 64, "labels": {"dui": 10, "sway": 21, "cuo": 31, "back": 63},
                        "children": [
                            {"symbol": art, "y": 260, "alpha": 0, "to": 9,
                             "keys": [{"frame": 9, "y": 0, "alpha": 1}], "tween": True},
                            {"symbol": art, "from": 10, "to": 16, "keys": [{"frame": 16, "scale": 1.25, "x": -11, "y": -14,
                                                                            "alpha": 0.2}], "tween": True},
                            {"symbol": "burst", "from": 12, "to": 20, "alpha": 0.3,
                             "keys": [{"frame": 16, "alpha": 1, "scale": 1.3, "x": -13}, {"frame": 20, "alpha": 0}],
                             "tween": True},
                            {"symbol": art, "from": 21, "to": 30, "keys": [{"frame": 25, "rotation": 4},
                                                                           {"frame": 30, "rotation": 0}], "tween": True},
                            {"symbol": art, "from": 31, "to": 46,
                             "keys": [{"frame": 33, "x": -8, "rotation": -6}, {"frame": 35, "x": 8, "rotation": 6},
                                      {"frame": 37, "x": -8, "rotation": -6}, {"frame": 39, "x": 6, "rotation": 4},
                                      {"frame": 41, "x": 0, "rotation": 0}, {"frame": 46, "y": 16, "alpha": 0.7}],
                             "tween": True},
                            {"symbol": "puff", "from": 31, "to": 38, "alpha": 0.8, "y": 20,
                             "keys": [{"frame": 38, "alpha": 0, "y": -10}], "tween": True},
                            {"symbol": art, "from": 63, "to": 64}],
                        "actions": {"9": "stop", "20": {"gotoAndPlay": 63}, "30": "stop",
                                    "46": {"gotoAndPlay": 63}, "64": "stop"}})
    return symbols


def arrow_symbols():
    symbols = [
        {"name": "arrowArt", "shape": [
            {"rect": [46, 16, 6, 78], "radius": 3, "fill": "#b9743c"},
            {"path": "M49 0 L64 22 L34 22 Z", "fill": DANGER_FACE},
            {"path": "M49 82 L34 104 L49 96 L64 104 Z", "fill": "#8a6a50"},
            {"rect": [1, 44, 96, 28], "radius": 14, "fill": CARD, "stroke": SECONDARY_EDGE, "strokeWidth": 3}]},
        {"name": "arrowGlow", "shape": [{"rect": [-6, -6, 110, 116], "radius": 24, "fill": "#33ffc531"}]},
    ]
    # 1 rest; "pb" 2-6 lifts up when pointed at; "pa" 7 back down
    symbols.append({"name": "arrow", "frames": 7, "labels": {"pb": 2, "pa": 7}, "children": [
        {"symbol": "arrowGlow", "from": 2, "to": 6, "alpha": 0, "keys": [{"frame": 6, "alpha": 1}], "tween": True},
        {"symbol": "arrowArt", "keys": [{"frame": 2, "y": 0}, {"frame": 6, "y": -8}, {"frame": 7, "y": 0}],
         "tween": True}],
        "actions": {"1": "stop", "6": "stop", "7": "stop"}})
    return symbols


def reaction_symbols():
    face = "#ffd8b8"
    symbols = [
        {"name": "boyBody", "shape": [
            {"rect": [18, 70, 54, 60], "radius": 20, "fill": "#4fb3e8"},
            {"rect": [24, 126, 16, 30], "radius": 8, "fill": "#3c5a8a"}, {"rect": [50, 126, 16, 30], "radius": 8, "fill": "#3c5a8a"},
            {"ellipse": [10, 8, 70, 66], "fill": face},
            {"path": "M10 34 C10 2 80 2 80 34 C70 20 30 14 10 34 Z", "fill": "#4a3222"}]},
        {"name": "boyHappy", "shape": [
            {"ellipse": [28, 36, 8, 10], "fill": INK}, {"ellipse": [54, 36, 8, 10], "fill": INK},
            {"path": "M30 54 C38 66 52 66 60 54 Z", "fill": "#c9412e"},
            {"rect": [-4, 50, 14, 40], "radius": 7, "fill": face}, {"rect": [80, 50, 14, 40], "radius": 7, "fill": face}]},
        {"name": "boyRest", "shape": [
            {"ellipse": [28, 36, 8, 10], "fill": INK}, {"ellipse": [54, 36, 8, 10], "fill": INK},
            {"path": "M34 56 C40 60 50 60 56 56", "stroke": INK, "strokeWidth": 3},
            {"rect": [8, 78, 12, 40], "radius": 6, "fill": face}, {"rect": [70, 78, 12, 40], "radius": 6, "fill": face}]},
        {"name": "boySad", "shape": [
            {"path": "M26 40 L36 38", "stroke": INK, "strokeWidth": 3}, {"path": "M54 38 L64 40", "stroke": INK, "strokeWidth": 3},
            {"path": "M34 62 C40 54 50 54 56 62", "stroke": INK, "strokeWidth": 3},
            {"ellipse": [64, 44, 7, 10], "fill": "#4fb3e8"},
            {"rect": [8, 78, 12, 40], "radius": 6, "fill": face}, {"rect": [70, 78, 12, 40], "radius": 6, "fill": face}]},
        {"name": "deerBody", "shape": [
            {"path": "M30 10 L22 -14 M26 -4 L16 -10 M60 10 L68 -14 M64 -4 L74 -10", "stroke": "#8a5a2c", "strokeWidth": 4},
            {"rect": [14, 70, 64, 50], "radius": 24, "fill": "#d9924f"},
            {"rect": [20, 112, 12, 40], "radius": 6, "fill": "#b9743c"}, {"rect": [60, 112, 12, 40], "radius": 6, "fill": "#b9743c"},
            {"ellipse": [16, 4, 60, 70], "fill": "#e4a463"},
            {"ellipse": [28, 40, 36, 30], "fill": "#f6d3a8"},
            {"ellipse": [40, 44, 12, 9], "fill": INK},
            {"ellipse": [24, 84, 10, 8], "fill": "#f6d3a8"}, {"ellipse": [54, 90, 10, 8], "fill": "#f6d3a8"}]},
        {"name": "deerEyes", "shape": [{"ellipse": [28, 22, 8, 10], "fill": INK}, {"ellipse": [56, 22, 8, 10], "fill": INK}]},
        {"name": "tick", "shape": [{"ellipse": [0, 0, 44, 44], "fill": SUCCESS},
                                   {"path": "M11 23 L19 31 L34 14", "stroke": "#ffffff", "strokeWidth": 6}]},
        {"name": "cross", "shape": [{"ellipse": [0, 0, 44, 44], "fill": DANGER_FACE},
                                    {"path": "M14 14 L30 30 M30 14 L14 30", "stroke": "#ffffff", "strokeWidth": 6}]},
    ]
    # boy: 1 rest; "p2" 2-13 cheers (jumps); "p3" 14-25 sighs; back to rest
    symbols.append({"name": "boy", "frames": 25, "labels": {"p2": 2, "p3": 14}, "children": [
        {"symbol": "boyBody", "to": 13, "keys": [{"frame": 2, "y": 0}, {"frame": 6, "y": -18}, {"frame": 10, "y": 0},
                                                  {"frame": 13, "y": 0}], "tween": True},
        {"symbol": "boyRest", "to": 1},
        {"symbol": "boyHappy", "from": 2, "to": 13, "keys": [{"frame": 6, "y": -18}, {"frame": 10, "y": 0}], "tween": True},
        {"symbol": "boyBody", "from": 14},
        {"symbol": "boySad", "from": 14}],
        "actions": {"1": "stop", "13": {"gotoAndStop": 1}, "25": {"gotoAndStop": 1}}})
    symbols.append({"name": "deer", "frames": 25, "labels": {"dui": 2, "cuo": 14}, "children": [
        {"symbol": "deerBody", "to": 13, "keys": [{"frame": 2, "rotation": 0}, {"frame": 5, "rotation": 5},
                                                   {"frame": 8, "rotation": -5}, {"frame": 11, "rotation": 0}],
         "tween": True},
        {"symbol": "deerEyes"},
        {"symbol": "tick", "from": 2, "to": 13, "x": 60, "y": -40, "alpha": 0, "keys": [{"frame": 5, "alpha": 1}],
         "tween": True},
        {"symbol": "deerBody", "from": 14, "keys": [{"frame": 16, "x": -4}, {"frame": 18, "x": 4},
                                                   {"frame": 20, "x": -4}, {"frame": 22, "x": 0}], "tween": True},
        {"symbol": "cross", "from": 14, "x": 60, "y": -40, "alpha": 0, "keys": [{"frame": 17, "alpha": 1}],
         "tween": True}],
        "actions": {"1": "stop", "13": {"gotoAndStop": 1}, "25": {"gotoAndStop": 1}}})
    return symbols


def balloon_skin():
    symbols = [
        {"name": "sky", "shape": [
            {"rect": [0, 0, 960, 480], "fill": "#dff3ff"},
            {"ellipse": [60, 50, 140, 50], "fill": "#ffffff"}, {"ellipse": [110, 30, 110, 56], "fill": "#ffffff"},
            {"ellipse": [700, 90, 150, 46], "fill": "#ffffff"}, {"ellipse": [760, 70, 100, 50], "fill": "#ffffff"},
            {"ellipse": [-80, 360, 600, 220], "fill": "#b7e39c"}, {"ellipse": [380, 370, 700, 220], "fill": "#a5d889"},
            {"rect": [0, 420, 960, 60], "fill": "#8fcb73"}]},
        {"name": "treeArt", "shape": [
            {"rect": [38, 70, 24, 90], "radius": 8, "fill": "#a86a3a"},
            {"ellipse": [0, 0, 100, 96], "fill": "#56b947"}, {"ellipse": [20, -20, 70, 70], "fill": "#6fcb60"}]},
        {"name": "tree", "frames": 1, "children": [{"symbol": "treeArt"}]},
        text("balloonWord", "", 17, 110, INK, kind="dynamic", height=26),
        {"name": "labelPlate", "shape": [{"rect": [0, 0, 110, 28], "radius": 14, "fill": "#e6ffffff"}]},
        {"name": "labelInner", "frames": 1, "children": [{"symbol": "labelPlate"},
                                                        {"symbol": "balloonWord", "name": "txt", "y": 1}]},
        {"name": "label", "frames": 1, "children": [{"symbol": "labelInner", "name": "mc"}]},
        text("meaning", "", 17, 96, INK, kind="dynamic", height=26),
    ]
    symbols += balloon_symbols() + arrow_symbols() + reaction_symbols()
    board = [{"symbol": "tree", "name": "tree_mc", "x": 22, "y": 190}]
    for i in range(6):
        x, y = BALLOON_X[i], BALLOON_Y[i]
        board.append({"symbol": "balloon%d" % i, "name": "balloon%d" % i, "x": x, "y": y, "props": {"index": i}})
    for i in range(6):
        x, y = BALLOON_X[i], BALLOON_Y[i]
        board.append({"symbol": "label", "name": "mc%d" % i, "x": x - 11, "y": y + 44})
    for i in range(6):
        x = 126 + i * 120
        board.append({"symbol": "arrow", "name": "arrow%d" % i, "x": x, "y": 300})
        board.append({"symbol": "meaning", "name": "Cword%d" % i, "x": x + 1, "y": 345})
    symbols.append({"name": "GameRun", "linkage": "GameRun", "frames": 1, "children": board})

    symbols += [
        {"name": "startArt", "shape": [
            {"rect": [0, 0, 960, 480], "fill": "#dff3ff"},
            {"ellipse": [-80, 330, 600, 260], "fill": "#b7e39c"}, {"ellipse": [380, 340, 700, 240], "fill": "#a5d889"},
            {"rect": [230, 70, 500, 200], "radius": 40, "fill": "#147a4a22"},
            {"rect": [226, 62, 500, 200], "radius": 40, "fill": PAPER, "stroke": PAPER_EDGE, "strokeWidth": 5},
            {"ellipse": [120, 60, 80, 104], "fill": "#ff7f6c"}, {"ellipse": [770, 40, 80, 104], "fill": "#4fb3e8"},
            {"ellipse": [810, 170, 64, 84], "fill": "#ffc531"}, {"ellipse": [70, 190, 64, 84], "fill": "#6fcb60"},
            {"path": "M160 164 C156 190 168 210 160 236", "stroke": "#b8a18c", "strokeWidth": 2},
            {"path": "M810 144 C806 170 818 190 810 216", "stroke": "#b8a18c", "strokeWidth": 2}]},
        text("startTitle", "射气球", 44, 500, PRIMARY_TEXT),
        text("startHint", "选一个气球，再选一支写着它意思的箭", 20, 500, INK_SOFT, bold=False),
        {"name": "startPicture", "frames": 1, "children": [{"symbol": "startArt"},
                                                            {"symbol": "startTitle", "x": 226, "y": 96},
                                                            {"symbol": "startHint", "x": 226, "y": 176}]},
        {"name": "loadArt", "shape": [{"rect": [0, 0, 960, 480], "fill": "#dff3ff"},
                                      {"rect": [380, 212, 200, 56], "radius": 28, "fill": "#ffffff",
                                       "stroke": SECONDARY_EDGE, "strokeWidth": 3}]},
        text("loadText", "游戏加载中…", 20, 200, PRIMARY_TEXT),
        {"name": "loadClip", "frames": 1, "children": [{"symbol": "loadArt"}, {"symbol": "loadText", "x": 380, "y": 225}]},
        {"name": "overArt", "shape": [
            {"rect": [0, 0, 960, 480], "fill": "#66301c0c"},
            {"rect": [244, 100, 480, 250], "radius": 40, "fill": "#147a4a22"},
            {"rect": [240, 92, 480, 250], "radius": 40, "fill": PAPER, "stroke": PAPER_EDGE, "strokeWidth": 5},
            {"rect": [380, 72, 200, 44], "radius": 22, "fill": RIBBON},
            {"path": "M480 246 L492 270 L518 272 L498 288 L505 314 L480 300 L455 314 L462 288 L442 272 L468 270 Z",
             "fill": GOLD}]},
        text("overTitle", "游戏结束", 22, 200, "#ffffff"),
        text("overText", "", 22, 420, INK, kind="dynamic", height=70, wrap=True),
        {"name": "gameOver", "frames": 1, "children": [{"symbol": "overArt", "x": -240, "y": -92},
                                                        {"symbol": "overTitle", "x": 140, "y": -12},
                                                        {"symbol": "overText", "name": "txt", "x": 30, "y": 40}]},
    ]
    symbols += pill_button("startButton", "开始游戏", 180, 58, "primary", 24)
    symbols += pill_button("againButton", "再玩一次", 180, 58, "success", 24)
    symbols.append({"name": "root", "frames": 1, "children": [
        {"symbol": "sky"},
        {"symbol": "GameRun", "name": "gameRun"},
        {"symbol": "boy", "name": "mc_boy", "x": 18, "y": 300},
        {"symbol": "deer", "name": "mc_deer", "x": 860, "y": 306},
        {"symbol": "gameOver", "name": "mc_gameover", "x": 240, "y": 92},
        {"symbol": "againButton", "name": "bt_playagain", "x": 390, "y": 372},
        {"symbol": "startPicture", "name": "startIMG"},
        {"symbol": "startButton", "name": "bt_start", "x": 390, "y": 300},
        {"symbol": "loadClip", "name": "MC_loading"}]})
    write("template-YYYXSQQ", {"output": "swf/temp/YYYXSQQ.swf", "stage": [960, 480], "fps": 24,
                               "scriptable": True, "rootClass": "SQQ_Main", "root": "root", "symbols": symbols})


if __name__ == "__main__":
    pinyin_skin()
    characters_skin()
    balloon_skin()
