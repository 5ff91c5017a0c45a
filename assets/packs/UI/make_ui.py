#!/usr/bin/env python3
"""Draws the shared pieces of the UI pack from one palette.

Writes one SVG per texture into this folder and merges the symbols it owns (the pieces and the
sample sheet spr_uiSampleSheet) into layout.json: a symbol of the same name is replaced where it
stands, every other symbol of the layout is kept as it is. Run it after changing a colour or a
size here, and commit what it writes:

    python3 assets/packs/UI/make_ui.py

Sizes are design units of the GPU layer (1920 x 960); assets/packs/README.md, "Visual language",
says how screens use the pieces.
"""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# --- palette ------------------------------------------------------------------------------
P = {
    "ink": "#4a3222",        # body text on light faces
    "inkSoft": "#8a6a50",    # secondary text, small print
    "prompt": "#b8a18c",     # prompt text of an empty field
    "canvas": "#ffefd6",     # screen background
    "paper": "#fff8ec",      # popup face
    "paperEdge": "#f2c894",  # popup border
    "card": "#ffffff",       # card and row face
    "cardEdge": "#f3dfc4",   # card and row border
    "well": "#fce8cc",       # sunken area inside a panel
    "primary": "#ff8a3d",    # main action
    "primaryTop": "#ffa653",
    "primaryBottom": "#f26c1e",
    "primaryLip": "#c9561a",
    "primaryText": "#c65a12",  # orange text on light faces
    "secondary": "#fff7e8",
    "secondaryEdge": "#f2b36b",
    "secondaryLip": "#e3ac74",
    "danger": "#f2604f",
    "dangerTop": "#ff7f6c",
    "dangerBottom": "#e84b3b",
    "dangerLip": "#b93328",
    "success": "#56b947",
    "successTop": "#72cf5e",
    "successBottom": "#45a83a",
    "successLip": "#34832b",
    "gold": "#ffc531",
    "goldDark": "#e59a0c",
    "ribbon": "#f47a4a",
    "ribbonDark": "#e0663f",
    "ribbonFold": "#a8401f",
    "tabOff": "#f7d5a8",
    "tabOffEdge": "#e9bb85",
    "shadow": "#7a4a22",     # soft shadows are warm brown, never grey
    "veil": "#99301c0c",     # dims a screen behind a popup (60 %)
    "white": "#ffffff",
}

# Type sizes (design units) and the label styles of the buttons.
TYPE = {"title": 48, "heading": 36, "body": 30, "small": 24}
FONT = "黑体"

textures = {}  # name -> svg text
symbols = []   # owned symbols, in order


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>\n')


def vgrad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>')


