#!/usr/bin/env python3
"""Writes the skins of the flower word game (template-YYYXJH/) and of the video reading template
(template-SJKWLD/), and the video lesson they are tried on (lesson-chuntian-video/, spoken by
espeak-ng when the project is built). Run it after changing one of them here, and commit what it
writes:

    python3 assets/movies/make_flower_video.py

Both skins are drawn in the overlay's design space (960 x 480) in the palette of the visual
language (assets/packs/README.md). The video lesson runs at 12 frames per second.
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
PRIMARY, PRIMARY_HI, PRIMARY_LIP = "#ffa653", "#ffb877", "#c9561a"
PRIMARY_TEXT = "#c65a12"
SUCCESS, SUCCESS_LIP = "#56b947", "#34832b"
DANGER, DANGER_LIP = "#ff7f6c", "#b93328"
GOLD, GOLD_DARK = "#ffc531", "#e59a0c"
RIBBON, RIBBON_TAIL = "#f47a4a", "#e0663f"
SHADOW = "#147a4a22"


def write(folder, movie):
    d = os.path.join(HERE, folder)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "movie.json"), "w", encoding="utf-8") as f:
        json.dump(movie, f, ensure_ascii=False, indent=1)
        f.write("\n")


def text(name, value, size, color, width, height, align="center", bold=False, kind="dynamic", wrap=False):
    t = {"name": name, "text": value, "kind": kind, "size": size, "color": color, "align": align,
         "width": width, "height": height}
    if bold:
        t["bold"] = True
    if wrap:
        t["wrap"] = True
    return t


def pill(w, h, face, lip, hi=None, lip_h=5):
    parts = [{"rect": [0, lip_h + 2, w, h], "radius": h / 2, "fill": SHADOW},
             {"rect": [0, lip_h, w, h], "radius": h / 2, "fill": lip},
             {"rect": [0, 0, w, h], "radius": h / 2, "fill": face}]
    if hi:
        parts.append({"rect": [h * 0.4, 4, w - h * 0.8, h * 0.28], "radius": h * 0.14, "fill": hi})
    return parts


def round_face(d, face, lip, glyph, lip_h=4):
    return [{"ellipse": [0, lip_h + 2, d, d], "fill": SHADOW},
            {"ellipse": [0, lip_h, d, d], "fill": lip},
            {"ellipse": [0, 0, d, d], "fill": face},
            {"ellipse": [d * 0.28, d * 0.08, d * 0.44, d * 0.16], "fill": "#40ffffff"}] + glyph


def panel(w, h, radius=40):
    return [{"rect": [0, 10, w, h], "radius": radius, "fill": SHADOW},
            {"rect": [0, 4, w, h], "radius": radius, "fill": "#0f7a4a22"},
            {"rect": [2.5, 2.5, w - 5, h - 5], "radius": radius, "fill": PAPER, "stroke": PAPER_EDGE,
             "strokeWidth": 5}]


# --- The flower word game -------------------------------------------------------------------------

# The board stands at (311.8, 237.75) of the template; its children are drawn in its own space.
BX, BY = 311.8, 237.75
ITEM_W, ITEM_H = 168, 64
ITEM_HOMES = [(560, 130), (750, 130), (560, 228), (750, 228), (655, 326)]


def b(x, y):
    """A template point in the board's space."""
    return x - BX, y - BY


def flower_head(petal, centre, droop=0.0, scale=1.0):
    """A flower drawn around (0, 0): petals, a face and a smile."""
    parts = []
    r = 30 * scale
    for dx, dy in [(0, -1), (0.95, -0.31), (0.59, 0.81), (-0.59, 0.81), (-0.95, -0.31)]:
        cx, cy = dx * r, dy * r + droop
        parts.append({"ellipse": [cx - 24 * scale, cy - 24 * scale, 48 * scale, 48 * scale], "fill": petal})
    parts += [{"ellipse": [-26 * scale, -26 * scale + droop, 52 * scale, 52 * scale], "fill": centre},
              {"ellipse": [-12 * scale, -8 * scale + droop, 7 * scale, 9 * scale], "fill": INK},
              {"ellipse": [6 * scale, -8 * scale + droop, 7 * scale, 9 * scale], "fill": INK}]
    return parts


