"""Drawing helpers shared by the art generators of the screens' packs (make_<pack>.py).

The palette is the app's visual language (README.md, "Visual language"); the shared pieces
themselves are drawn by UI/make_ui.py and reused through the packer's "uses" key, so the
generators here only draw what is a screen's own: backgrounds, illustrations, its own icons.
Texts that are part of a picture (a guide page's caption) are drawn with the bundled font, which
the packer registers.
"""

import json
import math
import os

P = {
    "ink": "#4a3222", "inkSoft": "#8a6a50", "prompt": "#b8a18c", "canvas": "#ffefd6",
    "paper": "#fff8ec", "paperEdge": "#f2c894", "card": "#ffffff", "cardEdge": "#f3dfc4",
    "well": "#fce8cc", "primary": "#ff8a3d", "primaryTop": "#ffa653", "primaryBottom": "#f26c1e",
    "primaryLip": "#c9561a", "primaryText": "#c65a12", "secondaryEdge": "#f2b36b",
    "secondaryLip": "#e3ac74", "danger": "#f2604f", "success": "#56b947", "successLip": "#34832b",
    "gold": "#ffc531", "goldDark": "#e59a0c", "ribbon": "#f47a4a", "shadow": "#7a4a22",
    "white": "#ffffff",
    # illustration colours (shared pieces never use these)
    "sky": "#bfe6f5", "skyHigh": "#e4f5fb", "leaf": "#7cc46a", "leafDark": "#4f9a45",
    "hill": "#a9d98a", "hillFar": "#cfe9b4", "water": "#8fd0ea", "blue": "#5aa9e6",
    "blueDark": "#3b7fc0", "purple": "#a98be0", "pink": "#ff9fb3", "brown": "#b07a4f",
    "brownDark": "#7d5233",
}
FONT = "WenQuanYi Micro Hei"


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:g}" height="{h:g}" '
            f'viewBox="0 0 {w:g} {h:g}">{d}{body}</svg>\n')


def vgrad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>')


def rgrad(gid, inner, outer):
    return (f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="{inner}"/><stop offset="1" stop-color="{outer}"/>'
            f'</radialGradient>')


def rrect(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{r:g}" fill="{fill}" {extra}/>'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}" {extra}/>'


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{cx:g}" cy="{cy:g}" rx="{rx:g}" ry="{ry:g}" fill="{fill}" {extra}/>'


def path(d, fill="none", extra=""):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def stroke(d, color, width, extra=""):
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width:g}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')


def text(x, y, value, size, color, anchor="middle", weight="normal", extra=""):
    return (f'<text x="{x:g}" y="{y:g}" font-family="{FONT}" font-size="{size:g}" fill="{color}" '
            f'text-anchor="{anchor}" font-weight="{weight}" {extra}>{value}</text>')


def soft_shadow(x, y, w, h, r, steps=((3, 0, 0.10), (6, 1.5, 0.07), (9, 3, 0.05))):
    """A soft shadow below a rounded box: a few widening, fading copies (warm brown)."""
    return "".join(rrect(x - g, y + dy - g, w + 2 * g, h + 2 * g, r + g, P["shadow"], f'opacity="{o}"')
                   for dy, g, o in steps)


def star_path(cx, cy, outer, inner, points=5):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        rad = outer if i % 2 == 0 else inner
        pts.append(f"{cx + rad * math.cos(a):.2f} {cy + rad * math.sin(a):.2f}")
    return "M" + " L".join(pts) + " Z"


def cloud(cx, cy, s, fill="#ffffff", opacity=0.95):
    return (f'<g opacity="{opacity}">' + ellipse(cx, cy, 60 * s, 26 * s, fill) + circle(cx - 28 * s, cy - 12 * s, 26 * s, fill)
            + circle(cx + 14 * s, cy - 22 * s, 32 * s, fill) + circle(cx + 44 * s, cy - 4 * s, 20 * s, fill) + "</g>")


def flower(cx, cy, s, petal, centre="#ffd54a"):
    out = ""
    for i in range(5):
        a = 2 * math.pi * i / 5
        out += circle(cx + 9 * s * math.cos(a), cy + 9 * s * math.sin(a), 7 * s, petal)
    return out + circle(cx, cy, 6 * s, centre)