def rrect(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{r:g}" fill="{fill}" {extra}/>'


def soft_shadow(x, y, w, h, r, steps=((3, 0, 0.10), (6, 1.5, 0.07), (9, 3, 0.05))):
    """A soft shadow below a rounded box: a few widening, fading copies."""
    out = ""
    for dy, grow, opacity in steps:
        out += rrect(x - grow, y + dy - grow, w + 2 * grow, h + 2 * grow, r + grow, P["shadow"],
                     f'opacity="{opacity}"')
    return out


def add_symbol(sym):
    symbols.append(sym)
    return sym["name"]


def scale9(name, texture, grid, width, height):
    return add_symbol({"name": name, "type": "scale9", "texture": texture, "grid": grid,
                       "width": width, "height": height})


def label(text, size, color, bold=True):
    return {"text": text, "size": size, "color": color, "bold": bold}


# --- buttons ------------------------------------------------------------------------------
# A pill face over a darker lip, a soft shadow below, transparent margins above as deep as the
# lip and shadow below, so that the label (centred on the whole texture) is centred on the face.
BUTTON_SIZES = {
    # size: face height, lip, shadow, default width, label size
    "l": (96, 8, 8, 320, 40),
    "m": (80, 6, 8, 240, 34),
    "s": (60, 5, 7, 168, 28),
}
BUTTON_KINDS = {
    # kind: (top, bottom, lip, pressed top, pressed bottom, border, label colour)
    "primary": (P["primaryTop"], P["primaryBottom"], P["primaryLip"], "#f98a3a", "#dc5c14", None,
                P["white"]),
    "secondary": ("#fffdf7", "#fff0da", P["secondaryLip"], "#ffeacc", "#ffdcb4",
                  P["secondaryEdge"], P["primaryText"]),
    "danger": (P["dangerTop"], P["dangerBottom"], P["dangerLip"], "#f76654", "#d63f30", None,
               P["white"]),
}
SIDE = 8  # transparent side margin of buttons (the shadow widens into it)


def button_texture(kind, size, pressed):
    face, lip, shadow, _, _ = BUTTON_SIZES[size]
    top, bottom, lipc, ptop, pbottom, border, _ = BUTTON_KINDS[kind]
    margin = lip + shadow
    r = face / 2
    w = 2 * (SIDE + r) + 16
    h = face + 2 * margin
    x, y = SIDE, margin
    body = soft_shadow(x, y + lip, w - 2 * SIDE, face, r,
                       ((2, 0, 0.12), (4, 1.5, 0.08), (shadow - 2, 3, 0.05)))
    body += rrect(x, y + lip, w - 2 * SIDE, face, r, lipc)
    body += rrect(x, y, w - 2 * SIDE, face, r, "url(#f)")
    if border:
        body += rrect(x + 1.5, y + 1.5, w - 2 * SIDE - 3, face - 3, r - 1.5, "none",
                      f'stroke="{border}" stroke-width="3"')
    if not pressed:
        # a soft gloss on the upper half
        body += rrect(x + r * 0.55, y + face * 0.07, w - 2 * SIDE - r * 1.1, face * 0.18, face * 0.09,
                      P["white"], 'opacity="0.3"')
    defs = vgrad("f", ptop if pressed else top, pbottom if pressed else bottom)
    return svg(int(w), int(h), body, defs), int(w), int(h), int(SIDE + r)


for kind in BUTTON_KINDS:
    for size, (face, lip, shadow, width, text_size) in BUTTON_SIZES.items():
        states = {}
        for pressed in (False, True):
            tex = f"btn_{kind}_{size}_{'down' if pressed else 'up'}"
            textures[tex], tw, th, corner = button_texture(kind, size, pressed)
            states[pressed] = scale9(f"s9_{tex}", tex, [corner, 0, tw - 2 * corner, th], width, th)
        sample = {"l": "开始学习", "m": "确定", "s": "换一题"}[size]
        add_symbol({"name": f"btn_{kind}_{size}", "type": "button", "up": states[False],
                    "down": states[True], "label": label(sample, text_size, BUTTON_KINDS[kind][6])})

# --- round icon buttons -------------------------------------------------------------------
ROUND = {
    # name: (diameter, lip, shadow, top margin, side margin)
    "": (88, 6, 6, 12, 8),
    "_s": (60, 4, 6, 10, 8),
}
ROUND_KINDS = {"": (P["primaryTop"], P["primaryBottom"], P["primaryLip"], "#f98a3a", "#dc5c14"),
               "_danger": (P["dangerTop"], P["dangerBottom"], P["dangerLip"], "#f76654", "#d63f30")}


def round_texture(size, kind, pressed):
    d, lip, shadow, top_margin, side = ROUND[size]
    top, bottom, lipc, ptop, pbottom = ROUND_KINDS[kind]
    w = d + 2 * side
    h = top_margin + d + lip + shadow
    cx, cy, r = side + d / 2, top_margin + d / 2, d / 2
    body = ""
    for dy, grow, op in ((lip + 2, 0, 0.12), (lip + 4, 1.5, 0.08), (lip + shadow - 1, 3, 0.05)):
        body += f'<circle cx="{cx:g}" cy="{cy + dy:g}" r="{r + grow:g}" fill="{P["shadow"]}" opacity="{op}"/>'
    body += f'<circle cx="{cx:g}" cy="{cy + lip:g}" r="{r:g}" fill="{lipc}"/>'
    body += f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="url(#f)"/>'
    if not pressed:
        body += (f'<ellipse cx="{cx:g}" cy="{cy - r * 0.68:g}" rx="{r * 0.42:g}" ry="{r * 0.14:g}" '
                 f'fill="{P["white"]}" opacity="0.3"/>')
    return svg(w, h, body, vgrad("f", ptop if pressed else top, pbottom if pressed else bottom)), (cx, cy)


round_centre = {}
for size in ROUND:
    for kind in (ROUND_KINDS if size == "" else ["_danger"]):
        for pressed in (False, True):
            tex = f"btn_round{size}{kind}_{'down' if pressed else 'up'}"
            textures[tex], round_centre[size] = round_texture(size, kind, pressed)

# White glyphs, 48 units, drawn with round strokes; placed on the round buttons.
G = 'fill="none" stroke="#ffffff" stroke-linecap="round" stroke-linejoin="round"'


def gear_path(cx, cy, outer, inner, hole, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4) - math.pi / 2
        rad = outer if (i % 4) in (1, 2) else inner
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    d = "M" + " L".join(f"{x:.2f} {y:.2f}" for x, y in pts) + " Z"
    d += (f" M{cx + hole:.2f} {cy:.2f} A{hole} {hole} 0 1 0 {cx - hole:.2f} {cy:.2f}"
          f" A{hole} {hole} 0 1 0 {cx + hole:.2f} {cy:.2f} Z")
    return d


GLYPHS = {
    "ico_close": f'<path d="M15 15 L33 33 M33 15 L15 33" {G} stroke-width="7.5"/>',
    "ico_back": f'<path d="M21 12 L9 24 L21 36 M10 24 H30 Q39 24 39 33 V37" {G} stroke-width="7"/>',
    "ico_prev": f'<path d="M29 11 L16 24 L29 37" {G} stroke-width="7.5"/>',
    "ico_next": f'<path d="M19 11 L32 24 L19 37" {G} stroke-width="7.5"/>',
    "ico_sound": ('<path d="M7 18 H15 L26 9 V39 L15 30 H7 Z" fill="#ffffff" stroke="#ffffff" '
                  'stroke-width="3" stroke-linejoin="round"/>'
                  f'<path d="M32 18 Q36 24 32 30 M37 12 Q45 24 37 36" {G} stroke-width="4.5"/>'),
    "ico_soundOff": ('<path d="M7 18 H15 L26 9 V39 L15 30 H7 Z" fill="#ffffff" stroke="#ffffff" '
                     'stroke-width="3" stroke-linejoin="round"/>'
                     f'<path d="M32 18 L42 30 M42 18 L32 30" {G} stroke-width="5"/>'),
    "ico_settings": f'<path d="{gear_path(24, 24, 19, 14.5, 6.5)}" fill="#ffffff" fill-rule="evenodd" '
                    'stroke="#ffffff" stroke-width="2.5" stroke-linejoin="round"/>',
}
for name, body in GLYPHS.items():
    textures[name] = svg(48, 48, body)

ICON_BUTTONS = [
    # symbol, base, glyph
    ("btn_close", "_danger", "ico_close"),
    ("btn_back", "", "ico_back"),
    ("btn_prev", "", "ico_prev"),
    ("btn_next", "", "ico_next"),
    ("btn_sound", "", "ico_sound"),
    ("btn_soundOff", "", "ico_soundOff"),
    ("btn_settings", "", "ico_settings"),
]
for name, kind, glyph in ICON_BUTTONS:
    cx, cy = round_centre[""]
    add_symbol({"name": name, "type": "button", "up": f"btn_round{kind}_up",
                "down": f"btn_round{kind}_down",
                "children": [{"name": "icon", "symbol": glyph, "x": cx - 24, "y": cy - 24}]})
cx, cy = round_centre["_s"]
add_symbol({"name": "btn_close_s", "type": "button", "up": "btn_round_s_danger_up",
            "down": "btn_round_s_danger_down",
            "children": [{"name": "icon", "symbol": "ico_close", "x": cx - 16, "y": cy - 16,
                          "scaleX": 2 / 3, "scaleY": 2 / 3}]})

# --- panels and cards (nine-slice) --------------------------------------------------------
# panel_popup: margins left 12, top 8, right 12, bottom 20 around a 40-radius paper face.
body = soft_shadow(12, 8, 176, 172, 40, ((4, 0, 0.08), (8, 2, 0.06), (12, 4, 0.04)))
body += rrect(14.5, 10.5, 171, 167, 37.5, "url(#f)", f'stroke="{P["paperEdge"]}" stroke-width="5"')
body += rrect(26, 22, 148, 144, 28, "none", 'stroke="#fbe6c8" stroke-width="3"')
textures["panel_popup"] = svg(200, 200, body, vgrad("f", "#fffcf5", P["paper"]))
scale9("s9_panel_popup", "panel_popup", [56, 56, 88, 80], 1000, 640)

# panel_card: white, radius 28, margins left 8, top 6, right 8, bottom 14.
body = soft_shadow(8, 6, 104, 100, 28, ((3, 0, 0.08), (6, 2, 0.05)))
body += rrect(9.5, 7.5, 101, 97, 26.5, P["card"], f'stroke="{P["cardEdge"]}" stroke-width="3"')
textures["panel_card"] = svg(120, 120, body)
scale9("s9_panel_card", "panel_card", [40, 40, 40, 30], 400, 280)

# panel_well: a sunken area (lists, scrolled text) inside a panel; no margins.
body = rrect(0, 0, 96, 96, 24, "#efd0a8") + rrect(0, 4, 96, 92, 24, P["well"])
textures["panel_well"] = svg(96, 96, body)
scale9("s9_panel_well", "panel_well", [28, 28, 40, 40], 800, 400)

# ribbon_title: a banner with folded tails; the band is y 8 to 72, its middle stretches.
body = (f'<path d="M0 26 L58 26 L58 86 L0 86 L18 56 Z" fill="{P["ribbonDark"]}"/>'
        f'<path d="M240 26 L182 26 L182 86 L240 86 L222 56 Z" fill="{P["ribbonDark"]}"/>'
        f'<path d="M40 72 L58 72 L58 86 Z M200 72 L182 72 L182 86 Z" fill="{P["ribbonFold"]}"/>'
        + rrect(40, 11, 160, 64, 10, P["shadow"], 'opacity="0.12"')
        + rrect(40, 8, 160, 64, 10, P["ribbon"])
        + rrect(50, 15, 140, 4, 2, "#ffa47a"))
textures["ribbon_title"] = svg(240, 96, body)
scale9("s9_ribbon_title", "ribbon_title", [64, 0, 112, 96], 560, 96)
add_symbol({"name": "spr_ribbonTitle", "type": "sprite", "children": [
    {"name": "bg", "symbol": "s9_ribbon_title"},
    {"name": "titleTxt", "type": "text", "text": "温馨提示", "size": 40, "color": "#fff8ec",
     "bold": True, "align": "center", "x": 60, "y": 8, "width": 440, "height": 64}]})

# --- tabs ---------------------------------------------------------------------------------
# Both 160 x 80 and standing on the panel's top edge: the chosen one is the panel's own paper,
# the others are tan and lower, drawn behind it.
on = ('<path d="M0 80 V24 Q0 0 24 0 H136 Q160 0 160 24 V80 Z" fill="url(#f)"/>'
      f'<path d="M2 80 V24 Q2 2 24 2 H136 Q158 2 158 24 V80" fill="none" stroke="{P["paperEdge"]}" stroke-width="4"/>'
      '<rect x="24" y="8" width="112" height="4" rx="2" fill="#ffffff" opacity="0.8"/>')
textures["tab_on"] = svg(160, 80, on, vgrad("f", "#fffcf5", P["paper"]))
off = (f'<path d="M4 80 V32 Q4 8 28 8 H132 Q156 8 156 32 V80 Z" fill="{P["tabOff"]}" '
       f'stroke="{P["tabOffEdge"]}" stroke-width="3"/>'
       '<rect x="5.5" y="72" width="149" height="8" fill="#ebc28f"/>')
textures["tab_off"] = svg(160, 80, off)
scale9("s9_tab_on", "tab_on", [32, 32, 96, 16], 240, 80)
scale9("s9_tab_off", "tab_off", [32, 36, 96, 16], 240, 80)
add_symbol({"name": "btn_tab_on", "type": "button", "up": "s9_tab_on",
            "label": label("个人信息", 34, P["primaryText"])})
add_symbol({"name": "btn_tab_off", "type": "button", "up": "s9_tab_off", "down": "s9_tab_on",
            "label": label("系统设置", 30, P["inkSoft"])})

# --- list rows ----------------------------------------------------------------------------
# 120 x 96: face y 2 to 86 (radius 20), shadow below; rows are 96 high and stack 8 apart.
body = soft_shadow(4, 2, 112, 84, 20, ((2, 0, 0.07), (5, 1.5, 0.04)))
body += rrect(5.5, 3.5, 109, 81, 18.5, P["card"], f'stroke="{P["cardEdge"]}" stroke-width="3"')
textures["row_plain"] = svg(120, 96, body)
body = soft_shadow(4, 2, 112, 84, 20, ((2, 0, 0.09), (5, 1.5, 0.05)))
body += rrect(6, 4, 108, 80, 18, "#ffeed6", 'stroke="#ffa653" stroke-width="4"')
body += rrect(14, 20, 8, 48, 4, P["primary"])
textures["row_chosen"] = svg(120, 96, body)
scale9("s9_row_plain", "row_plain", [28, 28, 64, 34], 800, 96)
scale9("s9_row_chosen", "row_chosen", [28, 28, 64, 34], 800, 96)

# --- text field ---------------------------------------------------------------------------
# 120 x 80: white, radius 22, a faint inner shadow at the top; the focused one has an orange edge.
for name, edge, width in (("field", "#efcb9f", 3), ("field_focus", "#ffa653", 4)):
    body = (rrect(0, 0, 120, 80, 22, "#f5e6d3") + rrect(0, 4, 120, 76, 22, P["white"])
            + rrect(width / 2, width / 2, 120 - width, 80 - width, 22 - width / 2, "none",
                    f'stroke="{edge}" stroke-width="{width}"'))
    textures[name] = svg(120, 80, body)
    scale9(f"s9_{name}", name, [30, 30, 60, 20], 560, 80)
add_symbol({"name": "txt_prompt", "type": "text", "text": "请输入卡号/学号", "size": TYPE["body"],
            "color": P["prompt"], "width": 512, "height": 80})
add_symbol({"name": "spr_field", "type": "sprite", "children": [
    {"name": "bg", "symbol": "s9_field"},
    {"name": "txt", "symbol": "txt_prompt", "x": 24}]})

# --- badges -------------------------------------------------------------------------------
textures["badge_dot"] = svg(28, 28, f'<circle cx="14" cy="14" r="11.5" fill="{P["danger"]}" '
                                    'stroke="#ffffff" stroke-width="3"/>')
textures["badge_count"] = svg(48, 48, rrect(1.5, 1.5, 45, 45, 22.5, P["danger"],
                                            'stroke="#ffffff" stroke-width="3"'))
scale9("s9_badge_count", "badge_count", [22, 0, 4, 48], 48, 48)
textures["badge_gold"] = svg(64, 56, rrect(1.5, 1.5, 61, 53, 26.5, "url(#f)",
                                           f'stroke="{P["goldDark"]}" stroke-width="3"')
                             + rrect(14, 7, 36, 8, 4, "#ffffff", 'opacity="0.45"'),
                             vgrad("f", "#ffe07a", "#ffb820"))
scale9("s9_badge_gold", "badge_gold", [28, 0, 8, 56], 144, 56)
add_symbol({"name": "spr_badgeCount", "type": "sprite", "children": [
    {"name": "bg", "symbol": "s9_badge_count"},
    {"name": "txt", "type": "text", "text": "3", "size": 26, "color": "#ffffff", "bold": True,
     "align": "center", "width": 48, "height": 48}]})
add_symbol({"name": "spr_badgeGold", "type": "sprite", "children": [
    {"name": "bg", "symbol": "s9_badge_gold"},
    {"name": "txt", "type": "text", "text": "三年级", "size": 26, "color": "#7a4112", "bold": True,
     "align": "center", "width": 144, "height": 56}]})

# --- progress bar and slider --------------------------------------------------------------
# track and fill are the same 28-high pill, so a fill lies exactly on its track.
textures["bar_track"] = svg(64, 28, rrect(0, 0, 64, 28, 14, "#e8c9a1") + rrect(0, 3, 64, 25, 12.5, "#f3dcbd"))
textures["bar_fill"] = svg(64, 28, rrect(0, 0, 64, 28, 14, "url(#f)")
                           + rrect(10, 5, 44, 6, 3, "#ffffff", 'opacity="0.45"'),
                           vgrad("f", "#ffbb5c", P["primaryBottom"]))
scale9("s9_bar_track", "bar_track", [14, 0, 36, 28], 600, 28)
scale9("s9_bar_fill", "bar_fill", [14, 0, 36, 28], 360, 28)
body = (f'<circle cx="30" cy="33" r="26" fill="{P["shadow"]}" opacity="0.12"/>'
        f'<circle cx="30" cy="30" r="24.5" fill="#ffffff" stroke="{P["primary"]}" stroke-width="5"/>'
        f'<circle cx="30" cy="30" r="9" fill="{P["primary"]}"/>')
textures["bar_knob"] = svg(60, 64, body)

# --- dim veil -----------------------------------------------------------------------------
add_symbol({"name": "quad_veil", "type": "quad", "color": P["veil"], "width": 1920, "height": 960})

# --- right and wrong marks, stars, check box ----------------------------------------------
for name, top, bottom, lip, glyph in (
        ("mark_right", P["successTop"], P["successBottom"], P["successLip"],
         f'<path d="M27 50 L42 65 L70 35" {G} stroke-width="13"/>'),
        ("mark_wrong", P["dangerTop"], P["dangerBottom"], P["dangerLip"],
         f'<path d="M31 31 L65 65 M65 31 L31 65" {G} stroke-width="13"/>')):
    body = (f'<circle cx="48" cy="55" r="46" fill="{P["shadow"]}" opacity="0.12"/>'
            f'<circle cx="48" cy="52" r="44" fill="{lip}"/>'
            f'<circle cx="48" cy="48" r="44" fill="url(#f)"/>'
            f'<ellipse cx="48" cy="24" rx="24" ry="11" fill="#ffffff" opacity="0.25"/>' + glyph)
    textures[name] = svg(96, 104, body, vgrad("f", top, bottom))


def star_path(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rad = outer if i % 2 == 0 else inner
        pts.append(f"{cx + rad * math.cos(a):.2f} {cy + rad * math.sin(a):.2f}")
    return "M" + " L".join(pts) + " Z"


star = star_path(36, 38, 32, 15)
textures["star_on"] = svg(72, 72, f'<path d="{star_path(36, 41, 32, 15)}" fill="{P["shadow"]}" opacity="0.12" '
                                  'stroke="#7a4a22" stroke-width="6" stroke-linejoin="round" stroke-opacity="0.12"/>'
                                  f'<path d="{star}" fill="url(#f)" stroke="{P["goldDark"]}" stroke-width="5" '
                                  'stroke-linejoin="round"/>'
                                  '<ellipse cx="29" cy="30" rx="6" ry="4" fill="#ffffff" opacity="0.7"/>',
                          vgrad("f", "#ffe27a", "#ffb81f"))
textures["star_off"] = svg(72, 72, f'<path d="{star}" fill="#f1e1cb" stroke="#dcc3a2" stroke-width="5" '
                                   'stroke-linejoin="round"/>')
textures["check_box"] = svg(56, 56, rrect(2, 2, 52, 52, 12, "#ffffff", 'stroke="#f0b774" stroke-width="4"'))
textures["check_tick"] = svg(56, 56, f'<path d="M14 29 L24 39 L43 17" fill="none" stroke="{P["primary"]}" '
                                     'stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>')
add_symbol({"name": "spr_checkBox", "type": "sprite", "children": [
    {"name": "box", "symbol": "check_box"}, {"name": "right", "symbol": "check_tick"}]})

# --- text styles --------------------------------------------------------------------------
for name, size, color, bold in (("txt_title", TYPE["title"], P["ink"], True),
                                ("txt_heading", TYPE["heading"], P["ink"], True),
                                ("txt_body", TYPE["body"], P["ink"], False),
                                ("txt_small", TYPE["small"], P["inkSoft"], False)):
    add_symbol({"name": name, "type": "text", "text": {"txt_title": "标题", "txt_heading": "小标题",
                                                        "txt_body": "正文", "txt_small": "小字"}[name],
                "size": size, "color": color, "bold": bold, "width": 600, "height": round(size * 1.5)})


# --- the sample sheet ---------------------------------------------------------------------
def text(name, value, x, y, size=TYPE["small"], color=P["inkSoft"], width=300, align="left", bold=False,
         height=None):
    return {"name": name, "type": "text", "text": value, "size": size, "color": color, "bold": bold,
            "align": align, "x": x, "y": y, "width": width, "height": height or round(size * 1.5)}


sheet = []
n = [0]


def place(symbol, x, y, **keys):
    n[0] += 1
    sheet.append(dict({"name": f"p{n[0]}", "symbol": symbol, "x": x, "y": y}, **keys))


def note(value, x, y, **keys):
    n[0] += 1
    sheet.append(text(f"t{n[0]}", value, x, y, **keys))


def inline(definition, x, y, name=None):
    n[0] += 1
    sheet.append(dict({"name": name or f"p{n[0]}", "x": x, "y": y}, **definition))


def stretched(texture, width, height, x, y, name=None):
    grid = next(s["grid"] for s in symbols if s.get("texture") == texture)
    inline({"type": "scale9", "texture": texture, "grid": grid, "width": width, "height": height}, x, y, name)


def section(title, y):
    note(title, 60, y, size=TYPE["heading"], color=P["ink"], bold=True, width=800)


W = 1920
sheet.append({"name": "bg", "type": "quad", "color": P["canvas"], "width": W, "height": 2440})
note("砚川书舍 · 界面样式", 60, 36, size=TYPE["title"], color=P["primaryText"], bold=True, width=900)
note("UI 包的共用部件，设计单位 1920 × 960；x1 为半分辨率，x2 为全分辨率", 60, 104, width=1200)

# palette
section("色板", 160)
stretched("panel_card", 1856, 200, 32, 200, "paletteCard")
swatches = [("ink", "正文"), ("inkSoft", "次要文字"), ("prompt", "输入提示"), ("canvas", "底色"),
            ("paper", "弹窗"), ("paperEdge", "弹窗边"), ("card", "卡片"), ("primary", "主按钮"),
            ("primaryText", "橙色字"), ("secondaryLip", "次按钮边"), ("danger", "警示"),
            ("success", "正确"), ("gold", "星星"), ("ribbon", "标题带")]
for i, (key, role) in enumerate(swatches):
    x = 72 + i * 126
    sheet.append({"name": f"swEdge{i}", "type": "quad", "color": P["cardEdge"], "x": x - 2, "y": 218,
                  "width": 114, "height": 84})
    sheet.append({"name": f"sw{i}", "type": "quad", "color": P[key], "x": x, "y": 220, "width": 110,
                  "height": 80})
    note(role, x, 306, width=120, size=22, color=P["ink"])
    note(P[key], x, 334, width=120, size=22)

# buttons
section("按钮：大 / 中 / 小，抬起与按下", 400)
y = 460
for kind, caption in (("primary", "主要"), ("secondary", "次要"), ("danger", "警示")):
    note(caption, 60, y + 40, size=TYPE["body"], color=P["ink"], width=100)
    x = 170
    for size in ("l", "m", "s"):
        face, lip, shadow, width, text_size = BUTTON_SIZES[size]
        words = {"l": ("开始学习", "提交答案"), "m": ("确定", "取消"), "s": ("换一题", "返回")}[size]
        color = BUTTON_KINDS[kind][6]
        inline({"type": "button", "up": f"s9_btn_{kind}_{size}_up", "down": f"s9_btn_{kind}_{size}_down",
                "label": label(words[0], text_size, color)}, x, y)
        # the pressed state, labelled as the button labels it
        n[0] += 1
        sheet.append({"name": f"d{n[0]}", "type": "sprite", "x": x + width + 24, "y": y, "children": [
            {"name": "skin", "symbol": f"s9_btn_{kind}_{size}_down"},
            text("label", words[1], 0, 0, size=text_size, color=color, width=width, align="center",
                 bold=True, height=face + 2 * (lip + shadow))]})
        x += 2 * width + 80
    y += 140

# icon buttons
section("圆形图标按钮", y + 10)
y += 70
for i, (name, caption) in enumerate((("btn_close", "关闭"), ("btn_back", "返回"), ("btn_prev", "上一个"),
                                     ("btn_next", "下一个"), ("btn_sound", "声音"), ("btn_soundOff", "静音"),
                                     ("btn_settings", "设置"), ("btn_close_s", "小关闭"))):
    x = 60 + i * 150
    place(name, x + (14 if name == "btn_close_s" else 0), y + (16 if name == "btn_close_s" else 0))
    note(caption, x - 10, y + 116, width=124, align="center", color=P["ink"])
y += 170

# a popup with its ribbon title, and a card, a well
section("弹窗、卡片、凹槽", y)
y += 70
stretched("panel_popup", 1000, 640, 60, y + 30, "popup")
place("spr_ribbonTitle", 60 + (1000 - 560) / 2, y)
note("请先设置你的基本信息，完成后就可以开始学习啦！这段文字是正文字号 30，颜色为正文色。", 132, y + 230,
     size=TYPE["body"], color=P["ink"], width=856, height=150)
sheet[-1]["multiline"] = True
sheet[-1]["align"] = "center"
inline({"type": "button", "up": "s9_btn_secondary_m_up", "down": "s9_btn_secondary_m_down",
        "label": label("取消", 34, P["primaryText"])}, 60 + 500 - 240 - 24, y + 470)
inline({"type": "button", "up": "s9_btn_primary_m_up", "down": "s9_btn_primary_m_down",
        "label": label("确定", 34, P["white"])}, 60 + 500 + 24, y + 470)
place("btn_close", 60 + 1000 - 124, y + 56)
stretched("panel_card", 640, 300, 1120, y + 30, "card")
note("卡片", 1160, y + 64, size=TYPE["heading"], color=P["ink"], bold=True)
note("白色卡片，圆角 28，描边 3，柔和投影。", 1160, y + 124, size=TYPE["small"], width=320, height=80)
sheet[-1]["multiline"] = True
place("spr_badgeGold", 1160, y + 216)
place("star_on", 1330, y + 208)
place("star_on", 1398, y + 208)
place("star_off", 1466, y + 208)
stretched("panel_popup", 664, 300, 1108, y + 356, "wellPanel")
stretched("panel_well", 600, 220, 1140, y + 392, "well")
note("凹槽：放列表、长文字（放在弹窗里）", 1170, y + 410, size=TYPE["small"], width=540)
y += 720

# tabs
section("页签与列表行", y)
y += 70
# the other tabs stand behind the panel, the chosen one in front of it
inline({"type": "button", "up": "s9_tab_off", "down": "s9_tab_on",
        "label": label("家长信息", 30, P["inkSoft"])}, 560, y)
place("btn_tab_off", 340, y)
stretched("panel_popup", 860, 440, 60, y + 64, "tabPanel")
place("btn_tab_on", 100, y)
# rows
for i, (caption, extra, chosen) in enumerate((("第一单元  20以内的加法", "答题正确率：87%", False),
                                               ("第二单元  认识图形", "答题正确率：64%", True),
                                               ("第三单元  100以内的减法", "答题正确率：100%", False))):
    ry = y + 132 + i * 104
    stretched("row_chosen" if chosen else "row_plain", 780, 96, 100, ry)
    note(caption, 140, ry + 2, size=TYPE["body"], color=P["ink"], width=460, height=84)
    note(extra, 560, ry + 2, size=TYPE["small"], color=P["primaryText"] if chosen else P["inkSoft"],
         width=300, height=84, align="right")
# fields
fx = 1020
note("输入框：提示文字 / 已输入 / 正在输入", fx, y, size=TYPE["small"], width=700)
place("spr_field", fx, y + 48)
place("s9_field", fx, y + 148)
note("xiaoming2024", fx + 24, y + 148, size=TYPE["body"], color=P["ink"], width=512, height=80)
place("s9_field_focus", fx, y + 248)
note("●●●●●●", fx + 24, y + 248, size=TYPE["body"], color=P["ink"], width=512, height=80)
place("spr_checkBox", fx, y + 350)
note("我已阅读并同意用户协议", fx + 68, y + 350, size=TYPE["small"], color=P["ink"], width=400, height=56)
y += 540

# badges, bars, marks, veil
section("徽标、进度条、对错、遮罩", y)
y += 70
place("btn_primary_m", 60, y + 10)
place("badge_dot", 60 + 240 - 34, y + 6)
place("btn_settings", 360, y)
place("spr_badgeCount", 360 + 104 - 40, y - 6)
stretched("badge_count", 72, 48, 520, y + 30)
note("99+", 520, y + 30, size=26, color="#ffffff", bold=True, width=72, height=48, align="center")
stretched("bar_track", 600, 28, 660, y + 40)
stretched("bar_fill", 360, 28, 660, y + 40)
place("bar_knob", 660 + 360 - 30, y + 22)
note("60%", 1280, y + 20, size=TYPE["small"], color=P["inkSoft"], width=100, height=48)
place("mark_right", 1400, y)
place("mark_wrong", 1520, y)
stretched("panel_card", 200, 140, 1660, y - 20)
note("遮罩", 1660, y + 20, size=TYPE["body"], color=P["ink"], width=200, height=60, align="center")
place("quad_veil", 1660, y - 20)
sheet[-1]["scaleX"] = 200 / 1920
sheet[-1]["scaleY"] = 140 / 960
y += 160

# type
section("字号（设计单位）", y)
y += 70
for i, (caption, size, color, bold) in enumerate((("标题 48", 48, P["ink"], True), ("小标题 36", 36, P["ink"], True),
                                                  ("正文 30", 30, P["ink"], False), ("按钮 40 / 34 / 28", 34, P["primaryText"], True),
                                                  ("小字 24", 24, P["inkSoft"], False))):
    note(caption, 60 + i * 360, y, size=size, color=color, bold=bold, width=340, height=round(size * 1.6))
y += 100
sheet[0]["height"] = y + 20

add_symbol({"name": "spr_uiSampleSheet", "type": "sprite", "children": sheet})


# --- write --------------------------------------------------------------------------------
def write_textures(folder=HERE, owned=None):
    for name, text_ in (textures if owned is None else owned).items():
        with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text_)


def dump_symbol(sym):
    if "children" not in sym:
        return json.dumps(sym, ensure_ascii=False)
    head = {k: v for k, v in sym.items() if k != "children"}
    inner = ",\n".join("      " + json.dumps(c, ensure_ascii=False) for c in sym["children"])
    return json.dumps(head, ensure_ascii=False)[:-1] + ', "children": [\n' + inner + "\n    ]}"


def write_layout(folder=HERE, owned_symbols=None):
    """Merges the owned symbols into the folder's layout.json, keeping every other symbol."""
    mine = symbols if owned_symbols is None else owned_symbols
    path = os.path.join(folder, "layout.json")
    existing = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            existing = json.load(f).get("symbols", [])
    owned = {s["name"]: s for s in mine}
    merged = [owned.pop(s["name"], s) for s in existing]
    merged += [s for s in mine if s["name"] in owned]
    with open(path, "w", encoding="utf-8") as f:
        f.write('{\n  "symbols": [\n')
        f.write(",\n".join("    " + dump_symbol(s) for s in merged))
        f.write("\n  ]\n}\n")


def check_fit():
    """Every single-line text of the owned symbols fits its box by the font's measure: the bundled
    font draws CJK characters one size wide and Latin ones a little over half a size."""
    import unicodedata
    by_name = {s["name"]: s for s in symbols}

    def width_of(value, size):
        return sum(size if unicodedata.east_asian_width(c) in "WF" else 0.56 * size for c in value)

    def box_of(ref):
        sym = by_name.get(ref)
        if sym and sym["type"] == "scale9":
            return sym["width"], sym["height"]
        head = textures[ref][:200]
        return tuple(int(head.split(f'{k}="')[1].split('"')[0]) for k in ("width", "height"))

    faults = []

    def walk(where, d):
        if d.get("type") == "text" and not d.get("multiline"):
            size = d.get("size", 24)
            if width_of(d.get("text", ""), size) > d.get("width", 100) or 1.3 * size > d.get("height", 30):
                faults.append(f"{where}: '{d.get('text')}' does not fit its box")
        if d.get("type") == "button" and isinstance(d.get("label"), dict):
            w, h = box_of(d["up"])
            lab = d["label"]
            # one size of room on each side of the face (the texture less its side margins)
            if width_of(lab["text"], lab["size"]) + 2 * lab["size"] > w - 2 * SIDE or 1.3 * lab["size"] > h:
                faults.append(f"{where}: label '{lab['text']}' does not fit its button")
        for c in d.get("children", []):
            walk(f"{where}/{c['name']}", c)

    for sym in symbols:
        walk(sym["name"], sym)
    return faults


if __name__ == "__main__":
    problems = check_fit()
    if problems:
        raise SystemExit("\n".join(problems))
    write_textures()
    write_layout()
    print(f"{len(textures)} textures, {len(symbols)} symbols")