def flower_symbols():
    # hp_mc: frame 1 at rest; 2-8 the right reaction (it blooms and grows); 9-16 the wrong one
    # (it droops and turns pale).
    stem = {"path": "M0 0 C-8 40 8 80 0 130", "stroke": "#4f9e3f", "strokeWidth": 9}
    leaves = [{"path": "M0 70 C-30 50 -60 60 -66 74 C-44 86 -20 84 0 78 Z", "fill": "#67bd55"},
              {"path": "M2 96 C30 78 60 86 66 100 C44 112 20 110 2 104 Z", "fill": "#67bd55"}]
    pot = [{"path": "M-62 128 L62 128 L48 208 L-48 208 Z", "fill": "#e5794a"},
           {"rect": [-70, 118, 140, 26], "radius": 10, "fill": "#f2925f"},
           {"ellipse": [-20, 160, 40, 18], "fill": "#f6a877"}]
    smile = {"path": "M-12 10 C-6 18 6 18 12 10", "stroke": INK, "strokeWidth": 3}
    frown = {"path": "M-12 16 C-6 8 6 8 12 16", "stroke": INK, "strokeWidth": 3}
    rest = {"name": "flowerRest", "shape": [stem] + leaves + pot + flower_head("#ff9ec2", "#ffd23c") + [smile]}
    bloom = {"name": "flowerBloom", "shape": [stem] + leaves + pot +
             flower_head("#ff6fa8", "#ffc531", scale=1.18) + [smile,
             {"ellipse": [-40, -58, 12, 12], "fill": GOLD}, {"ellipse": [34, -62, 10, 10], "fill": GOLD},
             {"ellipse": [48, -10, 8, 8], "fill": GOLD}]}
    droop = {"name": "flowerDroop", "shape": [
        {"path": "M0 0 C-14 40 8 80 0 130", "stroke": "#8aa45a", "strokeWidth": 9}] + leaves + pot +
        flower_head("#e6b8c8", "#e8d27a", droop=10, scale=0.92) + [
        {"path": "M-12 26 C-6 18 6 18 12 26", "stroke": INK, "strokeWidth": 3}]}
    del frown
    hp = {"name": "flower", "frames": 16, "children": [
        {"symbol": "flowerRest", "to": 1},
        {"symbol": "flowerBloom", "from": 2, "to": 8, "scale": 0.9, "tween": True,
         "keys": [{"frame": 5, "scale": 1.08}, {"frame": 8, "scale": 1.0}]},
        {"symbol": "flowerDroop", "from": 9, "to": 16, "tween": True,
         "keys": [{"frame": 11, "rotation": -6}, {"frame": 13, "rotation": 6}, {"frame": 16, "rotation": 0}]},
    ], "actions": {"1": "stop", "8": "stop", "16": "stop"}}
    water = {"name": "waterArt", "shape": [
        {"path": "M-40 -34 C-46 -22 -34 -16 -32 -26 Z", "fill": "#6cc3e8"},
        {"path": "M0 -44 C-8 -30 8 -30 0 -44 Z", "fill": "#6cc3e8"},
        {"ellipse": [-8, -34, 16, 18], "fill": "#6cc3e8"},
        {"ellipse": [-44, -30, 14, 16], "fill": "#8fd3f0"},
        {"ellipse": [30, -30, 14, 16], "fill": "#8fd3f0"},
        {"ellipse": [-24, -6, 12, 14], "fill": "#6cc3e8"},
        {"ellipse": [14, -4, 12, 14], "fill": "#6cc3e8"},
        # the watering can
        {"rect": [20, -112, 86, 58], "radius": 14, "fill": "#6cc3e8"},
        {"path": "M24 -92 L-26 -60 L-20 -52 L30 -78 Z", "fill": "#4aa7d4"},
        {"path": "M104 -104 C132 -104 132 -64 104 -64", "stroke": "#4aa7d4", "strokeWidth": 8},
        {"ellipse": [40, -104, 36, 14], "fill": "#a9e0f6"}]}
    water_clip = {"name": "water", "frames": 12, "children": [
        {"symbol": "waterArt", "y": -6, "tween": True, "keys": [{"frame": 6, "y": 0}, {"frame": 12, "y": -6}]}]}
    blink_art = {"name": "blinkRing", "shape": [
        {"ellipse": [-120, -120, 240, 240], "stroke": DANGER, "strokeWidth": 8},
        {"path": "M96 -96 L118 -118 M-96 -96 L-118 -118", "stroke": DANGER, "strokeWidth": 8}]}
    blink = {"name": "blink", "frames": 13, "children": [
        {"symbol": "blinkRing", "from": 2, "to": 3}, {"symbol": "blinkRing", "from": 6, "to": 7},
        {"symbol": "blinkRing", "from": 10, "to": 11}], "actions": {"1": "stop", "13": {"gotoAndStop": 1}}}
    return [rest, bloom, droop, hp, water, water_clip, blink_art, blink]


