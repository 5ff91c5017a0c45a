#!/usr/bin/env python3
"""Writes the skins of the two quiz templates, template-SXSWXL/ (math thinking training) and
template-YWFLFD/ (Chinese classified tutoring): one layout in two colourings. Run it after a
change here and commit what it writes:

    python3 assets/movies/make_quiz_skins.py

Layout (overlay design space, 960 x 480): the movie panel `moviePlan` at (12, 8), 700 x 402,
with the movie window `maskShape` and its controls below it; the practice panel `practicePlan`,
700 x 472, which waits at y 413 with its header band showing under the movie panel and slides
up to y 8; the question menu, previous, next and the answer button in the right column.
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
PRIMARY_FACE, PRIMARY_OVER, PRIMARY_LIP = "#ffa653", "#ffb877", "#c9561a"
PRIMARY_TEXT = "#c65a12"
SECONDARY_FACE, SECONDARY_EDGE, SECONDARY_LIP = "#fffdf7", "#f2b36b", "#e3ac74"
DANGER_FACE, DANGER_LIP = "#ff7f6c", "#b93328"
SUCCESS, SUCCESS_LIP = "#56b947", "#34832b"
GOLD = "#ffc531"
RIBBON, RIBBON_FOLD = "#f47a4a", "#a8401f"
SHADOW = "#147a4a22"

MOVIE_W, MOVIE_H = 700, 402
MASK = (30, 10, 640, 340)
PRACTICE_W, PRACTICE_H = 700, 472
HEADER_H = 56


def pill_states(name, w, h, label, face, over, lip, text_colour, size=20, edge=None):
    """Symbols of a pill button with a lip: up, over, down, and the button itself."""
    r = h / 2
    symbols = []

    def face_parts(fill, down):
        dy = 3 if down else 0
        parts = [{"rect": [0, 4, w, h], "radius": r, "fill": SHADOW},
                 {"rect": [0, 4 if not down else 3, w, h], "radius": r, "fill": lip}]
        part = {"rect": [0, dy, w, h], "radius": r, "fill": fill}
        if edge:
            part.update({"stroke": edge, "strokeWidth": 3})
        parts.append(part)
        if not down:
            parts.append({"rect": [r * 0.6, 3, w - r * 1.2, h * 0.22], "radius": h * 0.11, "fill": "#40ffffff"})
        return parts

    symbols.append({"name": name + "Label", "text": label, "kind": "static", "size": size, "color": text_colour,
                    "align": "center", "width": w, "height": int(size * 1.5), "bold": True})
    ty = (h - size * 1.5) / 2
    for state, fill, down in (("Up", face, False), ("Over", over, False), ("Down", lip, True)):
        symbols.append({"name": name + state + "Art", "shape": face_parts(fill, down)})
        symbols.append({"name": name + state, "frames": 1, "children": [
            {"symbol": name + state + "Art"}, {"symbol": name + "Label", "y": ty + (3 if down else 0)}]})
    symbols.append({"name": name, "button": {"up": name + "Up", "over": name + "Over", "down": name + "Down",
                                             "hit": name + "Up"}})
    return symbols


def round_states(name, d, glyph):
    """A round orange button with a white glyph (shape parts drawn on a d x d face)."""
    symbols = []
    for state, fill, down in (("Up", PRIMARY_FACE, False), ("Over", PRIMARY_OVER, False), ("Down", PRIMARY_LIP, True)):
        dy = 2 if down else 0
        parts = [{"ellipse": [0, 3, d, d], "fill": SHADOW}, {"ellipse": [0, 4 - dy, d, d], "fill": PRIMARY_LIP},
                 {"ellipse": [0, dy, d, d], "fill": fill}]
        if not down:
            parts.append({"ellipse": [d * 0.28, d * 0.08, d * 0.44, d * 0.16], "fill": "#40ffffff"})
        for g in glyph:
            g = dict(g)
            if "rect" in g:
                g["rect"] = [g["rect"][0], g["rect"][1] + dy, g["rect"][2], g["rect"][3]]
            parts.append(g)
        symbols.append({"name": name + state, "shape": parts})
    symbols.append({"name": name, "button": {"up": name + "Up", "over": name + "Over", "down": name + "Down",
                                             "hit": name + "Up"}})
    return symbols


def movie_panel(accent):
    mx, my, mw, mh = MASK
    syms = [
        {"name": "moviePanelBack", "shape": [
            {"rect": [2, 8, MOVIE_W - 4, MOVIE_H - 6], "radius": 22, "fill": SHADOW},
            {"rect": [1.5, 1.5, MOVIE_W - 3, MOVIE_H - 3], "radius": 22, "fill": PAPER, "stroke": PAPER_EDGE,
             "strokeWidth": 3},
            {"rect": [mx - 4, my - 4, mw + 8, mh + 8], "radius": 16, "fill": "#3a2a20"}]},
        {"name": "movieWindow", "shape": [{"rect": [0, 0, mw, mh], "fill": "#ffffff"}]},
        {"name": "maskShape", "frames": 1, "children": [{"symbol": "movieWindow"}]},
        # the frame over the movie's edges; it takes no pointer input
        {"name": "frameRing", "shape": [{"rect": [-2, -2, mw + 4, mh + 4], "radius": 14, "stroke": PAPER_EDGE,
                                         "strokeWidth": 4},
                                        {"rect": [mw - 70, 10, 58, 24], "radius": 12, "fill": "#66000000"}]},
        {"name": "frameTag", "text": "动画", "kind": "static", "size": 16, "color": "#ffffff", "align": "center",
         "width": 58, "height": 24, "bold": True},
        {"name": "shape2", "frames": 1, "children": [{"symbol": "frameRing"}, {"symbol": "frameTag", "x": mw - 70,
                                                                               "y": 11}]},
        {"name": "controlWell", "shape": [{"rect": [0, 0, 560, 46], "radius": 23, "fill": WELL},
                                          {"rect": [0, 0, 560, 46], "radius": 23, "stroke": "#f6d9b2",
                                           "strokeWidth": 2}]},
        {"name": "menu_swf_art", "frames": 1, "children": [{"symbol": "controlWell"}]},
        {"name": "barGroove", "shape": [{"rect": [-4, -8, 315, 16], "radius": 8, "fill": "#f3dcbd"},
                                        {"rect": [-2, -6, 311, 12], "radius": 6, "fill": "#efd2ad"}]},
        {"name": "barFillArt", "shape": [{"rect": [0, -6, 307, 12], "radius": 6, "fill": accent},
                                         {"rect": [301, -9, 12, 18], "radius": 6, "fill": "#ffffff",
                                          "stroke": PRIMARY_LIP, "strokeWidth": 2}]},
        {"name": "barFill", "frames": 1, "children": [{"symbol": "barFillArt"}]},
        {"name": "barWindowArt", "shape": [{"rect": [-2, -10, 317, 20], "fill": "#ffffff"}]},
        {"name": "barWindow", "frames": 1, "children": [{"symbol": "barWindowArt"}]},
        {"name": "timeBar", "frames": 1, "children": [
            {"symbol": "barGroove"}, {"symbol": "barFill", "name": "_line", "x": -307, "mask": "lineWindow"},
            {"symbol": "barWindow", "name": "lineWindow"}]},
        {"name": "speaker", "shape": [{"path": "M0 9 L6 9 L13 3 L13 25 L6 19 L0 19 Z", "fill": PRIMARY_TEXT}]},
    ]
    # five volume steps, growing from left to right, each over a faint slot
    steps = []
    for n in range(1, 6):
        h = 8 + n * 4
        syms.append({"name": f"stepSlot{n}", "shape": [{"rect": [0, 28 - h, 8, h], "radius": 3, "fill": "#f0d6b4"}]})
        syms.append({"name": f"stepArt{n}", "shape": [{"rect": [0, 28 - h, 8, h], "radius": 3, "fill": accent}]})
        syms.append({"name": f"step{n}", "frames": 1, "children": [{"symbol": f"stepArt{n}"}]})
        steps.append({"symbol": f"stepSlot{n}", "x": 20 + (n - 1) * 12})
    for n in range(1, 6):
        steps.append({"symbol": f"step{n}", "name": f"s{n}", "x": 20 + (n - 1) * 12})
    syms.append({"name": "volumeSteps", "frames": 1, "children": [{"symbol": "speaker"}] + steps})
    play = [{"path": "M15 11 L29 20 L15 29 Z", "fill": "#ffffff"}]
    pause = [{"rect": [13, 11, 5, 18], "radius": 2, "fill": "#ffffff"}, {"rect": [22, 11, 5, 18], "radius": 2,
                                                                       "fill": "#ffffff"}]
    rewind = [{"rect": [11, 12, 4, 16], "radius": 1.5, "fill": "#ffffff"},
              {"path": "M29 12 L16 20 L29 28 Z", "fill": "#ffffff"}]
    syms += round_states("moviePlayButton", 40, play)
    syms += round_states("moviePauseButton", 40, pause)
    syms += round_states("movieRewindButton", 40, rewind)
    syms += pill_states("toPracticeButton", 108, 40, "做练习", PRIMARY_FACE, PRIMARY_OVER, PRIMARY_LIP, "#ffffff")
    cy = my + mh + 8
    syms.append({"name": "swfMoive", "frames": 1, "children": [
        {"symbol": "moviePanelBack"},
        {"symbol": "maskShape", "name": "maskShape", "x": mx, "y": my},
        {"symbol": "shape2", "name": "shape2", "x": mx, "y": my},
        {"symbol": "menu_swf_art", "name": "menu_swf", "x": 20, "y": cy},
        {"symbol": "moviePauseButton", "name": "stopBtn", "x": 30, "y": cy + 3},
        # play lies over pause: where both show (the lesson's end), a tap plays
        {"symbol": "moviePlayButton", "name": "playBtn", "x": 30, "y": cy + 3, "visible": False},
        {"symbol": "movieRewindButton", "name": "tzBtn", "x": 78, "y": cy + 3},
        {"symbol": "timeBar", "name": "timeLine", "x": 140, "y": cy + 23},
        {"symbol": "volumeSteps", "name": "sc", "x": 470, "y": cy + 8},
        {"symbol": "toPracticeButton", "name": "upBtn", "x": 584, "y": cy + 2},
    ]})
    return syms


def practice_panel(accent, header, subject_label):
    syms = [
        {"name": "practiceBack", "shape": [
            {"rect": [2, 8, PRACTICE_W - 4, PRACTICE_H - 6], "radius": 22, "fill": SHADOW},
            {"rect": [1.5, 1.5, PRACTICE_W - 3, PRACTICE_H - 3], "radius": 22, "fill": PAPER, "stroke": PAPER_EDGE,
             "strokeWidth": 3},
            {"rect": [1.5, 1.5, PRACTICE_W - 3, HEADER_H], "radius": 22, "fill": header},
            {"rect": [1.5, HEADER_H - 20, PRACTICE_W - 3, 21.5], "fill": header},
            {"rect": [10, 300, 560, 162], "radius": 20, "fill": WELL}]},
        {"name": "practiceTag", "text": subject_label, "kind": "static", "size": 18, "color": "#ffffff",
         "align": "right", "width": 150, "height": 27},
        {"name": "titleText", "text": "", "kind": "dynamic", "size": 22, "color": "#ffffff", "align": "left",
         "width": 260, "height": 33, "bold": True},
        {"name": "pictureWell", "shape": [{"rect": [0, 0, 680, 232], "radius": 16, "fill": CARD, "stroke": CARD_EDGE,
                                           "strokeWidth": 2}]},
        {"name": "pictureWindow", "shape": [{"rect": [0, 0, 680, 232], "radius": 16, "fill": "#ffffff"}]},
        {"name": "topicMask", "frames": 1, "children": [{"symbol": "pictureWindow"}]},
        {"name": "rightArt", "shape": [{"ellipse": [-34, -30, 68, 68], "fill": SHADOW},
                                       {"ellipse": [-34, -34, 68, 68], "fill": SUCCESS, "stroke": SUCCESS_LIP,
                                        "strokeWidth": 3},
                                       {"path": "M-17 0 L-5 13 L18 -12", "stroke": "#ffffff", "strokeWidth": 8}]},
        {"name": "rightWord", "text": "答对了", "kind": "static", "size": 16, "color": SUCCESS_LIP, "align": "center",
         "width": 80, "height": 24, "bold": True},
        {"name": "right_25", "linkage": "right_25", "frames": 1, "children": [
            {"symbol": "rightArt"}, {"symbol": "rightWord", "x": -40, "y": 36}]},
        {"name": "wrongArt", "shape": [{"ellipse": [-34, -30, 68, 68], "fill": SHADOW},
                                       {"ellipse": [-34, -34, 68, 68], "fill": DANGER_FACE, "stroke": DANGER_LIP,
                                        "strokeWidth": 3},
                                       {"path": "M-13 -13 L13 13 M13 -13 L-13 13", "stroke": "#ffffff",
                                        "strokeWidth": 8}]},
        {"name": "wrongWord", "text": "再想想", "kind": "static", "size": 16, "color": DANGER_LIP, "align": "center",
         "width": 80, "height": 24, "bold": True},
        {"name": "wrong_25", "linkage": "wrong_25", "frames": 1, "children": [
            {"symbol": "wrongArt"}, {"symbol": "wrongWord", "x": -40, "y": 36}]},
        {"name": "answerCard", "shape": [{"rect": [2, 8, 456, 176], "radius": 24, "fill": SHADOW},
                                         {"rect": [0, 0, 460, 180], "radius": 24, "fill": "#f1fbef", "stroke": SUCCESS,
                                          "strokeWidth": 3},
                                         {"rect": [150, -16, 160, 34], "radius": 17, "fill": SUCCESS}]},
        {"name": "answerRibbon", "text": "参考答案", "kind": "static", "size": 18, "color": "#ffffff", "align": "center",
         "width": 160, "height": 27, "bold": True},
        {"name": "answerText", "text": "", "kind": "dynamic", "size": 28, "color": INK, "align": "center",
         "width": 420, "height": 110, "wrap": True, "bold": True},
        {"name": "answerDisplay", "frames": 1, "children": [
            {"symbol": "answerCard"}, {"symbol": "answerRibbon", "x": 150, "y": -13},
            {"symbol": "answerText", "name": "txt", "x": 20, "y": 52}]},
        {"name": "emptyCard", "shape": [{"rect": [0, 0, 400, 180], "radius": 28, "fill": CARD, "stroke": CARD_EDGE,
                                         "strokeWidth": 3},
                                        {"ellipse": [150, 26, 100, 64], "fill": "#e7f2fb"},
                                        {"ellipse": [130, 46, 70, 50], "fill": "#e7f2fb"},
                                        {"ellipse": [200, 46, 70, 50], "fill": "#e7f2fb"},
                                        {"ellipse": [178, 56, 8, 8], "fill": INK_SOFT},
                                        {"ellipse": [214, 56, 8, 8], "fill": INK_SOFT},
                                        {"path": "M184 80 Q200 72 216 80", "stroke": INK_SOFT, "strokeWidth": 3}]},
        {"name": "emptyText", "text": "这节课还没有练习题", "kind": "static", "size": 22, "color": INK_SOFT,
         "align": "center", "width": 400, "height": 33},
        {"name": "errorPicture", "frames": 1, "children": [{"symbol": "emptyCard"},
                                                           {"symbol": "emptyText", "y": 118}]},
    ]
    syms += pill_states("toMovieButton", 108, 40, "看动画", SECONDARY_FACE, "#ffffff", SECONDARY_LIP, PRIMARY_TEXT,
                        edge=SECONDARY_EDGE)
    syms += pill_states("submitButton", 112, 46, "提交", PRIMARY_FACE, PRIMARY_OVER, PRIMARY_LIP, "#ffffff", size=22)
    syms.append({"name": "Topics", "frames": 1, "children": [
        {"symbol": "practiceBack"},
        {"symbol": "practiceTag", "x": 410, "y": 15},
        {"symbol": "titleText", "name": "titleTxt", "x": 24, "y": 12},
        {"symbol": "toMovieButton", "name": "menu_topic", "x": 578, "y": 7},
        {"symbol": "pictureWell", "x": 10, "y": 62},
        {"symbol": "topicMask", "name": "topicMask", "x": 10, "y": 62},
        {"symbol": "submitButton", "name": "submitBtn", "x": 578, "y": 404},
        {"symbol": "right_25", "name": "right", "x": 634, "y": 344},
        {"symbol": "wrong_25", "name": "wrong", "x": 634, "y": 344},
        {"symbol": "answerDisplay", "name": "answer", "x": 120, "y": 94, "visible": False},
        {"symbol": "errorPicture", "name": "errorImg", "x": 150, "y": 90, "visible": False},
    ]})
    return syms


def right_column(accent, title):
    syms = [
        {"name": "columnBack", "shape": [{"rect": [2, 8, 220, 464], "radius": 22, "fill": SHADOW},
                                         {"rect": [0, 0, 224, 464], "radius": 22, "fill": PAPER, "stroke": PAPER_EDGE,
                                          "strokeWidth": 3}]},
        {"name": "ribbonArt", "shape": [{"path": "M0 6 L12 6 L12 40 L0 40 L7 23 Z", "fill": "#e0663f"},
                                        {"path": "M204 6 L192 6 L192 40 L204 40 L197 23 Z", "fill": "#e0663f"},
                                        {"rect": [10, 0, 184, 38], "radius": 8, "fill": RIBBON}]},
        {"name": "ribbonText", "text": title, "kind": "static", "size": 20, "color": "#ffffff", "align": "center",
         "width": 184, "height": 30, "bold": True},
        {"name": "menuLabel", "text": "选一选，做哪一题", "kind": "static", "size": 16, "color": INK_SOFT,
         "align": "center", "width": 212, "height": 24},
        {"name": "menuCard", "shape": [{"rect": [0, 0, 212, 118], "radius": 20, "fill": WELL}]},
        {"name": "topicMenu", "frames": 1, "children": [{"symbol": "menuCard"}]},
        {"name": "numberCardArt", "shape": [{"rect": [0, 3, 44, 42], "radius": 12, "fill": "#e9c9a0"},
                                            {"rect": [0, 0, 44, 42], "radius": 12, "fill": CARD, "stroke": CARD_EDGE,
                                             "strokeWidth": 3}]},
        {"name": "numberText", "text": "1", "kind": "dynamic", "size": 20, "color": PRIMARY_TEXT, "align": "center",
         "width": 44, "height": 30, "bold": True},
        {"name": "topicBtnBg", "linkage": "topicBtnBg", "frames": 1, "children": [
            {"symbol": "numberCardArt"}, {"symbol": "numberText", "name": "txt", "y": 6}]},
        {"name": "mascotArt", "shape": [
            {"ellipse": [30, 40, 120, 90], "fill": "#ffe1b8"},
            {"ellipse": [40, 10, 100, 90], "fill": accent},
            {"ellipse": [62, 38, 18, 20], "fill": "#ffffff"}, {"ellipse": [100, 38, 18, 20], "fill": "#ffffff"},
            {"ellipse": [68, 44, 9, 10], "fill": INK}, {"ellipse": [106, 44, 9, 10], "fill": INK},
            {"path": "M76 70 Q90 80 104 70", "stroke": INK, "strokeWidth": 4},
            {"ellipse": [54, 60, 14, 8], "fill": "#66ff9a9a"}, {"ellipse": [112, 60, 14, 8], "fill": "#66ff9a9a"},
            {"path": "M60 12 L52 -6 L74 6 Z", "fill": accent}, {"path": "M120 12 L128 -6 L106 6 Z", "fill": accent},
            {"ellipse": [82, 100, 16, 16], "fill": GOLD}]},
    ]
    syms += pill_states("prevButton", 100, 42, "上一题", PRIMARY_FACE, PRIMARY_OVER, PRIMARY_LIP, "#ffffff")
    syms += pill_states("nextButton", 100, 42, "下一题", PRIMARY_FACE, PRIMARY_OVER, PRIMARY_LIP, "#ffffff")
    syms += pill_states("answerButton", 204, 46, "看答案", SECONDARY_FACE, "#ffffff", SECONDARY_LIP, PRIMARY_TEXT,
                        size=22, edge=SECONDARY_EDGE)
    return syms


def load_cover():
    dots = []
    for i in range(8):
        import math
        a = math.radians(i * 45)
        x, y = 26 * math.sin(a), -26 * math.cos(a)
        dots.append({"ellipse": [x - 7, y - 7, 14, 14], "fill": PRIMARY_FACE if i else PRIMARY_LIP})
    return [
        {"name": "coverBack", "shape": [{"rect": [0, 0, 960, 480], "fill": CANVAS},
                                        {"rect": [380, 170, 200, 140], "radius": 28, "fill": PAPER, "stroke": PAPER_EDGE,
                                         "strokeWidth": 3}]},
        {"name": "spinnerArt", "shape": dots},
        {"name": "spinner", "frames": 1, "children": [{"symbol": "spinnerArt"}]},
        {"name": "coverText", "text": "加载中…", "kind": "static", "size": 20, "color": INK_SOFT, "align": "center",
         "width": 200, "height": 30},
        {"name": "loadCover", "frames": 24, "children": [
            {"symbol": "coverBack"},
            {"symbol": "spinner", "x": 480, "y": 222, "tween": True, "keys": [{"frame": 24, "rotation": 345}]},
            {"symbol": "coverText", "x": 380, "y": 266}]},
    ]


def skin(code, root_class, accent, header, title, subject_label):
    symbols = [{"name": "canvas", "shape": [{"rect": [0, 0, 960, 480], "fill": CANVAS},
                                            {"ellipse": [-30, 420, 120, 120], "fill": "#33ffd09a"},
                                            {"ellipse": [900, -40, 110, 110], "fill": "#26f7b27a"}]}]
    symbols += movie_panel(accent)
    symbols += practice_panel(accent, header, subject_label)
    symbols += right_column(accent, title)
    symbols += load_cover()
    symbols.append({"name": "root", "frames": 1, "children": [
        {"symbol": "canvas"},
        {"symbol": "swfMoive", "name": "moviePlan", "x": 12, "y": 8},
        {"symbol": "Topics", "name": "practicePlan", "x": 12, "y": 413},
        {"symbol": "columnBack", "x": 726, "y": 8},
        {"symbol": "ribbonArt", "x": 736, "y": 2},
        {"symbol": "ribbonText", "x": 746, "y": 6},
        {"symbol": "menuLabel", "x": 732, "y": 48},
        {"symbol": "topicMenu", "name": "menu", "x": 732, "y": 76},
        {"symbol": "prevButton", "name": "prevBtn", "x": 732, "y": 208},
        {"symbol": "nextButton", "name": "nextBtn", "x": 844, "y": 208},
        {"symbol": "answerButton", "name": "questionBtn", "x": 736, "y": 268},
        {"symbol": "mascotArt", "x": 748, "y": 336},
        {"symbol": "loadCover", "name": "loadMask"},
    ]})
    movie = {"output": f"swf/temp/{code}.swf", "stage": [960, 480], "fps": 24, "scriptable": True,
             "rootClass": root_class, "root": "root", "symbols": symbols}
    d = os.path.join(HERE, f"template-{code}")
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "movie.json"), "w", encoding="utf-8") as f:
        json.dump(movie, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    skin("SXSWXL", "SXSWXL_Main", PRIMARY_FACE, "#ff8a3d", "思维训练", "数学 · 想一想")
    skin("YWFLFD", "YWFLFD_Main", SUCCESS, RIBBON, "分类辅导", "语文 · 分一分")
