#!/usr/bin/env python3
"""Writes the shop's own art: the popup pieces (assets/Sprites/UI/Shop/*.svg), the rope styles'
tiles (assets/Sprites/Shop/LineTile/*.svg) with their materials (assets/Materials/Shop/Line/*.json)
and the rope icons (assets/Shop/LineReward/*.svg).

    python3 tools/art/make_shop_art.py            # from the repository root

The SVGs are the game's assets; this script is their source. The hat and skin pictures are drawn
elsewhere (assets/Shop/HatReward, assets/Shop/SkinReward, the character skeleton).

SVGs are rasterised at twice their size, so a sprite shown 200 canvas units wide is drawn 100 px
wide here. nanosvg: no <text>, clip paths or <use>; gradients in percentages.

A rope tile runs along the rope (x) and across it (y, 40 px): the line renderer repeats it every
(rope width x tile width / 40) along the rope.
"""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

INK = "#2B2D42"
WHITE = "#FFFFFF"
GOLD = "#FFB703"
GOLD_LIGHT = "#FFDD85"
ORANGE = "#FB8500"
ORANGE_DARK = "#B35F00"
GREEN = "#52B788"
GREEN_DARK = "#2D6A4F"
GREEN_LIGHT = "#95D5B2"
BLUE = "#4EA8DE"
BLUE_DARK = "#1E6091"
SKY_TOP = "#BDE0FE"
SKY_BOTTOM = "#E7F3FF"
GROUND = "#8ECAE6"
FAR = "#A2C4E0"
STEEL = "#495057"
STEEL_MID = "#6C757D"
STEEL_LIGHT = "#ADB5BD"
STEEL_PALE = "#DEE2E6"
TAB_OFF = "#D6E6F5"
TAB_OFF_DARK = "#9DB9D2"
FRAME = "#EEF5FC"
FRAME_EDGE = "#C5D8EA"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + "\n".join(body) + "\n</svg>\n")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# ---- popup pieces -------------------------------------------------------------------------------