def flower_board():
    symbols = flower_symbols()
    symbols += [
        {"name": "meaningCloud", "shape": [
            {"ellipse": [0, 16, 120, 84], "fill": "#f5fbff"}, {"ellipse": [70, 0, 150, 96], "fill": "#f5fbff"},
            {"ellipse": [180, 10, 140, 90], "fill": "#f5fbff"}, {"ellipse": [270, 24, 110, 78], "fill": "#f5fbff"},
            {"rect": [40, 44, 300, 62], "radius": 30, "fill": "#f5fbff"}]},
        {"name": "askLine", "text": "把这个意思的英文单词拖到小花上", "kind": "static", "size": 18, "color": INK_SOFT,
         "align": "center", "width": 300, "height": 28},
        text("meaningText", "", 34, PRIMARY_TEXT, 300, 48, bold=True),
        {"name": "scoreBadge", "shape": pill(170, 48, GOLD, GOLD_DARK, "#50ffffff") + [
            {"path": "M28 10 L32 20 L43 20 L34 27 L37 38 L28 31 L19 38 L22 27 L13 20 L24 20 Z", "fill": "#ffffff"}]},
        {"name": "scoreLabel", "text": "得分", "kind": "static", "size": 20, "color": "#ffffff", "align": "left",
         "width": 44, "height": 30, "bold": True},
        text("scoreText", "0", 24, "#ffffff", 64, 32, bold=True, align="left"),
        {"name": "signArt", "shape": [
            {"rect": [94, 52, 12, 40], "fill": "#a86c36"},
            {"rect": [0, 6, 200, 52], "radius": 14, "fill": "#c9894f"},
            {"rect": [0, 0, 200, 52], "radius": 14, "fill": "#e8b07a", "stroke": "#c9894f", "strokeWidth": 3}]},
        {"name": "sign", "frames": 1, "children": [{"symbol": "signArt"}]},
        text("answerText", "", 24, INK, 180, 34, bold=True),
        {"name": "beeArt", "shape": [
            {"ellipse": [-14, -22, 16, 20], "fill": "#d8f1ff"}, {"ellipse": [0, -24, 16, 20], "fill": "#d8f1ff"},
            {"ellipse": [-18, -10, 36, 26], "fill": GOLD},
            {"rect": [-6, -10, 6, 26], "fill": INK}, {"rect": [6, -9, 5, 24], "fill": INK},
            {"ellipse": [12, -4, 5, 5], "fill": INK}]},
        {"name": "bee", "frames": 48, "children": [
            {"symbol": "beeArt", "x": 0, "y": 0, "tween": True,
             "keys": [{"frame": 12, "x": 30, "y": -14}, {"frame": 24, "x": 60, "y": 0},
                      {"frame": 36, "x": 30, "y": 12}, {"frame": 48, "x": 0, "y": 0}]}]},
        # an item: a watering drop badge carrying one English word (its text field tN)
        {"name": "itemArt", "shape": pill(ITEM_W, ITEM_H, "#ffffff", "#9ccfe8") + [
            {"rect": [0, 0, ITEM_W, ITEM_H], "radius": ITEM_H / 2, "stroke": "#6cc3e8", "strokeWidth": 3},
            {"path": "M30 14 C20 28 18 36 18 40 C18 48 24 52 30 52 C36 52 42 48 42 40 C42 36 40 28 30 14 Z",
             "fill": "#6cc3e8"},
            {"ellipse": [23, 36, 6, 8], "fill": "#d8f1ff"}]},
        text("wordText", "", 24, INK, 112, 36, bold=True),
        {"name": "grassBed", "shape": [
            {"ellipse": [-40, 0, 360, 70], "fill": "#8fd06f"},
            {"ellipse": [20, 10, 40, 22], "fill": "#7cc45e"}, {"ellipse": [230, 14, 46, 22], "fill": "#7cc45e"}]},
    ]
    children = [{"symbol": "grassBed", "x": b(70, 420)[0], "y": b(70, 420)[1]},
                {"symbol": "meaningCloud", "x": b(290, 14)[0], "y": b(290, 14)[1]},
                {"symbol": "askLine", "x": b(330, 32)[0], "y": b(330, 32)[1]},
                {"symbol": "meaningText", "name": "txt", "x": b(330, 60)[0], "y": b(330, 60)[1]},
                {"symbol": "scoreBadge", "x": b(770, 16)[0], "y": b(770, 16)[1]},
                {"symbol": "scoreLabel", "x": b(822, 24)[0], "y": b(822, 24)[1]},
                {"symbol": "scoreText", "name": "scoreTxt", "x": b(868, 22)[0], "y": b(868, 22)[1]},
                {"symbol": "sign", "name": "zwjs", "x": b(120, 398)[0], "y": b(120, 398)[1]},
                {"symbol": "answerText", "name": "uuTxt", "x": b(130, 406)[0], "y": b(130, 406)[1]},
                {"symbol": "flower", "name": "hp_mc", "x": b(220, 176)[0], "y": b(220, 176)[1]},
                {"symbol": "blink", "name": "shanshuo", "x": b(220, 176)[0], "y": b(220, 176)[1]},
                {"symbol": "water", "name": "shuih1_mc", "x": b(220, 126)[0], "y": b(220, 126)[1], "visible": False},
                {"symbol": "bee", "name": "mif_3", "x": b(400, 170)[0], "y": b(400, 170)[1]}]
    for i, (x, y) in enumerate(ITEM_HOMES):
        symbols.append({"name": f"item{i}", "frames": 1, "children": [
            {"symbol": "itemArt"}, {"symbol": "wordText", "name": f"t{i + 1}", "x": 48, "y": 14}]})
        bx, by = b(x, y)
        children.append({"symbol": f"item{i}", "name": f"sh{i}_mc", "x": bx, "y": by})
    symbols.append({"name": "board", "linkage": "Flower", "frames": 1, "children": children})
    return symbols


