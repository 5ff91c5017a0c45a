"""Shared drawing and writing helpers of the learning screens' packs (coach, practice,
studyAnalysis). Each pack's make_*.py builds its textures and symbols with these and writes them
into its folder; the palette, the type sizes and the shared pieces are the UI pack's
(UI/make_ui.py, assets/packs/README.md "Visual language"), which these packs use by name.
"""

import json
import math
import os
import sys
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "UI"))
import make_ui as ui  # noqa: E402  (the palette and the shared pieces)

P = ui.P
TYPE = ui.TYPE
svg = ui.svg
vgrad = ui.vgrad
rrect = ui.rrect
soft_shadow = ui.soft_shadow
UI_SYMBOLS = {s["name"]: s for s in ui.symbols}
UI_TEXTURES = set(ui.textures)

# Button sizes of the UI pack: (height of the texture, label size), by the piece's size letter.
BUTTON_HEIGHT = {"l": 128, "m": 108, "s": 84}
BUTTON_LABEL = {"l": 40, "m": 34, "s": 28}


class Pack:
    """The textures and symbols of one pack, written into its folder."""

    def __init__(self, folder, prefix):
        self.folder = folder
        self.prefix = prefix  # of the pack's own names, so that none is a name of the UI pack
        self.textures = {}
        self.symbols = []

    def texture(self, name, text):
        assert name not in UI_TEXTURES and name not in UI_SYMBOLS, f"{name} is a name of the UI pack"
        self.textures[name] = text
        return name

    def symbol(self, sym):
        assert sym["name"] not in UI_SYMBOLS, f"{sym['name']} is a name of the UI pack"
        self.symbols.append(sym)
        return sym["name"]

    def stretch(self, texture, grid, width, height):
        """A nine-slice symbol of a UI texture at another size (buttons of other widths)."""
        name = f"{self.prefix}s9_{texture}_{width}x{height}"
        if not any(s["name"] == name for s in self.symbols):
            self.symbol({"name": name, "type": "scale9", "texture": texture, "grid": grid, "width": width,
                         "height": height})
        return name

    def write(self):
        faults = check_fit(self)
        if faults:
            raise SystemExit("\n".join(faults))
        for old in os.listdir(self.folder):
            if old.endswith(".svg") and old[:-4] not in self.textures:
                os.remove(os.path.join(self.folder, old))
        for name, text_ in self.textures.items():
            with open(os.path.join(self.folder, name + ".svg"), "w", encoding="utf-8") as f:
                f.write(text_)
        with open(os.path.join(self.folder, "layout.json"), "w", encoding="utf-8") as f:
            f.write('{\n  "uses": ["UI"],\n  "symbols": [\n')
            f.write(",\n".join("    " + ui.dump_symbol(s) for s in self.symbols))
            f.write("\n  ]\n}\n")
        print(f"{os.path.basename(self.folder)}: {len(self.textures)} textures, {len(self.symbols)} symbols")


# --- children of a layout -----------------------------------------------------------------

def text(name, value, x, y, size=TYPE["body"], color=P["ink"], width=300, height=None, align="left",
         valign="center", bold=False, multiline=False):
    d = {"name": name, "type": "text", "text": value, "size": size, "color": color, "bold": bold,
         "align": align, "valign": valign, "x": x, "y": y, "width": width,
         "height": height or round(size * 1.5)}
    if multiline:
        d["multiline"] = True
    return d


def place(name, symbol, x, y, **keys):
    return dict({"name": name, "symbol": symbol, "x": x, "y": y}, **keys)


def stretched(name, ui_texture, width, height, x, y, **keys):
    """A nine-slice texture of the UI pack at another size."""
    grid = UI_SYMBOLS["s9_" + ui_texture]["grid"]
    return dict({"name": name, "type": "scale9", "texture": ui_texture, "grid": grid, "width": width,
                 "height": height, "x": x, "y": y}, **keys)


def area(name, x, y, width, height):
    """An empty place of the given size where the code puts a panel."""
    return {"name": name, "type": "quad", "color": "#00ffffff", "x": x, "y": y, "width": width,
            "height": height}


