#!/usr/bin/env python3
"""Writes the stand-in server's lessons of the language templates, one folder per movie with its
movie.json and narration.txt (spoken by espeak-ng when the project is built, see
make-narration.sh). Run it after changing a lesson here, and commit what it writes:

    python3 assets/movies/make_language_lessons.py

- lesson-pinyin-bpmf/: a Hanyu Pinyin lesson of two frames (the finals, strokes, picture and tone
  chart on frame 1; the spelling board "pingdu" and the turntable "zhuanpan" on frame 2);
- lesson-pinyin-aoe/: a Hanyu Pinyin lesson of one frame;
- lesson-char-<pinyin>/: the movie of one new character: its stroke-order clip and a clip with the
  spoken text for each information button. Their word-building and meaning texts lie in
  assets/lessons/characters/.

The clips stand where the template shows them (the template's paper spans x 200 to 936).
"""

import os

from make_lessons import write

INK = "#4a3222"
PRIMARY = "#ff8a3d"
PRIMARY_TEXT = "#c65a12"
CARD_EDGE = "#f3dfc4"
TONE_COLOURS = ["#ff7f6c", "#ffa653", "#56b947", "#4fb3e8"]


def text(name, value, size, width, color=INK, bold=True, height=None):
    return {"name": name, "text": value, "kind": "static", "size": size, "color": color, "align": "center",
            "width": width, "height": height or round(size * 1.4), "bold": bold}


def speaker(name):
    return {"name": name, "shape": [
        {"rect": [0, 10, 10, 16], "radius": 2, "fill": PRIMARY},
        {"path": "M10 10 L22 0 L22 36 L10 26 Z", "fill": PRIMARY},
        {"path": "M28 8 C34 14 34 22 28 28", "stroke": PRIMARY, "strokeWidth": 3},
        {"path": "M33 2 C42 12 42 24 33 34", "stroke": PRIMARY, "strokeWidth": 3}]}


def card(name, w, h, fill="#ffffff", edge=CARD_EDGE):
    return {"name": name, "shape": [{"rect": [0, 4, w, h], "radius": 24, "fill": "#147a4a22"},
                                    {"rect": [0, 0, w, h], "radius": 24, "fill": fill, "stroke": edge,
                                     "strokeWidth": 3}]}


def sounding_clip(name, sound, frames, art_children):
    """A clip that rests on frame 1 and speaks `sound` from frame 2 to its last frame."""
    return {"name": name, "frames": frames, "children": art_children,
            "sounds": [{"sound": sound, "from": 2, "to": frames}]}


# ----------------------------------------------------------------------------------------------
# Hanyu Pinyin lessons

def letters_clip(prefix, letters, sound, y=0):
    """The finals clip: the letters in a row, each lit in turn while they are read."""
    symbols = [card(prefix + "Card", 520, 200)]
    n = len(letters)
    slot = 120
    per = 18
    frames = 1 + n * per
    children = [{"symbol": prefix + "Card", "x": 0, "y": 0}]
    for i, letter in enumerate(letters):
        symbols.append(text(prefix + "L%d" % i, letter, 84, 120, INK))
        symbols.append(text(prefix + "H%d" % i, letter, 84, 120, PRIMARY))
        x = (520 - n * slot) / 2 + i * slot
        start = 2 + i * per
        children.append({"symbol": prefix + "L%d" % i, "x": x, "y": 40})
        children.append({"symbol": prefix + "H%d" % i, "from": start, "to": start + per - 1, "x": x - 6, "y": 34,
                         "scale": 1.1})
    symbols.append(sounding_clip("Finals", sound, frames, children))
    return symbols