def flower_skin():
    symbols = [
        {"name": "garden", "shape": [
            {"rect": [0, 0, 960, 480], "fill": "#dff3fb"},
            {"ellipse": [30, 24, 80, 80], "fill": "#ffe27a"}, {"ellipse": [42, 36, 56, 56], "fill": "#ffd23c"},
            {"ellipse": [150, 70, 120, 40], "fill": "#ffffff"}, {"ellipse": [200, 54, 90, 44], "fill": "#ffffff"},
            {"ellipse": [560, 80, 110, 34], "fill": "#f5fbff"},
            {"path": "M0 380 C200 350 420 390 620 366 C780 348 880 372 960 360 L960 480 L0 480 Z", "fill": "#a8dc86"},
            {"path": "M0 420 C240 400 520 430 960 410 L960 480 L0 480 Z", "fill": "#8fd06f"}]},
        # loading: three drops taking turns
        {"name": "dot", "shape": [{"ellipse": [-10, -10, 20, 20], "fill": "#6cc3e8"}]},
        {"name": "loadingText", "text": "正在加载单词…", "kind": "static", "size": 20, "color": INK_SOFT,
         "align": "center", "width": 200, "height": 30},
        {"name": "loading", "frames": 24, "children": [
            {"symbol": "loadingText", "x": -100, "y": 24},
            {"symbol": "dot", "x": -30, "y": 0, "tween": True, "keys": [{"frame": 6, "y": -12}, {"frame": 12, "y": 0}]},
            {"symbol": "dot", "x": 0, "y": 0, "tween": True, "keys": [{"frame": 10, "y": -12}, {"frame": 16, "y": 0}]},
            {"symbol": "dot", "x": 30, "y": 0, "tween": True, "keys": [{"frame": 14, "y": -12}, {"frame": 20, "y": 0}]}]},
        # the start panel
        {"name": "startFace", "shape": panel(440, 300)},
        {"name": "ribbon", "shape": [
            {"path": "M-14 10 L20 10 L20 46 L-14 46 L0 28 Z", "fill": RIBBON_TAIL},
            {"path": "M254 10 L220 10 L220 46 L254 46 L240 28 Z", "fill": RIBBON_TAIL},
            {"rect": [10, 0, 220, 44], "radius": 10, "fill": RIBBON}]},
        {"name": "startTitle", "text": "浇花识单词", "kind": "static", "size": 24, "color": "#ffffff", "align": "center",
         "width": 220, "height": 36, "bold": True},
        {"name": "startHint", "text": "看中文意思，把对的英文单词\n拖到小花上，给它浇浇水！", "kind": "static", "size": 20,
         "color": INK, "align": "center", "width": 360, "height": 64, "wrap": True},
        {"name": "playFace", "shape": pill(160, 52, PRIMARY, PRIMARY_LIP, "#40ffffff")},
        {"name": "playFaceOver", "shape": pill(160, 52, PRIMARY_HI, PRIMARY_LIP, "#40ffffff")},
        {"name": "playFaceDown", "shape": [{"rect": [0, 3, 160, 52], "radius": 26, "fill": PRIMARY_LIP}]},
        {"name": "playLabel", "text": "开始", "kind": "static", "size": 22, "color": "#ffffff", "align": "center",
         "width": 160, "height": 34, "bold": True},
        {"name": "playUp", "frames": 1, "children": [{"symbol": "playFace"}, {"symbol": "playLabel", "y": 9}]},
        {"name": "playOver", "frames": 1, "children": [{"symbol": "playFaceOver"}, {"symbol": "playLabel", "y": 9}]},
        {"name": "playDown", "frames": 1, "children": [{"symbol": "playFaceDown"}, {"symbol": "playLabel", "y": 12}]},
        {"name": "playButton", "button": {"up": "playUp", "over": "playOver", "down": "playDown", "hit": "playUp"}},
        {"name": "startFlower", "shape": flower_head("#ff9ec2", "#ffd23c", scale=0.7) + [
            {"path": "M-8 8 C-4 13 4 13 8 8", "stroke": INK, "strokeWidth": 2.5}]},
        {"name": "startPanel", "frames": 1, "children": [
            {"symbol": "startFace"}, {"symbol": "ribbon", "x": 100, "y": -18},
            {"symbol": "startTitle", "x": 110, "y": -14},
            {"symbol": "startFlower", "x": 220, "y": 90},
            {"symbol": "startHint", "x": 40, "y": 136},
            {"symbol": "playButton", "name": "_play", "x": 140, "y": 222}]},
        # the game-over panel
        {"name": "overTitle", "text": "浇花完成", "kind": "static", "size": 24, "color": "#ffffff", "align": "center",
         "width": 220, "height": 36, "bold": True},
        text("overText", "", 22, INK, 360, 100, wrap=True),
        {"name": "againLabel", "text": "再玩一次", "kind": "static", "size": 22, "color": "#ffffff", "align": "center",
         "width": 180, "height": 34, "bold": True},
        {"name": "againFace", "shape": pill(180, 52, SUCCESS, SUCCESS_LIP, "#40ffffff")},
        {"name": "againFaceOver", "shape": pill(180, 52, "#6ccb5c", SUCCESS_LIP, "#40ffffff")},
        {"name": "againFaceDown", "shape": [{"rect": [0, 3, 180, 52], "radius": 26, "fill": SUCCESS_LIP}]},
        {"name": "againUp", "frames": 1, "children": [{"symbol": "againFace"}, {"symbol": "againLabel", "y": 9}]},
        {"name": "againOver", "frames": 1, "children": [{"symbol": "againFaceOver"}, {"symbol": "againLabel", "y": 9}]},
        {"name": "againDown", "frames": 1, "children": [{"symbol": "againFaceDown"}, {"symbol": "againLabel", "y": 12}]},
        {"name": "againButton", "button": {"up": "againUp", "over": "againOver", "down": "againDown", "hit": "againUp"}},
        {"name": "overPanel", "frames": 1, "children": [
            {"symbol": "startFace"}, {"symbol": "ribbon", "x": 100, "y": -18},
            {"symbol": "overTitle", "x": 110, "y": -14},
            {"symbol": "startFlower", "x": 220, "y": 82},
            {"symbol": "overText", "name": "txt", "x": 40, "y": 124},
            {"symbol": "againButton", "name": "newplay", "x": 130, "y": 228}]},
    ]
    symbols += flower_board()
    symbols.append({"name": "root", "frames": 1, "children": [
        {"symbol": "garden"},
        {"symbol": "startPanel", "name": "startGame", "x": 260, "y": 100},
        {"symbol": "overPanel", "name": "gameOver", "x": 260, "y": 100},
        {"symbol": "loading", "name": "MC_loading", "x": 480, "y": 230}]})
    write("template-YYYXJH", {"output": "swf/temp/YYYXJH.swf", "stage": [960, 480], "fps": 24, "scriptable": True,
                              "rootClass": "JH_Main", "root": "root", "symbols": symbols})


# --- The video reading template -------------------------------------------------------------------

LINE_X = (960 - 622) / 2
BAR_Y = 418
WHITE = "#ffffff"


def tone(path, freqs, seconds, volume=0.5, fade=0.02, rate=22050):
    """A short sound of ours: the frequencies glide from the first to the last."""
    import math
    import struct
    import wave
    n = int(seconds * rate)
    frames = bytearray()
    phase = 0.0
    for i in range(n):
        t = i / n
        f = freqs[0] + (freqs[-1] - freqs[0]) * t
        phase += 2 * math.pi * f / rate
        env = min(1.0, i / (fade * rate), (n - i) / (fade * rate)) * (1 - 0.6 * t)
        v = volume * env * (math.sin(phase) + 0.3 * math.sin(2 * phase))
        frames += struct.pack("<h", int(max(-1, min(1, v)) * 32000))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def face_at_centre(d, face, lip, glyph):
    """A round button face drawn around (0, 0), so that it grows about its middle."""
    r = d / 2
    shifted = []
    for part in round_face(d, face, lip, glyph):
        q = dict(part)
        for key in ("ellipse", "rect"):
            if key in q:
                x, y, w, h = q[key]
                q[key] = [x - r, y - r, w, h]
        if "path" in q:
            q["path"] = shift_path(q["path"], -r, -r)
        shifted.append(q)
    return shifted


