#!/usr/bin/env python3
"""Writes the play-field art: assets/Sprites/Level/*.svg, their pivot sidecars (*.json) and the
catalogue README.md.

    python3 tools/art/make_level_art.py            # from the repository root

The SVGs are the game's assets; this script is their source. Edit a sprite here and run it again
rather than editing the SVG by hand (a hand edit is lost on the next run).

Units: 100 SVG px = 1 world unit (the sprite loader's default). The engine reads SVG with
SDL2_image (nanosvg): flat fills, strokes, paths, transforms, opacity and percentage gradients
work; <text>, filters, masks, clip paths and <use> do not, so none are used here.

Outlines: 3-4 px at the 1080x1920 reference. The camera shows 5.6 x 10 units there, so one unit
is about 192 reference px and a 2 SVG px stroke is about 3.8 reference px.
"""
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "Sprites", "Level")

# Palette (art direction).
INK = "#2B2D42"          # outlines, dark symbols
GOLD = "#FFB703"
GOLD_LIGHT = "#FFDD85"   # highlight on gold
ORANGE = "#FB8500"       # shade of gold, ropes
GREEN = "#52B788"
GREEN_DARK = "#2D6A4F"
GREEN_LIGHT = "#95D5B2"
RED = "#E63946"
RED_DARK = "#A4161A"
RED_DEEP = "#6A040F"     # inside of mouths
STEEL = "#495057"
STEEL_DARK = "#343A40"
STEEL_MID = "#6C757D"
STEEL_LIGHT = "#ADB5BD"
STEEL_PALE = "#DEE2E6"
YELLOW = "#FFD60A"
WHITE = "#FFFFFF"
SKY_TOP = "#BDE0FE"
SKY_BOTTOM = "#E7F3FF"
FAR = "#A2C4E0"          # far scenery
GROUND = "#8ECAE6"
BLUE = "#4EA8DE"
BLUE_DARK = "#1E6091"
# Solid surfaces of the play field ("LinkBorder"): a slate a step darker than the far scenery,
# so that walls stand out from the sky and do not read as gold "grab me" things.
SLATE = "#7D9CB8"
SLATE_EDGE = "#647F9A"
SLATE_LIGHT = "#9DB9D2"

SW = 2.0  # outline width, SVG px
MARGIN = 8  # transparent margin for the highlight outline, SVG px

CATALOGUE = []  # rows for README.md