def ui_sprites():
    out = {}
    # The shop's panel, 980 x 1640 canvas units; the shadow is a darker copy 8 px lower.
    out["panel"] = svg(490, 820, [
        '<rect x="0" y="8" width="490" height="812" rx="34" fill="#2B2D42" fill-opacity="0.3"/>',
        '<rect x="0" y="0" width="490" height="812" rx="34" fill="#FFFFFF" fill-opacity="0.96"/>'])
    # The stage behind the dressed character: sky, a far hill, the ground.
    out["stage"] = svg(440, 170, [
        '<defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">'
        f'<stop offset="0%" stop-color="{SKY_TOP}"/><stop offset="100%" stop-color="{SKY_BOTTOM}"/>'
        '</linearGradient></defs>',
        '<rect x="0" y="0" width="440" height="170" rx="26" fill="url(#sky)"/>',
        f'<path d="M0,128 C70,96 130,104 200,120 C270,136 330,92 440,112 L440,144 L0,144 Z" fill="{FAR}"/>',
        f'<path d="M0,136 L440,136 L440,144 C440,158 428,170 414,170 L26,170 C12,170 0,158 0,144 Z" fill="{GROUND}"/>',
        f'<ellipse cx="96" cy="40" rx="30" ry="12" fill="{WHITE}" fill-opacity="0.9"/>',
        f'<ellipse cx="118" cy="32" rx="20" ry="14" fill="{WHITE}" fill-opacity="0.9"/>',
        f'<ellipse cx="352" cy="56" rx="24" ry="10" fill="{WHITE}" fill-opacity="0.9"/>'])
    # Tabs, 300 x 120: gold when chosen, pale blue otherwise.
    for name, face, shade in (("tab-on", GOLD, ORANGE_DARK), ("tab-off", TAB_OFF, TAB_OFF_DARK)):
        out[name] = svg(150, 60, [
            f'<rect x="0" y="5" width="150" height="55" rx="22" fill="{shade}"/>',
            f'<rect x="0" y="0" width="150" height="55" rx="22" fill="{face}"/>',
            f'<rect x="14" y="5" width="122" height="14" rx="7" fill="#FFFFFF" fill-opacity="0.25"/>'])
    # The item tile, 200 x 200, and the ring that marks the worn one.
    out["item-frame"] = svg(100, 100, [
        f'<rect x="2" y="6" width="96" height="92" rx="18" fill="{FRAME_EDGE}"/>',
        f'<rect x="2" y="2" width="96" height="92" rx="18" fill="{FRAME}"/>'])
    out["item-use"] = svg(100, 100, [
        f'<rect x="3.5" y="3.5" width="93" height="89" rx="17" fill="none" stroke="{GREEN}" stroke-width="5"/>'])
    out["badge-tick"] = svg(32, 32, [
        f'<circle cx="16" cy="17" r="14" fill="{GREEN_DARK}"/>',
        f'<circle cx="16" cy="15" r="14" fill="{GREEN}" stroke="{INK}" stroke-width="2"/>',
        f'<path d="M9,15 L14,20 L23,10" fill="none" stroke="{WHITE}" stroke-width="4" '
        'stroke-linecap="round" stroke-linejoin="round"/>'])
    out["pill-use"] = svg(84, 26, [
        f'<rect x="0" y="0" width="84" height="26" rx="13" fill="{GREEN}"/>'])
    # The offer on the in-game bar and the win popup, 160 x 168: a gold coin holding the item.
    out["offer"] = svg(80, 84, [
        f'<circle cx="40" cy="44" r="40" fill="{ORANGE_DARK}"/>',
        f'<circle cx="40" cy="40" r="40" fill="{GOLD}"/>',
        f'<circle cx="40" cy="40" r="31" fill="{WHITE}"/>',
        f'<ellipse cx="40" cy="17" rx="20" ry="6" fill="#FFFFFF" fill-opacity="0.35"/>'])
    # Rays behind the offered item in the item popup, 600 x 600.
    rays = []
    for i in range(12):
        a0 = math.radians(i * 30 - 7)
        a1 = math.radians(i * 30 + 7)
        rays.append(f'<path d="M150,150 L{150 + 150 * math.cos(a0):.1f},{150 + 150 * math.sin(a0):.1f} '
                    f'L{150 + 150 * math.cos(a1):.1f},{150 + 150 * math.sin(a1):.1f} Z" fill="{GOLD_LIGHT}" '
                    'fill-opacity="0.55"/>')
    out["rays"] = svg(300, 300, [
        '<defs><radialGradient id="glow" cx="50%" cy="50%" r="50%">'
        f'<stop offset="0%" stop-color="{GOLD_LIGHT}" stop-opacity="0.9"/>'
        f'<stop offset="100%" stop-color="{GOLD_LIGHT}" stop-opacity="0"/></radialGradient></defs>',
        *rays, '<circle cx="150" cy="150" r="110" fill="url(#glow)"/>'])
    # The item popup's card, 860 x 1100.
    out["card"] = svg(430, 554, [
        '<rect x="0" y="8" width="430" height="546" rx="34" fill="#2B2D42" fill-opacity="0.3"/>',
        '<rect x="0" y="0" width="430" height="546" rx="34" fill="#FFFFFF" fill-opacity="0.96"/>'])
    # The free hat: a bare head, crossed out; the free skin: the character as it comes.
    out["hat-none"] = svg(100, 100, [
        f'<circle cx="50" cy="56" r="30" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>',
        f'<circle cx="41" cy="54" r="5" fill="{INK}"/><circle cx="59" cy="54" r="5" fill="{INK}"/>',
        f'<path d="M40,68 Q50,74 60,68" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>',
        f'<circle cx="50" cy="50" r="44" fill="none" stroke="#E63946" stroke-width="6" stroke-opacity="0.85"/>',
        f'<path d="M19,19 L81,81" stroke="#E63946" stroke-width="6" stroke-linecap="round" stroke-opacity="0.85"/>'])
    out["skin-none"] = svg(100, 100, [
        f'<rect x="30" y="56" width="40" height="34" rx="12" fill="{GREEN}" stroke="{INK}" stroke-width="3"/>',
        f'<circle cx="50" cy="38" r="24" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>',
        f'<circle cx="43" cy="36" r="6" fill="{WHITE}" stroke="{INK}" stroke-width="2"/>',
        f'<circle cx="58" cy="36" r="6" fill="{WHITE}" stroke="{INK}" stroke-width="2"/>',
        f'<circle cx="44" cy="37" r="2.6" fill="{INK}"/><circle cx="59" cy="37" r="2.6" fill="{INK}"/>',
        f'<path d="M44,48 Q50,52 56,48" fill="none" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>'])
    return out


# ---- rope styles --------------------------------------------------------------------------------
# Each tile is (width, body): body draws one repeat in a width x 40 box, dark edges included.

def edges(w, top="#000000", opacity=0.25):
    return [f'<rect x="0" y="0" width="{w}" height="3" fill="{INK}"/>',
            f'<rect x="0" y="37" width="{w}" height="3" fill="{INK}"/>']


def tile_brick():
    w = 80
    b = [f'<rect x="0" y="0" width="{w}" height="40" fill="#F2E2CE"/>']
    for x, y in ((2, 4), (42, 4), (-18, 21), (22, 21), (62, 21)):
        b.append(f'<rect x="{x}" y="{y}" width="36" height="15" rx="2" fill="#C8553D"/>')
        b.append(f'<rect x="{x}" y="{y}" width="36" height="4" rx="2" fill="#E07A5F"/>')
    return w, b + edges(w)