def shift_path(path, dx, dy):
    import re
    out, axis = [], 0
    for tok in re.findall(r"[A-Za-z]|-?[0-9.]+", path):
        if tok.isalpha():
            out.append(tok)
            axis = 0
            continue
        out.append(f"{float(tok) + (dx if axis == 0 else dy):g}")
        axis ^= 1
    return " ".join(out)


def video_bar_symbols():
    play_glyph = [{"path": "M19 14 L35 24 L19 34 Z", "fill": WHITE}]
    pause_glyph = [{"rect": [16, 14, 6, 20], "radius": 2, "fill": WHITE},
                   {"rect": [26, 14, 6, 20], "radius": 2, "fill": WHITE}]
    stop_glyph = [{"rect": [16, 16, 16, 16], "radius": 3, "fill": WHITE}]
    list_glyph = [{"rect": [14, 15, 20, 3.5], "radius": 1.75, "fill": WHITE},
                  {"rect": [14, 22.5, 20, 3.5], "radius": 1.75, "fill": WHITE},
                  {"rect": [14, 30, 13, 3.5], "radius": 1.75, "fill": WHITE}]
    speaker = [{"path": "M13 20 L19 20 L26 14 L26 34 L19 28 L13 28 Z", "fill": WHITE},
               {"path": "M30 18 Q35 24 30 30", "stroke": WHITE, "strokeWidth": 3}]
    muted = [{"path": "M13 20 L19 20 L26 14 L26 34 L19 28 L13 28 Z", "fill": WHITE},
             {"path": "M30 19 L37 29 M37 19 L30 29", "stroke": WHITE, "strokeWidth": 3}]
    syms = [
        {"name": "playFace", "shape": face_at_centre(48, PRIMARY, PRIMARY_LIP, play_glyph)},
        {"name": "pauseFace", "shape": face_at_centre(48, PRIMARY, PRIMARY_LIP, pause_glyph)},
        {"name": "stopFace", "shape": face_at_centre(48, PRIMARY, PRIMARY_LIP, stop_glyph)},
        {"name": "listFace", "shape": face_at_centre(48, PRIMARY, PRIMARY_LIP, list_glyph)},
        {"name": "soundFace", "shape": face_at_centre(48, PRIMARY, PRIMARY_LIP, speaker)},
        {"name": "mutedFace", "shape": face_at_centre(48, "#d6cabd", "#a8998a", muted)},
        {"name": "playIcon", "frames": 1, "children": [{"symbol": "playFace"}]},
        {"name": "pauseIcon", "frames": 1, "children": [{"symbol": "pauseFace"}]},
        {"name": "stopIcon", "frames": 1, "children": [{"symbol": "stopFace"}]},
        {"name": "listIcon", "frames": 1, "children": [{"symbol": "listFace"}]},
        {"name": "soundIcon", "frames": 1, "children": [{"symbol": "soundFace"}]},
        {"name": "mutedIcon", "frames": 1, "children": [{"symbol": "mutedFace"}]},
        {"name": "playControl", "frames": 2, "children": [
            {"symbol": "playIcon", "name": "img", "x": 24, "y": 24, "to": 1},
            {"symbol": "pauseIcon", "name": "img", "x": 24, "y": 24, "from": 2}], "actions": {"1": "stop", "2": "stop"}},
        {"name": "ceaseControl", "frames": 1, "children": [{"symbol": "stopIcon", "name": "img", "x": 24, "y": 24}]},
        {"name": "readControl", "frames": 1, "children": [{"symbol": "listIcon", "name": "img", "x": 24, "y": 24}]},
        {"name": "meterWell", "shape": [{"rect": [0, 0, 12, 34], "radius": 6, "fill": "#80fce8cc"}]},
        {"name": "meterWindow", "shape": [{"rect": [0, 0, 12, 34], "radius": 6, "fill": WHITE}]},
        {"name": "meterFill", "shape": [{"rect": [0, 0, 12, 34], "radius": 6, "fill": GOLD}]},
        {"name": "meterLevel", "frames": 1, "children": [{"symbol": "meterFill"}]},
        {"name": "volumeControl", "frames": 2, "children": [
            {"symbol": "soundIcon", "name": "img", "x": 24, "y": 24, "to": 1},
            {"symbol": "mutedIcon", "name": "img", "x": 24, "y": 24, "from": 2},
            {"symbol": "meterWell", "x": 56, "y": 7},
            {"symbol": "meterWindow", "name": "meterWindow", "x": 56, "y": 7},
            {"symbol": "meterLevel", "name": "soundMask", "x": 56, "y": 0, "mask": "meterWindow"}],
         "actions": {"1": "stop", "2": "stop"}},
        {"name": "groove", "shape": [{"rect": [-6, -8, 634, 16], "radius": 8, "fill": "#99301c0c"},
                                     {"rect": [-3, -5, 628, 10], "radius": 5, "fill": "#efd2ad"}]},
        {"name": "progress", "shape": [{"rect": [0, -5, 622, 10], "radius": 5, "fill": PRIMARY}]},
        {"name": "knobArt", "shape": [{"ellipse": [-14, -12, 28, 28], "fill": SHADOW},
                                      {"ellipse": [-14, -14, 28, 28], "fill": PRIMARY, "stroke": PRIMARY_LIP,
                                       "strokeWidth": 2.5},
                                      {"ellipse": [-5, -5, 10, 10], "fill": WHITE}]},
        {"name": "knob", "frames": 1, "children": [{"symbol": "knobArt"}]},
        {"name": "progressBar", "frames": 1, "children": [{"symbol": "progress"}]},
        {"name": "timeLine", "frames": 1, "children": [
            {"symbol": "groove"}, {"symbol": "progressBar", "name": "line"}, {"symbol": "knob", "name": "boll"}]},
        {"name": "timeBack", "shape": [{"rect": [0, 0, 136, 26], "radius": 13, "fill": "#99301c0c"}]},
        text("timeText", "00:00", 16, WHITE, 52, 22, bold=True),
        {"name": "timeSlash", "text": "/", "kind": "static", "size": 16, "color": WHITE, "align": "center",
         "width": 16, "height": 22},
        {"name": "timeDisplay", "frames": 1, "children": [
            {"symbol": "timeBack"}, {"symbol": "timeText", "name": "currTxt", "x": 8, "y": 2},
            {"symbol": "timeSlash", "x": 60, "y": 2}, {"symbol": "timeText", "name": "totalTxt", "x": 76, "y": 2}]},
        {"name": "tabArt", "shape": [{"rect": [0, 6, 320, 64], "radius": 22, "fill": "#a8401f"},
                                     {"rect": [0, 0, 320, 64], "radius": 22, "fill": RIBBON},
                                     {"rect": [130, 50, 60, 6], "radius": 3, "fill": "#60ffffff"}]},
        text("tabText", "", 22, WHITE, 288, 32, bold=True),
        {"name": "titleTab", "frames": 1, "children": [{"symbol": "tabArt"},
                                                       {"symbol": "tabText", "name": "txt", "x": 16, "y": 14}]},
        {"name": "dim", "shape": [{"rect": [0, 0, 960, 480], "fill": "#4a3222"}]},
        {"name": "dimLayer", "frames": 1, "children": [{"symbol": "dim"}]},
        {"name": "over", "linkage": "overSound", "sound": "overSound.wav"},
        {"name": "show", "linkage": "lineShow", "sound": "lineShow.wav"},
    ]
    return syms


