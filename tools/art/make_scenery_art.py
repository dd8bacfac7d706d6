#!/usr/bin/env python3
"""Writes the scenery themes' sprites into assets/Sprites/Scenery (load as "Scenery/<name>"):

    python3 tools/art/make_scenery_art.py

Each theme after the first (the daylight hills of assets/Sprites/Level) has the same pieces at the
same sizes as the hills: a sky (5.6 x 10), a sky strip (5.6 x 1.7, centred), far scenery
(5.6 x 2.6, pivot at the bottom), a ground strip (5.6 x 1.4, pivot at the bottom, its top surface
1.16 up) and a few props standing on their pivot. 100 SVG px = 1 world unit. Backgrounds have no
outline and stay soft and desaturated, so the gold, orange and green targets and the red and steel
traps remain the brightest, clearest things in front of them."""
import json
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Sprites", "Scenery")

W = 560  # every strip is the 5.6-unit view wide


def svg(w, h, body, defs=""):
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
    if defs:
        head += f"<defs>\n{defs}</defs>\n"
    return head + body + "</svg>\n"


def gradient(gid, stops):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%">{s}</linearGradient>\n'


def sky(stops):
    return svg(W, 1000, f'<rect x="0" y="0" width="{W}" height="1000" fill="url(#sky)"/>\n',
               gradient("sky", stops))


def write(name, text, pivot=None):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)
    meta = os.path.join(OUT, name + ".json")
    if pivot is not None:
        with open(meta, "w") as f:
            f.write(json.dumps({"pivot": pivot}) + "\n")
    elif os.path.exists(meta):
        os.remove(meta)


def circle(cx, cy, r, fill, opacity=None):
    op = f' fill-opacity="{opacity}"' if opacity is not None else ""
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}"{op}/>\n'


def rect(x, y, w, h, fill, rx=0, opacity=None):
    op = f' fill-opacity="{opacity}"' if opacity is not None else ""
    return (f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}" '
            f'fill="{fill}"{op}/>\n')


def path(d, fill, opacity=None):
    op = f' fill-opacity="{opacity}"' if opacity is not None else ""
    return f'<path d="{d}" fill="{fill}"{op}/>\n'


def stroke(d, color, width, opacity=None):
    op = f' stroke-opacity="{opacity}"' if opacity is not None else ""
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"{op}/>\n')


def stars(rng, count, w, h, color, rmin=1.5, rmax=3.0, opacity=0.8):
    return "".join(circle(rng.uniform(8, w - 8), rng.uniform(8, h - 8), rng.uniform(rmin, rmax),
                          color, opacity) for _ in range(count))


def soft_cloud(x, y, s, fill, shade):
    """A flat cloud of overlapping circles on a rounded base, `s` its scale."""
    out = rect(x - 50 * s, y + 4 * s, 100 * s, 20 * s, shade, rx=10 * s)
    for dx, dy, r in ((-28, 0, 22), (-4, -10, 28), (24, 0, 20), (0, 8, 20)):
        out += circle(x + dx * s, y + dy * s, r * s, fill)
    return out + rect(x - 50 * s, y, 100 * s, 20 * s, fill, rx=10 * s)


def long_cloud(x, y, w, h, fill, opacity):
    return rect(x, y, w, h, fill, rx=h / 2, opacity=opacity)


def ground_strip(base, lip, top_d, detail):
    """5.6 x 1.4; the surface is at 24 px from the top (1.16 units above the pivot)."""
    body = path(top_d + f" L{W},140 L0,140 Z", base)
    body += stroke(top_d, lip, 6)
    return svg(W, 140, body + detail)