def button(pack, name, kind, size, caption, x, y, width=None, label_color=None, children=None):
    """A shared button (primary, secondary, danger; l, m, s), stretched sideways to `width`."""
    base = UI_SYMBOLS[f"btn_{kind}_{size}"]
    up, down = base["up"], base["down"]
    if width:
        up = pack.stretch(f"btn_{kind}_{size}_up", UI_SYMBOLS[up]["grid"], width, BUTTON_HEIGHT[size])
        down = pack.stretch(f"btn_{kind}_{size}_down", UI_SYMBOLS[down]["grid"], width, BUTTON_HEIGHT[size])
    color = label_color or (P["primaryText"] if kind == "secondary" else P["white"])
    d = {"name": name, "type": "button", "up": up, "down": down, "x": x, "y": y,
         "label": {"text": caption, "size": BUTTON_LABEL[size], "color": color, "bold": True}}
    if children:
        d["children"] = children
    return d


def tab(pack, name, caption, x, y, width=240):
    """A subject tab: unchosen by default, with its chosen face in the child "on" (shown by code)."""
    grid_off = UI_SYMBOLS["s9_tab_off"]["grid"]
    grid_on = UI_SYMBOLS["s9_tab_on"]["grid"]
    return {"name": name, "type": "button", "x": x, "y": y,
            "up": pack.stretch("tab_off", grid_off, width, 80),
            "down": pack.stretch("tab_on", grid_on, width, 80),
            "label": {"text": caption, "size": 30, "color": P["inkSoft"], "bold": True},
            "children": [{"name": "on", "type": "sprite", "visible": False, "children": [
                {"name": "face", "type": "scale9", "texture": "tab_on", "grid": grid_on, "width": width,
                 "height": 80},
                text("label", caption, 0, 0, size=34, color=P["primaryText"], width=width, height=80,
                     align="center", bold=True)]}]}


def ribbon(name, caption, x, y, width=560):
    grid = UI_SYMBOLS["s9_ribbon_title"]["grid"]
    return {"name": name, "type": "sprite", "x": x, "y": y, "children": [
        {"name": "band", "type": "scale9", "texture": "ribbon_title", "grid": grid, "width": width,
         "height": 96},
        text("caption", caption, 60, 8, size=40, color=P["paper"], width=width - 120, height=64,
             align="center", bold=True)]}


# --- drawings -----------------------------------------------------------------------------