def cinema():
    """The intro's picture: a little cinema whose screen, at the middle (960, 320), the intro zooms into."""
    parts = [{"rect": [0, 0, 1920, 640], "fill": "#7a3b2a"},
             {"rect": [0, 520, 1920, 120], "fill": "#5a2a1e"}]
    for i in range(24):
        parts.append({"ellipse": [80 * i + 10, 560, 60, 60], "fill": "#8a4432"})
    parts += [{"rect": [680, 170, 560, 300], "radius": 12, "fill": "#f2c894"},
              {"rect": [700, 190, 520, 260], "fill": "#dff3fb"},
              {"ellipse": [1110, 205, 70, 70], "fill": "#ffd23c"},
              {"path": "M700 380 C820 350 960 395 1100 365 C1160 352 1200 360 1220 356 L1220 450 L700 450 Z",
               "fill": "#a8dc86"},
              {"ellipse": [790, 350, 40, 40], "fill": "#ff9ec2"}, {"ellipse": [860, 372, 34, 34], "fill": "#ffc531"},
              {"path": "M680 170 C600 260 620 420 560 520 L440 520 C520 380 500 240 560 150 Z", "fill": "#d9534f"},
              {"path": "M1240 170 C1320 260 1300 420 1360 520 L1480 520 C1400 380 1420 240 1360 150 Z", "fill": "#d9534f"},
              {"rect": [540, 120, 840, 60], "radius": 20, "fill": "#c43c36"}]
    return {"name": "cinemaArt", "shape": parts}


def intro_symbols():
    cover = {"name": "coverArt", "shape": [
        {"rect": [0, 0, 960, 480], "fill": CANVAS},
        {"ellipse": [-60, 330, 260, 260], "fill": "#33ffd09a"}, {"ellipse": [780, -80, 260, 260], "fill": "#33ffd09a"},
        {"ellipse": [400, 120, 160, 160], "fill": PRIMARY}, {"ellipse": [408, 128, 144, 144], "fill": "#ffb877"},
        {"path": "M458 160 L520 200 L458 240 Z", "fill": WHITE}]}
    title = {"name": "introTitle", "text": "视频朗读", "kind": "static", "size": 40, "color": PRIMARY_TEXT,
             "align": "center", "width": 400, "height": 60, "bold": True}
    hint = {"name": "introHint", "text": "看一看，听一听，跟着读一读", "kind": "static", "size": 20, "color": INK_SOFT,
            "align": "center", "width": 400, "height": 30}
    return [cinema(), cover, title, hint,
            {"name": "cinema", "frames": 1, "children": [{"symbol": "cinemaArt"}]},
            {"name": "cover", "frames": 1, "children": [
                {"symbol": "coverArt"}, {"symbol": "introTitle", "x": 280, "y": 300},
                {"symbol": "introHint", "x": 280, "y": 362}]},
            {"name": "intro", "frames": 36, "labels": {"show": 24}, "children": [
                {"symbol": "cinema", "name": "swfBox", "x": -480, "y": -80},
                {"symbol": "cover", "name": "maskII", "alpha": 0.6, "tween": True,
                 "keys": [{"frame": 12, "alpha": 1}]}], "actions": {"36": "stop"}}]


