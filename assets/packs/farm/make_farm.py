#!/usr/bin/env python3
"""Draws the farm pack: the sunny farmyard, its buildings and their decorated looks, the plots,
the ten crops in their six stages, the hint bubbles, the tools and fruits that bounce over the
plots, the player panel, the plot info box and the icons of the icon bar.

Writes one SVG per texture into this folder, the farmyard's symbols into layout.json and the
windows' (farm_windows.py: store, seed bag, warehouse, question gate, friend drawer and search)
into windows.layout.json. Run it after a change here or there and commit what it writes:

    python3 assets/packs/farm/make_farm.py

Colours and shared pieces come from the UI pack's generator (assets/packs/UI/make_ui.py), so the
panel, bar, badges and round icons look exactly like the app's own; the scene adds the colours of
a sunny day. Sizes are design units of the GPU layer (the background is 1920 x 960).
"""

import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "UI"))
import make_ui as ui  # noqa: E402  (palette, shapes and the shared pieces' drawings)

P = ui.P
svg, vgrad, rrect, soft_shadow = ui.svg, ui.vgrad, ui.rrect, ui.soft_shadow

textures = {}  # name -> svg text
symbols = []   # owned symbols, in order

# Colours of the farmyard (illustration; the shared pieces keep to the UI palette).
C = {
    "skyTop": "#69c3f2", "skyLow": "#c8ecff",
    "sun": "#ffd447", "sunGlow": "#fff3b0",
    "hillFar": "#a9dc83", "hillMid": "#8fcf68", "meadow": "#92cf5e", "meadowLow": "#79bd4d",
    "grassDark": "#5fa63c", "path": "#ecd09a", "pathEdge": "#d9b377",
    "soil": "#9a5b31", "soilDark": "#74401f", "soilLight": "#b9784a", "soilSide": "#6a3b1c",
    "bed": "#d8b27b", "bedEdge": "#bf955c", "bedSide": "#a57a45",
    "wood": "#c98a4b", "woodDark": "#8f5a2b", "woodLight": "#e0a766",
    "leaf": "#6cc04a", "leafDark": "#3f9a34", "leafLight": "#a6e07a", "stem": "#4f9a36",
    "dry": "#b48a52", "dryDark": "#8a6535", "dryLight": "#d2ac72",
    "water": "#5fc2f0", "waterDark": "#3b9fd6",
    "white": "#ffffff",
}


def add_symbol(sym):
    symbols.append(sym)
    return sym["name"]


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def poly(points, fill, extra=""):
    return f'<polygon points="{pts(points)}" fill="{fill}" {extra}/>'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{fill}" {extra}/>'


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="{fill}" {extra}/>'