# ---------------------------------------------------------------- city of rooftops at dusk
def city():
    write("city-sky", sky([(0, "#8E8CB8"), (55, "#C3B3CB"), (100, "#EAD3C6")]))
    rng = random.Random(2)
    body = stars(rng, 9, W, 60, "#F4EEF8", 1.2, 2.2, 0.7)
    body += long_cloud(40, 90, 170, 16, "#F3E2DC", 0.75) + long_cloud(90, 110, 110, 12, "#F3E2DC", 0.6)
    body += long_cloud(330, 60, 190, 18, "#F3E2DC", 0.7) + long_cloud(300, 84, 120, 12, "#F3E2DC", 0.55)
    write("city-sky-strip", svg(W, 170, body))

    # Two rows of blocks; lit windows are dim warm dots, so they read as far away.
    rng = random.Random(7)
    body = ""
    for row, (fill, win, base, hmin, hmax) in enumerate(
            (("#B4A7C2", "#D9C4C4", 150, 40, 120), ("#9C90B2", "#E6CBB2", 190, 30, 90))):
        x = -10 if row == 0 else -30
        while x < W + 10:
            w = rng.choice((46, 58, 70, 84))
            h = rng.uniform(hmin, hmax)
            top = base - h
            body += rect(x, top, w, 260 - top, fill, rx=4)
            if rng.random() < 0.35:  # a roof detail: a small hut, a spire or a dome
                kind = rng.choice(("hut", "spire", "dome"))
                if kind == "hut":
                    body += rect(x + w * 0.3, top - 12, w * 0.34, 14, fill, rx=2)
                elif kind == "spire":
                    body += path(f"M{x + w / 2 - 6},{top + 1} L{x + w / 2},{top - 26} "
                                 f"L{x + w / 2 + 6},{top + 1} Z", fill)
                else:
                    body += circle(x + w / 2, top + 2, w * 0.22, fill)
            for wy in range(int(top) + 12, 250, 18):
                for wx in range(int(x) + 8, int(x + w) - 10, 14):
                    if rng.random() < 0.33:
                        body += rect(wx, wy, 6, 8, win, rx=1.5, opacity=0.75)
            x += w + rng.choice((4, 8, 12))
    write("city-far", svg(W, 260, body), [0.5, 0.0])

    detail = rect(0, 40, W, 8, "#6C6482", opacity=0.8)
    for x in range(20, W, 70):
        detail += rect(x, 56, 44, 4, "#6C6482", rx=2, opacity=0.5)
        detail += rect(x + 30, 84, 50, 4, "#6C6482", rx=2, opacity=0.5)
    for x in range(0, W, 80):
        detail += rect(x + 6, 110, 64, 4, "#6C6482", rx=2, opacity=0.5)
    write("city-ground", ground_strip("#7D7594", "#978FAD", "M0,24 L560,24", detail), [0.5, 0.0])

    # Props, pivot at the foot.
    body = rect(14, 30, 52, 116, "#A0848C", rx=4)
    for y in range(44, 146, 16):
        off = 0 if (y // 16) % 2 else 13
        for x in range(14 + off, 66, 26):
            body += rect(x + 2, y, 22, 2.5, "#8E747D", opacity=0.8)
    body += rect(8, 18, 64, 16, "#776D8A", rx=5) + rect(22, 6, 36, 14, "#8A7F9C", rx=4)
    write("city-chimney", svg(80, 150, body), [0.5, 4 / 150])

    body = ""
    for x0, x1 in ((34, 22), (110, 122)):
        body += stroke(f"M{x0},110 L{x1},226", "#6F6785", 7)
    body += stroke("M30,170 L126,170 M26,200 L130,200", "#6F6785", 5)
    body += stroke("M28,176 L122,224 M128,176 L34,224", "#6F6785", 3.5, 0.8)
    body += path("M20,60 Q78,36 136,60 L136,112 Q78,124 20,112 Z", "#938AA6")
    for x in range(36, 130, 16):
        body += rect(x, 64, 3, 46, "#847B98", opacity=0.8)
    body += path("M14,62 Q78,10 142,62 Z", "#766D8C")
    body += rect(74, 12, 8, 14, "#766D8C", rx=3)
    write("city-water-tower", svg(156, 230, body), [0.5, 4 / 230])

    body = stroke("M40,226 L40,20", "#6F6785", 5)
    body += stroke("M18,60 L62,60 M12,96 L68,96 M22,132 L58,132", "#6F6785", 4)
    body += stroke("M40,20 L40,10", "#6F6785", 3) + circle(40, 9, 5, "#D9B5A8")
    body += rect(26, 212, 28, 16, "#7D7594", rx=4)
    write("city-antenna", svg(80, 230, body), [0.5, 2 / 230])

    body = rect(6, 24, 118, 62, "#8F87A5", rx=8) + rect(6, 24, 118, 12, "#A29BB6", rx=6)
    for x in range(22, 110, 14):
        body += rect(x, 44, 6, 34, "#7D7594", rx=3)
    body += circle(96, 14, 10, "#7D7594") + rect(90, 14, 12, 12, "#7D7594")
    write("city-vent", svg(130, 88, body), [0.5, 2 / 88])


# ---------------------------------------------------------------- cave, an old mine
def cave():
    write("cave-sky", sky([(0, "#5E5566"), (45, "#7C6F78"), (100, "#A39287")]))
    # Stalactites hang from the top edge of the strip; put it against the top of the view.
    rng = random.Random(4)
    d = "M0,0 L560,0 L560,30"
    x = 560
    while x > 0:
        w = rng.uniform(24, 60)
        depth = rng.uniform(40, 150) if rng.random() < 0.55 else rng.uniform(14, 34)
        mid = x - w / 2
        d += f" Q{x - w * 0.2:.0f},{30 + depth * 0.4:.0f} {mid:.0f},{30 + depth:.0f}"
        d += f" Q{x - w * 0.8:.0f},{30 + depth * 0.4:.0f} {x - w:.0f},30"
        x -= w
    d += " L0,0 Z"
    body = path(d, "#6E6470") + rect(0, 0, W, 34, "#5C5360")
    body += stars(random.Random(9), 7, W, 30, "#B7D3D6", 1.5, 2.6, 0.55)
    write("cave-sky-strip", svg(W, 170, body))

    # Back: an uneven rock wall with a few boulders standing out of it.
    body = path("M0,260 L0,70 Q30,40 62,58 Q90,20 130,36 Q160,60 196,44 Q226,8 268,30 Q300,52 330,40"
                " Q368,14 404,34 Q436,58 470,42 Q506,18 532,46 Q548,60 560,70 L560,260 Z", "#8B7D86")
    for x, y, r in ((70, 120, 46), (250, 104, 38), (470, 116, 50)):
        body += circle(x, y, r, "#84767F")
    # Front: a low rock bank and a timber frame of the mine.
    body += path("M0,170 C60,150 110,140 170,156 C240,176 300,140 370,146 C440,152 500,170 560,170"
                 " L560,260 L0,260 Z", "#7D7078")
    for x in (92, 400):
        body += rect(x, 70, 12, 190, "#8E7763", rx=3) + rect(x + 96, 70, 12, 190, "#8E7763", rx=3)
        body += rect(x - 10, 62, 128, 14, "#9C846E", rx=4)
        body += stroke(f"M{x + 12},{96} L{x + 30},{78} M{x + 96},{96} L{x + 78},{78}", "#8E7763", 6)
    write("cave-far", svg(W, 260, body), [0.5, 0.0])

    top = "M0,26 Q40,18 90,24 Q140,30 190,22 Q250,16 300,25 Q360,32 410,23 Q470,16 520,24 Q545,28 560,26"
    detail = stroke("M0,58 L560,58", "#5E5358", 3, 0.5)
    detail += rect(0, 70, W, 7, "#8A7768", opacity=0.85)  # a rail on its sleepers
    for x in range(10, W, 40):
        detail += rect(x, 66, 20, 18, "#6E5E5A", rx=3, opacity=0.7)
    rng = random.Random(8)
    for _ in range(14):
        detail += circle(rng.uniform(10, 550), rng.uniform(96, 132), rng.uniform(3, 7), "#5E5358", 0.55)
    write("cave-ground", ground_strip("#716469", "#8A7C80", top, detail), [0.5, 0.0])

    body = ""
    for x, h, w, c, lc in ((40, 100, 30, "#86AEB8", "#A7C8CE"), (76, 70, 26, "#7C9FB0", "#9EBFC8"),
                           (16, 56, 22, "#7C9FB0", "#9EBFC8"), (100, 44, 20, "#86AEB8", "#A7C8CE")):
        body += path(f"M{x - w / 2},{120} L{x - w / 2 + 3},{120 - h * 0.8} L{x},{120 - h} "
                     f"L{x + w / 2 - 3},{120 - h * 0.8} L{x + w / 2},{120} Z", c)
        body += path(f"M{x},{120 - h} L{x + w / 2 - 3},{120 - h * 0.8} L{x + w / 2},{120} L{x},{120} Z",
                     lc, 0.7)
    body += path("M4,124 Q60,108 118,124 Z", "#6E6168")
    write("cave-crystals", svg(122, 126, body), [0.5, 4 / 126])

    body = rect(46, 40, 8, 180, "#8E7763", rx=3) + rect(46, 40, 40, 8, "#8E7763", rx=3)
    body += stroke("M80,48 L80,62", "#6E6168", 3)
    body += circle(80, 84, 30, "#F0D8A8", 0.18) + circle(80, 84, 18, "#F0D8A8", 0.25)
    body += rect(70, 64, 20, 32, "#E6CC98", rx=6) + rect(66, 60, 28, 8, "#6E6168", rx=3)
    body += rect(66, 94, 28, 6, "#6E6168", rx=3)
    body += rect(34, 214, 32, 8, "#6E6168", rx=3)
    write("cave-lantern", svg(116, 224, body), [0.4, 2 / 224])

    body = path("M10,30 L150,30 L138,96 L22,96 Z", "#85757A")
    body += rect(6, 24, 148, 12, "#9A8A8C", rx=4)
    body += path("M34,24 Q60,2 88,14 Q112,0 128,24 Z", "#6A5E64")  # ore heaped in it
    body += stroke("M40,52 L120,52 M46,74 L114,74", "#75666C", 3, 0.8)
    body += circle(44, 104, 14, "#5E5358") + circle(116, 104, 14, "#5E5358")
    body += circle(44, 104, 5, "#8A7C80") + circle(116, 104, 5, "#8A7C80")
    write("cave-cart", svg(160, 120, body), [0.5, 2 / 120])

    body = path("M6,90 Q20,60 30,18 Q36,6 42,18 Q54,56 64,90 Z", "#807279")
    body += path("M56,90 Q62,70 70,52 Q75,44 80,52 Q88,70 92,90 Z", "#776A72")
    body += path("M36,20 Q44,50 52,86 L42,86 Q38,50 36,20 Z", "#958790", 0.7)
    write("cave-stalagmite", svg(96, 92, body), [0.5, 2 / 92])


# ---------------------------------------------------------------- night forest under the moon
def pine(x, base, h, w, fill):
    """Three stacked tiers of a pine, soft at the tips."""
    out = rect(x - w * 0.06, base - h * 0.2, w * 0.12, h * 0.2, fill)
    for i, (f, s) in enumerate(((0.0, 1.0), (0.3, 0.8), (0.56, 0.58))):
        y0 = base - h * 0.15 - h * f
        tw = w * s
        th = h * 0.42
        out += path(f"M{x - tw / 2:.1f},{y0:.1f} Q{x:.1f},{y0 + 8:.1f} {x + tw / 2:.1f},{y0:.1f} "
                    f"L{x + 3:.1f},{y0 - th:.1f} Q{x:.1f},{y0 - th - 4:.1f} {x - 3:.1f},{y0 - th:.1f} Z",
                    fill)
    return out


def forest():
    write("forest-sky", sky([(0, "#4C5880"), (55, "#6C789C"), (100, "#97A1BC")]))
    rng = random.Random(11)
    body = stars(rng, 26, W, 160, "#EEF0FA", 1.3, 2.6, 0.75)
    body += circle(430, 80, 70, "#F3F0DE", 0.08) + circle(430, 80, 52, "#F3F0DE", 0.12)
    body += circle(430, 80, 38, "#EDEAD6")
    body += circle(416, 70, 8, "#DCD8C2") + circle(440, 96, 6, "#DCD8C2") + circle(446, 66, 4, "#DCD8C2")
    body += long_cloud(60, 120, 150, 14, "#A9B2CC", 0.45) + long_cloud(110, 138, 90, 10, "#A9B2CC", 0.35)
    write("forest-sky-strip", svg(W, 170, body))

    rng = random.Random(12)
    body = ""
    for row, (fill, base, hmin, hmax, step) in enumerate(
            (("#7581A6", 220, 110, 170, 44), ("#65729A", 260, 90, 150, 52))):
        x = -20 + row * 18
        while x < W + 30:
            h = rng.uniform(hmin, hmax)
            body += pine(x, base + 4, h, h * 0.5, fill)
            x += step * rng.uniform(0.75, 1.2)
        body += rect(0, base - 6, W, 260 - base + 6, fill)
    write("forest-far", svg(W, 260, body), [0.5, 0.0])

    top = "M0,24 Q35,16 70,23 Q105,30 140,22 Q175,15 210,24 Q245,30 280,22 Q315,15 350,23 Q385,30 420,22 Q455,15 490,24 Q525,30 560,24"
    detail = ""
    rng = random.Random(13)
    for _ in range(18):
        x = rng.uniform(10, 550)
        detail += stroke(f"M{x:.0f},26 L{x - 5:.0f},12 M{x + 4:.0f},26 L{x + 6:.0f},14", "#6D8A92", 3)
    for _ in range(10):
        detail += circle(rng.uniform(10, 550), rng.uniform(60, 130), rng.uniform(3, 6), "#4A5E6B", 0.6)
    detail += stroke("M0,56 L560,56", "#4A5E6B", 3, 0.5)
    write("forest-ground", ground_strip("#566D7A", "#6D8791", top, detail), [0.5, 0.0])

    write("forest-pine", svg(130, 240, pine(65, 238, 232, 124, "#577083")
                             + pine(58, 226, 196, 64, "#627D8E")), [0.5, 2 / 240])

    body = rect(28, 44, 14, 40, "#CFC4B6", rx=6) + path("M4,50 Q35,0 66,50 Z", "#B4A5AA")
    body += circle(22, 36, 4, "#D7CDD0") + circle(42, 26, 5, "#D7CDD0") + circle(52, 42, 3, "#D7CDD0")
    body += rect(72, 60, 10, 24, "#CFC4B6", rx=4) + path("M60,64 Q77,38 94,64 Z", "#A9999F")
    write("forest-mushrooms", svg(100, 86, body), [0.4, 2 / 86])

    body = path("M10,80 L16,28 Q50,16 84,28 L90,80 Z", "#7A6E74")
    body += path("M14,30 Q50,18 86,30 Q50,42 14,30 Z", "#9A8E8F")
    body += stroke("M30,31 Q50,26 70,31 M40,32 Q50,30 60,32", "#7A6E74", 2.5, 0.8)
    body += path("M0,82 Q16,70 24,80 Q40,64 50,80 Z", "#5D7886")
    write("forest-stump", svg(100, 84, body), [0.5, 2 / 84])

    body = ""
    for ang, length in ((-60, 70), (-30, 84), (0, 90), (30, 84), (60, 70)):
        a = math.radians(ang)
        tx, ty = 60 + math.sin(a) * length, 92 - math.cos(a) * length
        body += path(f"M58,92 Q{(58 + tx) / 2 - 12 * math.cos(a):.0f},{(92 + ty) / 2 - 12 * math.sin(a):.0f} "
                     f"{tx:.0f},{ty:.0f} Q{(62 + tx) / 2 + 12 * math.cos(a):.0f},{(92 + ty) / 2 + 12 * math.sin(a):.0f} 62,92 Z",
                     "#5F7D88")
    write("forest-fern", svg(120, 96, body), [0.5, 4 / 96])


# ---------------------------------------------------------------- snowy mountain at daybreak
def snow():
    write("snow-sky", sky([(0, "#AFBCD8"), (60, "#D6DBEA"), (100, "#EEEEF3")]))
    body = circle(120, 80, 56, "#FFF4E2", 0.18) + circle(120, 80, 36, "#FBEBD4")
    body += soft_cloud(330, 70, 1.1, "#F7F8FB", "#E1E6EF") + soft_cloud(500, 118, 0.7, "#F7F8FB", "#E1E6EF")
    write("snow-sky-strip", svg(W, 170, body))

    body = ""
    peaks = ((-120, 260, 170, 50), (80, 260, 360, 14), (300, 260, 560, 40), (470, 260, 720, 70))
    for x0, base, x1, ytop in peaks:
        mx = (x0 + x1) / 2
        body += path(f"M{x0},{base} L{mx - 14:.0f},{ytop + 8} Q{mx:.0f},{ytop - 4} {mx + 14:.0f},{ytop + 8} "
                     f"L{x1},{base} Z", "#A9B6CE")
        body += path(f"M{mx:.0f},{ytop + 2} Q{mx + 8:.0f},{ytop + 2} {mx + 14:.0f},{ytop + 8} L{x1},{base} "
                     f"L{mx + 30:.0f},{base} Z", "#9DABC5", 0.8)
        sy = ytop + 46
        body += path(f"M{mx - 14:.0f},{ytop + 8} Q{mx:.0f},{ytop - 4} {mx + 14:.0f},{ytop + 8} "
                     f"L{mx + 40:.0f},{sy} L{mx + 20:.0f},{sy - 8} L{mx + 4:.0f},{sy + 6} "
                     f"L{mx - 16:.0f},{sy - 6} L{mx - 40:.0f},{sy} Z", "#E3E8F1")
    body += path("M0,180 C70,150 130,160 200,176 C260,190 320,150 400,154 C470,158 520,176 560,180"
                 " L560,260 L0,260 Z", "#C3CDDE")
    for x in (40, 74, 470, 506, 530):
        body += pine(x, 200, 60, 30, "#97A8BF")
    write("snow-far", svg(W, 260, body), [0.5, 0.0])

    top = "M0,24 Q70,12 140,22 Q210,30 280,20 Q350,12 420,22 Q490,30 560,24"
    detail = path("M0,48 Q140,40 280,48 Q420,56 560,48 L560,140 L0,140 Z", "#B9C5D6")
    detail += stroke("M0,48 Q140,40 280,48 Q420,56 560,48", "#CCD6E3", 4)
    rng = random.Random(21)
    for _ in range(12):
        detail += circle(rng.uniform(10, 550), rng.uniform(70, 130), rng.uniform(3, 6), "#A6B3C6", 0.7)
    write("snow-ground", ground_strip("#DCE3EC", "#F1F4F8", top, detail), [0.5, 0.0])

    body = pine(70, 236, 228, 126, "#7F96AA")
    for y, w in ((96, 54), (150, 78), (198, 104)):  # snow along each tier's hem
        body += path(f"M{70 - w / 2},{y} Q70,{y - 18} {70 + w / 2},{y} Q70,{y - 8} {70 - w / 2},{y} Z", "#EEF2F7")
    body += path("M62,16 Q70,4 78,16 Q70,12 62,16 Z", "#EEF2F7")
    write("snow-pine", svg(140, 240, body), [0.5, 2 / 240])

    body = circle(50, 112, 34, "#D5DCE7") + circle(50, 62, 24, "#DCE2EB") + circle(50, 26, 17, "#E1E7EF")
    body += circle(44, 22, 2.5, "#6F7A8C") + circle(56, 22, 2.5, "#6F7A8C")
    body += path("M50,28 L62,31 L50,33 Z", "#D9A988")
    body += stroke("M28,60 L6,44 M72,60 L94,46", "#8B7B72", 3.5)
    body += rect(36, 40, 28, 7, "#8C9EBB", rx=3)
    write("snow-snowman", svg(100, 148, body), [0.5, 2 / 148])

    body = path("M6,70 Q10,30 40,22 Q70,14 90,36 Q104,50 104,70 Z", "#9AA6B8")
    body += path("M14,42 Q36,16 62,20 Q88,22 98,44 Q78,34 60,40 Q40,30 14,42 Z", "#EEF2F7")
    write("snow-rock", svg(110, 72, body), [0.5, 2 / 72])


def main():
    os.makedirs(OUT, exist_ok=True)
    city()
    cave()
    forest()
    snow()


if __name__ == "__main__":
    main()