def sentence_list_symbols():
    up = [{"path": "M14 28 L24 18 L34 28", "stroke": WHITE, "strokeWidth": 5}]
    down = [{"path": "M14 20 L24 30 L34 20", "stroke": WHITE, "strokeWidth": 5}]
    cross = [{"path": "M16 16 L28 28 M28 16 L16 28", "stroke": WHITE, "strokeWidth": 4.5}]
    return [
        {"name": "listPanel", "shape": [
            {"rect": [-320, -230, 640, 460], "radius": 40, "fill": PAPER},
            {"rect": [-317.5, -227.5, 635, 455], "radius": 38, "stroke": PAPER_EDGE, "strokeWidth": 5},
            {"rect": [-300, -210, 92, 420], "radius": 28, "fill": WELL}]},
        {"name": "listTitle", "text": "章节\n内容", "kind": "static", "size": 22, "color": PRIMARY_TEXT, "align": "center",
         "width": 80, "height": 70, "bold": True, "wrap": True},
        {"name": "listPanelClip", "frames": 1, "children": [
            {"symbol": "listPanel"}, {"symbol": "listTitle", "x": -294, "y": -190}]},
        {"name": "upFace", "shape": round_face(48, PRIMARY, PRIMARY_LIP, up)},
        {"name": "downFace", "shape": round_face(48, PRIMARY, PRIMARY_LIP, down)},
        {"name": "closeFace", "shape": round_face(44, DANGER, DANGER_LIP, cross)},
        {"name": "pagePrev", "frames": 1, "children": [{"symbol": "upFace"}]},
        {"name": "pageNext", "frames": 1, "children": [{"symbol": "downFace"}]},
        {"name": "closeClip", "frames": 1, "children": [{"symbol": "closeFace"}]},
        {"name": "mcMask", "linkage": "mcMask", "shape": [{"rect": [-10.5, -10.5, 21, 21], "fill": WHITE}]},
        {"name": "tiles", "frames": 1, "children": []},
        # the panel's face, which the tiles mask as one: the art, the buttons and (added by code) the rows
        {"name": "sentenceFace", "frames": 1, "children": [
            {"symbol": "listPanelClip", "name": "panel"},
            {"symbol": "pagePrev", "name": "prevBtn", "x": -278, "y": -70},
            {"symbol": "pageNext", "name": "nextBtn", "x": -278, "y": 40},
            {"symbol": "closeClip", "name": "closeBtn", "x": 264, "y": -224}]},
        {"name": "LessonBoxClip", "linkage": "LessonBox", "frames": 1, "children": [
            {"symbol": "tiles", "name": "boxMask", "x": -320, "y": -230},
            {"symbol": "sentenceFace", "name": "face", "mask": "boxMask"}]},
        {"name": "rowCard", "shape": [{"rect": [-250, -31, 500, 70], "radius": 20, "fill": SHADOW},
                                      {"rect": [-250, -35, 500, 70], "radius": 20, "fill": CARD, "stroke": CARD_EDGE,
                                       "strokeWidth": 3}]},
        text("rowId", "", 24, PRIMARY_TEXT, 52, 36, bold=True, align="right"),
        text("rowText", "", 22, INK, 400, 36, align="left"),
        {"name": "TxtCaseClip", "linkage": "TxtCase", "frames": 1, "children": [
            {"symbol": "rowCard"}, {"symbol": "rowId", "name": "id", "x": -240, "y": -18},
            {"symbol": "rowText", "name": "txt", "x": -176, "y": -18}]},
    ]


def video_skin():
    d = os.path.join(HERE, "template-SJKWLD")
    os.makedirs(d, exist_ok=True)
    tone(os.path.join(d, "overSound.wav"), [880, 1320], 0.09, volume=0.35)
    tone(os.path.join(d, "lineShow.wav"), [420, 760], 0.22, volume=0.3, fade=0.05)
    symbols = video_bar_symbols() + intro_symbols() + sentence_list_symbols()
    symbols.append({"name": "root", "frames": 1, "children": [
        {"symbol": "dimLayer", "name": "alphaMask"},
        {"symbol": "titleTab", "name": "titleK", "x": 320, "y": -5.7},
        {"symbol": "timeLine", "name": "movieLine", "x": LINE_X, "y": 458.4},
        {"symbol": "timeDisplay", "name": "txtBox", "x": LINE_X + 622 - 136, "y": 443.2},
        {"symbol": "playControl", "name": "playBtn", "x": LINE_X, "y": BAR_Y},
        {"symbol": "ceaseControl", "name": "ceaseBtn", "x": LINE_X + 64, "y": BAR_Y},
        {"symbol": "volumeControl", "name": "volume", "x": LINE_X + 128, "y": BAR_Y},
        {"symbol": "readControl", "name": "showRead", "x": LINE_X + 260, "y": BAR_Y},
        {"symbol": "intro", "name": "startCartoon"}]})
    write("template-SJKWLD", {"output": "swf/temp/SJKWLD.swf", "stage": [960, 480], "fps": 24, "scriptable": True,
                              "rootClass": "SJKWLD_Main", "root": "root", "symbols": symbols})


# --- The video lesson: 春天来了, five sentences at 12 frames per second ---------------------------

LESSON_FPS = 12
SLOT = 5 * LESSON_FPS


