#!/usr/bin/env python3
"""Writes the stand-in server's demo lessons: one folder lesson-<name>/ per lesson with its
movie.json and narration.txt (spoken by espeak-ng when the project is built, see
make-narration.sh). Run it after changing a lesson here, and commit what it writes:

    python3 assets/movies/make_lessons.py

Every lesson runs at 24 frames per second; each narration line has a slot of six seconds
(144 frames), played as a sound bound to the lesson's playhead, and its caption shows for
the same frames.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FPS = 24
SLOT = 6 * FPS


def caption_parts(width):
    return [{"rect": [0, 4, width, 56], "radius": 28, "fill": "#1a7a4a22"},
            {"rect": [0, 0, width, 56], "radius": 28, "fill": "#f2fff8ec", "stroke": "#f2c894", "strokeWidth": 3}]


def narrated(lines, stage_w, y):
    """Sound symbols, caption symbols, the timeline children and sound tracks for `lines`."""
    symbols, children, tracks = [], [], []
    cap_w = min(stage_w - 80, 760)
    symbols.append({"name": "captionBack", "shape": caption_parts(cap_w)})
    for i, (name, text) in enumerate(lines):
        start = 1 + i * SLOT
        end = start + SLOT - 1
        symbols.append({"name": name, "sound": name + ".wav"})
        symbols.append({"name": "cap_" + name, "text": text, "kind": "static", "size": 28, "color": "#4a3222",
                        "align": "center", "width": cap_w, "height": 40, "bold": True})
        x = (stage_w - cap_w) / 2
        children.append({"symbol": "captionBack", "x": x, "y": y, "from": start, "to": end})
        children.append({"symbol": "cap_" + name, "x": x, "y": y + 9, "from": start, "to": end})
        tracks.append({"sound": name, "from": start, "to": end})
    return symbols, children, tracks


def write(folder, movie, lines):
    d = os.path.join(HERE, folder)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "movie.json"), "w", encoding="utf-8") as f:
        json.dump(movie, f, ensure_ascii=False, indent=1)
        f.write("\n")
    with open(os.path.join(d, "narration.txt"), "w", encoding="utf-8") as f:
        for name, text in lines:
            f.write(f"{name}\t{text}\n")


def tadpole(name, color):
    return {"name": name, "shape": [
        {"path": "M10 12 C-8 4 -22 20 -34 10 C-22 24 -8 20 10 18 Z", "fill": color},
        {"ellipse": [0, 0, 30, 26], "fill": color},
        {"ellipse": [18, 6, 7, 7], "fill": "#ffffff"},
        {"ellipse": [20, 8, 3.5, 3.5], "fill": "#222222"},
    ]}


def xiaokedou():
    lines = [("kd1", "池塘里有一群小蝌蚪。"), ("kd2", "它们甩着尾巴，游来游去。"),
             ("kd3", "小蝌蚪游呀游，去找妈妈。"), ("kd4", "它们看见了一只大青蛙。"),
             ("kd5", "原来青蛙就是它们的妈妈！")]
    frames = len(lines) * SLOT
    snd, caps, tracks = narrated(lines, 960, 404)
    symbols = [
        {"name": "sky", "shape": [{"rect": [0, 0, 960, 200], "fill": "#cfeefc"}, {"ellipse": [780, 30, 90, 90], "fill": "#ffd23c"}]},
        {"name": "pond", "shape": [
            {"rect": [0, 170, 960, 310], "fill": "#6cc3e8"},
            {"path": "M0 170 C160 150 320 190 480 170 C640 150 800 190 960 170 L960 200 L0 200 Z", "fill": "#8fd3f0"},
            {"path": "M60 300 C120 290 180 310 240 300", "stroke": "#a9e0f6", "strokeWidth": 4},
            {"path": "M620 360 C680 350 740 370 800 360", "stroke": "#a9e0f6", "strokeWidth": 4},
        ]},
        {"name": "reeds", "shape": [
            {"path": "M30 190 C34 120 40 90 46 60", "stroke": "#56a247", "strokeWidth": 6},
            {"path": "M60 195 C62 130 70 100 80 80", "stroke": "#7cc46a", "strokeWidth": 6},
            {"ellipse": [38, 40, 16, 44], "fill": "#a86c36"},
            {"path": "M900 195 C904 130 910 100 916 70", "stroke": "#56a247", "strokeWidth": 6},
            {"ellipse": [908, 50, 16, 44], "fill": "#a86c36"},
        ]},
        {"name": "lily", "shape": [{"ellipse": [0, 0, 130, 44], "fill": "#56a247"},
                                   {"path": "M65 22 L130 14 L130 30 Z", "fill": "#6cc3e8"},
                                   {"ellipse": [40, 6, 30, 14], "fill": "#ffb3c8"}]},
        tadpole("kedouA", "#3b3b4f"), tadpole("kedouB", "#4a4a60"), tadpole("kedouC", "#35354a"),
        {"name": "frog", "shape": [
            {"ellipse": [0, 30, 150, 100], "fill": "#56b947"},
            {"ellipse": [15, 0, 50, 50], "fill": "#56b947"}, {"ellipse": [85, 0, 50, 50], "fill": "#56b947"},
            {"ellipse": [25, 10, 30, 30], "fill": "#ffffff"}, {"ellipse": [95, 10, 30, 30], "fill": "#ffffff"},
            {"ellipse": [34, 18, 14, 14], "fill": "#222222"}, {"ellipse": [104, 18, 14, 14], "fill": "#222222"},
            {"path": "M40 80 C60 100 90 100 110 80", "stroke": "#2f7d28", "strokeWidth": 5},
            {"ellipse": [20, 100, 40, 24], "fill": "#45a83a"}, {"ellipse": [90, 100, 40, 24], "fill": "#45a83a"},
        ]},
        {"name": "title", "text": "小蝌蚪找妈妈", "kind": "static", "size": 34, "color": "#2b5d8a", "align": "center",
         "width": 400, "height": 48, "bold": True},
    ] + snd
    k4 = 1 + 3 * SLOT
    scene_children = [
        {"symbol": "sky"}, {"symbol": "pond"}, {"symbol": "reeds"},
        {"symbol": "lily", "x": 640, "y": 250}, {"symbol": "lily", "x": 150, "y": 330, "scale": 0.8},
        {"symbol": "title", "x": 280, "y": 40, "to": SLOT},
        {"symbol": "kedouA", "name": "kedouA", "x": 200, "y": 240, "tween": True,
         "keys": [{"frame": SLOT, "x": 420, "y": 270}, {"frame": 2 * SLOT, "x": 300, "y": 320},
                  {"frame": 3 * SLOT, "x": 560, "y": 300}, {"frame": frames, "x": 600, "y": 330}]},
        {"symbol": "kedouB", "name": "kedouB", "x": 120, "y": 300, "scale": 0.8, "tween": True,
         "keys": [{"frame": SLOT, "x": 340, "y": 320}, {"frame": 2 * SLOT, "x": 460, "y": 260},
                  {"frame": 3 * SLOT, "x": 520, "y": 350}, {"frame": frames, "x": 640, "y": 360}]},
        {"symbol": "kedouC", "name": "kedouC", "x": 60, "y": 260, "scale": 0.7, "tween": True,
         "keys": [{"frame": SLOT, "x": 260, "y": 230}, {"frame": 2 * SLOT, "x": 380, "y": 300},
                  {"frame": 3 * SLOT, "x": 480, "y": 270}, {"frame": frames, "x": 560, "y": 280}]},
        {"symbol": "frog", "name": "frog", "x": 690, "y": 150, "from": k4, "alpha": 0, "tween": True,
         "keys": [{"frame": k4 + 48, "alpha": 1}]},
    ] + caps
    symbols.append({"name": "scene", "frames": frames, "children": scene_children, "sounds": tracks})
    symbols.append({"name": "root", "frames": 1, "children": [{"symbol": "scene", "name": "mc"}]})
    write("lesson-xiaokedou", {"output": "devserver/lessons/xiaokedou.swf", "stage": [960, 480], "fps": FPS,
                               "scriptable": True, "root": "root", "symbols": symbols}, lines)


def qiutian():
    lines = [("qt1", "秋天的雨，是一把钥匙。"), ("qt2", "它把黄色给了银杏树。"),
             ("qt3", "它把红色给了枫树。"), ("qt4", "秋天的雨，带来丰收的歌。")]
    frames = len(lines) * SLOT + 24
    snd, caps, tracks = narrated(lines, 960, 404)
    leaf_y = "#f5b52e"
    leaf_r = "#e8573a"
    symbols = [
        {"name": "bg", "shape": [{"rect": [0, 0, 960, 480], "fill": "#fbe3b8"},
                                 {"rect": [0, 330, 960, 150], "fill": "#e9c27a"},
                                 {"path": "M0 330 C200 310 400 345 600 325 C760 310 880 330 960 320 L960 340 L0 340 Z", "fill": "#d9a95a"}]},
        {"name": "rain", "shape": [{"path": f"M{x} {y} L{x - 6} {y + 18}", "stroke": "#8fbfe0", "strokeWidth": 3}
                                   for x, y in [(80, 20), (200, 60), (330, 30), (460, 80), (590, 40), (720, 70), (850, 25),
                                                (140, 130), (400, 150), (660, 140), (900, 120)]]},
        {"name": "ginkgo", "shape": [{"rect": [100, 170, 26, 170], "fill": "#8a5a32"},
                                     {"ellipse": [30, 40, 170, 170], "fill": leaf_y},
                                     {"ellipse": [60, 20, 110, 100], "fill": "#f8c94e"}]},
        {"name": "maple", "shape": [{"rect": [760, 180, 26, 160], "fill": "#8a5a32"},
                                    {"ellipse": [690, 50, 170, 160], "fill": leaf_r},
                                    {"ellipse": [720, 30, 110, 100], "fill": "#f0745a"}]},
        {"name": "leafY", "shape": [{"path": "M0 0 C10 -14 26 -14 30 0 C26 14 10 14 0 0 Z", "fill": leaf_y}]},
        {"name": "leafR", "shape": [{"path": "M0 0 L8 -14 L14 -4 L24 -10 L20 4 L28 10 L12 12 L10 22 L4 10 L-6 12 Z", "fill": leaf_r}]},
        {"name": "basket", "shape": [{"path": "M380 300 L580 300 L560 360 L400 360 Z", "fill": "#c98a4e"},
                                     {"ellipse": [400, 270, 50, 50], "fill": "#e8573a"},
                                     {"ellipse": [450, 262, 54, 54], "fill": "#f5b52e"},
                                     {"ellipse": [505, 270, 50, 50], "fill": "#7cc46a"}]},
    ] + snd
    children = [{"symbol": "bg"}, {"symbol": "rain", "name": "rain", "tween": True, "keys": [{"frame": frames, "y": 40}]},
                {"symbol": "ginkgo"}, {"symbol": "maple"}]
    for i, (sym, x0, start) in enumerate([("leafY", 120, 1), ("leafY", 160, 60), ("leafY", 80, 150),
                                          ("leafR", 760, SLOT * 2), ("leafR", 800, SLOT * 2 + 60),
                                          ("leafR", 720, SLOT * 2 + 120)]):
        children.append({"symbol": sym, "name": f"leaf{i}", "x": x0, "y": 150, "from": start, "tween": True,
                         "keys": [{"frame": min(frames, start + 200), "x": x0 + 60, "y": 330, "rotation": 200}]})
    children.append({"symbol": "basket", "from": 3 * SLOT + 1, "alpha": 0, "tween": True,
                     "keys": [{"frame": 3 * SLOT + 40, "alpha": 1}]})
    children += caps
    symbols.append({"name": "root", "frames": frames, "children": children, "sounds": tracks})
    write("lesson-qiutian", {"output": "devserver/lessons/qiutian.swf", "stage": [960, 480], "fps": FPS,
                             "scriptable": True, "root": "root", "symbols": symbols}, lines)


def zhongbiao():
    lines = [("zb1", "这是一个钟面，上面有十二个数。"), ("zb2", "短的是时针，长的是分针。"),
             ("zb3", "分针走一圈，时针走一格。")]
    frames = len(lines) * SLOT + 48
    snd, caps, tracks = narrated(lines, 960, 404)
    ticks = []
    import math
    for i in range(12):
        a = math.radians(i * 30)
        x, y = 480 + 150 * math.sin(a), 200 - 150 * math.cos(a)
        ticks.append({"ellipse": [x - 8, y - 8, 16, 16], "fill": "#c65a12" if i % 3 == 0 else "#f2c894"})
    symbols = [
        {"name": "bg", "shape": [{"rect": [0, 0, 960, 480], "fill": "#e8f6ff"},
                                 {"ellipse": [300, 20, 360, 360], "fill": "#1a7a4a22"},
                                 {"ellipse": [300, 14, 360, 360], "fill": "#ff8a3d"},
                                 {"ellipse": [318, 32, 324, 324], "fill": "#fff8ec"}] + ticks},
        {"name": "hourHand", "shape": [{"rect": [-7, -90, 14, 100], "radius": 7, "fill": "#4a3222"}]},
        {"name": "minuteHand", "shape": [{"rect": [-4, -135, 8, 145], "radius": 4, "fill": "#f2604f"}]},
        {"name": "pin", "shape": [{"ellipse": [-12, -12, 24, 24], "fill": "#4a3222"}]},
        {"name": "twelve", "text": "12", "kind": "static", "size": 30, "color": "#4a3222", "align": "center",
         "width": 60, "height": 40, "bold": True},
    ] + snd
    clock = {"name": "clockFace", "frames": frames, "sounds": tracks, "children": [
        {"symbol": "bg"}, {"symbol": "twelve", "x": 450, "y": 72},
        {"symbol": "hourHand", "name": "hour", "x": 480, "y": 200, "rotation": 60, "tween": True,
         "keys": [{"frame": frames, "rotation": 90}]},
        {"symbol": "minuteHand", "name": "minute", "x": 480, "y": 200, "rotation": 0, "tween": True,
         "keys": [{"frame": frames, "rotation": 360}]},
        {"symbol": "pin", "x": 480, "y": 200},
    ] + caps}
    symbols.append(clock)
    # The root itself is short: the bar finds the long clip below it.
    symbols.append({"name": "root", "frames": 1, "children": [{"symbol": "clockFace", "name": "clock"}]})
    write("lesson-zhongbiao", {"output": "devserver/lessons/zhongbiao.swf", "stage": [960, 480], "fps": FPS,
                               "scriptable": True, "root": "root", "symbols": symbols}, lines)


def shouzhu():
    lines = [("sz1", "从前，有个农夫在田里干活。"), ("sz2", "一只兔子撞到树桩上。"),
             ("sz3", "农夫天天守着树桩等兔子。"), ("sz4", "他再也没有等到兔子。")]
    frames = len(lines) * SLOT
    snd, caps, tracks = narrated(lines, 960, 404)
    symbols = [
        {"name": "field", "shape": [{"rect": [0, 0, 960, 480], "fill": "#d9f2ff"},
                                    {"rect": [0, 280, 960, 200], "fill": "#a8d86a"},
                                    {"path": "M0 280 C240 250 480 300 720 270 C840 256 900 268 960 262 L960 290 L0 290 Z", "fill": "#8cc653"}]
         + [{"path": f"M{x} 320 L{x + 40} 300", "stroke": "#6fae3f", "strokeWidth": 4} for x in range(40, 960, 90)]},
        {"name": "stump", "shape": [{"rect": [0, 0, 70, 60], "radius": 8, "fill": "#a86c36"},
                                    {"ellipse": [0, -10, 70, 24], "fill": "#d99a5c"},
                                    {"ellipse": [20, -4, 30, 12], "stroke": "#a86c36", "strokeWidth": 2}]},
        {"name": "farmer", "shape": [{"ellipse": [10, 0, 50, 50], "fill": "#ffd9b0"},
                                     {"path": "M0 12 L70 12 L35 -20 Z", "fill": "#e0b040"},
                                     {"rect": [10, 50, 50, 70], "radius": 12, "fill": "#5b8fd8"},
                                     {"rect": [14, 120, 16, 40], "fill": "#4a3222"}, {"rect": [40, 120, 16, 40], "fill": "#4a3222"}]},
        {"name": "rabbit", "shape": [{"ellipse": [0, 20, 60, 40], "fill": "#ffffff", "stroke": "#d8c8b8", "strokeWidth": 2},
                                     {"ellipse": [44, 8, 30, 28], "fill": "#ffffff", "stroke": "#d8c8b8", "strokeWidth": 2},
                                     {"ellipse": [50, -22, 10, 34], "fill": "#ffffff", "stroke": "#d8c8b8", "strokeWidth": 2},
                                     {"ellipse": [62, 16, 5, 5], "fill": "#222222"}]},
    ] + snd
    hit = SLOT + 40
    scene = {"name": "story", "frames": frames, "sounds": tracks, "children": [
        {"symbol": "field"}, {"symbol": "stump", "x": 560, "y": 250},
        {"symbol": "farmer", "name": "farmer", "x": 200, "y": 150, "tween": True,
         "keys": [{"frame": SLOT, "x": 240}, {"frame": 2 * SLOT, "x": 420}, {"frame": 3 * SLOT, "x": 460},
                  {"frame": frames, "x": 460}]},
        {"symbol": "rabbit", "name": "rabbit", "x": 980, "y": 230, "from": SLOT, "to": 2 * SLOT + 60, "tween": True,
         "keys": [{"frame": hit, "x": 630, "y": 230}, {"frame": hit + 10, "x": 620, "y": 250, "rotation": 90}]},
    ] + caps}
    symbols.append(scene)
    symbols.append({"name": "root", "frames": 1, "children": [{"symbol": "story", "name": "mc"}]})
    write("lesson-shouzhu", {"output": "devserver/lessons/shouzhu.swf", "stage": [960, 480], "fps": FPS,
                             "scriptable": True, "root": "root", "symbols": symbols}, lines)


def changcheng():
    lines = [("cc1", "长城像一条长龙。"), ("cc2", "它有一万多里长。"), ("cc3", "长城是我们的骄傲。")]
    frames = len(lines) * SLOT
    snd, caps, tracks = narrated(lines, 1400, 404)
    wall = "M0 300 "
    for i in range(0, 1401, 100):
        wall += f"L{i} {300 - (60 if (i // 100) % 2 else 0)} "
    symbols = [
        {"name": "hills", "shape": [
            {"rect": [0, 0, 1400, 480], "fill": "#dff1ff"},
            {"path": "M0 330 C200 180 400 220 600 260 C800 150 1000 200 1200 240 C1300 200 1360 210 1400 220 L1400 480 L0 480 Z", "fill": "#9ccf6a"},
            {"path": "M0 380 C300 320 600 360 900 330 C1100 310 1300 340 1400 330 L1400 480 L0 480 Z", "fill": "#7db84f"},
        ]},
        {"name": "wall", "shape": [
            {"path": "M0 320 C200 170 400 210 600 250 C800 140 1000 190 1200 230 C1300 190 1360 200 1400 210 L1400 240 C1360 230 1300 220 1200 260 C1000 220 800 170 600 280 C400 240 200 200 0 350 Z", "fill": "#c9a27a"},
        ] + [{"rect": [x, y, 40, 44], "fill": "#b08460"} for x, y in [(180, 190), (560, 220), (880, 170), (1180, 210)]]},
        {"name": "cloud", "shape": [{"ellipse": [0, 10, 70, 40], "fill": "#ffffff"}, {"ellipse": [34, 0, 80, 50], "fill": "#ffffff"},
                                    {"ellipse": [80, 12, 70, 38], "fill": "#ffffff"}]},
    ] + snd
    children = [{"symbol": "hills"}, {"symbol": "wall"},
                {"symbol": "cloud", "x": -160, "y": 40, "tween": True, "keys": [{"frame": frames, "x": 1400}]},
                {"symbol": "cloud", "x": 700, "y": 90, "scale": 0.7, "tween": True, "keys": [{"frame": frames, "x": 1200}]}]
    symbols.append({"name": "root", "frames": frames, "children": children + caps, "sounds": tracks})
    # An older lesson: shown, not driven.
    write("lesson-changcheng", {"output": "devserver/lessons/changcheng.swf", "stage": [1400, 480], "fps": FPS,
                                "scriptable": False, "root": "root", "symbols": symbols}, lines)


def zhaoguilv():
    """The math thinking-training lesson: shapes and numbers that follow a rule. Wider than the
    quiz template's movie window, so that the template fits it by its width."""
    lines = [("gl1", "小朋友，我们一起来找规律。"), ("gl2", "圆形、三角形、圆形、三角形，一个隔一个。"),
             ("gl3", "下一个应该是三角形。"), ("gl4", "再看数字：二、四、六、八，每次多二。"),
             ("gl5", "八的后面是十。找到规律，就能接着往下填！")]
    frames = len(lines) * SLOT
    snd, caps, tracks = narrated(lines, 960, 404)
    symbols = [
        {"name": "board", "shape": [{"rect": [0, 0, 960, 480], "fill": "#fff4df"},
                                    {"rect": [40, 60, 880, 320], "radius": 30, "fill": "#2f6b55"},
                                    {"rect": [40, 60, 880, 320], "radius": 30, "stroke": "#c8955a", "strokeWidth": 10}]},
        {"name": "circle", "shape": [{"ellipse": [0, 0, 90, 90], "fill": "#ffd23c", "stroke": "#ffffff", "strokeWidth": 5}]},
        {"name": "triangle", "shape": [{"path": "M45 0 L90 86 L0 86 Z", "fill": "#7fd0f5", "stroke": "#ffffff", "strokeWidth": 5}]},
        {"name": "ask", "text": "？", "kind": "static", "size": 72, "color": "#ffffff", "align": "center", "width": 90, "height": 96, "bold": True},
        {"name": "title", "text": "找规律", "kind": "static", "size": 40, "color": "#ffffff", "align": "center",
         "width": 300, "height": 56, "bold": True},
    ] + snd
    for n in (2, 4, 6, 8, 10):
        symbols.append({"name": f"num{n}", "text": str(n), "kind": "static", "size": 64, "color": "#ffffff",
                        "align": "center", "width": 110, "height": 84, "bold": True})
    children = [{"symbol": "board"}, {"symbol": "title", "x": 330, "y": 76, "to": SLOT}]
    shapes = ["circle", "triangle", "circle", "triangle", "circle"]
    for i, sym in enumerate(shapes):
        start = SLOT + 1 + i * 20
        children.append({"symbol": sym, "x": 90 + i * 130, "y": 170, "from": start, "to": 3 * SLOT, "alpha": 0,
                         "tween": True, "keys": [{"frame": start + 12, "alpha": 1}]})
    children.append({"symbol": "ask", "x": 740, "y": 166, "from": SLOT + 110, "to": 2 * SLOT + 20})
    children.append({"symbol": "triangle", "name": "answerShape", "x": 740, "y": 170, "from": 2 * SLOT + 21,
                     "to": 3 * SLOT, "scale": 0.4, "tween": True, "keys": [{"frame": 2 * SLOT + 40, "scale": 1}]})
    for i, n in enumerate((2, 4, 6, 8)):
        start = 3 * SLOT + 1 + i * 24
        children.append({"symbol": f"num{n}", "x": 120 + i * 150, "y": 170, "from": start, "alpha": 0, "tween": True,
                         "keys": [{"frame": start + 12, "alpha": 1}]})
    children.append({"symbol": "ask", "x": 730, "y": 166, "from": 3 * SLOT + 100, "to": 4 * SLOT + 30})
    children.append({"symbol": "num10", "name": "answerNumber", "x": 720, "y": 170, "from": 4 * SLOT + 31,
                     "alpha": 0, "tween": True, "keys": [{"frame": 4 * SLOT + 50, "alpha": 1}]})
    children += caps
    symbols.append({"name": "lesson", "frames": frames, "children": children, "sounds": tracks})
    symbols.append({"name": "root", "frames": 1, "children": [{"symbol": "lesson", "name": "mc"}]})
    write("lesson-zhaoguilv", {"output": "devserver/lessons/zhaoguilv.swf", "stage": [960, 480], "fps": FPS,
                               "scriptable": True, "root": "root", "symbols": symbols}, lines)