def tile_chain():
    w = 60
    b = [f'<rect x="0" y="17" width="{w}" height="6" fill="{STEEL}"/>',
         f'<rect x="4" y="6" width="32" height="28" rx="14" fill="none" stroke="{INK}" stroke-width="9"/>',
         f'<rect x="4" y="6" width="32" height="28" rx="14" fill="none" stroke="{STEEL_LIGHT}" stroke-width="5"/>',
         f'<rect x="34" y="15" width="26" height="10" rx="5" fill="{STEEL_MID}" stroke="{INK}" stroke-width="2.5"/>',
         f'<rect x="-6" y="15" width="14" height="10" rx="5" fill="{STEEL_MID}" stroke="{INK}" stroke-width="2.5"/>',
         f'<path d="M10,9 Q20,6 30,9" fill="none" stroke="{WHITE}" stroke-width="2" stroke-linecap="round"/>']
    return w, b


def tile_coil():
    w = 24
    b = [f'<rect x="0" y="14" width="{w}" height="12" fill="#5C6B7A"/>',
         f'<path d="M2,38 C-2,24 22,16 18,2" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>',
         f'<path d="M2,38 C-2,24 22,16 18,2" fill="none" stroke="#8FB8DE" stroke-width="5" stroke-linecap="round"/>',
         f'<path d="M8,22 C10,16 14,12 16,8" fill="none" stroke="{WHITE}" stroke-width="1.6" stroke-linecap="round"/>']
    return w, b


def tile_grass():
    w = 60
    b = [f'<rect x="0" y="10" width="{w}" height="30" fill="#6A994E"/>',
         f'<rect x="0" y="26" width="{w}" height="14" fill="#386641"/>']
    for x, h, c in ((0, 2, "#A7C957"), (10, 8, "#6A994E"), (20, 0, "#A7C957"), (30, 6, "#90BE6D"),
                    (40, 1, "#A7C957"), (50, 9, "#6A994E")):
        b.append(f'<path d="M{x},14 L{x + 5},{h} L{x + 10},14 Z" fill="{c}"/>')
    b.append(f'<circle cx="26" cy="20" r="3" fill="{WHITE}"/><circle cx="26" cy="20" r="1.4" fill="{GOLD}"/>')
    b.append(f'<rect x="0" y="37" width="{w}" height="3" fill="{INK}"/>')
    return w, b


def tile_ice():
    w = 70
    b = [f'<rect x="0" y="0" width="{w}" height="40" fill="#BDE7F5"/>',
         '<path d="M0,3 L18,3 L10,37 L0,37 Z" fill="#9ED8EE"/>',
         '<path d="M30,3 L52,3 L44,37 L22,37 Z" fill="#D9F3FB"/>',
         f'<path d="M56,10 L62,10 M59,7 L59,13" stroke="{WHITE}" stroke-width="2" stroke-linecap="round"/>',
         f'<path d="M4,9 L14,9" stroke="{WHITE}" stroke-width="3" stroke-linecap="round"/>']
    return w, b + edges(w)


def tile_musical():
    w = 80
    b = [f'<rect x="0" y="0" width="{w}" height="40" fill="#7B2CBF"/>']
    for y in (11, 20, 29):
        b.append(f'<rect x="0" y="{y}" width="{w}" height="1.5" fill="#C77DFF"/>')
    b += [f'<ellipse cx="16" cy="28" rx="6" ry="4.5" fill="{WHITE}" transform="rotate(-20 16 28)"/>',
          f'<rect x="20.5" y="9" width="2.5" height="19" fill="{WHITE}"/>',
          f'<ellipse cx="50" cy="25" rx="6" ry="4.5" fill="{GOLD}" transform="rotate(-20 50 25)"/>',
          f'<ellipse cx="66" cy="21" rx="6" ry="4.5" fill="{GOLD}" transform="rotate(-20 66 21)"/>',
          f'<path d="M54.5,24 L54.5,8 L70.5,5 L70.5,20" fill="none" stroke="{GOLD}" stroke-width="2.5"/>',
          f'<path d="M54.5,8 L70.5,5 L70.5,9 L54.5,12 Z" fill="{GOLD}"/>']
    return w, b + edges(w)


def tile_rainbow():
    w = 20
    b = []
    for i, c in enumerate(("#E63946", "#FB8500", "#FFD60A", "#52B788", "#4EA8DE", "#7B2CBF")):
        b.append(f'<rect x="0" y="{3 + i * 34 / 6:.2f}" width="{w}" height="{34 / 6 + 0.3:.2f}" fill="{c}"/>')
    return w, b + edges(w)