def video_lesson():
    lines = [("cj1", "春天来了，小草从地下探出头来。"), ("cj2", "桃花开了，像一片粉红的云。"),
             ("cj3", "小燕子从南方飞回来了。"), ("cj4", "春雨沙沙，滋润着大地。"),
             ("cj5", "孩子们在草地上放风筝。")]
    frames = len(lines) * SLOT
    symbols = [
        {"name": "sky", "shape": [{"rect": [0, 0, 960, 480], "fill": "#dff3fb"},
                                  {"ellipse": [60, 50, 140, 44], "fill": WHITE}, {"ellipse": [120, 34, 100, 44], "fill": WHITE},
                                  {"ellipse": [640, 70, 130, 40], "fill": "#f5fbff"}]},
        {"name": "sun", "shape": [{"ellipse": [0, 0, 96, 96], "fill": "#ffe27a"}, {"ellipse": [12, 12, 72, 72], "fill": "#ffd23c"}]},
        {"name": "hills", "shape": [
            {"path": "M0 300 C160 240 300 260 420 300 C560 250 760 230 960 290 L960 480 L0 480 Z", "fill": "#a8dc86"},
            {"path": "M0 360 C240 330 520 370 960 340 L960 480 L0 480 Z", "fill": "#8fd06f"}]},
        {"name": "sprout", "shape": [{"path": "M0 0 C-2 -12 -2 -20 0 -28", "stroke": "#4f9e3f", "strokeWidth": 4},
                                     {"path": "M0 -18 C-14 -26 -18 -16 -16 -12 C-10 -10 -4 -14 0 -18 Z", "fill": "#67bd55"},
                                     {"path": "M0 -24 C14 -32 18 -22 16 -18 C10 -16 4 -20 0 -24 Z", "fill": "#67bd55"}]},
        {"name": "peach", "shape": [{"path": "M0 0 C-4 -40 6 -80 0 -120", "stroke": "#8a5a32", "strokeWidth": 12},
                                    {"path": "M0 -80 C30 -100 50 -110 70 -120", "stroke": "#8a5a32", "strokeWidth": 7},
                                    {"ellipse": [-90, -210, 190, 130], "fill": "#ffc0d8"},
                                    {"ellipse": [-40, -240, 150, 110], "fill": "#ffb0cc"},
                                    {"ellipse": [20, -190, 110, 90], "fill": "#ffd0e0"}]},
        {"name": "swallow", "shape": [{"path": "M0 0 C14 -10 30 -10 40 0 C30 -4 18 0 0 0 Z", "fill": "#2b3a55"},
                                      {"path": "M20 -4 L8 -22 L26 -8 Z", "fill": "#2b3a55"},
                                      {"path": "M38 -2 L52 -12 L46 2 Z", "fill": "#2b3a55"},
                                      {"ellipse": [12, -4, 10, 6], "fill": "#f5fbff"}]},
        {"name": "rain", "shape": [{"path": f"M{x} {y} L{x - 5} {y + 16}", "stroke": "#6cc3e8", "strokeWidth": 3}
                                   for x, y in [(90, 40), (210, 90), (330, 50), (450, 110), (570, 60), (690, 100),
                                                (810, 45), (150, 170), (390, 190), (630, 180), (870, 150)]]},
        {"name": "kite", "shape": [{"path": "M0 -40 L28 0 L0 40 L-28 0 Z", "fill": "#ff7f6c"},
                                   {"path": "M0 -40 L0 40 M-28 0 L28 0", "stroke": WHITE, "strokeWidth": 3},
                                   {"path": "M0 40 C10 70 -10 90 6 120 C20 150 40 170 60 200", "stroke": INK_SOFT,
                                    "strokeWidth": 2}]},
        {"name": "kid", "shape": [{"ellipse": [-14, -70, 28, 28], "fill": "#f6c8a0"},
                                  {"rect": [-16, -44, 32, 40], "radius": 10, "fill": "#56b947"},
                                  {"path": "M-8 -4 L-12 20 M8 -4 L12 20", "stroke": INK, "strokeWidth": 5},
                                  {"path": "M14 -38 L34 -60", "stroke": "#f6c8a0", "strokeWidth": 5}]},
        {"name": "captionBack", "shape": [{"rect": [0, 4, 640, 56], "radius": 28, "fill": "#1a7a4a22"},
                                          {"rect": [0, 0, 640, 56], "radius": 28, "fill": "#f2fff8ec", "stroke": PAPER_EDGE,
                                           "strokeWidth": 3}]},
    ]
    children = [{"symbol": "sky"}, {"symbol": "sun", "x": 800, "y": 30}, {"symbol": "hills"}]
    tracks = []
    txts, sounds = [], []
    for i, (name, line) in enumerate(lines):
        start, end = 1 + i * SLOT, (i + 1) * SLOT
        symbols.append({"name": name, "linkage": name, "sound": name + ".wav"})
        symbols.append({"name": "cap_" + name, "text": line, "kind": "static", "size": 26, "color": INK,
                        "align": "center", "width": 640, "height": 40, "bold": True})
        children.append({"symbol": "captionBack", "x": 160, "y": 310, "from": start, "to": end})
        children.append({"symbol": "cap_" + name, "x": 160, "y": 318, "from": start, "to": end})
        tracks.append({"sound": name, "from": start, "to": end})
        txts.append(line)
        sounds.append(name)
    s1, s2, s3, s4, s5 = (1 + i * SLOT for i in range(5))
    for k, x in enumerate([120, 220, 360, 520, 700, 840]):
        children.append({"symbol": "sprout", "x": x, "y": 372 - (k % 2) * 14, "scale": 0.2, "tween": True,
                         "keys": [{"frame": s1 + 30 + 4 * k, "scale": 1.3}]})
    children.append({"symbol": "peach", "x": 180, "y": 330, "from": s2, "alpha": 0, "tween": True,
                     "keys": [{"frame": s2 + 24, "alpha": 1}]})
    children.append({"symbol": "swallow", "x": -80, "y": 150, "from": s3, "tween": True,
                     "keys": [{"frame": s3 + SLOT - 1, "x": 700, "y": 110}, {"frame": frames, "x": 760, "y": 120}]})
    children.append({"symbol": "swallow", "x": -180, "y": 210, "from": s3, "scale": 0.8, "tween": True,
                     "keys": [{"frame": s3 + SLOT - 1, "x": 580, "y": 160}, {"frame": frames, "x": 640, "y": 170}]})
    children.append({"symbol": "rain", "x": 0, "y": -20, "from": s4, "to": s4 + SLOT - 1, "tween": True,
                     "keys": [{"frame": s4 + SLOT - 1, "y": 60}]})
    children.append({"symbol": "kite", "x": 560, "y": 200, "from": s5, "tween": True,
                     "keys": [{"frame": s5 + 30, "x": 600, "y": 150}, {"frame": frames, "x": 630, "y": 170}]})
    children.append({"symbol": "kid", "x": 700, "y": 392, "from": s5})
    symbols.append({"name": "root", "frames": frames, "children": children, "sounds": tracks,
                    "props": {"__frameRate": LESSON_FPS, "txts": txts, "sounds": sounds}})
    d = os.path.join(HERE, "lesson-chuntian-video")
    write("lesson-chuntian-video", {"output": "devserver/lessons/chuntian-video.swf", "stage": [960, 480],
                                    "fps": LESSON_FPS, "scriptable": True, "root": "root", "symbols": symbols})
    with open(os.path.join(d, "narration.txt"), "w", encoding="utf-8") as f:
        for name, line in lines:
            f.write(f"{name}\t{line}\n")


if __name__ == "__main__":
    flower_skin()
    video_skin()
    video_lesson()