def path(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def stroke(d, colour, width, extra=""):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{fmt(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')


def group(body, x=0, y=0, rotate=0, scale=1, extra=""):
    t = f"translate({fmt(x)} {fmt(y)})"
    if rotate:
        t += f" rotate({fmt(rotate)})"
    if scale != 1:
        t += f" scale({fmt(scale)})"
    return f'<g transform="{t}" {extra}>{body}</g>'


def rgrad(gid, inner, outer, cx=0.35, cy=0.3, r=0.75):
    return (f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">'
            f'<stop offset="0" stop-color="{inner}"/><stop offset="1" stop-color="{outer}"/>'
            f'</radialGradient>')


def shine(cx, cy, rx, ry, opacity=0.45):
    return ellipse(cx, cy, rx, ry, "#ffffff", f'opacity="{opacity}"')


# ==========================================================================================
# Fruits: each draws one fruit centred on (0, 0), about 2 * r across. Crops, the bouncing
# fruit and the seed packets share them.
# ==========================================================================================

def fruit_radish(r, tuft=False):
    w = r * 1.7
    body = ""
    if tuft:
        for a_, l_ in ((-28, r * 1.1), (0, r * 1.35), (28, r * 1.1)):
            body += leaf(0, -w * 0.45, a_, l_, r * 0.32, "serrated", "#6cc04a", "#3f9a34")
    body += rrect(-w / 2, -w / 2, w, w, w * 0.28, "url(#radish)")
    body += rrect(-w / 2, -w / 2, w, w * 0.45, w * 0.28, "#ff5f73", 'opacity="0.9"')
    body += stroke(f"M{fmt(-w * 0.2)} {fmt(w * 0.15)} h{fmt(w * 0.25)}", "#f2c7cc", r * 0.12)
    body += stroke(f"M{fmt(-w * 0.05)} {fmt(w * 0.32)} h{fmt(w * 0.22)}", "#f2c7cc", r * 0.12)
    body += shine(-w * 0.2, -w * 0.28, w * 0.14, w * 0.07, 0.55)
    defs = vgrad("radish", "#ff7d8c", "#fff3f1")
    return body, defs


def fruit_agate(r):
    body = circle(0, 0, r, "#d9472f")
    for k, colour in ((0.8, "#f07a3a"), (0.6, "#ffd08a"), (0.42, "#e2552f"), (0.24, "#fff0d0")):
        body += ellipse(r * 0.08 * (1 - k), r * 0.05, r * k, r * k * 0.92, colour)
    body += shine(-r * 0.35, -r * 0.45, r * 0.3, r * 0.16, 0.6)
    return body, ""


def fruit_heart(r):
    d = (f"M0 {fmt(r * 0.95)} C{fmt(-r * 1.4)} {fmt(r * 0.1)} {fmt(-r * 1.1)} {fmt(-r * 1.05)} 0 "
         f"{fmt(-r * 0.45)} C{fmt(r * 1.1)} {fmt(-r * 1.05)} {fmt(r * 1.4)} {fmt(r * 0.1)} 0 {fmt(r * 0.95)} Z")
    body = path(d, "url(#heart)")
    body += shine(-r * 0.5, -r * 0.45, r * 0.22, r * 0.13, 0.65)
    return body, rgrad("heart", "#ff9fc0", "#e8407a")


def fruit_lantern(r):
    body = stroke(f"M0 {fmt(-r * 1.25)} v{fmt(r * 0.35)}", C["leafDark"], r * 0.14)
    body += path(f"M0 {fmt(-r * 0.95)} C{fmt(r * 1.05)} {fmt(-r * 0.8)} {fmt(r * 1.05)} {fmt(r * 0.6)} 0 "
                 f"{fmt(r * 1.05)} C{fmt(-r * 1.05)} {fmt(r * 0.6)} {fmt(-r * 1.05)} {fmt(-r * 0.8)} 0 "
                 f"{fmt(-r * 0.95)} Z", "url(#lantern)")
    for dx in (-0.45, 0, 0.45):
        body += stroke(f"M0 {fmt(-r * 0.9)} Q{fmt(dx * r * 1.5)} 0 0 {fmt(r)}", "#d9621f", r * 0.07,
                       'opacity="0.7"')
    body += ellipse(0, -r * 0.92, r * 0.32, r * 0.12, "#7dbb3d")
    body += shine(-r * 0.38, -r * 0.3, r * 0.14, r * 0.28, 0.5)
    return body, rgrad("lantern", "#ffc35a", "#f47a22")


def fruit_lychee(r):
    bumps = []
    n = 14
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r if i % 2 == 0 else r * 0.9
        bumps.append((rr * math.cos(a), rr * math.sin(a)))
    body = poly(bumps, "url(#lychee)", 'stroke="#b8242e" stroke-width="1.5" stroke-linejoin="round"')
    for x, y in ((-0.35, -0.2), (0.3, -0.35), (0.1, 0.3), (-0.3, 0.42), (0.48, 0.2)):
        body += star(x * r, y * r, r * 0.17, "#ffe27a")
    body += shine(-r * 0.38, -r * 0.5, r * 0.22, r * 0.12, 0.5)
    return body, rgrad("lychee", "#ff7a6e", "#d4303a")


def star(cx, cy, size, fill):
    p = []
    for i in range(10):
        a = -math.pi / 2 + math.pi * i / 5
        rr = size if i % 2 == 0 else size * 0.45
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(p, fill)


def fruit_fern(r):
    # a golden fiddlehead: a curl of the phoenix-tail fern
    body = stroke(f"M{fmt(-r * 0.2)} {fmt(r)} C{fmt(-r * 0.5)} 0 {fmt(r * 0.9)} {fmt(-r * 0.9)} "
                  f"{fmt(r * 0.6)} {fmt(-r * 0.2)} C{fmt(r * 0.35)} {fmt(r * 0.35)} {fmt(-r * 0.15)} "
                  f"{fmt(r * 0.1)} {fmt(r * 0.1)} {fmt(-r * 0.25)}", "#7bb83c", r * 0.34)
    body += stroke(f"M{fmt(-r * 0.2)} {fmt(r)} C{fmt(-r * 0.5)} 0 {fmt(r * 0.9)} {fmt(-r * 0.9)} "
                   f"{fmt(r * 0.6)} {fmt(-r * 0.2)}", "#ffcf4a", r * 0.14)
    for t in (0.2, 0.45, 0.7):
        x, y = -r * 0.2 + t * r, r - t * 1.6 * r
        body += ellipse(x - r * 0.28, y, r * 0.2, r * 0.09, "#9fd45a", f'transform="rotate(-30 {fmt(x)} {fmt(y)})"')
    return body, ""


def fruit_pitaya(r):
    body = ""
    for i in range(8):
        a = 360 * i / 8
        body += group(ellipse(0, -r * 0.55, r * 0.3, r * 0.6, "#fffaf0", 'stroke="#f0d9b5" stroke-width="1.5"'),
                      rotate=a)
    for i in range(8):
        a = 360 * i / 8 + 22.5
        body += group(ellipse(0, -r * 0.42, r * 0.2, r * 0.45, "#ffe9f2"), rotate=a)
    body += circle(0, 0, r * 0.3, "#ffd447")
    for i in range(6):
        a = 2 * math.pi * i / 6
        body += circle(r * 0.18 * math.cos(a), r * 0.18 * math.sin(a), r * 0.06, "#e8a315")
    return body, ""


def fruit_eggplant(r):
    body = path(f"M{fmt(-r * 0.25)} {fmt(-r * 0.75)} C{fmt(-r * 1.0)} {fmt(-r * 0.2)} {fmt(-r * 0.9)} "
                f"{fmt(r * 1.2)} {fmt(r * 0.05)} {fmt(r * 1.1)} C{fmt(r * 0.9)} {fmt(r)} {fmt(r * 0.75)} "
                f"{fmt(-r * 0.3)} {fmt(r * 0.3)} {fmt(-r * 0.75)} Z", "url(#egg)")
    body += path(f"M{fmt(-r * 0.45)} {fmt(-r * 0.7)} Q0 {fmt(-r * 0.45)} {fmt(r * 0.45)} {fmt(-r * 0.72)} "
                 f"Q{fmt(r * 0.2)} {fmt(-r * 1.0)} 0 {fmt(-r * 0.95)} Q{fmt(-r * 0.2)} {fmt(-r * 1.0)} "
                 f"{fmt(-r * 0.45)} {fmt(-r * 0.7)} Z", "#5aa83a")
    body += stroke(f"M0 {fmt(-r * 0.95)} v{fmt(-r * 0.3)}", "#3f8a2c", r * 0.14)
    body += shine(-r * 0.35, -r * 0.05, r * 0.12, r * 0.35, 0.45)
    return body, rgrad("egg", "#a070d8", "#5b2d91", 0.3, 0.35, 0.8)


def fruit_pearl(r):
    body = ""
    for x, y, k in ((-0.45, -0.45, 0.42), (0.45, -0.45, 0.42), (0, -0.5, 0.42), (-0.25, 0.1, 0.44),
                    (0.3, 0.1, 0.44), (0.02, 0.62, 0.42)):
        cx, cy, rr = x * r, y * r, k * r
        body += circle(cx, cy, rr, "url(#pearl)", 'stroke="#c9b6e8" stroke-width="1"')
        body += circle(cx - rr * 0.35, cy - rr * 0.35, rr * 0.28, "#ffffff", 'opacity="0.85"')
    body += stroke(f"M0 {fmt(-r * 0.9)} v{fmt(-r * 0.35)}", "#7a9a3a", r * 0.12)
    return body, rgrad("pearl", "#ffffff", "#d8c8f2", 0.35, 0.3, 0.9)


def fruit_chocolate(r):
    body = path(f"M0 {fmt(-r * 1.1)} C{fmt(r * 0.95)} {fmt(-r * 0.9)} {fmt(r * 0.9)} {fmt(r * 0.8)} 0 "
                f"{fmt(r * 1.15)} C{fmt(-r * 0.9)} {fmt(r * 0.8)} {fmt(-r * 0.95)} {fmt(-r * 0.9)} 0 "
                f"{fmt(-r * 1.1)} Z", "url(#choc)")
    for dx in (-0.5, -0.18, 0.18, 0.5):
        body += stroke(f"M{fmt(dx * r * 0.6)} {fmt(-r * 0.95)} Q{fmt(dx * r * 1.35)} 0 {fmt(dx * r * 0.6)} "
                       f"{fmt(r)}", "#5a3018", r * 0.07, 'opacity="0.6"')
    body += shine(-r * 0.35, -r * 0.4, r * 0.14, r * 0.3, 0.4)
    return body, rgrad("choc", "#b7733f", "#6b3a1c")


# ==========================================================================================
# Crops: ten kinds, six stages each. A crop frame is 140 x 160 with the plant standing on the
# soil at (70, 150); the clip's origin is (70, 160), so the plot's holder sits 10 units below
# the plot's middle. A ripe frame carries the dark pill that the yield text sits on (its top
# row, where the text goes: one crop height above the crop's place).
# ==========================================================================================
CW, CH, GX, GY = 140, 160, 70, 150
STAGES = ["种子", "小叶子", "中叶子", "大叶子", "成熟", "枯萎"]


def leaf_path(shape, length, width):
    """A leaf pointing up from (0, 0)."""
    l, w = length, width
    if shape == "round":
        return (f"M0 0 C{fmt(w * 1.25)} {fmt(-l * 0.1)} {fmt(w * 1.2)} {fmt(-l)} 0 {fmt(-l)} "
                f"C{fmt(-w * 1.2)} {fmt(-l)} {fmt(-w * 1.25)} {fmt(-l * 0.1)} 0 0 Z")
    if shape == "heart":
        return (f"M0 {fmt(-l * 0.22)} C{fmt(-w * 1.5)} {fmt(l * 0.05)} {fmt(-w * 1.2)} {fmt(-l * 0.78)} 0 "
                f"{fmt(-l)} C{fmt(w * 1.2)} {fmt(-l * 0.78)} {fmt(w * 1.5)} {fmt(l * 0.05)} 0 {fmt(-l * 0.22)} Z")
    if shape == "serrated":
        pts_ = [(0, 0)]
        n = 5
        for i in range(1, n + 1):
            t = i / (n + 1)
            ww = w * math.sin(math.pi * t) * 1.1
            pts_.append((ww, -l * (t - 0.06)))
            pts_.append((ww * 0.6, -l * t))
        pts_.append((0, -l))
        for i in range(n, 0, -1):
            t = i / (n + 1)
            ww = w * math.sin(math.pi * t) * 1.1
            pts_.append((-ww * 0.6, -l * t))
            pts_.append((-ww, -l * (t - 0.06)))
        return "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts_) + " Z"
    if shape == "lobed":
        return (f"M0 0 C{fmt(w * 0.4)} {fmt(-l * 0.1)} {fmt(w * 1.3)} {fmt(-l * 0.25)} {fmt(w * 1.0)} "
                f"{fmt(-l * 0.55)} C{fmt(w * 1.1)} {fmt(-l * 0.8)} {fmt(w * 0.5)} {fmt(-l * 0.75)} "
                f"{fmt(w * 0.35)} {fmt(-l * 0.75)} C{fmt(w * 0.3)} {fmt(-l * 1.0)} {fmt(-w * 0.3)} "
                f"{fmt(-l * 1.0)} {fmt(-w * 0.35)} {fmt(-l * 0.75)} C{fmt(-w * 0.5)} {fmt(-l * 0.75)} "
                f"{fmt(-w * 1.1)} {fmt(-l * 0.8)} {fmt(-w * 1.0)} {fmt(-l * 0.55)} C{fmt(-w * 1.3)} "
                f"{fmt(-l * 0.25)} {fmt(-w * 0.4)} {fmt(-l * 0.1)} 0 0 Z")
    if shape == "broad":
        return (f"M0 0 C{fmt(w * 1.3)} {fmt(-l * 0.15)} {fmt(w * 0.9)} {fmt(-l * 0.55)} {fmt(w * 1.05)} "
                f"{fmt(-l * 0.6)} C{fmt(w * 0.8)} {fmt(-l * 0.85)} {fmt(w * 0.3)} {fmt(-l)} 0 {fmt(-l)} "
                f"C{fmt(-w * 0.3)} {fmt(-l)} {fmt(-w * 0.8)} {fmt(-l * 0.85)} {fmt(-w * 1.05)} {fmt(-l * 0.6)} "
                f"C{fmt(-w * 0.9)} {fmt(-l * 0.55)} {fmt(-w * 1.3)} {fmt(-l * 0.15)} 0 0 Z")
    if shape == "cactus":
        return (f"M{fmt(-w * 0.55)} 0 C{fmt(-w * 0.9)} {fmt(-l * 0.5)} {fmt(-w * 0.5)} {fmt(-l * 0.95)} 0 "
                f"{fmt(-l)} C{fmt(w * 0.5)} {fmt(-l * 0.95)} {fmt(w * 0.9)} {fmt(-l * 0.5)} {fmt(w * 0.55)} 0 Z")
    # "oval" and "long": a pointed leaf
    return (f"M0 0 C{fmt(w)} {fmt(-l * 0.3)} {fmt(w)} {fmt(-l * 0.7)} 0 {fmt(-l)} "
            f"C{fmt(-w)} {fmt(-l * 0.7)} {fmt(-w)} {fmt(-l * 0.3)} 0 0 Z")


def leaf(x, y, angle, length, width, shape, fill, vein):
    if shape == "fern":
        body = stroke(f"M0 0 Q{fmt(length * 0.15)} {fmt(-length * 0.5)} 0 {fmt(-length)}", vein, 2.5)
        n = 7
        for i in range(1, n + 1):
            t = i / (n + 1)
            yy = -length * t
            ll = width * (1.15 - t * 0.7)
            body += group(path(leaf_path("oval", ll, ll * 0.3), fill), 0, yy, 62)
            body += group(path(leaf_path("oval", ll, ll * 0.3), fill), 0, yy, -62)
        return group(body, x, y, angle)
    body = path(leaf_path(shape, length, width), fill)
    if shape != "cactus":
        body += stroke(f"M0 {fmt(-length * 0.12)} L0 {fmt(-length * 0.82)}", vein, max(1.2, width * 0.1),
                       'opacity="0.55"')
    else:
        body += stroke(f"M0 {fmt(-length * 0.1)} L0 {fmt(-length * 0.88)}", vein, 2, 'opacity="0.5"')
        for t in (0.3, 0.55, 0.8):
            body += circle(-width * 0.35, -length * t, 1.6, "#fff6c8")
            body += circle(width * 0.35, -length * t + 4, 1.6, "#fff6c8")
    return group(body, x, y, angle)


CROPS = [
    # id, clip, bag picture, leaf shape, leaf colours (light, mid, dark), stem, seed colour,
    # fruit drawer, fruit radius in the ripe plant, bud colour
    ("1", "mc_radish", "img_radishICO", "serrated", ("#9ee36a", "#6cc04a", "#3f9a34"), "#5aa83a",
     "#f3a0a8", fruit_radish, 25, "#ff8a9a"),
    ("2", "mc_manaoguo", "img_agateICO", "round", ("#a8e07a", "#74c24e", "#47983a"), "#6b8a32",
     "#e86a3a", fruit_agate, 15, "#ffb36b"),
    ("3", "mc_heart", "img_heartICO", "heart", ("#b2e58a", "#7acb57", "#4a9d3b"), "#5f9a3a",
     "#f0739a", fruit_heart, 15, "#ffc0d4"),
    ("4", "mc_lantern", "img_lanternICO", "oval", ("#b9e57e", "#82c653", "#559c36"), "#6a9a3a",
     "#f59a3a", fruit_lantern, 16, "#ffd28a"),
    ("5", "mc_lizi", "img_litchiICO", "long", ("#8fd86a", "#4fae45", "#2f8034"), "#7a5a2a",
     "#d4303a", fruit_lychee, 14, "#ffe27a"),
    ("6", "mc_fengweicao", "img_fengweicaoICO", "fern", ("#9ae27a", "#5cbc4a", "#3a9140"), "#4a8a3a",
     "#8ccf4a", fruit_fern, 15, "#ffcf4a"),
    ("7", "mc_bawanghua", "img_bawanghuaICO", "cactus", ("#a6e384", "#72c45c", "#4a9a48"), "#4a9a48",
     "#f2f0d8", fruit_pitaya, 21, "#fff0f6"),
    ("8", "mc_eggplant", "img_eggplantICO", "broad", ("#a2dd78", "#6cba4c", "#428f38"), "#7a4a9a",
     "#8a55c4", fruit_eggplant, 17, "#c49ae8"),
    ("9", "mc_pearl", "img_pearlICO", "lobed", ("#b0e383", "#79c656", "#4c9b3c"), "#7a8a3a",
     "#e6dcf5", fruit_pearl, 16, "#efe6ff"),
    ("10", "mc_chocolates", "img_chocolatesICO", "broad", ("#8fce64", "#4f9e3e", "#2f7532"), "#7a4a22",
     "#8a4a22", fruit_chocolate, 16, "#f3d2a8"),
]


def mound():
    return (ellipse(GX, GY + 2, 34, 9, C["soilSide"], 'opacity="0.55"')
            + ellipse(GX, GY, 30, 8, C["soilDark"]) + ellipse(GX - 6, GY - 2, 14, 3, C["soilLight"], 'opacity="0.7"'))


def plant(crop, stage):
    """The plant of one stage: stem and leaves in (light, mid, dark) colours."""
    _, _, _, shape, (light, mid, dark), stem_c, seed_c, fruit, fr, bud = crop
    body = mound()
    defs = ""
    if stage == 0:
        body += ellipse(GX + 4, GY - 4, 9, 6, seed_c, f'stroke="{C["soilDark"]}" stroke-width="1.5"')
        body += shine(GX + 1, GY - 6, 3, 1.6, 0.7)
        body += stroke(f"M{GX - 2} {GY - 4} q-2 -12 6 -16", C["leafLight"], 4)
        body += leaf(GX + 4, GY - 20, 60, 9, 5, "oval", light, dark)
        return body, defs
    if stage == 5:
        # withered: a bent brown stem, curled dry leaves, one fallen leaf
        body += stroke(f"M{GX} {GY} C{GX + 2} {GY - 30} {GX + 16} {GY - 50} {GX + 30} {GY - 48}", C["dryDark"], 5)
        for x, y, a, l in ((GX + 2, GY - 20, -120, 28), (GX + 6, GY - 32, 115, 26), (GX + 14, GY - 44, 150, 22),
                           (GX + 28, GY - 48, 165, 16)):
            body += leaf(x, y, a, l, l * 0.32, "oval" if shape in ("fern", "cactus") else shape,
                         C["dry"], C["dryDark"])
        body += leaf(GX - 30, GY + 2, -80, 20, 6, "oval", C["dryLight"], C["dryDark"])
        body += circle(GX + 32, GY - 46, 5, "#9a7a52")
        return body, defs
    heights = {1: 34, 2: 58, 3: 86, 4: 92}
    h = heights[stage]
    if shape == "cactus":
        # a cactus grows in segments instead of leaves
        segs = {1: [(0, 30, 0)], 2: [(0, 52, 0), (-8, 34, -28)],
                3: [(0, 80, 0), (-8, 54, -30), (8, 50, 30)], 4: [(0, 86, 0), (-8, 58, -32), (8, 56, 32)]}[stage]
        for dx, l, a in segs:
            body += leaf(GX + dx, GY - 2, a, l, 15 if stage > 1 else 12, "cactus", mid, dark)
        if stage >= 3:
            body += ellipse(GX + 2, GY - h - 2, 6, 9, bud)
        return body, defs
    if shape != "fern":
        body += stroke(f"M{GX} {GY - 2} C{GX - 3} {GY - h * 0.4} {GX + 3} {GY - h * 0.7} {GX} {GY - h}", stem_c,
                       3 + stage)
    size = {1: (20, 9), 2: (30, 12), 3: (40, 16), 4: (42, 17)}[stage]
    colour = {1: light, 2: mid, 3: mid, 4: mid}[stage]
    if shape == "fern":
        fronds = {1: [(-20, 30), (20, 28)], 2: [(-38, 50), (0, 56), (36, 48)],
                  3: [(-52, 66), (-20, 80), (18, 82), (50, 64)], 4: [(-54, 70), (-22, 84), (18, 86), (52, 68)]}
        for a, l in fronds[stage]:
            body += leaf(GX, GY - 2, a, l, 12 + stage * 2, "fern", colour, dark)
        return body, defs
    if shape == "serrated":
        # a rosette of long leaves straight from the ground
        fan = {1: [-25, 25], 2: [-45, -12, 18, 48], 3: [-58, -32, -8, 14, 38, 60], 4: [-60, -35, -10, 12, 36, 62]}
        for i, a in enumerate(fan[stage]):
            l = size[0] * (1.25 + 0.2 * (i % 2)) + stage * 6
            body += leaf(GX, GY - 4, a, l, size[1] * 0.8, shape, colour if i % 2 else light, dark)
        return body, defs
    pairs = {1: [(0.55, 1)], 2: [(0.45, 1), (0.8, 0.8)], 3: [(0.35, 1), (0.6, 0.95), (0.85, 0.75)],
             4: [(0.3, 1.05), (0.55, 1), (0.8, 0.85)]}[stage]
    for t, k in pairs:
        y = GY - h * t
        body += leaf(GX - 1, y, -62, size[0] * k, size[1] * k, shape, colour, dark)
        body += leaf(GX + 1, y - 3, 62, size[0] * k, size[1] * k, shape, colour if t < 0.5 else light, dark)
    body += leaf(GX, GY - h + 2, 0, size[0] * 0.7, size[1] * 0.7, shape, light, dark)
    if stage == 3:
        for dx, dy in ((-22, 0.55), (20, 0.5)):
            body += circle(GX + dx, GY - h * dy, 4, bud, f'stroke="{dark}" stroke-width="1"')
    return body, defs


def fruit_places(crop):
    """Where the fruits hang on a ripe plant."""
    cid = crop[0]
    if cid == "1":
        return [(GX, GY - 12, 1.0)]
    if cid == "6":
        return [(GX - 46, GY - 62, 0.9), (GX + 44, GY - 60, 0.9), (GX - 14, GY - 82, 0.85), (GX + 16, GY - 84, 0.85)]
    if cid == "7":
        return [(GX, GY - 90, 1.0), (GX - 30, GY - 60, 0.7), (GX + 30, GY - 58, 0.7)]
    if cid == "8":
        return [(GX - 27, GY - 40, 1.0), (GX + 27, GY - 46, 1.0), (GX + 2, GY - 70, 0.85)]
    return [(GX - 27, GY - 40, 1.0), (GX + 27, GY - 46, 1.0), (GX - 14, GY - 72, 0.9), (GX + 17, GY - 82, 0.85)]


def crop_frame(crop, stage):
    if stage == 4:
        body, defs = plant(crop, 4)
        fruit, fr = crop[7], crop[8]
        if crop[0] == "1":
            # the square radish sits in the soil, its leaves fan out of its top
            f, d = fruit(fr)
            body = plant(crop, 3)[0]
            body += group(f, GX, GY - 18)
            defs += d
        else:
            for x, y, k in fruit_places(crop):
                f, d = fruit(fr * k)
                body += group(f, x, y)
                defs = d or defs
        body += rrect(14, 1, 112, 24, 12, "#4a3222", 'opacity="0.62"')
        return svg(CW, CH, body, defs)
    body, defs = plant(crop, stage)
    return svg(CW, CH, body, defs)


for crop in CROPS:
    cid, clip, bag = crop[0], crop[1], crop[2]
    frames = []
    for stage in range(6):
        name = f"crop{cid}_{stage}"
        textures[name] = crop_frame(crop, stage)
        frames.append(name)
    add_symbol({"name": clip, "type": "clip", "frames": frames, "play": False, "origin": [CW // 2, CH],
                "labels": {label: i for i, label in enumerate(STAGES)}})


# ==========================================================================================
# Plots: "mc_Land", the soil of one plot. Frame 0 is tilled soil (open), frame 1 untilled grass
# (locked). The clip's origin is the plot's top middle; its holder "seed_mc" sits 10 units below
# the middle of the soil, its hint bubble "icon" above the crop's right shoulder.
# ==========================================================================================
TILE = {"T": (104, 0), "R": (200, 46), "B": (96, 96), "L": (0, 50)}
TILE_W, TILE_H, TILE_SIDE = 200, 112, 14


def tile_corners(inset=0.93):
    cx, cy = 100, 48
    return {k: (cx + (x - cx) * inset, cy + (y - cy) * inset) for k, (x, y) in TILE.items()}


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def tile_texture(locked):
    c = tile_corners()
    T, R, B, L = c["T"], c["R"], c["B"], c["L"]
    down = lambda p_: (p_[0], p_[1] + TILE_SIDE)  # noqa: E731
    body = poly([L, B, down(B), down(L)], C["bedSide"] if locked else C["soilSide"])
    body += poly([B, R, down(R), down(B)], "#8d6538" if locked else "#5a3116")
    if locked:
        body += poly([T, R, B, L], "url(#top)")
        rnd = random.Random(7)
        for _ in range(9):
            u, v = rnd.uniform(0.15, 0.85), rnd.uniform(0.15, 0.85)
            x, y = lerp(lerp(T, R, u), lerp(L, B, u), v)
            body += stroke(f"M{fmt(x - 4)} {fmt(y + 2)} l2 -6 M{fmt(x)} {fmt(y + 2)} l0 -8 M{fmt(x + 4)} {fmt(y + 2)} l-2 -6",
                           C["grassDark"], 2)
        for u, v in ((0.3, 0.7), (0.7, 0.35)):
            x, y = lerp(lerp(T, R, u), lerp(L, B, u), v)
            body += ellipse(x, y, 5, 3, "#d9d2c0", 'stroke="#b9ae96" stroke-width="1"')
        body += poly([T, R, B, L], "none", 'stroke="#f4fbe6" stroke-width="2.5" stroke-dasharray="8 7" opacity="0.9"')
        return svg(TILE_W, TILE_H, body, vgrad("top", "#b4e07e", "#96cf64"))
    body += poly([T, R, B, L], "url(#top)")
    # furrows run along the plot's long side
    for k in range(1, 6):
        t = k / 6
        a, b = lerp(T, L, t), lerp(R, B, t)
        body += stroke(f"M{fmt(a[0] + 6)} {fmt(a[1] + 3)} L{fmt(b[0] - 6)} {fmt(b[1] - 3)}", C["soilDark"], 5,
                       'opacity="0.55"')
        body += stroke(f"M{fmt(a[0] + 6)} {fmt(a[1] - 1)} L{fmt(b[0] - 6)} {fmt(b[1] - 7)}", C["soilLight"], 2,
                       'opacity="0.6"')
    body += stroke(f"M{fmt(L[0])} {fmt(L[1])} L{fmt(T[0])} {fmt(T[1])} L{fmt(R[0])} {fmt(R[1])}", "#c88a58", 2.5)
    return svg(TILE_W, TILE_H, body, vgrad("top", "#a8673a", "#8a4f2a"))


textures["land_open"] = tile_texture(False)
textures["land_locked"] = tile_texture(True)

# --- hint bubbles ("icon" of the plot): a white bubble with a picture of what the plot needs --
HINTS = ["watering", "pyrethrum", "weed", "sow", "shovel", "pick"]


def glyph_can(s=1.0):
    body = path("M-14 -4 h22 v18 a4 4 0 0 1 -4 4 h-14 a4 4 0 0 1 -4 -4 Z", "#4fb3e8")
    body += stroke("M8 0 L20 -10", "#4fb3e8", 4)
    body += ellipse(21, -11, 4, 2.5, "#3b9fd6")
    body += stroke("M-14 -2 q-10 2 -6 12", "#3b9fd6", 3)
    body += path("M24 -2 q3 5 0 7 q-3 -2 0 -7 Z", "#5fc2f0") + path("M28 6 q3 5 0 7 q-3 -2 0 -7 Z", "#5fc2f0")
    body += shine(-6, 0, 5, 2, 0.5)
    return group(body, scale=s)


def glyph_bug(s=1.0):
    body = ellipse(0, 2, 12, 14, "#e84b3b") + path("M-12 0 a12 14 0 0 1 24 0 Z", "#e84b3b")
    body += stroke("M0 -11 L0 15", "#4a3222", 2)
    for x, y in ((-6, -2), (6, -2), (-5, 8), (5, 8)):
        body += circle(x, y, 2.6, "#4a3222")
    body += circle(0, -14, 6, "#4a3222")
    body += stroke("M-3 -18 q-4 -6 -8 -6 M3 -18 q4 -6 8 -6", "#4a3222", 2)
    for y in (-4, 4, 12):
        body += stroke(f"M-12 {y} l-6 -2 M12 {y} l6 -2", "#4a3222", 2)
    return group(body, scale=s)


def glyph_weed(s=1.0):
    body = ""
    for a, l in ((-40, 22), (-12, 30), (16, 26), (42, 20)):
        body += leaf(0, 14, a, l, 6, "serrated", "#5fa63c", "#3f7a2a")
    body += ellipse(0, 15, 14, 4, C["soilDark"])
    return group(body, scale=s)


def glyph_sack(s=1.0):
    body = path("M-14 16 C-18 6 -14 -4 -8 -8 L8 -8 C14 -4 18 6 14 16 Z", "#d9a35a",
                'stroke="#9a6a30" stroke-width="2"')
    body += path("M-9 -8 L-6 -14 L6 -14 L9 -8 Z", "#c48a45")
    body += stroke("M-9 -9 H9", "#7a4a22", 3)
    for x, y in ((-4, 4), (3, 8), (5, 0), (-2, 11)):
        body += ellipse(x, y, 2.6, 1.8, "#7a4a22")
    body += leaf(12, -12, 30, 12, 5, "oval", "#6cc04a", "#3f9a34")
    return group(body, scale=s)


def glyph_shovel(s=1.0):
    body = stroke("M-12 -16 L6 6", "#b5773f", 5)
    body += stroke("M-16 -20 L-10 -14 M-19 -15 L-13 -21", "#8f5a2b", 4)
    body += path("M3 3 L13 -3 L20 10 Q18 19 9 20 L3 13 Z", "#c9d2da", 'stroke="#8a97a3" stroke-width="2"')
    body += shine(12, 6, 3, 5, 0.6)
    return group(body, scale=s)


def glyph_basket(s=1.0):
    body = circle(-7, -4, 7, "#e84b3b") + circle(6, -6, 7, "#ff8a3d") + circle(0, -9, 6, "#ffc531")
    body += path("M-17 -2 H17 L13 16 H-13 Z", "#d99a4e", 'stroke="#9a6a30" stroke-width="2"')
    body += stroke("M-12 4 H12 M-11 10 H11", "#9a6a30", 2)
    body += stroke("M-15 -2 Q0 -26 15 -2", "#9a6a30", 3)
    return group(body, scale=s)


HINT_GLYPHS = {"watering": glyph_can, "pyrethrum": glyph_bug, "weed": glyph_weed, "sow": glyph_sack,
               "shovel": glyph_shovel, "pick": glyph_basket}
for hint in HINTS:
    body = circle(32, 33, 28, P["shadow"], 'opacity="0.12"')
    body += path("M16 48 L8 68 L30 55 Z", P["white"], f'stroke="{P["cardEdge"]}" stroke-width="3" stroke-linejoin="round"')
    body += circle(32, 30, 27, P["white"], f'stroke="{P["cardEdge"]}" stroke-width="3"')
    body += path("M17 50 L12 62 L27 53 Z", P["white"])
    body += group(HINT_GLYPHS[hint](1.15), 32, 31)
    textures[f"hint_{hint}"] = svg(64, 72, body)
add_symbol({"name": "mc_landIcon", "type": "clip", "frames": [f"hint_{h}" for h in HINTS], "play": False,
            "labels": {h: i for i, h in enumerate(HINTS)}})

add_symbol({"name": "mc_Land", "type": "clip", "frames": ["land_open", "land_locked"], "play": False,
            "origin": [100, 0], "children": [
                {"name": "seed_mc", "type": "sprite", "x": 0, "y": 58},
                {"name": "icon", "symbol": "mc_landIcon", "x": 24, "y": -78, "visible": False}]})

# --- what bounces over the plots after an action: tools, then the fruit of each seed --------
def spray(s=1.0):
    body = rrect(-12, -6, 24, 30, 8, "#7ccf5a", 'stroke="#4f9a36" stroke-width="2"')
    body += rrect(-7, -16, 14, 11, 3, "#f2f2f2", 'stroke="#a0a0a0" stroke-width="2"')
    body += path("M7 -14 H16 L16 -9 H7 Z", "#a0a0a0")
    for x, y in ((22, -16), (26, -10), (22, -5)):
        body += circle(x, y, 2.2, "#9fe0ff")
    body += shine(-4, 4, 3, 9, 0.5)
    body += group(glyph_bug(0.35), 0, 11)
    return group(body, scale=s)


tween_frames = []
for i, tool in enumerate([glyph_shovel, glyph_weed, spray, glyph_sack]):
    name = f"tween_tool{i}"
    textures[name] = svg(96, 96, ellipse(48, 90, 24, 5, P["shadow"], 'opacity="0.14"') + group(tool(1.9), 48, 50))
    tween_frames.append(name)
def loose_fruit(crop, r):
    """A fruit on its own (bouncing, on a seed packet): the radish keeps its leaves."""
    return fruit_radish(r * 0.85, tuft=True) if crop[0] == "1" else crop[7](r)


for crop in CROPS:
    f, d = loose_fruit(crop, 28)
    name = f"tween_fruit{crop[0]}"
    textures[name] = svg(96, 96, ellipse(48, 90, 24, 5, P["shadow"], 'opacity="0.14"') + group(f, 48, 50), d)
    tween_frames.append(name)
add_symbol({"name": "mc_tweenTarget", "type": "clip", "frames": tween_frames, "play": False, "origin": [48, 96]})

# --- the offer of the next plot: a signpost with a plus ----------------------------------
body = ellipse(50, 94, 22, 5, P["shadow"], 'opacity="0.16"')
body += rrect(45, 44, 10, 50, 4, C["woodDark"])
body += circle(50, 40, 34, P["shadow"], 'opacity="0.12"')
body += circle(50, 37, 33, ui.P["goldDark"])
body += circle(50, 34, 33, "url(#g)")
body += shine(40, 16, 14, 6, 0.5)
body += stroke("M50 18 V50 M34 34 H66", "#ffffff", 9)
body += stroke("M50 18 V50 M34 34 H66", "#c9561a", 3, 'opacity="0.25"')
textures["img_kuojiang"] = svg(100, 100, body, vgrad("g", "#ffe07a", "#ffb820"))

# --- the plot info box: a card with a pointer, the crop's name and its time left ----------
body = soft_shadow(6, 4, 308, 112, 28, ((3, 0, 0.09), (6, 2, 0.06), (10, 4, 0.04)))
body += path("M146 112 L160 132 L174 112 Z", P["card"], f'stroke="{P["cardEdge"]}" stroke-width="3" stroke-linejoin="round"')
body += rrect(7.5, 5.5, 305, 109, 26.5, P["card"], f'stroke="{P["cardEdge"]}" stroke-width="3"')
body += rrect(140, 100, 40, 14, 2, P["card"])
body += rrect(24, 62, 272, 2, 1, P["cardEdge"])
textures["infobox_bg"] = svg(320, 136, body)
add_symbol({"name": "spr_infoBox", "type": "sprite", "children": [
    {"name": "bg", "symbol": "infobox_bg"},
    {"name": "plantName", "type": "text", "text": "方块萝卜(小叶子期)", "size": 28, "bold": True,
     "color": P["ink"], "align": "center", "width": 288, "height": 48, "x": 16, "y": 12},
    {"name": "plantState", "type": "text", "text": "还有2小时15分成熟", "size": 24, "color": P["primaryText"],
     "align": "center", "width": 288, "height": 40, "x": 16, "y": 68}]})


# ==========================================================================================
# The farmyard: "spr_beijing", 1920 x 960, fitted to cover the stage. Its own art (sky, hills,
# meadow, trees, the field's bed) is one picture; the five buildings are clips whose frame 0 is
# the plain building and whose further frames are its decorated looks. The plot group is placed
# into it at (800, 414) by code, above everything here.
# ==========================================================================================
BG_W, BG_H = 1920, 960
LAND_AT = (800, 414)
# the field's corners (top, right, bottom, left) in the background, from the plot positions
FIELD = {"T": (LAND_AT[0] + 4, LAND_AT[1]), "R": (LAND_AT[0] + 580, LAND_AT[1] + 276),
         "B": (LAND_AT[0] + 268, LAND_AT[1] + 426), "L": (LAND_AT[0] - 308, LAND_AT[1] + 150)}


def cloud(cx, cy, k):
    body = ""
    for dx, dy, r in ((-50, 8, 30), (-18, -10, 40), (22, -4, 34), (52, 10, 26), (0, 14, 34)):
        body += circle(cx + dx * k, cy + dy * k + 6 * k, r * k, "#cfe9f7")
    for dx, dy, r in ((-50, 8, 30), (-18, -10, 40), (22, -4, 34), (52, 10, 26), (0, 14, 34)):
        body += circle(cx + dx * k, cy + dy * k, r * k, "#ffffff")
    return body


def tree(cx, cy, k, rnd):
    body = ellipse(cx + 6 * k, cy + 4 * k, 46 * k, 12 * k, "#4f8f33", 'opacity="0.35"')
    body += rrect(cx - 8 * k, cy - 60 * k, 16 * k, 64 * k, 6 * k, "#9a6234")
    for dx, dy, r, colour in ((-26, -78, 34, "#4fa83a"), (24, -82, 32, "#4fa83a"), (0, -112, 38, "#5cb844"),
                              (-10, -92, 30, "#6cc04a"), (14, -104, 22, "#7fd056")):
        body += circle(cx + dx * k, cy + dy * k, r * k, colour)
    for _ in range(4):
        body += circle(cx + rnd.uniform(-30, 30) * k, cy + rnd.uniform(-120, -70) * k, 4 * k, "#ff7a6e")
    return body


def bush(cx, cy, k):
    return (ellipse(cx, cy + 4 * k, 40 * k, 9 * k, "#4f8f33", 'opacity="0.3"')
            + circle(cx - 20 * k, cy - 10 * k, 20 * k, "#55ad3e") + circle(cx + 18 * k, cy - 8 * k, 18 * k, "#55ad3e")
            + circle(cx, cy - 20 * k, 24 * k, "#66bd48") + circle(cx - 6 * k, cy - 26 * k, 10 * k, "#86d461"))


def flower(cx, cy, colour, k=1.0):
    body = stroke(f"M{fmt(cx)} {fmt(cy)} v{fmt(10 * k)}", "#4f9a36", 2)
    for i in range(5):
        a = 2 * math.pi * i / 5
        body += circle(cx + 4 * k * math.cos(a), cy + 4 * k * math.sin(a), 3.4 * k, colour)
    return body + circle(cx, cy, 2.4 * k, "#ffd447")


def tuft(cx, cy, colour):
    return stroke(f"M{fmt(cx - 6)} {fmt(cy)} q2 -8 0 -12 M{fmt(cx)} {fmt(cy)} q1 -10 3 -15 M{fmt(cx + 6)} {fmt(cy)} "
                  f"q-1 -8 3 -11", colour, 2.4)


def in_field(x, y, margin=40):
    """Whether (x, y) lies on the field's bed or within `margin` of it (no flowers there)."""
    cx = sum(p_[0] for p_ in FIELD.values()) / 4
    cy = sum(p_[1] for p_ in FIELD.values()) / 4
    corners = []
    for k in ("T", "R", "B", "L"):
        px, py = FIELD[k]
        d = math.hypot(px - cx, py - cy)
        corners.append((px + (px - cx) / d * margin * 2, py + (py - cy) / d * margin))
    inside = False
    for i in range(4):
        (x1, y1), (x2, y2) = corners[i], corners[(i + 1) % 4]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def background():
    rnd = random.Random(11)
    body = rrect(0, 0, BG_W, BG_H, 0, "url(#sky)")
    # the sun, its glow and rays
    sx, sy = 1090, 112
    for r, op in ((160, 0.10), (134, 0.14), (110, 0.22)):
        body += circle(sx, sy, r, C["sunGlow"], f'opacity="{op}"')
    for i in range(12):
        a = 2 * math.pi * i / 12
        body += stroke(f"M{fmt(sx + 84 * math.cos(a))} {fmt(sy + 84 * math.sin(a))} L{fmt(sx + 108 * math.cos(a))} "
                       f"{fmt(sy + 108 * math.sin(a))}", "#ffe16a", 10)
    body += circle(sx, sy, 72, "url(#sun)")
    body += shine(sx - 22, sy - 26, 26, 14, 0.35)
    for cx, cy, k in ((330, 120, 1.1), (700, 190, 0.8), (1420, 96, 1.0), (1730, 200, 0.85), (90, 240, 0.7)):
        body += cloud(cx, cy, k)
    # far and middle hills
    body += path("M0 360 C180 280 360 300 520 340 C700 250 900 270 1060 330 C1240 260 1460 250 1620 320 "
                 "C1760 280 1860 290 1920 310 L1920 520 L0 520 Z", C["hillFar"])
    for x in (60, 420, 860, 1330, 1540, 1880):
        y = 330 + 18 * math.sin(x / 170)
        body += tree(x, y + 8, 0.32, rnd)
    body += path("M0 420 C240 350 480 370 700 400 C920 340 1180 350 1380 390 C1580 345 1780 360 1920 380 "
                 "L1920 600 L0 600 Z", C["hillMid"])
    # the meadow
    body += path("M0 450 C320 410 640 430 960 440 C1280 425 1600 415 1920 440 L1920 960 L0 960 Z", "url(#meadow)")
    # a dirt path from the front, past the shop, to the home's door
    body += path("M520 960 C540 880 640 840 610 770 C585 710 470 690 470 630 C470 560 520 520 505 470 "
                 "L555 470 C575 520 530 565 530 625 C530 670 650 700 668 770 C690 850 600 900 610 960 Z",
                 C["path"], f'stroke="{C["pathEdge"]}" stroke-width="4"')
    for i in range(14):
        t = i / 14
        body += ellipse(560 + 40 * math.sin(t * 9), 950 - t * 470, 5, 3, C["pathEdge"], 'opacity="0.7"')
    # a pond on the right
    body += ellipse(1560, 612, 150, 52, "#4aa3d9")
    body += ellipse(1560, 606, 140, 44, "url(#pond)")
    body += ellipse(1520, 596, 60, 10, "#ffffff", 'opacity="0.35"')
    for x, y in ((1452, 640), (1476, 650), (1660, 640)):
        body += leaf(x, y, rnd.uniform(-10, 10), 34, 5, "long", "#4f9a36", "#3a7a2a")
    body += ellipse(1610, 620, 18, 7, "#5cb844") + circle(1610, 616, 5, "#ff9fc0")
    # trees and bushes around the yard
    for cx, cy, k in ((150, 470, 1.25), (260, 440, 0.95), (1720, 470, 1.2), (1840, 520, 1.0), (1250, 455, 0.7),
                      (60, 700, 1.3), (1880, 760, 1.3)):
        body += tree(cx, cy, k, rnd)
    for cx, cy, k in ((120, 880, 1.3), (760, 930, 1.0), (1280, 930, 1.2), (1800, 900, 1.1), (1000, 455, 0.7),
                      (300, 640, 0.9)):
        body += bush(cx, cy, k)
    # the field's bed: raised, tilled earth under the plots
    T, R, B, L = FIELD["T"], FIELD["R"], FIELD["B"], FIELD["L"]
    grow = lambda p_, dx, dy: (p_[0] + dx, p_[1] + dy)  # noqa: E731
    t, r, b, l = grow(T, 0, -16), grow(R, 24, 0), grow(B, 0, 18), grow(L, -24, 0)
    body += poly([l, b, grow(b, 0, 22), grow(l, 0, 22)], C["bedSide"])
    body += poly([b, r, grow(r, 0, 22), grow(b, 0, 22)], "#8d6538")
    body += poly([t, r, b, l], C["bed"], f'stroke="{C["bedEdge"]}" stroke-width="4" stroke-linejoin="round"')
    body += poly([grow(t, 0, 8), grow(r, -10, 0), grow(b, 0, -8), grow(l, 10, 0)], "#cfa56c")
    # grass tufts and flowers on the meadow
    colours = ["#ffffff", "#ffd447", "#ff9fc0", "#b9a2ff", "#ff8a6b"]
    for _ in range(150):
        x, y = rnd.uniform(20, 1900), rnd.uniform(470, 950)
        if in_field(x, y) or (420 < x < 700 and 180 < y < 480) or (1270 < x < 1600 and 160 < y < 440):
            continue
        if rnd.random() < 0.5:
            body += tuft(x, y, C["grassDark"])
        else:
            body += flower(x, y, rnd.choice(colours), rnd.uniform(0.9, 1.3))
    defs = (vgrad("sky", C["skyTop"], C["skyLow"]) + rgrad("sun", "#fff6b8", C["sun"], 0.4, 0.35, 0.7)
            + vgrad("meadow", C["meadow"], C["meadowLow"]) + vgrad("pond", "#8fd7ff", "#4fb3e8"))
    return svg(BG_W, BG_H, body, defs)


textures["bg_farm"] = background()


# --- buildings: frame 0 plain, then the decorated looks ------------------------------------
def house(decorated):
    w, h = 300, 280
    body = ellipse(150, 266, 140, 14, P["shadow"], 'opacity="0.18"')
    wall = "#fff1d6" if not decorated else "#ffe3ea"
    body += rrect(40, 120, 220, 146, 6, wall, 'stroke="#d9b98a" stroke-width="4"')
    for x in (40, 256):
        body += rrect(x, 120, 4, 146, 0, "#c79a62")
    body += rrect(210, 34, 30, 70, 4, "#b5623c" if not decorated else "#9a5acb")
    if decorated:
        for i, (dx, dy, r) in enumerate(((0, -8, 12), (10, -28, 15), (-4, -50, 18))):
            body += circle(225 + dx, 30 + dy, r, "#ffffff", f'opacity="{0.75 - i * 0.15}"')
    roof = "#e8643c" if not decorated else "#7b6be0"
    body += path("M18 130 L150 28 L282 130 Z", roof, 'stroke="#ffffff" stroke-width="0"')
    body += path("M18 130 L150 28 L282 130 L270 140 L150 48 L30 140 Z", "#b9472a" if not decorated else "#5646b8")
    for k in range(1, 4):
        y = 28 + k * 25
        x0, x1 = 150 - (y - 28) * 1.29, 150 + (y - 28) * 1.29
        body += stroke(f"M{fmt(x0)} {fmt(y)} L{fmt(x1)} {fmt(y)}", "#ffffff", 2, 'opacity="0.25"')
    # door, windows
    body += rrect(126, 186, 50, 80, 22, "#b5773f", 'stroke="#8f5a2b" stroke-width="4"')
    body += circle(166, 228, 4, "#ffd447")
    for x in (62, 196):
        body += rrect(x, 160, 46, 42, 8, "#9fe0ff", 'stroke="#ffffff" stroke-width="6"')
        body += stroke(f"M{x + 23} 162 v38 M{x + 2} 181 h42", "#ffffff", 4)
        if decorated:
            body += rrect(x - 4, 204, 54, 14, 5, "#b5773f")
            for i in range(5):
                body += circle(x + 4 + i * 11, 202, 6, ["#ff7a9a", "#ffd447", "#ff9f43", "#ff7a9a", "#b9a2ff"][i])
    if decorated:
        body += circle(151, 204, 12, "none", 'stroke="#5cb844" stroke-width="6"')
        body += circle(151, 192, 4, "#ff5f73")
        body += path("M150 6 L150 28", "none", 'stroke="#8f5a2b" stroke-width="3"')
        body += path("M150 6 L172 12 L150 18 Z", "#ffd447")
    return svg(w, h, body)


def barn(decorated):
    w, h = 300, 280
    body = ellipse(150, 266, 142, 14, P["shadow"], 'opacity="0.18"')
    red, dark = ("#d9534a", "#a8352e") if not decorated else ("#e8643c", "#b9472a")
    body += path("M30 110 L150 36 L270 110 L270 266 L30 266 Z", red)
    body += path("M20 114 L150 30 L280 114 L270 126 L150 48 L30 126 Z", "#8a3a2a" if not decorated else "#6b3a8a")
    for x in range(44, 270, 24):
        body += stroke(f"M{x} 124 V264", dark, 2, 'opacity="0.5"')
    body += rrect(96, 150, 108, 116, 4, "#fff1d6")
    body += rrect(102, 156, 96, 110, 2, dark)
    body += stroke("M104 158 L196 264 M196 158 L104 264", "#fff1d6", 8)
    body += rrect(126, 72, 48, 40, 6, "#fff1d6")
    body += rrect(132, 78, 36, 34, 3, "#7a4a22")
    body += path("M136 112 l10 -18 l10 18 Z", "#ffd447")
    if decorated:
        body += star(150, 96, 16, "#ffd447")
        body += rrect(20, 228, 60, 40, 10, "#f5d36a", 'stroke="#d9a830" stroke-width="3"')
        body += stroke("M26 240 h48 M26 252 h48", "#d9a830", 2)
        body += rrect(230, 228, 56, 40, 10, "#f5d36a", 'stroke="#d9a830" stroke-width="3"')
        body += stroke("M150 30 V6", "#6b3a8a", 3)
        body += path("M146 6 q10 -10 18 -2 q-6 2 -6 8 q-6 -2 -12 -6 Z", "#ff8a3d")
        for i in range(7):
            body += path(f"M{44 + i * 32} 118 l12 18 l12 -18 Z", ["#ffd447", "#5fc2f0", "#ff7a9a"][i % 3])
    return svg(w, h, body)


def shop_stall(decorated):
    w, h = 290, 260
    body = ellipse(145, 246, 134, 13, P["shadow"], 'opacity="0.18"')
    body += rrect(36, 120, 218, 126, 8, "#e0a766", 'stroke="#b5773f" stroke-width="4"')
    for x in range(52, 250, 28):
        body += stroke(f"M{x} 124 V242", "#c98a4b", 2, 'opacity="0.6"')
    body += rrect(28, 176, 234, 20, 6, "#b5773f")
    # crates of produce on the counter
    for i, (x, colours) in enumerate(((52, ("#ff5f73", "#e84b3b")), (116, ("#ffd447", "#ff9f43")),
                                      (180, ("#7ccf5a", "#4f9a36")))):
        body += rrect(x, 150, 56, 28, 4, "#c98a4b", 'stroke="#8f5a2b" stroke-width="2"')
        for j in range(4):
            body += circle(x + 9 + j * 13, 150, 8, colours[j % 2])
    for x in (40, 242):
        body += rrect(x, 60, 10, 70, 3, "#8f5a2b")
    stripes = ("#ff8a3d", "#fff7e8") if not decorated else ("#ff7a9a", "#fff0f6")
    for i in range(7):
        x = 20 + i * 36
        body += path(f"M{x} 40 L{x + 36} 40 L{x + 36} 88 Q{x + 18} 104 {x} 88 Z", stripes[i % 2],
                     f'stroke="{"#c9561a" if not decorated else "#d64f7a"}" stroke-width="2"')
    body += rrect(16, 30, 260, 16, 8, "#c9561a" if not decorated else "#d64f7a")
    if decorated:
        for i, (x, colour) in enumerate(((22, "#5fc2f0"), (262, "#ffd447"))):
            body += stroke(f"M{x} 36 q-4 -8 0 -12", "#8a6a50", 1.5)
            body += ellipse(x, 15, 12, 14, colour)
            body += shine(x - 4, 10, 3.5, 5, 0.6)
        body += rrect(104, 198, 82, 40, 10, "#fff8ec", 'stroke="#ffc531" stroke-width="4"')
        body += circle(126, 218, 11, "#ffc531") + star(126, 218, 6, "#fff3b0")
        body += circle(162, 218, 11, "#ffc531") + star(162, 218, 6, "#fff3b0")
    return svg(w, h + 0, body)


def fence(kind):
    """Posts and rails along the field's two back edges; kind 0 wood, 1 white pickets, 2 painted."""
    ox, oy = 452, 348
    L, T, R = FIELD["L"], FIELD["T"], FIELD["R"]
    l_, t_, r_ = (L[0] - ox - 28, L[1] - oy - 6), (T[0] - ox, T[1] - oy - 22), (R[0] - ox + 28, R[1] - oy - 6)
    w, h = 1000, 360
    body = ""
    colours = {0: ("#c98a4b", "#8f5a2b"), 1: ("#ffffff", "#d9c7a8"), 2: ("#ffb4c8", "#e0809f")}[kind]
    paint = ["#ffb4c8", "#ffe08a", "#a8dcff", "#c2f0a0"]
    posts = []
    for a, b in ((l_, t_), (t_, r_)):
        n = int(math.hypot(b[0] - a[0], b[1] - a[1]) // 46)
        for i in range(n + 1):
            posts.append(lerp(a, b, i / n))
    # rails behind the posts
    for dy in (-30, -14):
        for a, b in ((l_, t_), (t_, r_)):
            body += stroke(f"M{fmt(a[0])} {fmt(a[1] + dy)} L{fmt(b[0])} {fmt(b[1] + dy)}", colours[1], 8)
            body += stroke(f"M{fmt(a[0])} {fmt(a[1] + dy - 1)} L{fmt(b[0])} {fmt(b[1] + dy - 1)}", colours[0], 5)
    seen = set()
    for i, (x, y) in enumerate(posts):
        key = (round(x), round(y))
        if key in seen:
            continue
        seen.add(key)
        fill = paint[i % 4] if kind == 2 else colours[0]
        body += ellipse(x, y + 2, 9, 3, P["shadow"], 'opacity="0.18"')
        if kind == 0:
            body += rrect(x - 6, y - 44, 12, 46, 3, fill, f'stroke="{colours[1]}" stroke-width="2"')
        else:
            body += path(f"M{fmt(x - 7)} {fmt(y + 2)} V{fmt(y - 38)} L{fmt(x)} {fmt(y - 48)} L{fmt(x + 7)} {fmt(y - 38)} "
                         f"V{fmt(y + 2)} Z", fill, f'stroke="{colours[1]}" stroke-width="2" stroke-linejoin="round"')
        if kind == 2 and i % 3 == 0:
            body += flower(x, y - 50, ["#ff5f73", "#ffd447", "#b9a2ff"][i % 3], 1.2)
    if kind == 2:
        for a, b in ((l_, t_), (t_, r_)):
            n = 14
            for i in range(n):
                x, y = lerp(a, b, (i + 0.5) / n)
                body += leaf(x, y - 22, 70 if i % 2 else -70, 12, 4, "oval", "#5cb844", "#3f9a34")
    return svg(w, h, body)


def flower_bed(kind):
    w, h = 240, 150
    body = ellipse(120, 128, 112, 18, P["shadow"], 'opacity="0.16"')
    body += ellipse(120, 112, 110, 28, "#b5773f")
    body += ellipse(120, 106, 102, 24, C["soil"])
    body += ellipse(110, 100, 70, 10, C["soilLight"], 'opacity="0.5"')
    rnd = random.Random(3 + kind)
    if kind == 0:
        for x in (64, 100, 140, 176):
            body += leaf(x, 104, -20, 14, 5, "oval", "#7ccf5a", "#4f9a36") + leaf(x, 104, 20, 14, 5, "oval",
                                                                                   "#7ccf5a", "#4f9a36")
    elif kind == 1:  # tulips
        for i, x in enumerate((40, 70, 100, 130, 160, 190)):
            y = 104 - (i % 2) * 10
            body += stroke(f"M{x} {y + 4} V{y - 34}", "#4f9a36", 4)
            body += leaf(x, y, -28, 22, 6, "long", "#6cc04a", "#3f9a34")
            colour = ["#ff5f73", "#ffd447", "#ff8ab8", "#ff9f43"][i % 4]
            body += path(f"M{x - 10} {y - 44} Q{x - 10} {y - 30} {x} {y - 28} Q{x + 10} {y - 30} {x + 10} {y - 44} "
                         f"L{x + 5} {y - 38} L{x} {y - 46} L{x - 5} {y - 38} Z", colour)
    else:  # sunflowers
        for i, x in enumerate((56, 120, 184)):
            y = 106 - (i % 2) * 6
            body += stroke(f"M{x} {y} V{y - 70}", "#4f9a36", 5)
            body += leaf(x, y - 26, -55, 24, 9, "heart", "#6cc04a", "#3f9a34")
            body += leaf(x, y - 40, 55, 22, 8, "heart", "#6cc04a", "#3f9a34")
            for k in range(14):
                a = 360 * k / 14
                body += group(ellipse(0, -18, 6, 11, "#ffc531"), x, y - 84, a)
            body += circle(x, y - 84, 12, "#8a4a22")
            for _ in range(6):
                body += circle(x + rnd.uniform(-6, 6), y - 84 + rnd.uniform(-6, 6), 1.6, "#5a3018")
    return svg(w, h, body)


BUILDINGS = [
    # child name, clip, textures, place
    ("fence", "mc_fence", [("fence_0", fence(0)), ("fence_1", fence(1)), ("fence_2", fence(2))], (452, 348)),
    ("home", "mc_home", [("home_0", house(False)), ("home_1", house(True))], (330, 196)),
    ("Warehouse", "mc_warehouse", [("warehouse_0", barn(False)), ("warehouse_1", barn(True))], (1290, 150)),
    ("shop", "mc_shop", [("shop_0", shop_stall(False)), ("shop_1", shop_stall(True))], (330, 650)),
    ("parterre", "mc_parterre", [("parterre_0", flower_bed(0)), ("parterre_1", flower_bed(1)),
                                 ("parterre_2", flower_bed(2))], (1170, 790)),
]
scene_children = [{"name": "bg", "symbol": "bg_farm"}]
for child, clip, frames, (x, y) in BUILDINGS:
    for name, text_ in frames:
        textures[name] = text_
    add_symbol({"name": clip, "type": "clip", "frames": [n for n, _ in frames], "play": False})
    scene_children.append({"name": child, "symbol": clip, "x": x, "y": y})
add_symbol({"name": "spr_beijing", "type": "sprite", "children": scene_children})


# ==========================================================================================
# The player panel "spr_UserInfoUI": avatar, level badge, nickname, experience bar, gold. The
# bar's track and fill and the gold badge are the UI pack's own drawings.
# ==========================================================================================
def avatar(i):
    bgs = ["#8fd3ff", "#ffc0d4", "#b8e88f", "#d2c2ff"]
    body = circle(56, 56, 56, bgs[i])
    body += circle(56, 64, 30, "#ffd9b8")  # face
    if i == 0:
        body += path("M26 58 C24 30 44 22 58 24 C76 24 90 34 86 58 C80 44 66 40 56 42 C44 42 32 46 26 58 Z", "#3a2a22")
    elif i == 1:
        body += path("M24 62 C20 30 42 22 56 24 C72 24 92 32 88 62 C82 46 70 40 56 40 C42 40 30 46 24 62 Z", "#7a4a22")
        body += circle(24, 70, 11, "#7a4a22") + circle(88, 70, 11, "#7a4a22")
        body += circle(28, 60, 5, "#ff7a9a") + circle(84, 60, 5, "#ff7a9a")
    elif i == 2:
        body += path("M24 54 C24 30 88 30 88 54 Z", "#ff8a3d") + rrect(54, 48, 44, 10, 5, "#e0661e")
        body += circle(56, 32, 5, "#ffd447")
    else:
        body += path("M22 72 C18 32 40 24 56 24 C74 24 94 32 90 72 L84 72 C84 50 70 44 56 44 C42 44 28 50 28 72 Z",
                     "#3a2a22")
        body += path("M70 26 l14 -10 l2 16 Z M70 26 l16 8 l-14 8 Z", "#ffc531") + circle(72, 28, 4, "#e59a0c")
    for x in (45, 67):
        body += circle(x, 64, 4, "#4a3222") + circle(x + 1.4, 62.6, 1.3, "#ffffff")
    body += circle(38, 74, 5, "#ff9fb2", 'opacity="0.7"') + circle(74, 74, 5, "#ff9fb2", 'opacity="0.7"')
    body += stroke("M48 78 Q56 85 64 78", "#c0504d", 3)
    body += path("M18 112 C22 92 40 90 56 90 C72 90 90 92 94 112 Z", ["#5fc2f0", "#ff7a9a", "#7ccf5a", "#a07ad8"][i])
    return svg(112, 112, f'<clipPath id="c"><circle cx="56" cy="56" r="56"/></clipPath><g clip-path="url(#c)">{body}</g>')


# frames 0 to 3: a girl with a bow, a boy, a girl with pigtails, a boy in a cap
for frame, look in enumerate((3, 0, 1, 2)):
    textures[f"farm_avatar_{frame}"] = avatar(look)
add_symbol({"name": "mc_avatar", "type": "clip", "frames": [f"farm_avatar_{i}" for i in range(4)], "play": False})

body = soft_shadow(8, 6, 456, 144, 34, ((3, 0, 0.10), (7, 2, 0.07), (11, 4, 0.04)))
body += rrect(10, 8, 452, 140, 32, "url(#f)", f'stroke="{P["paperEdge"]}" stroke-width="4"')
body += circle(82, 78, 62, P["white"], f'stroke="{P["primary"]}" stroke-width="6"')
textures["userinfo_bg"] = svg(472, 164, body, vgrad("f", "#fffcf5", P["paper"]))
s_ = []
for i in range(10):
    a = -math.pi / 2 + math.pi * i / 5
    rr = 30 if i % 2 == 0 else 17
    s_.append((32 + rr * math.cos(a), 32 + rr * math.sin(a)))
textures["level_star"] = svg(64, 64, poly([(x, y + 2) for x, y in s_], P["shadow"], 'opacity="0.15"')
                             + poly(s_, "url(#f)", f'stroke="{P["goldDark"]}" stroke-width="3" stroke-linejoin="round"'),
                             vgrad("f", "#ffe07a", "#ffb820"))
textures["coin"] = svg(40, 40, circle(20, 22, 17, P["goldDark"]) + circle(20, 19, 17, "url(#f)")
                       + circle(20, 19, 11, "none", 'stroke="#e59a0c" stroke-width="2.5"')
                       + star(20, 19, 6.5, "#fff3b0") + shine(13, 10, 5, 2.5, 0.6), vgrad("f", "#ffe07a", "#ffb820"))
add_symbol({"name": "s9_expBar", "type": "scale9", "texture": "bar_fill", "grid": [14, 0, 36, 28], "width": 268,
            "height": 28})
add_symbol({"name": "spr_UserInfoUI", "type": "sprite", "children": [
    {"name": "bg", "symbol": "userinfo_bg"},
    {"name": "ico_mc", "symbol": "mc_avatar", "x": 26, "y": 22},
    {"name": "levelBg", "symbol": "level_star", "x": 104, "y": 94},
    {"name": "level", "type": "text", "text": "1", "size": 24, "bold": True, "color": "#7a4112", "align": "center",
     "width": 48, "height": 36, "x": 112, "y": 110},
    {"name": "nickName", "type": "text", "text": "小明", "size": 32, "bold": True, "color": P["ink"],
     "width": 286, "height": 48, "x": 164, "y": 18},
    {"name": "expTrack", "type": "scale9", "texture": "bar_track", "grid": [14, 0, 36, 28], "width": 268,
     "height": 28, "x": 168, "y": 74},
    {"name": "expBar", "symbol": "s9_expBar", "x": 168, "y": 74},
    {"name": "expNum_txt", "type": "text", "text": "150/300", "size": 22, "bold": True, "color": P["ink"],
     "align": "center", "width": 268, "height": 33, "x": 168, "y": 71},
    {"name": "coinIco", "symbol": "coin", "x": 166, "y": 108},
    {"name": "coinNum", "type": "text", "text": "0", "size": 22, "bold": True, "color": P["ink"],
     "width": 220, "height": 34, "x": 212, "y": 110}]})


# ==========================================================================================
# Icons of the icon bar: the UI pack's round button face with a white glyph of our own.
# ==========================================================================================
W_ = 'fill="none" stroke="#ffffff" stroke-linecap="round" stroke-linejoin="round"'
ICON_GLYPHS = {
    "img_exit": ("_danger", f'<path d="M20 8 H10 V40 H20" {W_} stroke-width="6"/>'
                            f'<path d="M22 24 H42 M34 15 L43 24 L34 33" {W_} stroke-width="6"/>'),
    "img_Store": ("", f'<path d="M8 18 H40 L36 40 H12 Z" {W_} stroke-width="5.5"/>'
                      f'<path d="M16 18 Q16 6 24 6 Q32 6 32 18" {W_} stroke-width="5"/>'
                      f'<path d="M18 27 V32 M30 27 V32" {W_} stroke-width="4.5"/>'),
    "img_MyWarehouse": ("", f'<path d="M6 20 L24 7 L42 20 V41 H6 Z" {W_} stroke-width="5.5"/>'
                            f'<path d="M16 41 V26 H32 V41 M16 26 L32 41 M32 26 L16 41" {W_} stroke-width="3.5"/>'),
    "img_MyFarm": ("", f'<path d="M6 41 H42" {W_} stroke-width="5.5"/>'
                       f'<path d="M24 41 V22" {W_} stroke-width="5"/>'
                       '<path d="M24 26 C10 26 7 15 8 9 C18 9 24 15 24 26 Z" fill="#ffffff"/>'
                       '<path d="M24 22 C36 22 41 13 40 6 C30 6 24 12 24 22 Z" fill="#ffffff"/>'),
}
for name, (kind, glyph) in ICON_GLYPHS.items():
    face, (cx, cy) = ui.round_texture("", kind, False)
    textures[name] = face.replace("</svg>", f'<g transform="translate({fmt(cx - 24)} {fmt(cy - 24)})">{glyph}</g></svg>')


# ==========================================================================================
# Seed packets, the seed bag's pictures: one per seed, with its fruit on the front.
# ==========================================================================================
def packet(crop):
    colour = {"1": "#ff7d8c", "2": "#f07a3a", "3": "#ff8ab8", "4": "#ffa653", "5": "#e8475a", "6": "#8ccf4a",
              "7": "#7ccf5a", "8": "#a070d8", "9": "#b9a2ff", "10": "#b7733f"}[crop[0]]
    body = rrect(16, 14, 92, 104, 14, P["shadow"], 'opacity="0.12"')
    body += rrect(14, 8, 92, 104, 14, "#fff8ec", f'stroke="{P["paperEdge"]}" stroke-width="3"')
    body += path("M14 30 V22 Q14 8 28 8 H92 Q106 8 106 22 V30 Z", colour)
    for x in range(20, 104, 10):
        body += path(f"M{x} 8 l5 -5 l5 5 Z", colour)
    f, d = loose_fruit(crop, 24)
    body += group(f, 60, 68)
    for x in (38, 60, 82):
        body += ellipse(x, 102, 4, 2.6, "#b5773f")
    return svg(120, 120, body, d)


for crop in CROPS:
    textures[crop[2]] = packet(crop)


# ==========================================================================================
# Sample sheet: every crop in every stage, for looking at the art.
# ==========================================================================================
def sample_sheet():
    children = [{"name": "bg", "type": "quad", "color": P["canvas"], "width": 1760, "height": 1700}]
    for i, crop in enumerate(CROPS):
        for stage in range(6):
            children.append({"name": f"c{i}_{stage}", "symbol": f"crop{crop[0]}_{stage}",
                             "x": 30 + stage * 160, "y": 10 + i * 168})
    x0 = 1020
    children.append({"name": "open", "symbol": "land_open", "x": x0, "y": 20})
    children.append({"name": "locked", "symbol": "land_locked", "x": x0 + 230, "y": 20})
    children.append({"name": "plot", "symbol": "mc_Land", "x": x0 + 560, "y": 80})
    for i, hint in enumerate(HINTS):
        children.append({"name": f"h{i}", "symbol": f"hint_{hint}", "x": x0 + i * 110, "y": 200})
    for i, name in enumerate(tween_frames):
        children.append({"name": f"t{i}", "symbol": name, "x": x0 + (i % 7) * 100, "y": 300 + (i // 7) * 110})
    children.append({"name": "offer", "symbol": "img_kuojiang", "x": x0, "y": 530})
    children.append({"name": "info", "symbol": "spr_infoBox", "x": x0 + 120, "y": 520})
    children.append({"name": "panel", "symbol": "spr_UserInfoUI", "x": x0, "y": 700})
    for i in range(4):
        children.append({"name": f"a{i}", "symbol": f"farm_avatar_{i}", "x": x0 + 500 + (i % 2) * 120,
                         "y": 700 + (i // 2) * 120})
    for i, name in enumerate(ICON_GLYPHS):
        children.append({"name": f"i{i}", "symbol": name, "x": x0 + i * 110, "y": 950})
    for i, crop in enumerate(CROPS):
        children.append({"name": f"p{i}", "symbol": crop[2], "x": x0 + (i % 5) * 130, "y": 1090 + (i // 5) * 130})
    add_symbol({"name": "spr_farmSampleSheet", "type": "sprite", "children": children})


def write_layout():
    """layout.json: the farmyard's symbols (the experience bar's track and fill are the UI pack's)."""
    with open(os.path.join(HERE, "layout.json"), "w", encoding="utf-8") as f:
        f.write('{\n  "uses": ["UI"],\n  "symbols": [\n')
        f.write(",\n".join("    " + ui.dump_symbol(s) for s in symbols))
        f.write("\n  ]\n}\n")


if __name__ == "__main__":
    import farm_windows  # noqa: E402  (the windows, drawn on the same helpers)

    sample_sheet()
    windows = farm_windows.build(sys.modules[__name__])
    problems = farm_windows.check_fit(windows)
    if problems:
        raise SystemExit("\n".join(problems))
    for stale in ("bar_track", "bar_fill"):  # the UI pack's, reached through "uses"
        if os.path.exists(os.path.join(HERE, stale + ".svg")):
            os.remove(os.path.join(HERE, stale + ".svg"))
    ui.write_textures(HERE, textures)
    write_layout()
    farm_windows.write(HERE, windows, ui.dump_symbol)
    print(f"{len(textures)} textures, {len(symbols) + len(windows)} symbols")