def tile_rock():
    w = 70
    b = [f'<rect x="0" y="0" width="{w}" height="40" fill="#6C757D"/>']
    for cx, cy, rx, ry, c in ((10, 12, 12, 9, "#ADB5BD"), (34, 26, 14, 10, "#8D969E"),
                              (58, 13, 13, 9, "#9AA3AB"), (-4, 30, 10, 8, "#8D969E"), (74, 30, 10, 8, "#8D969E")):
        b.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{c}" stroke="{INK}" stroke-width="1.5"/>')
    b.append(f'<ellipse cx="7" cy="9" rx="4" ry="2" fill="{STEEL_PALE}"/>')
    return w, b + edges(w)


def tile_rope():
    w = 28
    b = [f'<rect x="0" y="0" width="{w}" height="40" fill="#C9A46B"/>']
    for dx in (0,):
        b.append(f'<path d="M{dx},40 L{dx + 14},0 L{dx + 28},0 L{dx + 14},40 Z" fill="#E3C48F"/>')
        b.append(f'<path d="M{dx + 14},40 L{dx + 28},0" stroke="#8C6A3A" stroke-width="2"/>')
    return w, b + edges(w)


def tile_wood():
    w = 120
    b = [f'<rect x="0" y="0" width="{w}" height="40" fill="#B5835A"/>',
         '<path d="M0,13 C30,9 60,17 120,12" fill="none" stroke="#8B5E3C" stroke-width="2"/>',
         '<path d="M0,27 C40,31 80,23 120,28" fill="none" stroke="#8B5E3C" stroke-width="2"/>',
         '<ellipse cx="82" cy="20" rx="7" ry="4" fill="none" stroke="#7A4F30" stroke-width="2"/>',
         f'<rect x="58" y="3" width="3" height="34" fill="#7A4F30"/>',
         f'<circle cx="50" cy="20" r="2.4" fill="{STEEL}"/><circle cx="69" cy="20" r="2.4" fill="{STEEL}"/>']
    return w, b + edges(w)


# The rope styles in LineType order. The plain line has no tile: it is the gold of the hand.
TILES = {
    "Brick": tile_brick, "Chain": tile_chain, "Coil": tile_coil, "Grass": tile_grass, "Ice": tile_ice,
    "Musical": tile_musical, "Rainbow": tile_rainbow, "Rock": tile_rock, "Rope": tile_rope, "Wood": tile_wood,
}
LINE_TYPES = ["Line", "Brick", "Chain", "Coil", "Grass", "Ice", "Musical", "Rainbow", "Rock", "Rope", "Wood"]


def rope_icon(name):
    """A rope from the lower left to a gold grappling hand at the upper right, 200 x 200 canvas."""
    body = []
    length = math.hypot(60, 60)
    if name in TILES:
        w, tile = TILES[name]()
        reps = max(1, round(length / (w * 0.9)))
        scale = length / (w * reps)
        parts = []
        for i in range(reps):
            parts.append(f'<g transform="translate({i * w} 0)">' + "".join(tile) + "</g>")
        # The band: the tiles scaled to 36 px across, turned along the diagonal.
        body.append(f'<g transform="translate(22 82) rotate(-45) translate(0 -18) scale({scale:.4f} 0.9)">'
                    + "".join(parts) + "</g>")
    else:
        body.append(f'<path d="M22,82 L78,26" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>')
        body.append(f'<path d="M22,82 L78,26" stroke="{GOLD}" stroke-width="10" stroke-linecap="round"/>')
    # The knot at the start and the hand at the end.
    body.append(f'<circle cx="22" cy="82" r="9" fill="{STEEL}" stroke="{INK}" stroke-width="2.5"/>')
    body += [f'<circle cx="82" cy="22" r="13" fill="{GOLD}" stroke="{INK}" stroke-width="2.5"/>',
             f'<path d="M76,12 L80,4 M84,11 L88,4 M90,16 L96,11" stroke="{INK}" stroke-width="3.5" '
             'stroke-linecap="round"/>',
             f'<ellipse cx="78" cy="18" rx="5" ry="3" fill="{WHITE}" fill-opacity="0.5"/>']
    return svg(100, 100, body)


def main():
    for name, text in ui_sprites().items():
        write(os.path.join(ROOT, "assets", "Sprites", "UI", "Shop", name + ".svg"), text)
    for name in LINE_TYPES:
        material = {"shader": "Default"}
        if name in TILES:
            w, body = TILES[name]()
            write(os.path.join(ROOT, "assets", "Sprites", "Shop", "LineTile", name + ".svg"), svg(w, 40, body))
            material["texture"] = "Shop/LineTile/" + name
        else:
            material["color"] = GOLD
        write(os.path.join(ROOT, "assets", "Materials", "Shop", "Line", name + ".json"),
              json.dumps(material) + "\n")
        write(os.path.join(ROOT, "assets", "Shop", "LineReward", name + ".svg"), rope_icon(name))


if __name__ == "__main__":
    main()
