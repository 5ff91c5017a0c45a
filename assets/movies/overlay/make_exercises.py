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
    mc.shape("qiTfCard", [
        mc.pad(48, 44),
        {"rect": [2, 4, 44, 40], "radius": 10, "fill": P["shadowSoft"]},
        {"rect": [2, 2, 44, 40], "radius": 10, "fill": P["card"], "stroke": P["cardEdge"], "strokeWidth": 2},
    ])
    mc.shape("qiTfRight", [
        {"ellipse": [-15, -15, 30, 30], "fill": P["success"]},
        {"path": "M-8 0 L-2 6 L9 -6", "stroke": "#ffffff", "strokeWidth": 4},
    ])
    mc.shape("qiTfWrong", [
        {"ellipse": [-15, -15, 30, 30], "fill": P["danger"]},
        {"path": "M-6 -6 L6 6 M6 -6 L-6 6", "stroke": "#ffffff", "strokeWidth": 4},
    ])
    mc.add({"name": "TFNGItem", "linkage": "TFNGItem", "children": [
        {"symbol": "qiTfNumber", "name": "idTxt", "x": 0, "y": 7},
        {"symbol": "qiTfCard", "x": 30, "y": 0},
        {"symbol": "qiTfRight", "name": "right", "x": 54, "y": 22},
        {"symbol": "qiTfWrong", "name": "wrong", "x": 54, "y": 22},
    ]})


def main():
    mc.symbols.clear()
    items()
    symbols = list(mc.symbols)
    with open(MOVIE, encoding="utf-8") as f:
        movie = json.load(f)
    owned = {s["name"] for s in symbols}
    kept = [s for s in movie["symbols"] if s["name"] not in owned]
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