def star_path(cx, cy, outer, inner, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def cloud(cx, cy, s, opacity=0.9):
    parts = [(0, 0, 42), (-46, 12, 30), (48, 10, 34), (-18, -26, 30), (22, -22, 28)]
    body = "".join(f'<circle cx="{cx + dx * s:.1f}" cy="{cy + dy * s:.1f}" r="{r * s:.1f}"/>'
                   for dx, dy, r in parts)
    return f'<g fill="#ffffff" opacity="{opacity}">{body}</g>'


def scene_background(w, h, hills=True, seed=0):
    """The warm canvas of the learning screens: a soft sky, a sun, clouds and rounded hills."""
    body = rrect(0, 0, w, h, 0, "url(#sky)")
    body += f'<circle cx="{w * 0.9:.0f}" cy="{h * 0.14:.0f}" r="70" fill="{P["gold"]}" opacity="0.55"/>'
    body += f'<circle cx="{w * 0.9:.0f}" cy="{h * 0.14:.0f}" r="100" fill="{P["gold"]}" opacity="0.16"/>'
    for i, (fx, fy, s) in enumerate(((0.08, 0.16, 1.3), (0.34, 0.09, 0.9), (0.64, 0.18, 1.1),
                                     (0.78, 0.06, 0.7))):
        body += cloud(w * ((fx + seed * 0.05) % 1), h * fy, s, 0.8 if i % 2 else 0.65)
    if hills:
        body += (f'<path d="M0 {h * 0.78:.0f} C {w * 0.2:.0f} {h * 0.66:.0f} {w * 0.38:.0f} {h * 0.74:.0f} '
                 f'{w * 0.55:.0f} {h * 0.8:.0f} S {w * 0.86:.0f} {h * 0.7:.0f} {w} {h * 0.76:.0f} L {w} {h} L 0 {h} Z" '
                 f'fill="#e7efc7"/>')
        body += (f'<path d="M0 {h * 0.88:.0f} C {w * 0.25:.0f} {h * 0.8:.0f} {w * 0.5:.0f} {h * 0.9:.0f} '
                 f'{w * 0.7:.0f} {h * 0.86:.0f} S {w * 0.92:.0f} {h * 0.82:.0f} {w} {h * 0.86:.0f} L {w} {h} L 0 {h} Z" '
                 f'fill="#d5e6ae"/>')
    # a sprinkle of small stars and dots
    for i in range(14):
        x = (137 * (i + 3 + seed) % 97) / 97 * w
        y = (71 * (i + 5) % 53) / 53 * h * 0.62 + h * 0.04
        if i % 3 == 0:
            body += f'<path d="{star_path(x, y, 9, 4)}" fill="{P["gold"]}" opacity="0.5"/>'
        else:
            body += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="5" fill="{P["paperEdge"]}" opacity="0.6"/>'
    return svg(w, h, body, vgrad("sky", "#fff6e6", "#ffe6c4"))


def owl(cx, cy, s=1.0):
    """A friendly owl teacher with round glasses."""
    def c(x, y, r, fill, extra=""):
        return f'<circle cx="{cx + x * s:.1f}" cy="{cy + y * s:.1f}" r="{r * s:.1f}" fill="{fill}" {extra}/>'
    body = f'<ellipse cx="{cx:.1f}" cy="{cy + 96 * s:.1f}" rx="{70 * s:.1f}" ry="{12 * s:.1f}" fill="{P["shadow"]}" opacity="0.12"/>'
    body += f'<ellipse cx="{cx:.1f}" cy="{cy + 20 * s:.1f}" rx="{74 * s:.1f}" ry="{80 * s:.1f}" fill="#b9835a"/>'
    body += f'<ellipse cx="{cx:.1f}" cy="{cy + 38 * s:.1f}" rx="{50 * s:.1f}" ry="{56 * s:.1f}" fill="#f3d9b5"/>'
    # ear tufts
    body += (f'<path d="M{cx - 60 * s:.1f} {cy - 40 * s:.1f} L{cx - 70 * s:.1f} {cy - 86 * s:.1f} '
             f'L{cx - 26 * s:.1f} {cy - 58 * s:.1f} Z" fill="#a06f48"/>')
    body += (f'<path d="M{cx + 60 * s:.1f} {cy - 40 * s:.1f} L{cx + 70 * s:.1f} {cy - 86 * s:.1f} '
             f'L{cx + 26 * s:.1f} {cy - 58 * s:.1f} Z" fill="#a06f48"/>')
    for side in (-1, 1):
        body += c(side * 30, -18, 27, "#ffffff")
        body += c(side * 30, -18, 27, "none", f'stroke="{P["ink"]}" stroke-width="{5 * s:.1f}"')
        body += c(side * 30, -15, 11, P["ink"])
        body += c(side * 34, -20, 4, "#ffffff")
    body += (f'<path d="M{cx - 4 * s:.1f} {cy - 18 * s:.1f} L{cx + 4 * s:.1f} {cy - 18 * s:.1f}" '
             f'stroke="{P["ink"]}" stroke-width="{5 * s:.1f}" stroke-linecap="round"/>')
    body += (f'<path d="M{cx - 10 * s:.1f} {cy + 6 * s:.1f} L{cx + 10 * s:.1f} {cy + 6 * s:.1f} '
             f'L{cx:.1f} {cy + 22 * s:.1f} Z" fill="{P["primary"]}"/>')
    # wings and a pencil
    body += (f'<path d="M{cx - 70 * s:.1f} {cy + 10 * s:.1f} C {cx - 96 * s:.1f} {cy + 50 * s:.1f} '
             f'{cx - 80 * s:.1f} {cy + 90 * s:.1f} {cx - 50 * s:.1f} {cy + 86 * s:.1f} Z" fill="#a06f48"/>')
    body += (f'<path d="M{cx + 70 * s:.1f} {cy + 10 * s:.1f} C {cx + 96 * s:.1f} {cy + 50 * s:.1f} '
             f'{cx + 80 * s:.1f} {cy + 90 * s:.1f} {cx + 50 * s:.1f} {cy + 86 * s:.1f} Z" fill="#a06f48"/>')
    body += (f'<g transform="translate({cx + 62 * s:.1f} {cy + 34 * s:.1f}) rotate(-35) scale({s:.2f})">'
             f'<rect x="-7" y="-46" width="14" height="70" rx="3" fill="{P["gold"]}"/>'
             f'<rect x="-7" y="-54" width="14" height="10" rx="3" fill="{P["danger"]}"/>'
             f'<path d="M-7 24 L7 24 L0 40 Z" fill="#f3d9b5"/><path d="M-3 33 L3 33 L0 40 Z" fill="{P["ink"]}"/></g>')
    return body


def book(x, y, w, h, cover, pages="#fffdf7", tilt=0):
    return (f'<g transform="translate({x} {y}) rotate({tilt})">'
            + rrect(0, 6, w, h, 10, P["shadow"], 'opacity="0.12"')
            + rrect(0, 0, w, h, 10, cover)
            + rrect(w * 0.12, h * 0.08, w * 0.8, h * 0.84, 6, pages, 'opacity="0.9"')
            + rrect(0, 0, w * 0.14, h, 6, "#000000", 'opacity="0.12"') + "</g>")


def check_mark(cx, cy, r, color="#ffffff", width=None):
    w = width or r * 0.22
    return (f'<path d="M{cx - r * 0.45:.1f} {cy + r * 0.02:.1f} L{cx - r * 0.1:.1f} {cy + r * 0.36:.1f} '
            f'L{cx + r * 0.5:.1f} {cy - r * 0.32:.1f}" fill="none" stroke="{color}" stroke-width="{w:.1f}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def cross_mark(cx, cy, r, color="#ffffff", width=None):
    w = width or r * 0.22
    d = r * 0.36
    return (f'<path d="M{cx - d:.1f} {cy - d:.1f} L{cx + d:.1f} {cy + d:.1f} M{cx + d:.1f} {cy - d:.1f} '
            f'L{cx - d:.1f} {cy + d:.1f}" fill="none" stroke="{color}" stroke-width="{w:.1f}" '
            f'stroke-linecap="round"/>')


def badge(w, h, right, burst=1.0, glow=1.0):
    """The judgement picture: a big round badge, green with a tick or red with a cross, in a ring
    of stars (right) or of soft drops (wrong)."""
    cx, cy = w / 2, h / 2
    r = min(w, h) * 0.3
    face = ("#72cf5e", "#45a83a", P["successLip"]) if right else (P["dangerTop"], P["dangerBottom"], P["dangerLip"])
    body = f'<circle cx="{cx}" cy="{cy}" r="{r * 1.45 * glow:.1f}" fill="{face[0]}" opacity="0.16"/>'
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        d = r * (1.2 + 0.35 * burst)
        x, y = cx + d * math.cos(a), cy + d * math.sin(a)
        if right:
            body += f'<path d="{star_path(x, y, r * 0.17, r * 0.07, turn=i * 11)}" fill="{P["gold"]}"/>'
        else:
            body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r * 0.08:.1f}" fill="{face[0]}" opacity="0.7"/>'
    body += f'<circle cx="{cx}" cy="{cy + r * 0.09:.1f}" r="{r:.1f}" fill="{face[2]}"/>'
    body += f'<circle cx="{cx}" cy="{cy}" r="{r:.1f}" fill="url(#face)"/>'
    body += f'<ellipse cx="{cx}" cy="{cy - r * 0.62:.1f}" rx="{r * 0.45:.1f}" ry="{r * 0.15:.1f}" fill="#ffffff" opacity="0.3"/>'
    body += check_mark(cx, cy, r) if right else cross_mark(cx, cy, r)
    return svg(w, h, body, vgrad("face", face[0], face[1]))


# --- checks -------------------------------------------------------------------------------

def _width_of(value, size):
    return sum(size if unicodedata.east_asian_width(c) in "WF" else 0.56 * size for c in value)


def check_fit(pack):
    """Every single-line text fits its box by the bundled font's measure, and so does every button
    label (one size of room on each side, as the visual language asks)."""
    faults = []

    def walk(where, d):
        if d.get("type") == "text" and not d.get("multiline"):
            size = d.get("size", 24)
            if _width_of(d.get("text", ""), size) > d.get("width", 100) or 1.3 * size > d.get("height", 30):
                faults.append(f"{where}: '{d.get('text')}' does not fit its box")
        if d.get("type") == "button" and isinstance(d.get("label"), dict):
            up = d["up"]
            own = {s["name"]: s for s in pack.symbols}
            w = (own.get(up) or UI_SYMBOLS[up])["width"]
            lab = d["label"]
            if _width_of(lab["text"], lab["size"]) + 2 * lab["size"] > w - 2 * ui.SIDE:
                faults.append(f"{where}: label '{lab['text']}' does not fit its button")
        for c in d.get("children", []):
            walk(f"{where}/{c['name']}", c)

    for sym in pack.symbols:
        walk(sym["name"], sym)
    return faults