def ciyufenlei():
    """The Chinese classified-tutoring lesson: words sorted into two baskets. Drawn for the
    template's corner at 0.9, which makes its 711 x 378 stage fill the movie window."""
    lines = [("fl1", "今天我们来给词语分分类。"), ("fl2", "苹果、香蕉、葡萄，都是水果。"),
             ("fl3", "小猫、小狗、小兔，都是动物。"), ("fl4", "把同一类的词语放在一起，就是分类。")]
    frames = len(lines) * SLOT
    snd, caps, tracks = narrated(lines, 711, 310)
    symbols = [
        {"name": "room", "shape": [{"rect": [0, 0, 711, 378], "fill": "#e9f7e4"},
                                   {"rect": [0, 250, 711, 128], "fill": "#cfe9c2"}]},
        {"name": "basket", "shape": [{"path": "M0 30 L180 30 L160 120 L20 120 Z", "fill": "#d9a05b",
                                      "stroke": "#a8702f", "strokeWidth": 4},
                                     {"path": "M20 30 C40 -20 140 -20 160 30", "stroke": "#a8702f", "strokeWidth": 6}]},
        {"name": "labelFruit", "text": "水果", "kind": "static", "size": 26, "color": "#ffffff", "align": "center",
         "width": 180, "height": 40, "bold": True},
        {"name": "labelAnimal", "text": "动物", "kind": "static", "size": 26, "color": "#ffffff", "align": "center",
         "width": 180, "height": 40, "bold": True},
        {"name": "title", "text": "词语分类", "kind": "static", "size": 36, "color": "#2f7d28", "align": "center",
         "width": 300, "height": 52, "bold": True},
    ] + snd
    words = [("苹果", 1), ("香蕉", 1), ("葡萄", 1), ("小猫", 2), ("小狗", 2), ("小兔", 2)]
    for i, (w, _) in enumerate(words):
        symbols.append({"name": f"word{i}", "shape": [{"rect": [0, 0, 96, 44], "radius": 22, "fill": "#ffffff",
                                                       "stroke": "#8fd19e", "strokeWidth": 3}]})
        symbols.append({"name": f"wordText{i}", "text": w, "kind": "static", "size": 24, "color": "#4a3222",
                        "align": "center", "width": 96, "height": 36})
    children = [{"symbol": "room"}, {"symbol": "title", "x": 205, "y": 20},
                {"symbol": "basket", "x": 90, "y": 150}, {"symbol": "labelFruit", "x": 90, "y": 210},
                {"symbol": "basket", "x": 440, "y": 150}, {"symbol": "labelAnimal", "x": 440, "y": 210}]
    for i, (w, group) in enumerate(words):
        start = (SLOT if group == 1 else 2 * SLOT) + 1 + (i % 3) * 30
        x0, y0 = 60 + i * 100, 82
        x1 = (92 if group == 1 else 442) + (i % 3) * 60
        for sym, dy in ((f"word{i}", 0), (f"wordText{i}", 5)):
            children.append({"symbol": sym, "x": x0, "y": y0 + dy, "tween": True,
                             "keys": [{"frame": start, "x": x0, "y": y0 + dy},
                                      {"frame": start + 40, "x": x1, "y": 160 + dy * 0.62, "scale": 0.62}]})
    children += caps
    symbols.append({"name": "lesson", "frames": frames, "children": children, "sounds": tracks})
    symbols.append({"name": "root", "frames": 1, "children": [{"symbol": "lesson", "name": "mc"}]})
    write("lesson-ciyufenlei", {"output": "devserver/lessons/ciyufenlei.swf", "stage": [711, 378], "fps": FPS,
                                "scriptable": True, "root": "root", "symbols": symbols}, lines)


if __name__ == "__main__":
    xiaokedou()
    qiutian()
    zhongbiao()
    shouzhu()
    changcheng()
    zhaoguilv()
    ciyufenlei()