def f(v):
    """Compact number formatting."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def arc_path(cx, cy, r, a0, a1):
    """An open arc from angle a0 to a1 (degrees, SVG y-down, clockwise for a1 > a0)."""
    x0, y0 = polar(cx, cy, r, a0)
    x1, y1 = polar(cx, cy, r, a1)
    large = 1 if abs(a1 - a0) > 180 else 0
    sweep = 1 if a1 > a0 else 0
    return f"M{f(x0)},{f(y0)} A{f(r)},{f(r)} 0 {large} {sweep} {f(x1)},{f(y1)}"


def ring(cx, cy, r, thick, fill, light=None, shade=None):
    """A ring with an outline on both edges, a highlight arc top-left and a shade arc bottom-right."""
    s = [f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="none" stroke="{INK}" stroke-width="{f(thick + 2 * SW)}"/>',
         f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="none" stroke="{fill}" stroke-width="{f(thick)}"/>']
    if shade:
        s.append(f'<path d="{arc_path(cx, cy, r + thick * 0.18, -10, 100)}" fill="none" stroke="{shade}" '
                 f'stroke-width="{f(thick * 0.38)}" stroke-linecap="round"/>')
    if light:
        s.append(f'<path d="{arc_path(cx, cy, r - thick * 0.1, 190, 250)}" fill="none" stroke="{light}" '
                 f'stroke-width="{f(thick * 0.34)}" stroke-linecap="round"/>')
    return "\n".join(s)


def capsules(segments, core, fill, outline=INK, sw=SW):
    """Round-capped thick lines drawn as one shape: every outline first, then every fill, so
    overlapping pieces merge without inner outlines. segments: list of path 'd' strings."""
    o = [f'<path d="{d}" fill="none" stroke="{outline}" stroke-width="{f(core + 2 * sw)}" '
         f'stroke-linecap="round" stroke-linejoin="round"/>' for d in segments]
    i = [f'<path d="{d}" fill="none" stroke="{fill}" stroke-width="{f(core)}" '
         f'stroke-linecap="round" stroke-linejoin="round"/>' for d in segments]
    return "\n".join(o + i)


def shape(tag, fill, stroke=INK, sw=SW, extra=""):
    """One outlined shape: tag is the element without its paint, e.g. 'circle cx="1" cy="2" r="3"'."""
    st = f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round"' if stroke else ""
    return f'<{tag} fill="{fill}"{st}{extra}/>'


SPRITES = []  # every sprite, in order; written by emit()


def write_sprite(name, w, h, body, pivot=None, grab=None, use="", defs="", tile=False, centre=None, group=None,
                 points=None):
    """Registers a sprite drawn in its own coordinates (SVG px, y down).

    Tileable sprites keep the frame 0 0 w h exactly. Every other sprite's frame is fitted by
    emit() to what it draws plus MARGIN on each side (w, h only size the trial render): with
    `centre`, symmetrically about that point, which becomes the pivot; members of one `group`
    share one frame (pictures that swap). pivot and grab are in drawing coordinates; a pivot
    other than the frame's centre goes to name.json as a fraction from the bottom-left corner.
    points: named points (drawing coordinates) that `use` quotes as {name}, written out as world
    offsets from the pivot."""
    SPRITES.append(dict(name=name, w=w, h=h, body=body, pivot=pivot, grab=grab, use=use, defs=defs, tile=tile,
                      centre=centre, group=group or name, points=points or {}))


def svg_text(w, h, body, defs, dx=0.0, dy=0.0):
    inner = body.strip()
    if dx or dy:
        inner = f'<g transform="translate({f(dx)},{f(dy)})">\n{inner}\n</g>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" viewBox="0 0 {f(w)} {f(h)}">\n'
            + (f"<defs>\n{defs}\n</defs>\n" if defs else "") + inner + "\n</svg>\n")


def measure(sprites):
    """Renders each sprite on a padded trial canvas through SDL2_image (tools/art/render_svg.c) and
    returns name -> (x0, y0, x1, y1), the box of its drawn pixels in drawing coordinates."""
    pad = 80
    tmp = tempfile.mkdtemp(prefix="level-art-")
    try:
        tool = os.path.join(tmp, "render_svg")
        cflags = subprocess.check_output(["sdl2-config", "--cflags"], text=True).split()
        libs = subprocess.check_output(["sdl2-config", "--libs"], text=True).split()
        subprocess.check_call(["gcc", "-O1", *cflags, os.path.join(os.path.dirname(__file__), "render_svg.c"),
                               "-o", tool, *libs, "-lSDL2_image"])
        files = []
        for s in sprites:
            path = os.path.join(tmp, s["name"] + ".svg")
            with open(path, "w") as out:
                out.write(svg_text(s["w"] + 2 * pad, s["h"] + 2 * pad, s["body"], s["defs"], pad, pad))
            files.append(path)
        os.makedirs(os.path.join(tmp, "png"))
        run = subprocess.run([tool, "-s", "4", "-m", "0", "-b", "1", os.path.join(tmp, "png"), *files],
                             capture_output=True, text=True)
        boxes = {}
        for line in run.stdout.splitlines():
            if line.startswith("BBOX "):
                _, name, x0, y0, x1, y1 = line.split()
                boxes[name] = tuple(float(v) - pad for v in (x0, y0, x1, y1))
        missing = [s["name"] for s in sprites if s["name"] not in boxes]
        if missing:
            sys.exit("cannot measure: " + ", ".join(missing) + "\n" + run.stdout + run.stderr)
        return boxes
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def offset(point, pivot, x0, y0):
    """A drawing-coordinate point as "(+x, +y)" world units from the (frame) pivot, y up."""
    dx = (point[0] - x0 - pivot[0]) / 100
    dy = -(point[1] - y0 - pivot[1]) / 100
    return "(" + ", ".join(f"{v:+.2f}".replace("-0.00", "+0.00") for v in (dx, dy)) + ")"


def emit():
    names = {s["name"] for s in SPRITES}
    for file in os.listdir(OUT_DIR):
        stem, ext = os.path.splitext(file)
        if ext in (".svg", ".json") and stem not in names:
            os.remove(os.path.join(OUT_DIR, file))
    boxes = measure([s for s in SPRITES if not s["tile"]])
    groups = {}
    for s in SPRITES:
        if s["tile"]:
            continue
        b = boxes[s["name"]]
        g = groups.get(s["group"])
        groups[s["group"]] = b if g is None else (min(g[0], b[0]), min(g[1], b[1]), max(g[2], b[2]), max(g[3], b[3]))
    for s in SPRITES:
        if s["tile"]:
            x0, y0, w, h = 0.0, 0.0, s["w"], s["h"]
        else:
            bx0, by0, bx1, by1 = groups[s["group"]]
            m = MARGIN + 0.5
            if s["centre"]:
                cx, cy = s["centre"]
                hx = math.ceil(max(cx - bx0, bx1 - cx) + m)
                hy = math.ceil(max(cy - by0, by1 - cy) + m)
                x0, y0, w, h = cx - hx, cy - hy, 2 * hx, 2 * hy
            else:
                x0, y0 = math.floor(bx0 - m), math.floor(by0 - m)
                w, h = math.ceil(bx1 + m) - x0, math.ceil(by1 + m) - y0
        name = s["name"]
        with open(os.path.join(OUT_DIR, name + ".svg"), "w") as out:
            out.write(svg_text(w, h, s["body"], s["defs"], -x0, -y0))
        pivot = s["pivot"] or s["centre"]
        pivot = (w / 2, h / 2) if pivot is None else (pivot[0] - x0, pivot[1] - y0)
        grab = None if s["grab"] is None else offset(s["grab"], pivot, x0, y0)
        use = s["use"].format(**{k: offset(v, pivot, x0, y0) for k, v in s["points"].items()})
        if s["tile"]:
            shape_size = (w, h)
        else:
            b = boxes[s["name"]]
            shape_size = (b[2] - b[0], b[3] - b[1])
        side = os.path.join(OUT_DIR, name + ".json")
        if abs(pivot[0] - w / 2) > 1e-6 or abs(pivot[1] - h / 2) > 1e-6:
            with open(side, "w") as out:
                out.write(json.dumps({"pivot": [round(pivot[0] / w, 4), round(1 - pivot[1] / h, 4)]}) + "\n")
        elif os.path.exists(side):
            os.remove(side)
        CATALOGUE.append(dict(name=name, w=w, h=h, pivot=pivot, grab=grab, use=use, tile=s["tile"],
                              shape=shape_size))


# ---------------------------------------------------------------------------------------------
# Link targets
# ---------------------------------------------------------------------------------------------

def link_targets():
    # Gold ring.
    c = 36
    write_sprite("link-ring", 72, 72, ring(c, c, 21, 10, GOLD, GOLD_LIGHT, ORANGE), grab=(c, c), centre=(c, c),
                 use="Link target: a gold ring; the hand catches anywhere on it, the character hangs below it")

    # Hook: an eye at the top, a shank, the bend opening up to the right with a blunt tip.
    sx, ex, ey = 30, 30, 20
    bx, by, br = 44, 66, 14
    hook = (f"M{sx},{ey + 8} L{sx},{by} A{br},{br} 0 0 0 {bx + br},{by} L{bx + br},{by - 10}")
    body = capsules([hook], 8, GOLD)
    body += "\n" + ring(ex, ey, 6.5, 5, GOLD)
    body += (f'\n<path d="M{sx - 1.5},{ey + 14} L{sx - 1.5},{by}" stroke="{GOLD_LIGHT}" stroke-width="2.6" '
             f'stroke-linecap="round" fill="none"/>')
    body += (f'\n<path d="{arc_path(bx, by, br + 1.8, 40, 120)}" stroke="{ORANGE}" stroke-width="2.6" '
             f'stroke-linecap="round" fill="none"/>')
    write_sprite("link-hook", 76, 100, body, grab=(bx, by + br - 4),
                 use="Link target: a hook hanging from its eye; the hand catches inside the bend")

    # Handle bar: two steel brackets from a wall or ceiling above, a gold bar between them.
    w, h = 110, 52
    body = "\n".join([
        shape('rect x="14" y="9" width="18" height="9" rx="3"', STEEL_MID),
        shape('rect x="78" y="9" width="18" height="9" rx="3"', STEEL_MID),
    ])
    body += "\n" + capsules(["M23,17 L23,33", "M87,17 L87,33"], 6, STEEL)
    body += "\n" + capsules(["M16,35 L94,35"], 10, GOLD)
    body += f'\n<path d="M20,33 L90,33" stroke="{GOLD_LIGHT}" stroke-width="2.6" stroke-linecap="round"/>'
    body += f'\n<path d="M22,38.5 L88,38.5" stroke="{ORANGE}" stroke-width="2" stroke-linecap="round"/>'
    write_sprite("link-handle", w, h, body, grab=(55, 35),
                 use="Link target: a handle bar on two brackets (brackets up); the hand catches the bar")

    # Peg: a gold knob on a steel back plate.
    c = 26
    body = "\n".join([
        shape(f'circle cx="{c}" cy="{c}" r="15"', STEEL_MID),
        shape(f'circle cx="{c}" cy="{c}" r="10.5"', GOLD),
        f'<path d="{arc_path(c, c, 7, 195, 265)}" stroke="{GOLD_LIGHT}" stroke-width="3" stroke-linecap="round" fill="none"/>',
        f'<path d="{arc_path(c, c, 8.2, 20, 90)}" stroke="{ORANGE}" stroke-width="2.2" stroke-linecap="round" fill="none"/>',
        shape(f'circle cx="{c}" cy="{c}" r="3"', STEEL, sw=1.4),
    ])
    for a in (45, 135, 225, 315):
        x, y = polar(c, c, 12.8, a)
        body += f'\n<circle cx="{f(x)}" cy="{f(y)}" r="1.3" fill="{STEEL_DARK}"/>'
    write_sprite("link-peg", 52, 52, body, grab=(c, c), centre=(c, c),
                 use="Link target: a peg knob on a wall plate, seen from the front; the hand catches the knob")

    # Balloon: an orange balloon, a string, a gold grab ring at the bottom.
    bx, by = 38, 40
    string = f"M{bx},78 C{bx - 7},86 {bx + 7},94 {bx},102 L{bx},106"
    body = "\n".join([
        f'<path d="{string}" fill="none" stroke="{INK}" stroke-width="2.2" stroke-linecap="round"/>',
        ring(bx, 114, 6.5, 5, GOLD),
        shape(f'path d="M{bx - 5},76 L{bx + 5},76 L{bx + 3},70 L{bx - 3},70 Z"', ORANGE),
        shape(f'ellipse cx="{bx}" cy="{by}" rx="27" ry="31"', ORANGE),
        f'<ellipse cx="{bx + 6}" cy="{by + 6}" rx="19" ry="22" fill="#F27A00" fill-opacity="0.55"/>',
        f'<path d="M{bx - 17},{by - 6} C{bx - 17},{by - 18} {bx - 10},{by - 24} {bx - 3},{by - 25}" fill="none" '
        f'stroke="{GOLD_LIGHT}" stroke-width="5" stroke-linecap="round"/>',
        f'<circle cx="{bx - 18}" cy="{by + 3}" r="2.4" fill="{GOLD_LIGHT}"/>',
    ])
    write_sprite("link-balloon", 76, 132, body, grab=(bx, 114),
                 use="Link target: a floating balloon; the hand catches the gold ring at the end of the string "
                     "(ride along with charactorChildWhenLink)")

    # Winning target: a gold ring under a pole with a green flag carrying a star.
    rx, ry = 40, 88
    body = "\n".join([
        capsules([f"M{rx},{ry - 24} L{rx},16"], 4, STEEL_MID),
        shape('path d="M42,15 C54,10 62,22 74,17 C80,15 84,13 86,13 L86,41 C80,41 76,45 68,45 '
              'C58,45 52,37 42,41 Z"', GREEN),
        f'<path d="M46,38 C54,35 60,42 68,42 C74,42 79,39 83,38.5" fill="none" stroke="{GREEN_DARK}" '
        f'stroke-width="2" stroke-linecap="round" stroke-opacity="0.5"/>',
        shape(f'polygon points="{pts(star_points(63, 28, 9, 4))}"', GOLD, sw=1.6),
        shape(f'circle cx="{rx}" cy="13" r="4.5"', GOLD),
        ring(rx, ry, 20, 10, GOLD, GOLD_LIGHT, ORANGE),
    ])
    # Sparkles around the ring say "this one wins".
    for (x, y, s) in ((14, 66, 4.5), (68, 72, 3.5), (70, 104, 4)):
        body += "\n" + shape(f'polygon points="{pts(star_points(x, y, s, s * 0.35, 4))}"', WHITE, sw=1.2)
    write_sprite("link-win", 96, 124, body, grab=(rx, ry),
                 use="Winning link target (isWin): a gold ring under a green star flag; the hand catches the ring")

    # Winning ring, without the pole: a gold ring around a star, for targets that must stay round.
    c = 42
    body = "\n".join([
        f'<circle cx="{c}" cy="{c}" r="22" fill="{GREEN}" fill-opacity="0.35"/>',
        ring(c, c, 24, 10, GOLD, GOLD_LIGHT, ORANGE),
        shape(f'polygon points="{pts(star_points(c, c + 1, 13, 5.8))}"', GOLD, sw=1.8),
        f'<polygon points="{pts(star_points(c, c + 1, 6, 2.6))}" fill="{GOLD_LIGHT}"/>',
    ])
    for (x, y, s) in ((74, 14, 4.5), (12, 72, 3.5)):
        body += "\n" + shape(f'polygon points="{pts(star_points(x, y, s, s * 0.35, 4))}"', WHITE, sw=1.2)
    write_sprite("link-win-star", 84, 84, body, grab=(c, c), centre=(c, c),
                 use="Winning link target (isWin), round: a gold ring around a star; the hand catches the ring")

    # Losing target: the ring's shape in dark steel, broken at the top right and cracked, with a
    # jagged outer edge and an X across the hole, so it reads as wrong by its shape as well as its
    # colour (a gold ring is smooth and open in the middle).
    c, r, t = 36, 21, 10
    ro, ri = r + t / 2, r - t / 2
    gap0, gap1 = -62, -28  # the missing piece, degrees (y down: negative is above the x axis)

    def jag(a, sign):
        # A jagged broken end between the outer and inner edge at angle a.
        p1 = polar(c, c, ro, a)
        p2 = polar(c, c, (ro + ri) / 2, a + 5 * sign)
        p3 = polar(c, c, ri, a - 2 * sign)
        return p1, p2, p3

    a_start, a_end = gap1, gap0 + 360  # the ring runs clockwise from gap1 round to gap0
    o1, m1, i1 = jag(a_start, -1)
    o2, m2, i2 = jag(a_end, 1)
    # The outer edge chipped all round: points alternately at the full radius and 3 px in.
    teeth = 26
    outer = [polar(c, c, ro + (1 if k % 2 == 0 else -2.5), a_start + (a_end - a_start) * k / teeth)
             for k in range(1, teeth)]
    d = (f"M{f(o1[0])},{f(o1[1])} L{pts(outer)} L{f(o2[0])},{f(o2[1])} "
         f"L{f(m2[0])},{f(m2[1])} L{f(i2[0])},{f(i2[1])} A{ri},{ri} 0 1 0 {f(i1[0])},{f(i1[1])} "
         f"L{f(m1[0])},{f(m1[1])} Z")
    body = shape(f'path d="{d}"', STEEL)
    body += (f'\n<path d="{arc_path(c, c, r - 1, 150, 250)}" fill="none" stroke="{STEEL_MID}" '
             f'stroke-width="3.4" stroke-linecap="round"/>')
    # Cracks: a red glint inside a dark zigzag, across the ring at the bottom left and the right.
    for a in (128, 12):
        p = [polar(c, c, ro - 0.5, a), polar(c, c, r + 1.5, a + 7), polar(c, c, r - 1.5, a - 5), polar(c, c, ri + 0.5, a + 4)]
        body += f'\n<polyline points="{pts(p)}" fill="none" stroke="{INK}" stroke-width="2.6" stroke-linejoin="round" stroke-linecap="round"/>'
        body += f'\n<polyline points="{pts(p)}" fill="none" stroke="{RED}" stroke-width="0.9" stroke-linejoin="round" stroke-linecap="round"/>'
    # The X in the hole: an ink stroke under a red one.
    x = 7.5
    cross = [f"M{c - x},{c - x} L{c + x},{c + x}", f"M{c + x},{c - x} L{c - x},{c + x}"]
    body += "".join(f'\n<path d="{d}" stroke="{INK}" stroke-width="{3.4 + 2 * SW}" stroke-linecap="round"/>' for d in cross)
    body += "".join(f'\n<path d="{d}" stroke="{RED}" stroke-width="3.4" stroke-linecap="round"/>' for d in cross)
    # Two chips falling out of the break.
    body += "\n" + shape('polygon points="56,10 61,12 58,16"', STEEL, sw=1.4)
    body += "\n" + shape('polygon points="62,20 65,19 65,23"', STEEL, sw=1.2)
    write_sprite("link-lose", 72, 72, body, grab=(c, c), centre=(c, c),
                 use="Losing link target (isLose): a cracked, broken dark ring with a chipped edge and an X across "
                     "the hole; looks like a ring, is not one")

    # Perch: a gold bar on an orange post with a steel foot; the character stands on the bar.
    body = "\n".join([
        shape('rect x="32" y="62" width="36" height="9" rx="4"', STEEL_MID),
        shape('rect x="45" y="22" width="10" height="42" rx="3"', ORANGE),
        f'<rect x="47.5" y="24" width="2.6" height="36" rx="1.3" fill="{GOLD}"/>',
        shape('rect x="12" y="12" width="76" height="13" rx="6.5"', GOLD),
        f'<path d="M18,15.5 L82,15.5" stroke="{GOLD_LIGHT}" stroke-width="2.6" stroke-linecap="round"/>',
        f'<path d="M19,21.5 L81,21.5" stroke="{ORANGE}" stroke-width="2" stroke-linecap="round"/>',
    ])
    write_sprite("perch", 100, 80, body, grab=(50, 12),
                 use="Link target to stand on: a T perch; the hand catches the bar, the character stands on its top")

    # Trapeze: two ropes from two steel eyes, a gold bar at the bottom. Pivot at the hanging point.
    ropes = ["M28,16 L22,128", "M72,16 L78,128"]
    body = "\n".join([
        capsules(ropes, 3.4, ORANGE),
        capsules(["M14,131 L86,131"], 9, GOLD),
        f'<path d="M19,129 L81,129" stroke="{GOLD_LIGHT}" stroke-width="2.4" stroke-linecap="round"/>',
        shape('circle cx="22" cy="131" r="4.2"', STEEL_MID, sw=1.6),
        shape('circle cx="78" cy="131" r="4.2"', STEEL_MID, sw=1.6),
        ring(28, 13, 4, 3.2, STEEL_MID),
        ring(72, 13, 4, 3.2, STEEL_MID),
    ])
    write_sprite("link-trapeze", 100, 146, body, pivot=(50, 13), grab=(50, 131),
                 use="Link target: a swing/trapeze hanging from two eyes (pivot between them, so it can swing by "
                     "rotating); the hand catches the bar")


# ---------------------------------------------------------------------------------------------
# Surfaces ("LinkBorder"): plain, no outline, a subtle darker edge; tileable.
# ---------------------------------------------------------------------------------------------

def surfaces():
    body = "\n".join([
        f'<rect x="1" y="1" width="98" height="98" rx="10" fill="{SLATE_EDGE}"/>',
        f'<rect x="4" y="3" width="92" height="92" rx="8" fill="{SLATE}"/>',
        f'<rect x="10" y="7" width="80" height="5" rx="2.5" fill="{SLATE_LIGHT}"/>',
    ])
    write_sprite("wall-block", 100, 100, body, tile=True,
                 use="Wall tile (LinkBorder), tiles edge to edge in x and y; seams show as thin grooves")

    body = "\n".join([
        f'<rect x="1" y="1" width="398" height="48" rx="10" fill="{SLATE_EDGE}"/>',
        f'<rect x="3" y="9" width="394" height="36" rx="7" fill="{SLATE}"/>',
        f'<rect x="3" y="1" width="394" height="10" rx="5" fill="{SLATE_LIGHT}"/>',
    ])
    write_sprite("floor-long", 400, 50, body, tile=True,
                 use="Floor slab (LinkBorder), light top lip to stand on; tiles in x (or stretch in x)")

    body = "\n".join([
        f'<rect x="1" y="1" width="398" height="38" rx="9" fill="{SLATE_EDGE}"/>',
        f'<rect x="3" y="1" width="394" height="30" rx="7" fill="{SLATE}"/>',
        f'<rect x="10" y="4" width="380" height="4" rx="2" fill="{SLATE_LIGHT}"/>',
    ])
    write_sprite("ceiling", 400, 40, body, tile=True,
                 use="Ceiling slab (LinkBorder), darker underside; tiles in x (or stretch in x)")


# ---------------------------------------------------------------------------------------------
# Traps
# ---------------------------------------------------------------------------------------------

def traps():
    # Saw blade: hooked teeth, a steel disc, slots, a red hub with a yellow bolt.
    c, ro, ri, n = 50, 41, 33, 14
    p = []
    for i in range(n):
        a = i * 360.0 / n
        p.append(polar(c, c, ri, a))
        p.append(polar(c, c, ro, a + 360.0 / n * 0.72))
        p.append(polar(c, c, ri + 1.5, a + 360.0 / n * 0.86))
    body = shape(f'polygon points="{pts(p)}"', STEEL_LIGHT)
    body += "\n" + shape(f'circle cx="{c}" cy="{c}" r="{ri - 2}"', STEEL_MID, sw=1.6)
    body += (f'\n<path d="{arc_path(c, c, ri - 6, 200, 260)}" fill="none" stroke="{STEEL_PALE}" '
             f'stroke-width="2.6" stroke-linecap="round"/>')
    for a in (0, 120, 240):
        body += (f'\n<path d="{arc_path(c, c, 19, a + 20, a + 75)}" fill="none" stroke="{STEEL_DARK}" '
                 f'stroke-width="4" stroke-linecap="round"/>')
    body += "\n" + shape(f'circle cx="{c}" cy="{c}" r="10"', RED)
    body += "\n" + shape(f'circle cx="{c}" cy="{c}" r="4"', YELLOW, sw=1.4)
    write_sprite("trap-saw", 100, 100, body, centre=(c, c),
                 use="Circular saw blade (TrapSaw), spins about its centre; collider: circle r 0.40")

    # Saw arm: a steel bar with a wall plate at the left (the pivot) and the saw's axle at the right.
    body = "\n".join([
        shape('rect x="8" y="8" width="22" height="28" rx="5"', STEEL_MID),
        capsules(["M19,22 L124,22"], 10, STEEL),
        f'<path d="M26,19.5 L118,19.5" stroke="{STEEL_MID}" stroke-width="2.4" stroke-linecap="round"/>',
        shape('circle cx="19" cy="22" r="5"', STEEL_LIGHT, sw=1.6),
        shape('circle cx="124" cy="22" r="7.5"', STEEL_LIGHT, sw=1.6),
        f'<circle cx="124" cy="22" r="2.5" fill="{STEEL_DARK}"/>',
        f'<circle cx="12.5" cy="12" r="1.4" fill="{STEEL_DARK}"/>',
        f'<circle cx="12.5" cy="32" r="1.4" fill="{STEEL_DARK}"/>',
        # hazard stripes on the bar
        *[f'<path d="M{x},17.5 L{x - 4},26.5" stroke="{YELLOW}" stroke-width="3" stroke-linecap="round"/>'
          for x in (58, 68, 78)],
    ])
    write_sprite("trap-saw-arm", 140, 44, body, pivot=(19, 22), points={"axle": (124, 22)},
                 use="Mount for the saw, along +x: pivot at the wall bolt (rotate it there); the saw's centre "
                     "goes on the axle at {axle}")

    # Spike block for the scaling spike: three steel spikes on a hazard base. Pivot at the base's
    # bottom edge, so a scale from 0 pops the spikes out of the floor.
    body = ""
    for x0 in (12, 37, 62):
        tip = (x0 + 13, 10)
        body += "\n" + shape(f'polygon points="{pts([(x0, 52), tip, (x0 + 26, 52)])}"', STEEL_LIGHT)
        body += f'\n<polygon points="{pts([(x0 + 13, 16), (x0 + 24, 50), (x0 + 13, 50)])}" fill="{STEEL_MID}" fill-opacity="0.55"/>'
    body += "\n" + shape('rect x="8" y="50" width="84" height="14" rx="4"', STEEL)
    for x in (20, 36, 52, 68, 84):
        body += f'\n<path d="M{x},53 L{x - 6},61" stroke="{YELLOW}" stroke-width="4" stroke-linecap="round"/>'
    write_sprite("trap-spike", 100, 72, body, pivot=(50, 64),
                 use="Spike block for ScaleTrap (objScale), points up; pivot at the bottom of the base; "
                     "collider: box 0.80 x 0.50 above the pivot")

    # Piranha, drawn facing right and turned so its mouth points up (it moves along its up axis).
    def piranha(open_mouth):
        def teeth(p0, p1, normal, ts, size=3.2, length=6.5):
            out = []
            ex, ey = p1[0] - p0[0], p1[1] - p0[1]
            el = math.hypot(ex, ey)
            ex, ey = ex / el, ey / el
            for t in ts:
                bx, by = p0[0] + (p1[0] - p0[0]) * t, p0[1] + (p1[1] - p0[1]) * t
                tri = [(bx - ex * size, by - ey * size), (bx + ex * size, by + ey * size),
                       (bx + normal[0] * length, by + normal[1] * length)]
                out.append(shape(f'polygon points="{pts(tri)}"', WHITE, sw=1.2))
            return out

        g = []
        # forked tail and fins behind the body
        g.append(shape('path d="M24,42 L4,22 C10,32 12,38 10,42 C12,46 10,52 4,62 Z"', RED_DARK))
        g.append(shape('path d="M36,20 C40,6 58,4 66,16 Z"', RED_DARK))
        g.append(shape('path d="M42,64 C44,76 56,78 60,66 Z"', RED_DARK))
        if open_mouth:
            # the gaping mouth, behind the jaws
            g.append(shape('path d="M90,20 L62,42 L94,66 C102,56 102,30 90,20 Z"', RED_DEEP))
            body_d = ("M20,42 C20,24 38,14 56,14 C72,14 86,16 94,22 L66,42 L98,62 "
                      "C90,68 72,70 56,70 C38,70 20,60 20,42 Z")
        else:
            body_d = ("M20,42 C20,24 38,14 56,14 C74,14 90,24 95,38 C96,40 97,42 97,44 "
                      "C96,58 78,70 56,70 C38,70 20,60 20,42 Z")
        g.append(shape(f'path d="{body_d}"', RED))
        g.append(f'<path d="M30,52 C38,62 52,66 66,64" fill="none" stroke="#F4A0A8" stroke-width="5" stroke-linecap="round"/>')
        if open_mouth:
            g += teeth((94, 22), (66, 42), (0.54, 0.84), (0.15, 0.42, 0.69))
            g += teeth((66, 42), (98, 62), (0.53, -0.85), (0.3, 0.57, 0.84))
        else:
            g += teeth((68, 45), (96, 42.5), (0.09, 1), (0.2, 0.55, 0.88), size=2.6, length=5.5)
            g += teeth((68, 45), (96, 42.5), (-0.09, -1), (0.38, 0.72), size=2.6, length=5.5)
            g.append(f'<path d="M68,45 L96,42.5" stroke="{INK}" stroke-width="1.8" stroke-linecap="round"/>')
        # angry eye
        g.append(shape('circle cx="63" cy="28" r="7"', WHITE))
        g.append(f'<circle cx="65.5" cy="29" r="3.4" fill="{INK}"/>')
        g.append(f'<path d="M54,19 L73,25" stroke="{INK}" stroke-width="3.2" stroke-linecap="round"/>')
        # drawn facing right (snout at +x); turned so the mouth points up
        return f'<g transform="translate(0,100) rotate(-90)">\n' + "\n".join(g) + "\n</g>"

    write_sprite("trap-piranha", 84, 100, piranha(True), group="piranha", points={"body": (42, 44)},
                 use="Piranha (PiranhaTrap fishSprite1), mouth open, points up (+y); collider: circle r 0.28 "
                     "at {body}")
    write_sprite("trap-piranha-closed", 84, 100, piranha(False), group="piranha",
                 use="Piranha (PiranhaTrap fishSprite2), mouth shut; same frame as trap-piranha")

    # Water: tileable in x, semi-transparent, wavy top. Pivot on the mean water line.
    top = 14
    waves = f"M0,{top} " + " ".join(f"Q{x + 12.5},{top - 5} {x + 25},{top} T{x + 50},{top}" for x in range(0, 200, 50))
    grad = ('<linearGradient id="wat" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0%" stop-color="{BLUE}" stop-opacity="0.6"/>'
            f'<stop offset="100%" stop-color="{BLUE_DARK}" stop-opacity="0.75"/></linearGradient>')
    body = "\n".join([
        f'<path d="{waves} L200,100 L0,100 Z" fill="url(#wat)"/>',
        f'<path d="{waves}" fill="none" stroke="{WHITE}" stroke-width="3" stroke-opacity="0.8"/>',
        f'<path d="M18,34 L44,34 M92,46 L112,46 M142,30 L170,30 M54,66 L72,66 M150,78 L166,78" '
        f'stroke="{WHITE}" stroke-width="2.4" stroke-linecap="round" stroke-opacity="0.35"/>',
    ])
    write_sprite("water", 200, 100, body, defs=grad, pivot=(100, top), tile=True,
                 use="Water, tiles in x (stretch in y for depth); pivot on the water line (PiranhaTrap posZero)")

    # Security camera, facing right, on a wall bracket at its left. The lamp sprites sit on top.
    body = "\n".join([
        shape('rect x="4" y="18" width="10" height="36" rx="3"', STEEL),
        capsules(["M12,36 L26,36"], 7, STEEL_MID),
        shape('path d="M22,20 L78,16 C82,16 84,18 84,22 L84,46 C84,50 82,52 78,52 L22,50 C19,50 18,48 18,45 '
              'L18,25 C18,22 19,20 22,20 Z"', STEEL_LIGHT),
        f'<path d="M24,23.5 L78,20" stroke="{STEEL_PALE}" stroke-width="3" stroke-linecap="round"/>',
        f'<path d="M22,46 L80,48" stroke="{STEEL_MID}" stroke-width="2.4" stroke-linecap="round"/>',
        shape('path d="M82,20 L96,16 L96,56 L82,52 Z"', STEEL),
        shape('circle cx="91" cy="36" r="11"', STEEL_DARK),
        shape('circle cx="91" cy="36" r="6.5"', "#1B1D2E", stroke=STEEL_MID, sw=1.6),
        f'<circle cx="91" cy="36" r="2.6" fill="{RED}"/>',
        f'<circle cx="88" cy="32.5" r="1.8" fill="{WHITE}" fill-opacity="0.85"/>',
        *[f'<path d="M{x},27 L{x},43" stroke="{STEEL_MID}" stroke-width="2" stroke-linecap="round"/>'
          for x in (30, 35, 40)],
    ])
    write_sprite("trap-camera", 110, 66, body, points={"lens": (91, 36), "lamp": (40, 11)},
                 use="Security camera body (Trap_Camera), looks along +x, wall bracket on the left; the lens "
                     "(the cone's apex) is at {lens}, the lamps' pivot at {lamp}")

    # Lamps: same 40x40 frame; the dome's centre is the pivot. "on" fades over "off".
    def lamp(on):
        g = []
        if on:
            g.append(f'<circle cx="20" cy="22" r="12" fill="{RED}" fill-opacity="0.28"/>')
        g.append(shape('rect x="10" y="24" width="20" height="6" rx="2"', STEEL))
        g.append(shape('path d="M12,25 C12,14 28,14 28,25 Z"', RED if on else "#7A2C33"))
        g.append(f'<path d="M15.5,22 C15.5,19 17.5,17.5 19.5,17.3" fill="none" stroke="{WHITE}" '
                 f'stroke-width="2" stroke-linecap="round" stroke-opacity="{0.9 if on else 0.35}"/>')
        if on:
            for a in (-150, -90, -30):
                x0, y0 = polar(20, 22, 13, a)
                x1, y1 = polar(20, 22, 17, a)
                g.append(f'<path d="M{f(x0)},{f(y0)} L{f(x1)},{f(y1)}" stroke="{RED}" stroke-width="2" stroke-linecap="round"/>')
        return "\n".join(g)

    write_sprite("trap-camera-lamp-off", 40, 40, lamp(False), pivot=(20, 22), group="lamp",
                 use="Camera warning lamp, off (dark dome); pivot at the dome's centre")
    write_sprite("trap-camera-lamp-on", 40, 40, lamp(True), pivot=(20, 22), group="lamp",
                 use="Camera warning lamp, on (red, glowing); same frame as the off lamp: lay it over the off "
                     "lamp and let Trap_Camera (DenBao) fade its alpha")

    # Vision cone: translucent yellow, apex at the left (pivot), opening to the right.
    grad = ('<linearGradient id="cone" x1="0%" y1="0%" x2="100%" y2="0%">'
            f'<stop offset="0%" stop-color="{YELLOW}" stop-opacity="0.6"/>'
            f'<stop offset="100%" stop-color="{YELLOW}" stop-opacity="0.25"/></linearGradient>')
    body = "\n".join([
        f'<path d="M8,80 L278,14 A160,160 0 0 1 278,146 Z" fill="url(#cone)"/>',
        f'<path d="M8,80 L278,14 M8,80 L278,146" stroke="{YELLOW}" stroke-width="2" stroke-opacity="0.6" stroke-linecap="round"/>',
    ])
    write_sprite("trap-camera-cone", 300, 160, body, defs=grad, pivot=(8, 80),
                 use="Camera vision cone, translucent yellow; pivot at the apex (put it on the lens); reaches "
                     "2.9 units, opens 0.66 up and down at the far end")

    # Laser emitter: a steel box with a red lens on the right.
    body = "\n".join([
        shape('rect x="8" y="12" width="36" height="36" rx="6"', STEEL),
        f'<path d="M14,16 L38,16" stroke="{STEEL_MID}" stroke-width="2.6" stroke-linecap="round"/>',
        *[f'<path d="M{x},40 L{x - 5},46" stroke="{YELLOW}" stroke-width="3" stroke-linecap="round"/>'
          for x in (16, 24, 32, 40)],
        shape('rect x="42" y="21" width="10" height="18" rx="3"', STEEL_MID),
        f'<circle cx="52" cy="30" r="7" fill="{RED}" fill-opacity="0.35"/>',
        shape('circle cx="51" cy="30" r="4.2"', RED, sw=1.6),
        f'<circle cx="50" cy="28.8" r="1.3" fill="{WHITE}"/>',
        f'<circle cx="18" cy="28" r="2" fill="{STEEL_DARK}"/>',
    ])
    write_sprite("trap-laser-emitter", 64, 60, body, points={"lens": (52, 30)},
                 use="Laser emitter, fires along +x; put the beam's pivot on the lens at {lens}")

    # Laser beam: stretch in x; pivot at the left end so scaling x lengthens it away from the emitter.
    body = "\n".join([
        f'<rect x="0" y="2" width="100" height="20" fill="{RED}" fill-opacity="0.22"/>',
        f'<rect x="0" y="6" width="100" height="12" fill="{RED}" fill-opacity="0.55"/>',
        f'<rect x="0" y="9" width="100" height="6" fill="{RED}"/>',
        f'<rect x="0" y="10.8" width="100" height="2.4" fill="#FFE3E6"/>',
    ])
    write_sprite("trap-laser-beam", 100, 24, body, pivot=(0, 12), tile=True,
                 use="Laser beam, 1 unit long: scale x to its length (pivot at the left end); collider: box "
                     "1 x 0.10 centred on the core")

    # Target effect pair: a bomb, calm and lit. Same frame, so the blink does not jump.
    def bomb(lit):
        g = []
        if lit:
            g.append(f'<circle cx="36" cy="58" r="33" fill="{RED}" fill-opacity="0.25"/>')
        g.append(f'<path d="M50,30 C56,20 60,16 68,14" fill="none" stroke="{INK}" stroke-width="4.4" stroke-linecap="round"/>')
        g.append(f'<path d="M50,30 C56,20 60,16 68,14" fill="none" stroke="#C9A27E" stroke-width="2.2" stroke-linecap="round"/>')
        g.append(shape('circle cx="36" cy="58" r="26"', RED_DARK if lit else STEEL_DARK))
        g.append(shape('rect x="-7" y="-6" width="14" height="12" rx="2" transform="translate(48,34) rotate(40)"', STEEL_MID))
        g.append(f'<path d="{arc_path(36, 58, 18, 200, 255)}" fill="none" stroke="{WHITE}" stroke-width="4" '
                 f'stroke-linecap="round" stroke-opacity="{0.55 if lit else 0.3}"/>')
        if lit:
            g.append(shape(f'polygon points="{pts(star_points(69, 13, 10, 4, 8))}"', YELLOW, sw=1.6))
            g.append(f'<polygon points="{pts(star_points(69, 13, 5, 2.2, 8))}" fill="{WHITE}"/>')
        else:
            g.append(f'<circle cx="68" cy="14" r="2.2" fill="{INK}"/>')
        return "\n".join(g)

    write_sprite("trap-effect-a", 84, 94, bomb(False), points={"bomb": (36, 58)}, group="bomb",
                 use="TargetEffect sprite spr1: a calm bomb (dark, fuse out); collider: circle r 0.26 at {bomb}")
    write_sprite("trap-effect-b", 84, 94, bomb(True), group="bomb",
                 use="TargetEffect sprite spr2: the same bomb lit (red glow, sparking fuse); same frame as a")


# ---------------------------------------------------------------------------------------------
# Movers and props
# ---------------------------------------------------------------------------------------------

def props():
    body = "\n".join([
        shape('rect x="8" y="12" width="144" height="22" rx="8"', STEEL_MID),
        shape('rect x="8" y="9" width="144" height="10" rx="5"', GREEN),
        f'<path d="M14,12 L146,12" stroke="{GREEN_LIGHT}" stroke-width="2" stroke-linecap="round"/>',
        f'<path d="M16,29 L144,29" stroke="{STEEL}" stroke-width="2.4" stroke-linecap="round"/>',
        *[f'<circle cx="{x}" cy="25" r="2.4" fill="{STEEL_LIGHT}" stroke="{INK}" stroke-width="1.2"/>' for x in (24, 136)],
        *[f'<path d="M{x},22 L{x - 6},30" stroke="{YELLOW}" stroke-width="3" stroke-linecap="round"/>'
          for x in (66, 76, 86, 96)],
    ])
    write_sprite("platform", 160, 44, body, points={"top": (80, 9)},
                 use="Moving platform (MoveObjV2); its green top, to stand on, is at {top}; collider: box "
                     "1.44 x 0.25")

    body = "\n".join([
        capsules(["M14,16 L186,16"], 14, ORANGE),
        f'<path d="M20,12.5 L180,12.5" stroke="{GOLD}" stroke-width="3" stroke-linecap="round"/>',
        shape('circle cx="100" cy="16" r="11"', STEEL_MID),
        shape('circle cx="100" cy="16" r="4"', STEEL_LIGHT, sw=1.4),
        *[f'<circle cx="{x}" cy="16" r="2.2" fill="{INK}"/>' for x in (22, 178)],
    ])
    write_sprite("bar-rotating", 200, 32, body, centre=(100, 16),
                 use="Rotating bar, turns about its centre hub (MoveTrap contacRotate); collider: box 1.86 x 0.14")

    body = "\n".join([
        shape('rect x="8" y="8" width="64" height="64" rx="6"', "#F4A259"),
        f'<rect x="13" y="13" width="54" height="54" rx="3" fill="none" stroke="#C9733A" stroke-width="3"/>',
        f'<path d="M16,20 L60,64 M20,16 L64,60" stroke="#C9733A" stroke-width="3" stroke-linecap="round"/>',
        f'<rect x="8" y="8" width="64" height="64" rx="6" fill="none" stroke="{INK}" stroke-width="{SW}"/>',
        f'<path d="M14,11.5 L66,11.5" stroke="#F8C08A" stroke-width="2" stroke-linecap="round"/>',
        *[f'<circle cx="{x}" cy="{y}" r="1.6" fill="{INK}"/>' for x, y in ((14, 14), (66, 14), (14, 66), (66, 66))],
    ])
    write_sprite("crate", 80, 80, body, use="Crate, a box prop; collider: box 0.64 x 0.64")

    body = "\n".join([
        capsules(["M34,22 L72,22", "M58,24 L58,32", "M67,24 L67,30"], 7, GOLD),
        ring(22, 22, 8.5, 6.5, GOLD),
        f'<path d="M36,20 L70,20" stroke="{GOLD_LIGHT}" stroke-width="2" stroke-linecap="round"/>',
        f'<circle cx="22" cy="22" r="2" fill="{ORANGE}"/>',
    ])
    write_sprite("key", 84, 44, body, use="Key, points right; shown/hidden by the level's show/hide lists")

    body = "\n".join([
        *[capsules([f"M{x},20 L{x},188"], 6, STEEL_MID) for x in (18, 31, 44, 57)],
        shape('rect x="8" y="10" width="60" height="12" rx="4"', STEEL),
        shape('rect x="8" y="186" width="60" height="12" rx="4"', STEEL),
        shape('rect x="8" y="96" width="60" height="10" rx="3"', STEEL),
        shape('rect x="25" y="84" width="26" height="32" rx="5"', GOLD),
        f'<circle cx="38" cy="96" r="4" fill="{INK}"/>',
        f'<path d="M38,98 L36,108 L40,108 Z" fill="{INK}"/>',
        f'<path d="M29,88 L47,88" stroke="{GOLD_LIGHT}" stroke-width="2" stroke-linecap="round"/>',
    ])
    write_sprite("gate", 76, 208, body,
                 use="Barred gate with a gold lock (opened by hiding it with a key or show/hide); 0.60 x 1.88 "
                     "visible; collider: box 0.60 x 1.88")

    dome = "M14,48 C14,22 34,12 60,12 C86,12 106,22 106,48"
    bars = [f"M{x},{30 if x in (26, 94) else 16} L{x},128" for x in (26, 43, 60, 77, 94)]
    body = "\n".join([
        capsules([dome] + bars, 4, STEEL_MID),
        ring(60, 8 + 4, 4, 3, STEEL_MID),
        shape('rect x="10" y="126" width="100" height="10" rx="4"', STEEL),
        shape('rect x="12" y="44" width="96" height="8" rx="3"', STEEL),
        f'<path d="M16,128.5 L104,128.5" stroke="{STEEL_MID}" stroke-width="2" stroke-linecap="round"/>',
    ])
    write_sprite("cage", 120, 144, body,
                 use="Cage (bars, see-through); a prop to drop over or lift off something with show/hide")

    def button(down):
        g = [shape('rect x="8" y="30" width="64" height="10" rx="4"', STEEL)]
        if down:
            g.append(shape('path d="M20,31 C20,26 26,25 40,25 C54,25 60,26 60,31 Z"', GREEN_DARK))
            g.append(f'<path d="M26,28 L54,28" stroke="{GREEN}" stroke-width="2" stroke-linecap="round"/>')
        else:
            g.append(shape('path d="M20,31 C20,16 28,10 40,10 C52,10 60,16 60,31 Z"', GREEN))
            g.append(f'<path d="M27,22 C28,17 32,14.5 37,14" fill="none" stroke="{GREEN_LIGHT}" stroke-width="3" stroke-linecap="round"/>')
        g.append(f'<path d="M14,37 L66,37" stroke="{STEEL_MID}" stroke-width="1.6" stroke-linecap="round"/>')
        return "\n".join(g)

    write_sprite("button-up", 80, 48, button(False), pivot=(40, 41), group="button",
                 use="Floor button/switch, up; pivot at the bottom of its base")
    write_sprite("button-down", 80, 48, button(True), pivot=(40, 41), group="button",
                 use="Floor button/switch, pressed; same frame as button-up")

    body = "\n".join([
        shape(f'polygon points="{pts(star_points(28, 29, 20, 9))}"', GOLD, sw=SW),
        f'<polygon points="{pts(star_points(28, 29, 9, 4))}" fill="{GOLD_LIGHT}"/>',
    ])
    write_sprite("star", 56, 56, body, centre=(28, 29), use="Star decoration / pickup look")

    body = "\n".join([
        shape('circle cx="26" cy="26" r="17"', GOLD),
        f'<circle cx="26" cy="26" r="12.5" fill="none" stroke="{ORANGE}" stroke-width="2"/>',
        f'<polygon points="{pts(star_points(26, 26.5, 7.5, 3.3))}" fill="{ORANGE}"/>',
        f'<path d="{arc_path(26, 26, 14.5, 200, 250)}" fill="none" stroke="{GOLD_LIGHT}" stroke-width="2.4" stroke-linecap="round"/>',
    ])
    write_sprite("coin", 52, 52, body, centre=(26, 26), use="Coin decoration / pickup look")


# ---------------------------------------------------------------------------------------------
# The grappling hand and the aim markers
# ---------------------------------------------------------------------------------------------

def hand():
    # Drawn on a 64x48 grid and shrunk by K about the wrist, outlines kept at SW: the hand reads at
    # about 0.4 units long beside the 1.2-unit character.
    K = 0.8
    o = SW / K  # outline width before the shrink

    def shrink(body):
        return f'<g transform="translate(12,24) scale({K}) translate(-12,-24)">\n{body}\n</g>'

    # Open palm in flight, fingers forward along +x, thumb up. Pivot at the wrist (left).
    fingers = ["M36,17 L52,12", "M38,22 L56,20", "M38,27 L56,28", "M36,32 L51,36"]
    thumb = ["M27,15 L32,6"]
    palm = 'path d="M18,14 C24,11 34,11 38,15 C41,19 41,29 38,33 C34,37 24,37 18,34 Z"'
    # Palm outline, then each finger whole (its outline parts it from the one before), then the
    # palm's fill over the fingers' roots.
    digits = []
    for d in thumb + fingers[::-1]:
        digits.append(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{f(6 + 2 * o)}" stroke-linecap="round"/>')
        digits.append(f'<path d="{d}" fill="none" stroke="{GOLD}" stroke-width="6" stroke-linecap="round"/>')
    body = "\n".join(
        [f'<{palm} fill="none" stroke="{INK}" stroke-width="{f(2 * o)}" stroke-linejoin="round"/>']
        + digits
        + [f'<{palm} fill="{GOLD}"/>',
           f'<path d="M24,30 C28,32 33,31 36,28" fill="none" stroke="{ORANGE}" stroke-width="2.4" stroke-linecap="round"/>',
           shape('rect x="9" y="13" width="11" height="22" rx="4"', ORANGE, sw=o),
           f'<path d="M12.5,17 L12.5,31" stroke="{GOLD}" stroke-width="2.4" stroke-linecap="round"/>'])
    tips = (12 + (59 - 12) * K, 24)
    write_sprite("hand-open", 64, 48, shrink(body), pivot=(12, 24), points={"tips": tips}, group="hand",
                 use="Grappling hand in flight (handOpenSprite): open palm pointing along +x; pivot at the wrist "
                     "(where the arm line ends); the fingertips lead at {tips}")

    # Fist: same frame and pivot, knuckles forward.
    body = "\n".join([
        shape('path d="M18,13 C26,9 40,10 44,15 C47,19 47,30 44,34 C40,38 26,39 18,35 Z"', GOLD, sw=o),
        f'<path d="M44,18 L36,18 M45,24 L36,24 M44,30 L36,30" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>',
        capsules(["M24,16 L34,20"], 6, GOLD, sw=2),
        f'<path d="M22,31 C28,34 36,34 41,33" fill="none" stroke="{ORANGE}" stroke-width="2.4" stroke-linecap="round"/>',
        shape('rect x="9" y="13" width="11" height="22" rx="4"', ORANGE, sw=o),
        f'<path d="M12.5,17 L12.5,31" stroke="{GOLD}" stroke-width="2.4" stroke-linecap="round"/>',
    ])
    write_sprite("hand-closed", 64, 48, shrink(body), pivot=(12, 24), group="hand",
                 use="Grappling hand closed (fist, knuckles along +x), for a caught target; same frame and pivot "
                     "as hand-open")

    # Aim markers. They differ in shape, not only in colour: with nothing to catch the marker is
    # an open white cross; on a link target it closes into a gold ring round a grab dot.
    c = 26
    ticks = [f"M{f(polar(c, c, 5, a)[0])},{f(polar(c, c, 5, a)[1])} L{f(polar(c, c, 14, a)[0])},"
             f"{f(polar(c, c, 14, a)[1])}" for a in (0, 90, 180, 270)]
    body = "\n".join([
        *[f'<path d="{d}" stroke="{INK}" stroke-width="{3 + 2 * SW}" stroke-linecap="round"/>' for d in ticks],
        *[f'<path d="{d}" stroke="{WHITE}" stroke-width="3" stroke-linecap="round"/>' for d in ticks],
    ])
    write_sprite("aim-default", 52, 52, body, centre=(c, c),
                 use="Aim marker, no link (aimDefaultObj): an open white cross; centre on the aim point")

    c = 30
    ticks = [f"M{f(polar(c, c, 17.5, a)[0])},{f(polar(c, c, 17.5, a)[1])} L{f(polar(c, c, 22, a)[0])},"
             f"{f(polar(c, c, 22, a)[1])}" for a in (45, 135, 225, 315)]
    body = "\n".join([
        f'<circle cx="{c}" cy="{c}" r="12" fill="{GOLD}" fill-opacity="0.3" stroke="{INK}" stroke-width="{5 + 2 * SW}"/>',
        *[f'<path d="{d}" stroke="{INK}" stroke-width="{3.6 + 2 * SW}" stroke-linecap="round"/>' for d in ticks],
        f'<circle cx="{c}" cy="{c}" r="12" fill="none" stroke="{GOLD}" stroke-width="5"/>',
        *[f'<path d="{d}" stroke="{GOLD}" stroke-width="3.6" stroke-linecap="round"/>' for d in ticks],
        shape(f'circle cx="{c}" cy="{c}" r="4.5"', GOLD),
    ])
    write_sprite("aim-link", 60, 60, body, centre=(c, c),
                 use="Aim marker on a link target (aimLinkObj): a closed gold ring round a grab dot; centre on "
                     "the aim point")

    # One dash of the aim line with nothing to catch (the Aim-Default material's texture, tiled
    # along the line: a dash as long as 2.4 line widths, then a gap); on a link target the line
    # is solid gold.
    write_sprite("aim-dash", 40, 10, f'<rect x="0" y="0" width="24" height="10" rx="5" fill="{WHITE}"/>', tile=True,
                 use="Dash of the aim line, no link: tiled along the line by the Aim-Default material. Tileable.")


# ---------------------------------------------------------------------------------------------
# Backgrounds and decorations: no outlines.
# ---------------------------------------------------------------------------------------------

def backgrounds():
    grad = ('<linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0%" stop-color="{SKY_TOP}"/><stop offset="100%" stop-color="{SKY_BOTTOM}"/></linearGradient>')
    write_sprite("bg-sky", 560, 1000, '<rect x="0" y="0" width="560" height="1000" fill="url(#sky)"/>', defs=grad,
                 tile=True, use="Sky behind everything: fills the 5.6 x 10 view; centre it on the camera")

    # Hills: two layers; both ends meet at the same height and slope, so the strip tiles in x.
    back = ("M0,110 C60,70 120,60 190,90 C250,115 300,60 380,55 C450,50 500,95 560,110 L560,260 L0,260 Z")
    front = ("M0,170 C50,150 100,120 170,140 C230,158 270,175 330,150 C400,120 470,130 520,155 "
             "C540,165 550,170 560,170 L560,260 L0,260 Z")
    body = "\n".join([
        f'<path d="{back}" fill="#B3D2EC"/>',
        f'<path d="{front}" fill="{FAR}"/>',
    ])
    write_sprite("bg-hills", 560, 260, body, pivot=(280, 260), tile=True,
                 use="Far hills, tiles in x; pivot at the bottom edge")

    def cloud(x, y, s):
        parts = [(0, 0, 24), (24, -10, 28), (52, 0, 22), (26, 8, 22)]
        g = [f'<rect x="{f(x - 22 * s)}" y="{f(y + 2 * s)}" width="{f(96 * s)}" height="{f(20 * s)}" rx="{f(10 * s)}" fill="#DCEBFA"/>']
        g += [f'<circle cx="{f(x + dx * s)}" cy="{f(y + dy * s)}" r="{f(r * s)}" fill="{WHITE}"/>' for dx, dy, r in parts]
        g.append(f'<rect x="{f(x - 22 * s)}" y="{f(y - 2 * s)}" width="{f(96 * s)}" height="{f(20 * s)}" rx="{f(10 * s)}" fill="{WHITE}"/>')
        return "\n".join(g)

    body = "\n".join([cloud(60, 60, 1.0), cloud(250, 120, 0.7), cloud(420, 56, 1.15)])
    write_sprite("bg-clouds", 560, 170, body, tile=True, use="A strip of three clouds, tiles in x")
    write_sprite("deco-cloud", 150, 90, cloud(44, 50, 1.0), use="One cloud, to place freely")

    top = 24
    bumps = f"M0,{top} " + " ".join(f"Q{x + 35},{top - 10} {x + 70},{top}" for x in range(0, 560, 70))
    body = "\n".join([
        f'<path d="{bumps} L560,140 L0,140 Z" fill="{GROUND}"/>',
        f'<path d="{bumps}" fill="none" stroke="#A9D9EE" stroke-width="6"/>',
        f'<path d="M0,{top + 30} L560,{top + 30}" stroke="#7BBBD9" stroke-width="3" stroke-opacity="0.6"/>',
        *[f'<circle cx="{x}" cy="{y}" r="{r}" fill="#7BBBD9" fill-opacity="0.6"/>'
          for x, y, r in ((40, 80, 5), (130, 100, 4), (220, 74, 6), (300, 110, 4), (390, 84, 5), (500, 104, 6))],
    ])
    write_sprite("bg-ground", 560, 140, body, pivot=(280, 140), tile=True, points={"top": (280, top)},
                 use="Ground strip at the bottom of the view, tiles in x; pivot at the bottom edge; its top "
                     "surface is at {top}")

    body = "\n".join([
        f'<circle cx="30" cy="44" r="20" fill="{GREEN}"/>',
        f'<circle cx="80" cy="44" r="20" fill="{GREEN}"/>',
        f'<circle cx="44" cy="48" r="10" fill="{GREEN}"/>',
        f'<circle cx="66" cy="48" r="10" fill="{GREEN}"/>',
        f'<circle cx="55" cy="34" r="26" fill="#74C69D"/>',
        f'<circle cx="30" cy="42" r="17" fill="#74C69D"/>',
        f'<circle cx="80" cy="42" r="17" fill="#74C69D"/>',
        f'<circle cx="47" cy="24" r="6" fill="{GREEN_LIGHT}"/>',
    ])
    write_sprite("deco-bush", 110, 64, body, pivot=(55, 56), use="Bush decoration; pivot at its base")

    body = "\n".join([
        f'<path d="M62,206 L64,120 C64,112 76,112 76,120 L78,206 Z" fill="#8D7B68"/>',
        f'<path d="M70,140 L90,118" stroke="#8D7B68" stroke-width="7" stroke-linecap="round"/>',
        f'<circle cx="70" cy="72" r="52" fill="{GREEN}"/>',
        f'<circle cx="36" cy="100" r="28" fill="{GREEN}"/>',
        f'<circle cx="104" cy="100" r="28" fill="{GREEN}"/>',
        f'<circle cx="66" cy="66" r="44" fill="#74C69D"/>',
        f'<circle cx="38" cy="96" r="22" fill="#74C69D"/>',
        f'<circle cx="100" cy="98" r="22" fill="#74C69D"/>',
        f'<circle cx="52" cy="46" r="12" fill="{GREEN_LIGHT}"/>',
        f'<circle cx="92" cy="70" r="6" fill="{GREEN_LIGHT}"/>',
        f'<rect x="48" y="202" width="44" height="6" rx="3" fill="#7D8D6F" fill-opacity="0.6"/>',
    ])
    write_sprite("deco-tree", 140, 216, body, pivot=(70, 208), use="Tree decoration; pivot at the foot of the trunk")

    body = "\n".join([
        f'<path d="M10,48 C10,30 22,14 40,12 C56,10 72,18 78,34 C82,42 82,48 80,48 Z" fill="#8FB3D3"/>',
        f'<path d="M40,12 C56,10 72,18 78,34 C82,42 82,48 80,48 L52,48 C56,36 52,22 40,12 Z" fill="#7FA6C6"/>',
        f'<path d="M20,34 C22,26 28,20 36,18" fill="none" stroke="#B6D0E6" stroke-width="4" stroke-linecap="round"/>',
    ])
    write_sprite("deco-rock", 90, 56, body, pivot=(45, 48), use="Rock decoration; pivot at its base")


# ---------------------------------------------------------------------------------------------
# Effects
# ---------------------------------------------------------------------------------------------

def effects():
    grad = ('<radialGradient id="glow" cx="50%" cy="50%" r="50%">'
            f'<stop offset="0%" stop-color="{WHITE}" stop-opacity="0.9"/>'
            f'<stop offset="100%" stop-color="{WHITE}" stop-opacity="0"/></radialGradient>')
    body = "\n".join([
        '<circle cx="20" cy="20" r="12" fill="url(#glow)"/>',
        f'<polygon points="{pts(star_points(20, 20, 11, 3, 4))}" fill="{WHITE}"/>',
        f'<polygon points="{pts(star_points(20, 20, 6, 2.2, 4, -45))}" fill="{WHITE}" fill-opacity="0.8"/>',
    ])
    write_sprite("fx-spark", 40, 40, body, defs=grad, centre=(20, 20),
                 use="Firework spark: a soft white four-point star; tint it with the renderer colour (gold, "
                     "orange, green) per particle")

    write_sprite("fx-confetti-1", 28, 28, centre=(14, 14), body=
                 f'<rect x="-4" y="-7" width="8" height="14" rx="1.5" fill="{GOLD}" transform="translate(14,14) rotate(25)"/>',
                 use="Confetti bit: a gold strip")
    write_sprite("fx-confetti-2", 28, 28, centre=(14, 14), body=
                 f'<path d="M8,16 C10,9 14,9 14,14 C14,19 18,19 20,12" fill="none" stroke="{GREEN}" stroke-width="3.2" stroke-linecap="round"/>',
                 use="Confetti bit: a green curl")
    write_sprite("fx-confetti-3", 28, 28, centre=(14, 14), body=
                 f'<polygon points="9,19 19,19 14,9" fill="{ORANGE}" stroke="{ORANGE}" stroke-width="2" stroke-linejoin="round"/>',
                 use="Confetti bit: an orange triangle")

    body = "\n".join([
        f'<circle cx="26" cy="32" r="12" fill="#E3EDF7"/>',
        f'<circle cx="46" cy="31" r="13" fill="#E3EDF7"/>',
        f'<circle cx="22" cy="29" r="11" fill="{WHITE}"/>',
        f'<circle cx="36" cy="22" r="14" fill="{WHITE}"/>',
        f'<circle cx="50" cy="28" r="11" fill="{WHITE}"/>',
        f'<circle cx="64" cy="34" r="5" fill="{WHITE}"/>',
        f'<circle cx="11" cy="36" r="3.5" fill="{WHITE}"/>',
    ])
    write_sprite("fx-puff", 76, 50, body, use="Dust puff on arrival; fade and scale it up")


# ---------------------------------------------------------------------------------------------
# Speech bubble and tutorial pointers
# ---------------------------------------------------------------------------------------------

EXCLAIM = ('<rect x="-5" y="-22" width="10" height="28" rx="5" fill="{c}"/>'
           '<circle cx="0" cy="16" r="5.5" fill="{c}"/>')
QUESTION = ('<path d="M-11,-11 C-11,-20 -5,-24 1,-24 C8,-24 12,-19 12,-13 C12,-7 8,-4 4,-2 C1,0 0,2 0,6" '
            'fill="none" stroke="{c}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'
            '<circle cx="0" cy="17" r="5.5" fill="{c}"/>')


def talk():
    bubble = 'rect x="10" y="8" width="110" height="66" rx="24"'
    tail = 'path d="M30,64 L50,66 L16,92 Z"'

    def bubble_with(mark):
        g = [f'<{bubble} fill="{INK}" stroke="{INK}" stroke-width="{2 * SW}"/>',
             f'<{tail} fill="{INK}" stroke="{INK}" stroke-width="{2 * SW}" stroke-linejoin="round"/>',
             f'<{bubble} fill="{WHITE}"/>',
             f'<{tail} fill="{WHITE}"/>',
             f'<path d="M28,16 L96,16" stroke="#EEF3F8" stroke-width="0" />']
        if mark:
            g.append(f'<g transform="translate(65,41)">{mark.format(c=INK)}</g>')
        return "\n".join(g)

    write_sprite("talk-bubble", 130, 100, bubble_with(None), pivot=(16, 92), group="talk",
                 points={"middle": (65, 41)},
                 use="Speech bubble (talkObj), empty; pivot at the tail tip, which points down-left at the "
                     "speaker; the middle of the bubble (for a talk-mark) is at {middle}")
    write_sprite("talk-bubble-exclaim", 130, 100, bubble_with(EXCLAIM), pivot=(16, 92), group="talk",
                 use="Speech bubble with \"!\"; same frame and pivot as talk-bubble")
    write_sprite("talk-bubble-question", 130, 100, bubble_with(QUESTION), pivot=(16, 92), group="talk",
                 use="Speech bubble with \"?\"; same frame and pivot as talk-bubble")
    write_sprite("talk-mark-exclaim", 36, 60, f'<g transform="translate(18,30)">{EXCLAIM.format(c=INK)}</g>',
                 use="\"!\" alone, to lay over the empty bubble's centre (for a mirrored bubble, revertX)")
    write_sprite("talk-mark-question", 44, 60, f'<g transform="translate(22,32)">{QUESTION.format(c=INK)}</g>',
                 use="\"?\" alone, to lay over the empty bubble's centre (for a mirrored bubble, revertX)")

    # Tutorial hand: a white pointing hand, index finger up, slightly tilted; pivot at the fingertip.
    finger = "M40,16 L40,52"
    knuckles = ["M52,55 L52,57", "M62,58 L62,60", "M71,62 L71,64"]
    thumb = ["M30,70 L20,58"]
    palm = 'path d="M30,52 C36,48 66,50 76,58 C82,66 80,88 72,98 C64,106 44,106 36,98 C28,90 26,66 30,52 Z"'
    outline = ([f'<path d="{finger}" fill="none" stroke="{INK}" stroke-width="{14 + 2 * SW}" stroke-linecap="round"/>']
               + [f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{11 + 2 * SW}" stroke-linecap="round"/>'
                  for d in knuckles + thumb]
               + [f'<{palm} fill="{INK}" stroke="{INK}" stroke-width="{2 * SW}" stroke-linejoin="round"/>'])
    fills = ([f'<path d="{finger}" fill="none" stroke="{WHITE}" stroke-width="14" stroke-linecap="round"/>']
             + [f'<path d="{d}" fill="none" stroke="{WHITE}" stroke-width="11" stroke-linecap="round"/>'
                for d in knuckles + thumb]
             + [f'<{palm} fill="{WHITE}"/>'])
    details = [f'<path d="M47,62 L47,70 M57,66 L57,74 M66,70 L66,78" stroke="#C9D3DE" stroke-width="2" stroke-linecap="round"/>',
               f'<path d="M36,14 C36,11 38,10 40,10" fill="none" stroke="#C9D3DE" stroke-width="2" stroke-linecap="round"/>',
               shape('path d="M38,96 C46,102 62,102 70,96 L72,108 C62,114 46,114 36,108 Z"', BLUE)]
    body = f'<g transform="rotate(-12 40 9)">\n' + "\n".join(outline + fills + details) + "\n</g>"
    write_sprite("tutorial-hand", 96, 124, body, pivot=(40, 9),
                 use="Tutorial pointer: a white pointing hand, finger up; pivot at the fingertip (put it where "
                     "the press goes)")

    dots = [(16 + i * 19, 30) for i in range(9)]
    body = "\n".join(
        [f'<circle cx="{x}" cy="{y}" r="{f(3.2 + 0.25 * i)}" fill="{WHITE}" stroke="{INK}" stroke-width="{SW}"/>'
         for i, (x, y) in enumerate(dots)]
        + [shape('path d="M182,14 L210,30 L182,46 C178,40 178,20 182,14 Z"', WHITE)])
    write_sprite("tutorial-arrow", 220, 60, body, pivot=(16, 30), points={"head": (210, 30)},
                 use="Tutorial drag arrow, dotted, pointing along +x; pivot at the first dot (the drag's start); "
                     "rotate it to the drag and scale x to its length; the head's tip is at {head}")


def write_catalogue():
    lines = [
        "# Play-field sprites",
        "",
        "Generated by `tools/art/make_level_art.py` (edit the script, run it again; `tools/art/check_art.sh` "
        "renders every file through SDL2_image, checks it and builds a contact sheet; "
        "`tools/art/mock_scene.py` then lays them out in one view to compare sizes).",
        "",
        "Load as `Level/<name>`. 100 SVG px = 1 world unit. \"size\" is the whole picture in world units, "
        "transparent margin included (at least 0.08 around every shape that can be outlined, none on "
        "tileable strips); \"drawn\" is the box of the visible shape. The pivot is the centre unless a "
        "fraction of the size from the bottom-left corner is given; such a pivot is also in "
        "`<name>.json` beside the SVG, which the sprite loader reads. Offsets (grab and the points in "
        "the use column) are world units from the pivot, x right, y up, for the sprite unscaled and "
        "unrotated. \"grab\" is where the hand catches a link target.",
        "",
        "Outlines are `#2B2D42`, 2 SVG px (about 3.8 px at 1080x1920). Colliders are the level's: the "
        "sizes suggested below fit the drawn shapes.",
        "",
        "| name | size (w x h) | drawn | pivot | grab | use |",
        "|---|---|---|---|---|---|",
    ]
    for e in CATALOGUE:
        w, h = e["w"] / 100, e["h"] / 100
        px, py = e["pivot"]
        if abs(px - e["w"] / 2) < 1e-6 and abs(py - e["h"] / 2) < 1e-6:
            piv = "centre"
        else:
            piv = f"({f(px / e['w'])}, {f(1 - py / e['h'])})"
        tile = " Tileable." if e["tile"] else ""
        shp = f"{e['shape'][0] / 100:.2f} x {e['shape'][1] / 100:.2f}"
        lines.append(f"| {e['name']} | {w:.2f} x {h:.2f} | {shp} | {piv} | {e['grab'] or ''} | {e['use']}.{tile} |")
    lines += [
        "",
        "## Notes for level builders",
        "",
        "- Link targets (`link-*`, `perch`) are gold or green with a dark outline; `link-lose` is the only "
        "dark ring. Give each a `HighlightObject` on its sprite: the white outline is drawn around the "
        "picture's alpha, so keep the sprite unscaled or evenly scaled.",
        "- Pairs that swap pictures share one frame and pivot: `trap-piranha` / `trap-piranha-closed`, "
        "`trap-effect-a` / `trap-effect-b`, `button-up` / `button-down`, `hand-open` / `hand-closed`, "
        "`trap-camera-lamp-off` / `trap-camera-lamp-on`, the three `talk-bubble*`.",
        "- Camera: the lamps (off below, on above) and the cone (behind the body) go at the points "
        "given in the `trap-camera` row; mirror the whole group to look left.",
        "- Piranha: the picture points up; `PiranhaTrap` mirrors it in y on the way down. Put `water` in "
        "front of the fish, with its pivot (the water line) at `posZero`.",
        "- Laser: the beam's pivot on the emitter's lens, the beam scaled in x to its length. Saw on an "
        "arm: the saw's centre on the arm's axle.",
        "- Backgrounds (`bg-*`, `deco-*`) have no outline and sit behind the play field; `bg-sky` exactly "
        "fills the 5.6 x 10 view.",
        "",
    ]
    with open(os.path.join(OUT_DIR, "README.md"), "w") as out:
        out.write("\n".join(lines))


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    link_targets()
    surfaces()
    traps()
    props()
    hand()
    backgrounds()
    effects()
    talk()
    emit()
    write_catalogue()
    print(f"{len(CATALOGUE)} sprites written to {OUT_DIR}")


if __name__ == "__main__":
    main()