def write(folder, textures, layout_name, symbols, uses=("UI",)):
    """Writes one SVG per texture and the layout file; returns nothing."""
    for name, body in textures.items():
        with open(os.path.join(folder, f"{name}.svg"), "w", encoding="utf-8") as f:
            f.write(body)
    layout = {"uses": list(uses), "symbols": symbols} if uses else {"symbols": symbols}
    with open(os.path.join(folder, layout_name), "w", encoding="utf-8") as f:
        json.dump(layout, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---- layout helpers -------------------------------------------------------------------------

def txt(name, value, x, y, w, h, size, color, align="left", bold=False, **keys):
    d = {"name": name, "type": "text", "text": value, "size": size, "color": color, "align": align,
         "bold": bold, "x": x, "y": y, "width": w, "height": h}
    d.update(keys)
    return d


def place(name, symbol, x=0, y=0, **keys):
    d = {"name": name, "symbol": symbol, "x": x, "y": y}
    d.update(keys)
    return d


def s9(name, texture, grid, w, h, x=0, y=0, **keys):
    d = {"name": name, "type": "scale9", "texture": texture, "grid": grid, "width": w, "height": h, "x": x, "y": y}
    d.update(keys)
    return d


# The UI pack's nine-slice grids, as UI/make_ui.py draws them.
GRID = {
    "panel_popup": [56, 56, 88, 80], "panel_card": [40, 40, 40, 30], "panel_well": [28, 28, 40, 40],
    "ribbon_title": [64, 0, 112, 96], "row_plain": [28, 28, 64, 34], "row_chosen": [28, 28, 64, 34],
    "field": [30, 30, 60, 20], "field_focus": [30, 30, 60, 20], "tab_on": [32, 32, 96, 16],
    "tab_off": [32, 36, 96, 16],
}
# Buttons of the UI pack: texture height and corner (the grid is [corner, 0, width - 2 corner, height]).
BUTTON = {"l": (128, 56, 40), "m": (108, 48, 34), "s": (84, 38, 28)}
LABEL = {"primary": P["white"], "secondary": P["primaryText"], "danger": P["white"]}


def button(name, kind, size, label, width, x=0, y=0, label_size=None, **keys):
    """A button of the UI pack's kind and size ("primary", "l"), stretched to `width`, labelled."""
    h, corner, lsize = BUTTON[size]
    tw = {"l": 128, "m": 112, "s": 92}[size]
    states = {}
    for state in ("up", "down"):
        tex = f"btn_{kind}_{size}_{state}"
        states[state] = {"type": "scale9", "texture": tex, "grid": [corner, 0, tw - 2 * corner, h],
                         "width": width, "height": h}
    d = {"name": name, "type": "button", "x": x, "y": y,
         "up": None, "down": None,
         "label": {"text": label, "size": label_size or lsize, "color": LABEL[kind], "bold": True}}
    d["_states"] = states
    d.update(keys)
    return d


def ribbon(name, title, width, x, y):
    return {"name": name, "type": "sprite", "x": x, "y": y, "children": [
        s9("bg", "ribbon_title", GRID["ribbon_title"], width, 96),
        txt("titleTxt", title, 60, 8, width - 120, 64, 40, "#fff8ec", align="center", bold=True)]}


def expand_buttons(symbols):
    """Buttons made with button() need their states as symbols of the layout: adds them, named
    after the button's owner so that they stay unique, and returns the full symbol list."""
    extra = []

    def walk(defn, owner):
        for child in defn.get("children", []):
            if child.get("type") == "button" and "_states" in child:
                for state, sdef in child.pop("_states").items():
                    sname = f"s9_{owner}_{child['name']}_{state}"
                    extra.append(dict({"name": sname}, **sdef))
                    child[state] = sname
            walk(child, owner)
    for sym in symbols:
        walk(sym, sym["name"])
        if sym.get("type") == "button" and "_states" in sym:
            for state, sdef in sym.pop("_states").items():
                sname = f"s9_{sym['name']}_{state}"
                extra.append(dict({"name": sname}, **sdef))
                sym[state] = sname
    return extra + symbols