def strokes_clip(letter_parts):
    """The strokes clip: a grid, the letter in grey, and its strokes drawn one after another."""
    symbols = [
        {"name": "writeGrid", "shape": [
            {"rect": [0, 0, 520, 240], "radius": 24, "fill": "#ffffff", "stroke": CARD_EDGE, "strokeWidth": 3},
            {"rect": [40, 60, 440, 2], "fill": "#cfe6f5"}, {"rect": [40, 120, 440, 2], "fill": "#8fc3e6"},
            {"rect": [40, 180, 440, 2], "fill": "#cfe6f5"}]},
        {"name": "pencil", "shape": [
            {"path": "M0 0 L10 -6 L40 -46 L46 -40 L16 2 Z", "fill": "#ffc531"},
            {"path": "M0 0 L10 -6 L6 4 Z", "fill": INK}]},
    ]
    children = [{"symbol": "writeGrid"}]
    frame = 2
    for i, (path, length) in enumerate(letter_parts):
        symbols.append({"name": "ghost%d" % i, "shape": [{"path": path, "stroke": "#e8dccd", "strokeWidth": 14}]})
        symbols.append({"name": "ink%d" % i, "shape": [{"path": path, "stroke": PRIMARY, "strokeWidth": 14}]})
        children.append({"symbol": "ghost%d" % i})
    for i, (path, length) in enumerate(letter_parts):
        end = frame + length - 1
        children.append({"symbol": "ink%d" % i, "from": frame, "alpha": 0.15,
                         "keys": [{"frame": end, "alpha": 1}], "tween": True})
        frame = end + 1
    last = frame + 10
    children.append({"symbol": "pencil", "from": 2, "to": last - 1, "x": 200, "y": 70,
                     "keys": [{"frame": (2 + last) // 2, "x": 300, "y": 190}, {"frame": last - 1, "x": 330, "y": 120}],
                     "tween": True})
    symbols.append({"name": "Strokes", "frames": last, "children": children})
    return symbols


def picture_clip(prefix, art_parts, caption, voice):
    symbols = [
        card(prefix + "PicCard", 300, 240, "#fffdf6"),
        {"name": prefix + "Pic", "shape": art_parts},
        text(prefix + "Caption", caption, 30, 300, PRIMARY_TEXT),
        speaker(prefix + "Speaker"),
        sounding_clip(prefix + "Voice", voice, 60, [
            {"symbol": prefix + "Speaker", "x": 250, "y": 12},
            {"symbol": prefix + "Speaker", "from": 2, "x": 250, "y": 12, "scale": 1.1,
             "keys": [{"frame": 30, "scale": 1.25}, {"frame": 60, "scale": 1.1}], "tween": True}]),
    ]
    # frames 1 and 2 show the card alone; the picture fades in on frame 3, where the template keeps it
    symbols.append({"name": prefix + "Icon", "frames": 3, "children": [
        {"symbol": prefix + "PicCard"},
        {"symbol": prefix + "Pic", "from": 2, "alpha": 0.4, "keys": [{"frame": 3, "alpha": 1}]},
        {"symbol": prefix + "Caption", "from": 3, "y": 190},
        {"symbol": prefix + "Voice", "name": "voice_mc"}]})
    return symbols


def tone_chart(prefix, syllables, sounds):
    symbols = [card(prefix + "ToneBack", 540, 200, "#fffdf6")]
    children = [{"symbol": prefix + "ToneBack"}]
    for i, (syl, snd) in enumerate(zip(syllables, sounds)):
        c = TONE_COLOURS[i]
        symbols.append({"name": prefix + "ToneCard%d" % i, "shape": [
            {"rect": [0, 4, 116, 150], "radius": 22, "fill": "#147a4a22"},
            {"rect": [0, 0, 116, 150], "radius": 22, "fill": c}]})
        symbols.append(text(prefix + "ToneText%d" % i, syl, 50, 116, "#ffffff"))
        symbols.append(text(prefix + "ToneNum%d" % i, ["一声", "二声", "三声", "四声"][i], 20, 116, "#ffffff"))
        symbols.append(sounding_clip(prefix + "Tone%d" % i, snd, 24, [
            {"symbol": prefix + "ToneCard%d" % i},
            {"symbol": prefix + "ToneText%d" % i, "y": 30},
            {"symbol": prefix + "ToneNum%d" % i, "y": 106},
            {"symbol": prefix + "ToneCard%d" % i, "from": 2, "alpha": 0.25, "keys": [{"frame": 12, "alpha": 0},
                                                                                     {"frame": 24, "alpha": 0.25}],
             "tween": True}]))
        children.append({"symbol": prefix + "Tone%d" % i, "name": "Tone_mc%d" % (i + 1), "x": 16 + i * 130, "y": 24})
    symbols.append({"name": prefix + "Tones", "frames": 1, "children": children})
    return symbols


def board_symbols(spellings):
    """The spelling board: one frame per spelling, labelled Pdu1.., with the tap clips m0..m2."""
    symbols = [card("boardCard", 400, 250, "#fffdf6"),
               {"name": "plus", "shape": [{"rect": [0, 14, 30, 6], "radius": 3, "fill": "#b8a18c"},
                                          {"rect": [12, 2, 6, 30], "radius": 3, "fill": "#b8a18c"}]},
               {"name": "arrowDown", "shape": [{"rect": [12, 0, 6, 14], "radius": 3, "fill": "#b8a18c"},
                                               {"path": "M5 12 L15 24 L25 12 Z", "fill": "#b8a18c"}]}]
    children = [{"symbol": "boardCard"}]
    labels = {}
    for f, (initial, final, whole, sounds) in enumerate(spellings, start=1):
        labels["Pdu%d" % f] = f
        parts = [(initial, 20, 60, 110), (final, 150, 60, 110), (whole, 40, 150, 320)]
        for k, (value, x, y, w) in enumerate(parts):
            sym = "tap%d_%d" % (f, k)
            size = 64 if k < 2 else 72
            colour = [PRIMARY_TEXT, "#2f8fc8", INK][k]
            symbols.append({"name": sym + "Face", "shape": [
                {"rect": [0, 0, w, size * 1.3], "radius": 18, "fill": "#01ffffff"}]})
            symbols.append(text(sym + "Text", value, size, w, colour))
            symbols.append(text(sym + "Lit", value, size, w, PRIMARY))
            symbols.append(sounding_clip(sym, sounds[k], 24, [
                {"symbol": sym + "Face"}, {"symbol": sym + "Text", "to": 1},
                {"symbol": sym + "Lit", "from": 2, "scale": 1.06, "x": -3}]))
            children.append({"symbol": sym, "name": "m%d" % k, "x": x + 20, "y": y - 30, "from": f, "to": f})
        children.append({"symbol": "plus", "x": 150, "y": 58, "from": f, "to": f})
        children.append({"symbol": "arrowDown", "x": 190, "y": 104, "from": f, "to": f})
    symbols.append({"name": "board", "frames": len(spellings), "labels": labels, "children": children})
    return symbols


def turntable_symbols(letters):
    """The turntable: a disc and one sector per letter, nothing more (its children are counted)."""
    import math
    n = len(letters)
    r = 120
    symbols = [{"name": "disc", "shape": [{"ellipse": [-r - 8, -r - 4, 2 * r + 16, 2 * r + 16], "fill": "#147a4a22"},
                                          {"ellipse": [-r - 8, -r - 8, 2 * r + 16, 2 * r + 16], "fill": "#e3ac74"}]}]
    colours = ["#ff7f6c", "#ffc531", "#6fcb60", "#4fb3e8", "#b07be0", "#ffa653"]
    children = [{"symbol": "disc"}]
    for i, letter in enumerate(letters):
        a0 = 2 * math.pi * i / n - math.pi / 2
        a1 = 2 * math.pi * (i + 1) / n - math.pi / 2
        steps = 8
        pts = ["M0 0"]
        for s in range(steps + 1):
            a = a0 + (a1 - a0) * s / steps
            pts.append("L%.1f %.1f" % (r * math.cos(a), r * math.sin(a)))
        pts.append("Z")
        mid = (a0 + a1) / 2
        symbols.append({"name": "wedge%d" % i, "shape": [{"path": " ".join(pts), "fill": colours[i % 6],
                                                           "stroke": "#ffffff", "strokeWidth": 4}]})
        symbols.append(text("wedgeText%d" % i, letter, 40, 70, "#ffffff"))
        symbols.append({"name": "sector%d" % i, "frames": 1, "children": [
            {"symbol": "wedge%d" % i},
            {"symbol": "wedgeText%d" % i, "x": 0.62 * r * math.cos(mid) - 35, "y": 0.62 * r * math.sin(mid) - 28}]})
        children.append({"symbol": "sector%d" % i, "name": "T_table%d" % (i + 1)})
    symbols.append({"name": "turntable", "frames": 1, "children": children})
    return symbols


def bpmf():
    lines = [("fin", "玻，坡，摸，佛"),
             ("voice", "菠萝的菠"),
             ("tone1", "八"), ("tone2", "拔"), ("tone3", "把"), ("tone4", "爸"),
             ("s1i", "玻"), ("s1f", "啊"), ("s1w", "爸"),
             ("s2i", "坡"), ("s2f", "喔"), ("s2w", "婆"),
             ("s3i", "摸"), ("s3f", "衣"), ("s3w", "米"),
             ("s4i", "佛"), ("s4f", "乌"), ("s4w", "父")]
    symbols = [{"name": n, "sound": n + ".wav"} for n, _ in lines]
    symbols += letters_clip("fin", ["b", "p", "m", "f"], "fin")
    # b: a tall stem, then its bowl
    symbols += strokes_clip([("M230 20 L230 182", 14), ("M230 120 C250 95 310 95 310 145 C310 190 250 195 230 170",
                                                          18)])
    symbols += picture_clip("b", [
        {"path": "M110 40 L120 10 L128 40 L140 14 L146 44 L160 20 L156 52 Z", "fill": "#56b947"},
        {"ellipse": [90, 40, 120, 140], "fill": "#ffc531"},
        {"path": "M100 80 L200 140 M100 140 L200 80 M110 60 L190 160 M110 160 L190 60", "stroke": "#e59a0c",
         "strokeWidth": 3}], "菠萝 bō luó", "voice")
    symbols += tone_chart("b", ["bā", "bá", "bǎ", "bà"], ["tone1", "tone2", "tone3", "tone4"])
    symbols += board_symbols([("b", "a", "ba", ["s1i", "s1f", "s1w"]), ("p", "o", "po", ["s2i", "s2f", "s2w"]),
                              ("m", "i", "mi", ["s3i", "s3f", "s3w"]), ("f", "u", "fu", ["s4i", "s4f", "s4w"])])
    symbols += turntable_symbols(["b", "p", "m", "f"])
    symbols.append({"name": "root", "frames": 2, "children": [
        {"symbol": "Finals", "name": "Finals_mc", "x": 330, "y": 110, "to": 1},
        {"symbol": "Strokes", "name": "Strokes_mc", "x": 330, "y": 100, "to": 1},
        {"symbol": "bIcon", "name": "Icon_mc", "x": 440, "y": 100, "to": 1},
        {"symbol": "bTones", "name": "Tone_mc", "x": 320, "y": 130, "to": 1},
        {"symbol": "board", "name": "pingdu", "x": 240, "y": 186, "from": 2},
        {"symbol": "turntable", "name": "zhuanpan", "x": 790, "y": 300, "from": 2}]})
    write("lesson-pinyin-bpmf", {"output": "devserver/lessons/pinyin-bpmf.swf", "stage": [960, 480], "fps": 24,
                                 "root": "root", "symbols": symbols}, lines)


def aoe():
    lines = [("fin", "啊，喔，鹅"),
             ("voice", "白鹅的鹅"),
             ("tone1", "啊"), ("tone2", "啊"), ("tone3", "啊"), ("tone4", "啊")]
    symbols = [{"name": n, "sound": n + ".wav"} for n, _ in lines]
    symbols += letters_clip("fin", ["a", "o", "e"], "fin")
    # a: its round belly, then the stem on the right
    symbols += strokes_clip([("M300 110 C280 86 220 90 220 140 C220 190 290 190 300 160", 18),
                             ("M300 100 L300 182", 12)])
    symbols += picture_clip("e", [
        {"ellipse": [70, 90, 150, 90], "fill": "#ffffff", "stroke": "#d8d0c4", "strokeWidth": 3},
        {"path": "M190 110 C200 70 190 40 170 36", "stroke": "#ffffff", "strokeWidth": 16},
        {"ellipse": [150, 22, 40, 34], "fill": "#ffffff", "stroke": "#d8d0c4", "strokeWidth": 3},
        {"path": "M150 38 L130 44 L150 48 Z", "fill": "#ffa653"},
        {"ellipse": [162, 30, 6, 6], "fill": INK},
        {"path": "M40 190 C90 176 210 176 260 190", "stroke": "#8fd3f5", "strokeWidth": 6}], "白鹅 é", "voice")
    symbols += tone_chart("a", ["ā", "á", "ǎ", "à"], ["tone1", "tone2", "tone3", "tone4"])
    symbols.append({"name": "root", "frames": 1, "children": [
        {"symbol": "Finals", "name": "Finals_mc", "x": 330, "y": 110},
        {"symbol": "Strokes", "name": "Strokes_mc", "x": 330, "y": 100},
        {"symbol": "eIcon", "name": "Icon_mc", "x": 440, "y": 100},
        {"symbol": "aTones", "name": "Tone_mc", "x": 320, "y": 130}]})
    write("lesson-pinyin-aoe", {"output": "devserver/lessons/pinyin-aoe.swf", "stage": [960, 480], "fps": 24,
                                "root": "root", "symbols": symbols}, lines)


# ----------------------------------------------------------------------------------------------
# Character movies: 12 frames a second; the character in the writing grid (164 x 164).

CHARACTERS = [
    # file, character, strokes (animation steps), stroke clip names, spoken pinyin, radical,
    # structure, words, meaning
    ("ke", "蝌", 15, ["word"], "蝌", "虫字旁", "左右结构", "蝌蚪，小蝌蚪", "蝌蚪，是青蛙的幼体，生活在水里"),
    ("dou", "蚪", 10, ["zi"], "蚪", "虫字旁", "左右结构", "蝌蚪，一群蝌蚪", "蝌蚪的蚪"),
    ("chi", "池", 6, ["xf", "word"], "池", "三点水", "左右结构", "池塘，水池，游泳池", "积水的坑，比如池塘"),
    ("tang", "塘", 13, ["m1"], "塘", "提土旁", "左右结构", "池塘，鱼塘，荷塘", "水池，比如池塘和鱼塘"),
    ("na", "哪", 9, ["word"], "哪", "口字旁", "左中右结构", "哪里，哪儿，哪个", "问什么地方，什么人或什么东西"),
    ("bu", "捕", 10, ["word"], "捕", "提手旁", "左右结构", "捕捉，捕鱼，捕食", "捉，抓"),
]


def character(file, char, strokes, clip_names, py, radical, structure, words, meaning):
    lines = [("pinyin", py), ("bushou", radical), ("jiegou", structure), ("zuci", words), ("ziyi", meaning)]
    symbols = [{"name": n, "sound": n + ".wav"} for n, _ in lines]
    symbols += [
        text("ghost", char, 118, 164, "#e6d9c8", height=164),
        text("inked", char, 118, 164, "#e8794a", height=164),
        {"name": "revealArea", "shape": [{"rect": [0, 0, 164, 164], "fill": "#ffffff"}]},
        speaker("speakerArt"),
        {"name": "demoBadge", "shape": [{"rect": [0, 0, 60, 26], "radius": 13, "fill": "#56b947"}]},
        text("demoText", "示范", 16, 60, "#ffffff"),
    ]
    frames = 2 + strokes * 3
    # the strokes come stroke by stroke: the orange character uncovered from the top down
    stroke_children = [
        {"symbol": "ghost", "y": 6},
        {"symbol": "revealArea", "name": "reveal", "from": 2, "scaleY": 0.02,
         "keys": [{"frame": frames, "scaleY": 1}], "tween": True},
        {"symbol": "inked", "from": 2, "y": 6, "mask": "reveal"}]
    symbols.append({"name": "strokeClip", "frames": frames, "children": stroke_children})
    if "xf" in clip_names:
        symbols.append({"name": "demoClip", "frames": 1, "children": [{"symbol": "demoBadge"},
                                                                     {"symbol": "demoText", "y": 2}]})
    lengths = {"pinyin": 24, "bushou": 24, "jiegou": 24, "zuci": 48, "ziyi": 96}
    root_children = []
    for name in clip_names:
        if name == "xf":
            # placed off its corner: the template moves it to (0, 0)
            root_children.append({"symbol": "demoClip", "name": "xf", "x": 50, "y": 70})
        else:
            root_children.append({"symbol": "strokeClip", "name": name})
    for name, _ in lines:
        symbols.append(sounding_clip("info_" + name, name, lengths[name], [
            {"symbol": "speakerArt", "from": 2, "scale": 0.8,
             "keys": [{"frame": lengths[name] // 2, "scale": 1}, {"frame": lengths[name], "scale": 0.8}],
             "tween": True}]))
        root_children.append({"symbol": "info_" + name, "name": name, "x": 126, "y": 6})
    symbols.append({"name": "root", "frames": 1, "children": root_children})
    write("lesson-char-" + file, {"output": "devserver/lessons/characters/%s.swf" % file, "stage": [164, 164],
                                  "fps": 12, "root": "root", "symbols": symbols}, lines)


if __name__ == "__main__":
    bpmf()
    aoe()
    for c in CHARACTERS:
        character(*c)
