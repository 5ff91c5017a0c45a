"""The farm's windows, drawn for make_farm.py: the store with its seed and decoration cards and the
purchase dialog, the seed bag, the warehouse with its stacks and decorations and the sell dialog,
the question gate with its right and wrong pictures, and the friend drawer with its rows, the
search panel and its rows.

Every window is built on the UI pack's shared pieces (popup, card and well nine-slices, ribbons,
buttons, round buttons, fields, rows, marks), which the pack reaches through its layout's
"uses": ["UI"]; what is drawn here is only the farm's own: tabs that stand on a well, the
pictures of seeds, fruits and decorations, the drawer's handle, the pick mark and the boy and
girl signs, the gate's feedback pictures. The symbols go into windows.layout.json.
"""

import json
import math
import os
import unicodedata


def build(m):
    """Draws into m.textures and returns the symbols of windows.layout.json; `m` is make_farm."""
    ui, P = m.ui, m.P
    fmt, circle, ellipse, path, stroke, group, poly = m.fmt, m.circle, m.ellipse, m.path, m.stroke, m.group, m.poly
    rrect, svg, vgrad, shine, soft_shadow = m.rrect, m.svg, m.vgrad, m.shine, m.soft_shadow
    textures = m.textures
    symbols = []
    ui_symbols = {s["name"]: s for s in ui.symbols}

    def add(sym):
        symbols.append(sym)
        return sym["name"]

    # --- pieces of the UI pack, placed as children -------------------------------------------
    def stretched(name, piece, width, height, x=0, y=0, **keys):
        sym = ui_symbols["s9_" + piece]
        return dict({"name": name, "type": "scale9", "texture": sym["texture"], "grid": sym["grid"],
                     "width": width, "height": height, "x": x, "y": y}, **keys)

    def text(name, value, x, y, width, size=30, color=P["ink"], bold=False, align="left", height=None, **keys):
        return dict({"name": name, "type": "text", "text": value, "size": size, "color": color, "bold": bold,
                     "align": align, "x": x, "y": y, "width": width, "height": height or round(size * 1.5)}, **keys)

    made_states = set()

    def button(name, kind, size, label, x, y, width=None):
        """A pill button of the UI pack; a label longer than the default width takes a wider face."""
        face, _, _, default, label_size = ui.BUTTON_SIZES[size]
        states = {}
        for state in ("up", "down"):
            base = ui_symbols[f"s9_btn_{kind}_{size}_{state}"]
            if width is None or width == default:
                states[state] = base["name"]
                continue
            sname = f"s9_farmBtn_{kind}_{size}_{width}_{state}"
            if sname not in made_states:
                made_states.add(sname)
                add({"name": sname, "type": "scale9", "texture": base["texture"], "grid": base["grid"],
                     "width": width, "height": base["height"]})
            states[state] = sname
        colour = ui.BUTTON_KINDS[kind][6]
        return {"name": name, "type": "button", "up": states["up"], "down": states["down"], "x": x, "y": y,
                "label": {"text": label, "size": label_size, "color": colour, "bold": True}}

    def ribbon(value, centre_x, y, width=560):
        return {"name": "title", "type": "sprite", "x": centre_x - width / 2, "y": y, "children": [
            stretched("bg", "ribbon_title", width, 96),
            text("titleTxt", value, 60, 8, width - 120, 40, "#fff8ec", True, "center", 64)]}

    def close(x, y):
        return {"name": "closeBtn", "symbol": "btn_close", "x": x, "y": y}

    def popup(width, height):
        return stretched("bg", "panel_popup", width, height)

    def coin(name, x, y, k=1.0):
        return {"name": name, "symbol": "coin", "x": x, "y": y, "scaleX": k, "scaleY": k}

    # --- tabs standing on a well: the chosen one is the well's own face ----------------------
    TW, TH = 240, 80
    on = (f'<path d="M2 80 V26 Q2 4 26 4 H214 Q238 4 238 26 V80 Z" fill="{P["well"]}" '
          f'stroke="#efd0a8" stroke-width="4"/>'
          f'<rect x="4" y="72" width="232" height="8" fill="{P["well"]}"/>'
          '<rect x="30" y="12" width="180" height="4" rx="2" fill="#ffffff" opacity="0.7"/>')
    textures["tab_well_on"] = svg(TW, TH, on)
    off = (f'<path d="M8 74 V34 Q8 14 30 14 H210 Q232 14 232 34 V74 Z" fill="{P["tabOff"]}" '
           f'stroke="{P["tabOffEdge"]}" stroke-width="3"/>'
           '<rect x="9.5" y="66" width="221" height="8" fill="#ebc28f"/>')
    textures["tab_well_off"] = svg(TW, TH, off)

    def tab(name, value, x, y):
        # frame 0: not chosen, frame 1: chosen; the code colours the label with the frame
        return {"name": name, "type": "clip", "frames": ["tab_well_off", "tab_well_on"], "play": False,
                "x": x, "y": y, "children": [text("label", value, 0, 18, TW, 30, P["inkSoft"], True, "center", 56)]}

    # --- pictures: seed packets are the bag pictures; fruits; decorations ------------------
    for crop in m.CROPS:
        f, d = m.loose_fruit(crop, 34)
        body = ellipse(60, 108, 34, 7, P["shadow"], 'opacity="0.14"')
        body += ellipse(60, 100, 44, 14, "#f5dcb6") + ellipse(60, 97, 40, 11, "#fff3dc")
        body += group(f, 60, 60)
        textures[f"fruit_{crop[0]}"] = svg(120, 120, body, d)
    packets = [crop[2] for crop in m.CROPS]
    fruits = [f"fruit_{crop[0]}" for crop in m.CROPS]

    def thumb(svg_text, w, h, pad=6):
        """A building's texture drawn small, fitted into w x h."""
        head = svg_text.split(">", 1)[0]
        sw = float(head.split('width="')[1].split('"')[0])
        sh = float(head.split('height="')[1].split('"')[0])
        inner = svg_text.split(">", 1)[1].rsplit("</svg>", 1)[0]
        k = min((w - 2 * pad) / sw, (h - 2 * pad) / sh)
        return (f'<g transform="translate({fmt((w - sw * k) / 2)} {fmt((h - sh * k) / 2)}) scale({fmt(k)})">'
                f'{inner}</g>')

    # decoration id -> the building texture that shows it (the scene's frames)
    decos = {"1": "fence_1", "2": "fence_2", "3": "parterre_2", "4": "parterre_1", "5": "warehouse_1",
             "6": "home_1", "7": "shop_1"}
    def fence_stretch(kind):
        post, edge = ("#ffffff", "#d9c7a8") if kind == 1 else ("#ffb4c8", "#e0809f")
        paint = ["#ffb4c8", "#ffe08a", "#a8dcff", "#c2f0a0", "#ffb4c8"]
        body = ellipse(110, 138, 96, 10, P["shadow"], 'opacity="0.12"')
        for y in (70, 104):
            body += rrect(14, y, 192, 12, 6, edge) + rrect(14, y - 2, 192, 10, 5, post if kind == 1 else "#ffd8e4")
        for i in range(5):
            x = 30 + i * 40
            fill = post if kind == 1 else paint[i]
            body += path(f"M{x - 13} 136 V52 L{x} 32 L{x + 13} 52 V136 Z", fill,
                         f'stroke="{edge}" stroke-width="3" stroke-linejoin="round"')
        if kind == 2:
            for x, colour in ((50, "#ff5f73"), (130, "#ffd447"), (170, "#b9a2ff")):
                body += m.flower(x, 28, colour, 1.6)
        return body

    for did, tex in decos.items():
        if did in ("1", "2"):
            body = fence_stretch(int(did))
        else:
            body = ellipse(110, 150, 80, 10, P["shadow"], 'opacity="0.12"') + thumb(textures[tex], 220, 160)
        textures[f"deco_{did}"] = svg(220, 160, body)
    deco_frames = [f"deco_{i}" for i in range(1, 8)]

    add({"name": "mc_seedPic", "type": "clip", "frames": packets, "play": False})
    add({"name": "mc_stackPic", "type": "clip", "frames": packets + fruits, "play": False})
    add({"name": "mc_decoratePic", "type": "clip", "frames": deco_frames, "play": False})

    # =========================================================================================
    # The store: "spr_StoreUI" (1100 x 800; the code scales it to the stage height less 160), its
    # cards "spr_shopItem" (a seed) and "spr_shopItem2" (a decoration), 290 x 520 each, three to
    # the list's 870 x 520, and the purchase dialog "spr_buySure".
    # =========================================================================================
    WIN_W, WIN_H = 1100, 800
    LIST_X, LIST_Y, LIST_W, LIST_H = 115, 196, 870, 520

    def window(name, title, tabs):
        children = [popup(WIN_W, WIN_H), ribbon(title, WIN_W / 2, -40)]
        children.append(stretched("listBg", "panel_well", LIST_W + 70, LIST_H + 40, LIST_X - 35, LIST_Y - 20))
        for i, (tname, value) in enumerate(tabs):
            children.append(tab(tname, value, LIST_X - 35 + 24 + i * (TW + 12), LIST_Y - 20 - TH + 8))
        children.append({"name": "list_mc", "type": "sprite", "x": LIST_X, "y": LIST_Y})
        children.append(close(WIN_W - 128, 24))
        add({"name": name, "type": "sprite", "children": children})

    window("spr_StoreUI", "农场商店", [("seedBtn", "种子"), ("decoratebtn", "装饰")])

    CARD_W, CARD_H = 290, 520

    def card_bg():
        return stretched("bg", "panel_card", CARD_W - 12, CARD_H - 8, 6, 4)

    def price_row(name, y, label="价格"):
        return [text(f"{name}Label", label, 34, y, 80, 24, P["inkSoft"], height=40),
                coin(f"{name}Coin", 108, y, 1.0),
                text(name, "20", 154, y - 2, 110, 30, P["primaryText"], True, height=44)]

    add({"name": "spr_shopItem", "type": "sprite", "children": [
        card_bg(),
        {"name": "icoMc", "symbol": "mc_seedPic", "x": (CARD_W - 150) / 2, "y": 22, "scaleX": 1.25,
         "scaleY": 1.25},
        text("plantName", "方块萝卜", 20, 178, CARD_W - 40, 32, P["ink"], True, "center", 48),
        *price_row("price", 234),
        text("timeNeed", "时间: 2h", 34, 282, 110, 24, P["inkSoft"], height=36),
        text("profit", "收益: 5", 150, 282, 120, 24, P["inkSoft"], height=36),
        text("expNum", "经验: 10", 34, 322, 110, 24, P["inkSoft"], height=36),
        text("outputNum", "产量: 18", 150, 322, 120, 24, P["inkSoft"], height=36),
        button("buyBtn", "primary", "s", "购买", (CARD_W - 168) / 2, 400)]})

    add({"name": "spr_shopItem2", "type": "sprite", "children": [
        card_bg(),
        {"name": "decorateIco", "symbol": "mc_decoratePic", "x": (CARD_W - 220) / 2, "y": 30},
        text("plantName", "彩虹栅栏", 20, 200, CARD_W - 40, 32, P["ink"], True, "center", 48),
        *price_row("price", 262),
        text("expNum", "经验:30", 34, 318, 220, 24, P["inkSoft"], height=36),
        button("buyBtn", "primary", "s", "购买", (CARD_W - 168) / 2, 400),
        {"name": "hasPic", "symbol": "mark_right", "x": CARD_W - 84, "y": 10, "scaleX": 0.7, "scaleY": 0.7}]})

    # the quantity dialogs: "spr_buySure" and "spr_sellSureBox", 800 x 560 (shown at the farm's
    # scale less 0.2)
    DLG_W, DLG_H = 800, 560

    def stepper():
        return {"name": "num_mc", "type": "sprite", "x": 230, "y": 150, "children": [
            {"name": "back_btn", "symbol": "btn_prev", "x": 0, "y": 0},
            stretched("numBg", "field", 200, 80, 124, 16),
            text("num_txt", "1", 124, 16, 200, 40, P["ink"], True, "center", 80),
            {"name": "next_btn", "symbol": "btn_next", "x": 344, "y": 0}]}

    def dialog(name, title, buttons):
        add({"name": name, "type": "sprite", "children": [
            popup(DLG_W, DLG_H), ribbon(title, DLG_W / 2, -40, 440),
            text("countLabel", "数量", 90, 174, 120, 30, P["inkSoft"], True, height=64),
            stepper(),
            stretched("totalBg", "panel_well", 560, 96, 120, 284),
            text("totalLabel", "总价", 150, 300, 100, 30, P["inkSoft"], True, height=64),
            coin("totalCoin", 270, 312, 1.0),
            text("totalPrice", "20", 322, 300, 300, 36, P["primaryText"], True, height=64),
            *buttons, close(DLG_W - 128, 24)]})

    dialog("spr_buySure", "购买种子", [button("sureBtn", "primary", "m", "确定", (DLG_W - 240) / 2, 414)])
    dialog("spr_sellSureBox", "出售", [button("sellBtn", "secondary", "m", "出售", 150, 414),
                                     button("sellAllBtn", "primary", "m", "全部出售", 410, 414, 280)])

    # =========================================================================================
    # The seed bag "spr_SeedListUI": a strip at the bottom (1240 x 300; shown at the farm's scale
    # less 0.2), its list 1012 x 194.5, and the owned seed "spr_mySeedItem" (160 x 212, shown at 0.9).
    # =========================================================================================
    BAG_W, BAG_H = 1240, 300
    add({"name": "spr_SeedListUI", "type": "sprite", "children": [
        popup(BAG_W, BAG_H),
        {"name": "title", "type": "sprite", "x": 60, "y": -36, "children": [
            stretched("bg", "ribbon_title", 320, 96),
            text("titleTxt", "我的种子", 40, 8, 240, 36, "#fff8ec", True, "center", 64)]},
        stretched("listBg", "panel_well", 1052, 222, 54, 50),
        {"name": "list_mc", "type": "sprite", "x": 74, "y": 62},
        text("tip", "种子袋是空的，去农场商店买些种子吧！", 74, 128, 1012, 30, P["inkSoft"], False, "center", 64),
        close(BAG_W - 136, 90)]})

    SEED_W, SEED_H = 160, 212
    add({"name": "spr_mySeedItem", "type": "sprite", "children": [
        stretched("bg", "panel_card", SEED_W, SEED_H),
        {"name": "ico_mc", "type": "sprite", "x": 20, "y": 30},
        text("PlantName", "方块萝卜", 8, 150, SEED_W - 16, 24, P["ink"], True, "center", 40),
        stretched("numBg", "badge_gold", 60, 48, SEED_W - 66, 6),
        text("plantNum", "5", SEED_W - 66, 6, 60, 24, "#7a4112", True, "center", 48)]})

    # =========================================================================================
    # The warehouse: "spr_warehouse" with three tabs, its stacks "spr_warehouseItem" and its
    # decorations "spr_decorateItem" (290 x 520 each), and the sell dialog (above).
    # =========================================================================================
    window("spr_warehouse", "我的仓库", [("seedBtn", "种子"), ("fruitBtn", "果实"), ("decorateBtn", "装饰")])

    add({"name": "spr_warehouseItem", "type": "sprite", "children": [
        card_bg(),
        {"name": "fruitMc", "symbol": "mc_stackPic", "x": (CARD_W - 150) / 2, "y": 22, "scaleX": 1.25,
         "scaleY": 1.25},
        text("itemName", "玛瑙果", 20, 178, CARD_W - 40, 32, P["ink"], True, "center", 48),
        text("itemNumLabel", "数量", 34, 238, 80, 24, P["inkSoft"], height=40),
        text("itemNum", "6 颗", 108, 236, 150, 30, P["ink"], True, height=44),
        *price_row("itemPrice", 290, "单价"),
        button("sellBtn", "primary", "s", "出售", (CARD_W - 168) / 2, 400)]})

    add({"name": "spr_decorateItem", "type": "sprite", "children": [
        card_bg(),
        {"name": "mc", "symbol": "mc_decoratePic", "x": (CARD_W - 220) / 2, "y": 30},
        text("itemName", "彩虹栅栏", 20, 200, CARD_W - 40, 32, P["ink"], True, "center", 48),
        text("itemNumLabel", "数量", 34, 262, 80, 24, P["inkSoft"], height=40),
        text("itemNum", "1个", 108, 260, 150, 30, P["ink"], True, height=44),
        *price_row("itemPrice", 310),
        button("useBtn", "primary", "s", "使用", (CARD_W - 168) / 2, 400),
        {"name": "usedPic", "symbol": "mark_right", "x": CARD_W - 84, "y": 10, "scaleX": 0.7, "scaleY": 0.7}]})

    # =========================================================================================
    # The question gate "spr_topic" (1200 x 870): the tip, the question's number, the picture area
    # (1051 x 360 inside "picArea") and the question area (1051 x 186 inside "topicArea"), submit
    # and close; the feedback pictures "img_rightbg" and "img_wrongbg".
    # =========================================================================================
    GATE_W, GATE_H = 1200, 870
    add({"name": "spr_topic", "type": "sprite", "children": [
        popup(GATE_W, GATE_H),
        stretched("tipBg", "panel_well", 850, 72, 190, 40),
        text("tipTxt", "提示：答对3道题目才能除草成功哦！", 210, 44, 810, 32, P["primaryText"], True, "center", 64),
        {"name": "numBg", "type": "image", "texture": "num_badge", "x": 62, "y": 32},
        text("numTxt", "1", 62, 40, 88, 36, "#ffffff", True, "center", 64),
        stretched("picArea", "panel_card", 1091, 392, 54, 130),
        stretched("topicArea", "panel_well", 1091, 210, 54, 538),
        button("sureBtn", "primary", "m", "提交", (GATE_W - 240) / 2, 752),
        close(GATE_W - 128, 24)]})
    body = (circle(44, 47, 40, P["shadow"], 'opacity="0.12"') + circle(44, 46, 40, P["primaryLip"])
            + circle(44, 42, 40, "url(#f)") + ellipse(44, 20, 22, 9, "#ffffff", 'opacity="0.25"'))
    textures["num_badge"] = svg(88, 92, body, vgrad("f", P["primaryTop"], P["primaryBottom"]))

    def burst(colour, rays, w=560, h=420):
        cx, cy = w / 2, h / 2
        body = ""
        for i in range(rays):
            a0 = 2 * math.pi * i / rays
            a1 = a0 + math.pi / rays
            r = min(w, h) * 0.5
            body += poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                          (cx + r * math.cos(a1), cy + r * math.sin(a1))], colour, 'opacity="0.55"')
        return body

    def star5(cx, cy, r, fill):
        pts = []
        for i in range(10):
            a = -math.pi / 2 + math.pi * i / 5
            rr = r if i % 2 == 0 else r * 0.45
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        return poly(pts, fill, f'stroke="{P["goldDark"]}" stroke-width="3" stroke-linejoin="round"')

    def glow(gid, colour):
        return (f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">'
                f'<stop offset="0" stop-color="{colour}" stop-opacity="1"/>'
                f'<stop offset="0.6" stop-color="{colour}" stop-opacity="0.8"/>'
                f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')

    G = 'fill="none" stroke="#ffffff" stroke-linecap="round" stroke-linejoin="round"'
    body = circle(280, 210, 200, "url(#glowR)") + burst("#ffe07a", 16)
    body += circle(280, 222, 118, P["shadow"], 'opacity="0.14"') + circle(280, 218, 118, P["successLip"])
    body += circle(280, 208, 118, "url(#faceR)") + ellipse(280, 140, 70, 26, "#ffffff", 'opacity="0.25"')
    body += f'<path d="M222 210 L262 250 L342 166" {G} stroke-width="30"/>'
    for cx, cy, r in ((110, 110, 26), (460, 96, 30), (470, 320, 22), (96, 318, 20), (186, 52, 14), (390, 44, 16)):
        body += star5(cx, cy, r, P["gold"])
    textures["img_rightbg"] = svg(560, 420, body, glow("glowR", "#fff3b0")
                                  + vgrad("faceR", P["successTop"], P["successBottom"]))
    body = circle(280, 210, 200, "url(#glowW)") + burst("#ffd0c4", 12)
    body += circle(280, 222, 118, P["shadow"], 'opacity="0.14"') + circle(280, 218, 118, P["dangerLip"])
    body += circle(280, 208, 118, "url(#faceW)") + ellipse(280, 140, 70, 26, "#ffffff", 'opacity="0.25"')
    body += f'<path d="M236 164 L324 252 M324 164 L236 252" {G} stroke-width="30"/>'
    for cx, cy in ((120, 120), (440, 110), (450, 320), (110, 310)):
        body += path(f"M{cx} {cy - 18} q12 18 0 26 q-12 -8 0 -26 Z", "#8fd3ff")
    textures["img_wrongbg"] = svg(560, 420, body, glow("glowW", "#ffe2da")
                                  + vgrad("faceW", P["dangerTop"], P["dangerBottom"]))

    # =========================================================================================
    # The friend drawer "spr_friendListUI" (630 x 880, shown at the farm's scale less 0.1): the
    # handle "showListBtn" is what shows while it is closed; the rows "spr_friendItem" go into a
    # 469 x 721 column at (115, 126). The search panel "spr_searchpanel" (980 x 680) and its rows
    # "spr_frienditem" (713 x 104) with the prompt "请输入卡号或名字".
    # =========================================================================================
    def handle(open_):
        body = soft_shadow(6, 6, 110, 248, 36, ((3, 0, 0.10), (7, 2, 0.06)))
        body += rrect(8, 8, 104, 244, 34, P["primaryLip"])
        body += rrect(8, 4, 104, 244, 34, "url(#f)")
        body += rrect(22, 14, 60, 8, 4, "#ffffff", 'opacity="0.35"')
        # two friends side by side
        for cx, k in ((40, 0.9), (62, 1.0)):
            body += circle(cx, 84 - 12 * k, 11 * k, "#ffffff")
            body += path(f"M{fmt(cx - 18 * k)} {fmt(112)} C{fmt(cx - 18 * k)} {fmt(92)} {fmt(cx + 18 * k)} {fmt(92)} "
                         f"{fmt(cx + 18 * k)} {fmt(112)} Z", "#ffffff")
        arrow = "M62 150 L40 176 L62 202" if not open_ else "M40 150 L62 176 L40 202"
        body += f'<path d="{arrow}" {G} stroke-width="9"/>'
        return svg(120, 264, body, vgrad("f", P["primaryTop"], P["primaryBottom"]))

    textures["drawer_closed"] = handle(False)
    textures["drawer_open"] = handle(True)
    # a magnifier glyph for the drawer's search button
    textures["ico_search"] = svg(48, 48, f'<circle cx="20" cy="20" r="13" {G} stroke-width="6"/>'
                                         f'<path d="M30 30 L42 42" {G} stroke-width="7"/>')
    cx, cy = 52, 56
    add({"name": "btn_search", "type": "button", "up": "btn_round_up", "down": "btn_round_down",
         "children": [{"name": "icon", "symbol": "ico_search", "x": cx - 24, "y": cy - 24}]})

    add({"name": "spr_friendListUI", "type": "sprite", "children": [
        stretched("bg", "panel_popup", 545, 880, 85, 0),
        text("title", "我的好友", 124, 36, 300, 36, P["ink"], True, height=64),
        {"name": "searchBtn", "symbol": "btn_search", "x": 502, "y": 12},
        stretched("listBg", "panel_well", 509, 751, 95, 111),
        {"name": "showListBtn", "type": "clip", "frames": ["drawer_closed", "drawer_open"], "play": False,
         "x": -20, "y": 308}]})

    # the boy and girl signs and the pick mark of a friend's row
    def sign(colour, glyph):
        return svg(48, 48, circle(24, 26, 21, P["shadow"], 'opacity="0.12"') + circle(24, 24, 21, colour)
                   + f'<path d="{glyph}" {G} stroke-width="4.5"/>')

    textures["sex_boy"] = sign("#5fb2ec", "M20 28 m-8 0 a8 8 0 1 0 16 0 a8 8 0 1 0 -16 0 M26 22 L34 14 M27 14 H34 V21")
    textures["sex_girl"] = sign("#ff7a9a", "M24 20 m-8 0 a8 8 0 1 0 16 0 a8 8 0 1 0 -16 0 M24 28 V38 M19 33 H29")
    body = circle(32, 35, 28, P["shadow"], 'opacity="0.12"') + circle(32, 32, 28, "url(#f)")
    body += circle(32, 32, 28, "none", f'stroke="{P["goldDark"]}" stroke-width="3"')
    body += group(m.glyph_basket(1.05), 32, 34)
    textures["img_canPick"] = svg(64, 68, body, vgrad("f", "#fff3b0", "#ffd447"))
    add({"name": "mc_sex", "type": "clip", "frames": ["sex_boy", "sex_girl"], "play": False})

    ROW_W, ROW_H = 469, 96
    add({"name": "spr_friendItem", "type": "sprite", "children": [
        stretched("bg", "row_plain", ROW_W, ROW_H),
        {"name": "ico_mc", "symbol": "mc_avatar", "x": 14, "y": 8, "scaleX": 0.64, "scaleY": 0.64},
        text("nickName", "小红", 100, 20, 240, 30, P["ink"], True, height=48),
        {"name": "sex", "symbol": "mc_sex", "x": 340, "y": 22},
        {"name": "canPick", "type": "image", "texture": "img_canPick", "x": 396, "y": 12}]})

    SP_W, SP_H = 980, 680
    add({"name": "spr_searchpanel", "type": "sprite", "children": [
        popup(SP_W, SP_H), ribbon("查找好友", SP_W / 2, -40, 440),
        stretched("inputBg", "field", 520, 80, 130, 120),
        text("inputTxt", "请输入卡号或名字", 154, 120, 472, 30, P["prompt"], height=80),
        button("searchBtn", "primary", "s", "查找", 672, 118),
        text("resultTxt", "", 130, 204, 713, 24, P["inkSoft"], height=40),
        stretched("listBg", "panel_well", 753, 356, 110, 238),
        close(SP_W - 128, 24)]})

    ITEM_W, ITEM_H = 713, 104
    add({"name": "spr_frienditem", "type": "sprite", "children": [
        {"name": "space", "type": "quad", "color": "#00ffffff", "width": ITEM_W, "height": ITEM_H},
        stretched("bg", "row_plain", ITEM_W, 96, 0, 4),
        {"name": "photoMc", "symbol": "mc_avatar", "x": 16, "y": 14, "scaleX": 0.64, "scaleY": 0.64},
        text("txt", "小红(10002)", 104, 28, 400, 30, P["ink"], height=48),
        button("addBtn", "primary", "s", "添加", ITEM_W - 186, 10)]})

    sheet = [{"name": "bg", "type": "quad", "color": P["canvas"], "width": 1800, "height": 1240}]
    for i, name in enumerate(deco_frames):
        sheet.append({"name": f"d{i}", "symbol": name, "x": 20 + i * 250, "y": 20})
    for i, name in enumerate(packets + fruits):
        sheet.append({"name": f"s{i}", "symbol": name, "x": 20 + (i % 10) * 140, "y": 220 + (i // 10) * 140})
    for i, name in enumerate(("img_rightbg", "img_wrongbg")):
        sheet.append({"name": f"f{i}", "symbol": name, "x": 20 + i * 600, "y": 520})
    for i, name in enumerate(("tab_well_off", "tab_well_on", "drawer_closed", "drawer_open", "sex_boy", "sex_girl",
                              "img_canPick", "num_badge", "ico_search")):
        sheet.append({"name": f"p{i}", "symbol": name, "x": 20 + i * 190, "y": 960})
    add({"name": "spr_farmWindowsSheet", "type": "sprite", "children": sheet})
    return symbols


def check_fit(symbols):
    """Every single-line text of these symbols fits its box by the font's measure (CJK characters
    one size wide, Latin ones a little over half a size)."""
    def width_of(value, size):
        return sum(size if unicodedata.east_asian_width(c) in "WF" else 0.56 * size for c in value)

    faults = []

    def walk(where, d):
        if d.get("type") == "text" and not d.get("multiline"):
            size = d.get("size", 24)
            if width_of(d.get("text", ""), size) > d.get("width", 100) or 1.3 * size > d.get("height", 30):
                faults.append(f"{where}: '{d.get('text')}' does not fit its box")
        label = d.get("label")
        if d.get("type") == "button" and isinstance(label, dict):
            width = next((s["width"] for s in symbols if s["name"] == d["up"]), None)
            if width and width_of(label["text"], label["size"]) + 2 * label["size"] > width - 16:
                faults.append(f"{where}: label '{label['text']}' does not fit its button")
        for c in d.get("children", []):
            walk(f"{where}/{c['name']}", c)

    for sym in symbols:
        walk(sym["name"], sym)
    return faults


def write(folder, symbols, dump_symbol, name="windows.layout.json"):
    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
        f.write('{\n  "uses": ["UI"],\n  "symbols": [\n')
        f.write(",\n".join("    " + dump_symbol(s) for s in symbols))
        f.write("\n  ]\n}\n")
    json.load(open(os.path.join(folder, name), encoding="utf-8"))  # what was written reads back
