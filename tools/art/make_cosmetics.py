#!/usr/bin/env python3
"""Writes the shop's cosmetic art and wires it into the character skeleton:

    python3 tools/art/make_cosmetics.py            # from the repository root

- assets/Sprites/Cosmetics/Hats/hatN.svg: hat N, drawn around the top of the head;
- assets/Sprites/Cosmetics/Skins/skinN/*.svg: skin N's body, limbs (and head, for some);
- assets/Shop/HatReward/HatN.svg, assets/Shop/SkinReward/SkinN.svg: the shop's icons (200x200);
- assets/Skeletons/Charactor/Charactor.json: the attachments "hatN" of slot "hair-item" (in the
  default skin, so every skin shows them) and the skins "skinN" (the parts they change).

The SVGs are generated: edit an item here and run the script again. Units: 100 SVG px = 1 world
unit. A hat is drawn in the space of the "hair" bone (the top of the head), y down: the head is a
circle of radius 27 centred 28 px below that point, the face looks to +x, and the eyes start
about 13 px below it. The loader is nanosvg (see make_level_art.py): no text, clip paths or <use>.
"""
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_level_art import f, pts, star_points, polar, arc_path, svg_text, measure  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "Sprites")
SKELETON = os.path.join(ROOT, "assets", "Skeletons", "Charactor", "Charactor.json")
HAT_ICONS = os.path.join(ROOT, "assets", "Shop", "HatReward")
SKIN_ICONS = os.path.join(ROOT, "assets", "Shop", "SkinReward")

INK = "#2B2D42"
SW = 1.8          # outline of the character's sprites, SVG px (about 3.5 reference px in play)
MARGIN = 3        # transparent px around a hat sprite
ICON = 200        # icon canvas, px
ICON_SW = 2.6     # icon outline, icon px (about 4 reference px at the shop's item size)


# ---------------------------------------------------------------------------------------------
# Drawing helpers. `w` is the outline width: the sprite's, or thinner in an icon drawn larger.
# ---------------------------------------------------------------------------------------------

def path(d, fill, w, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{f(w)}" stroke-linejoin="round"{extra}/>'


def outline(d, w):
    return f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{f(w)}" stroke-linejoin="round"/>'


def fill(d, colour, extra=""):
    return f'<path d="{d}" fill="{colour}"{extra}/>'


def circle(cx, cy, r, colour, w, extra=""):
    st = f' stroke="{INK}" stroke-width="{f(w)}"' if w else ""
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{colour}"{st}{extra}/>'


def ellipse(cx, cy, rx, ry, colour, w, extra=""):
    st = f' stroke="{INK}" stroke-width="{f(w)}"' if w else ""
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{colour}"{st}{extra}/>'


def rect(x, y, wd, ht, rx, colour, w, extra=""):
    st = f' stroke="{INK}" stroke-width="{f(w)}" stroke-linejoin="round"' if w else ""
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(wd)}" height="{f(ht)}" rx="{f(rx)}" fill="{colour}"'
            f'{st}{extra}/>')


def line(d, colour, width, extra=""):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(width)}" stroke-linecap="round" '
            f'stroke-linejoin="round"{extra}/>')


def tube(d, core, colour, w):
    """A round-capped thick stroke with an outline: the dark stroke, then the colour over it."""
    return line(d, INK, core + 2 * w) + line(d, colour, core)


def star(cx, cy, r, colour, w, ratio=0.45):
    return path("M" + pts(star_points(cx, cy, r, r * ratio)) + "Z", colour, w)


def flower(cx, cy, r, petal, centre, w):
    out = [circle(*polar(cx, cy, r * 0.55, -90 + i * 72), r * 0.5, petal, w) for i in range(5)]
    return "".join(out) + circle(cx, cy, r * 0.38, centre, w)


def group(body, transform):
    return f'<g transform="{transform}">{body}</g>' if transform else body


# ---------------------------------------------------------------------------------------------
# Hats: (name, draw(w) -> SVG body in hair-bone px, optional transform placing it on the head)
# ---------------------------------------------------------------------------------------------

def top_hat(w):
    return (path("M-15,3 L-17,-34 Q-17,-38 -13,-38 L13,-38 Q17,-38 17,-34 L15,3 Z", "#3D405B", w)
            + fill("M-15.5,-6 L15.5,-6 L15.1,2 L-15.1,2 Z", "#E63946")
            + outline("M-15.5,-6 L15.5,-6", w * 0.8)
            + line("M-11,-33 L-10,-11", "#6D7190", 3)
            + rect(-27, 1, 54, 7.5, 3.75, "#3D405B", w)
            + line("M-20,3.6 L12,3.6", "#6D7190", 1.6))


def cap(w):
    return (path("M8,5 Q30,1 39,7 Q36,12 10,10 Z", "#1E6091", w)
            + path("M-21,9 Q-23,-15 0,-15 Q21,-15 21,8 Q0,11 -21,9 Z", "#4EA8DE", w)
            + line("M0,-14 Q4,-3 3,8", "#1E6091", 1.3)
            + line("M-14,-3 Q-12,-9 -6,-11.5", "#A9D6F5", 2.6)
            + star(11, -3, 4.2, "#FFFFFF", w * 0.6)
            + circle(0, -15.5, 2.6, "#1E6091", w * 0.8))


def crown(w):
    return (path("M-20,8 L-23,-17 L-11,-5 L0,-23 L11,-5 L23,-17 L20,8 Z", "#FFB703", w)
            + path("M-20.8,0 L20.8,0 L20,8 L-20,8 Z", "#F29E00", w)
            + line("M-17,-8 L-16.2,-2", "#FFDD85", 2.4)
            + circle(-23, -17, 2.6, "#FFDD85", w * 0.8) + circle(0, -23, 3, "#FFDD85", w * 0.8)
            + circle(23, -17, 2.6, "#FFDD85", w * 0.8)
            + circle(-11, 4, 2.2, "#4EA8DE", w * 0.7) + circle(0, 4, 2.8, "#E63946", w * 0.7)
            + circle(11, 4, 2.2, "#52B788", w * 0.7))


def viking(w):
    horn = "M-14,-4 C-27,-4 -34,-13 -33,-31 C-28,-20 -22,-15 -12,-13 Z"
    return (path(horn, "#FFF3D6", w) + path(horn, "#FFF3D6", w, ' transform="scale(-1,1)"')
            + line("M-27,-14 L-23,-11 M-31,-22 L-26,-19", "#D9C7A0", 1.6)
            + line("M27,-14 L23,-11 M31,-22 L26,-19", "#D9C7A0", 1.6)
            + path("M-21,8 Q-22,-18 0,-18 Q22,-18 21,8 Z", "#ADB5BD", w)
            + path("M-3,-17.8 L3,-17.8 L3,3 L-3,3 Z", "#DEE2E6", w * 0.8)
            + line("M-15,-4 Q-13,-11 -8,-14", "#E9ECEF", 2.6)
            + rect(-22.5, 2, 45, 8, 3, "#A47148", w)
            + circle(-14, 6, 1.6, "#FFD166", 0) + circle(0, 6, 1.6, "#FFD166", 0) + circle(14, 6, 1.6, "#FFD166", 0))


def wizard(w):
    return (ellipse(0, 5, 28, 5.5, "#3A0CA3", w)
            + path("M-17,5 Q-10,-18 0,-42 Q5,-52 16,-52 Q8,-46 7,-36 Q11,-14 17,5 Q0,8 -17,5 Z", "#4361EE", w)
            + line("M-9,-6 Q-5,-22 0,-34", "#6F88FF", 2.4)
            + star(-3, -8, 4.6, "#FFD60A", w * 0.7) + star(5, -27, 3.2, "#FFD60A", w * 0.7)
            + star(8, -3, 2.4, "#FFFFFF", w * 0.5)
            + path("M-12,-18 A4.5,4.5 0 1 0 -7,-12 A3.6,3.6 0 1 1 -12,-18 Z", "#FFD60A", w * 0.6))


def beanie(w):
    ribs = "".join(line(f"M{x},-2 Q{x * 0.9},-9 {x * 0.5},-13.5", "#B5172A", 1.4) for x in (-12, -4, 4, 12))
    return (circle(0, -17, 6.4, "#FFFFFF", w)
            + line("M-3,-19 L-1,-21 M1,-16 L3,-18", "#DEE2E6", 1.4)
            + path("M-21,4 Q-22,-14 0,-14 Q22,-14 21,4 Z", "#E63946", w) + ribs
            + rect(-23, 0, 46, 10, 5, "#FFFFFF", w)
            + "".join(line(f"M{x},2.6 L{x},7.4", "#CED4DA", 1.4) for x in range(-17, 19, 5)))


def cowboy(w):
    return (path("M-15,3 Q-17,-20 -10,-23 Q-4,-19 0,-24 Q4,-19 10,-23 Q17,-20 15,3 Z", "#9C5A2B", w)
            + line("M-10,-17 Q-11,-9 -10,-4", "#B5733C", 2.4)
            + fill("M-15.7,-3 L15.7,-3 L15.3,3 L-15.3,3 Z", "#4A2A14")
            + rect(6, -3.4, 5, 6.2, 1.2, "#FFB703", w * 0.6)
            + path("M-34,-4 Q-30,10 0,10 Q30,10 34,-4 Q24,3 0,3 Q-24,3 -34,-4 Z", "#B5733C", w))


def chef(w):
    return (path("M-16,-3 C-28,-5 -27,-27 -12,-24 C-10,-37 10,-37 12,-24 C27,-27 28,-5 16,-3 Z", "#FFFFFF", w)
            + line("M-6,-6 Q-8,-16 -5,-23 M6,-6 Q8,-16 5,-23", "#DEE2E6", 1.6)
            + rect(-17, -5, 34, 13, 2.5, "#FFFFFF", w)
            + line("M-11,-2 L-11,5 M0,-2 L0,5 M11,-2 L11,5", "#DEE2E6", 1.6))


def party(w):
    return group(path("M-14,6 L4,-40 L16,6 Q1,10 -14,6 Z", "#FF70A6", w)
                 + circle(-4, -3, 3, "#4EA8DE", 0) + circle(7, -6, 2.6, "#FFD60A", 0)
                 + circle(2.5, -18, 2.6, "#06D6A0", 0) + circle(3.2, -29, 2, "#FFD60A", 0)
                 + path("M-15,6 L-11,2 L-7,7 L-3,3 L1,8 L5,3 L9,7 L13,2 L17,6 Q1,12 -15,6 Z", "#FFFFFF", w * 0.8)
                 + circle(4, -41, 5, "#FFD60A", w),
                 "rotate(12 0 6)")


def pirate(w):
    return (path("M-31,8 Q-28,-8 -16,-12 Q-9,-24 0,-24 Q9,-24 16,-12 Q28,-8 31,8 Q0,-1 -31,8 Z", "#3D405B", w)
            + line("M-28,4.6 Q0,-3 28,4.6", "#FFB703", 2.4)
            + line("M-6,-5 L6,-17 M-6,-17 L6,-5", "#FFFFFF", 2.4)
            + circle(0, -12.5, 4.8, "#FFFFFF", 0) + rect(-2.8, -10, 5.6, 4.2, 1, "#FFFFFF", 0)
            + circle(-1.8, -12.6, 1.3, INK, 0) + circle(1.8, -12.6, 1.3, INK, 0))


def propeller(w):
    dome = "M-20,8 Q-21,-13 0,-13 Q21,-13 20,8 Q0,11 -20,8 Z"
    return (rect(-1.3, -22, 2.6, 10, 1, "#495057", w * 0.7)
            + ellipse(-9.5, -22, 9.5, 3.2, "#E63946", w) + ellipse(9.5, -22, 9.5, 3.2, "#4EA8DE", w)
            + circle(0, -22, 2.6, "#FFB703", w * 0.8)
            + path("M10,6 Q26,3 31,8 Q24,12 10,10 Z", "#52B788", w)
            + fill(dome, "#FFD60A") + fill("M-20,8 Q-21,-13 0,-13 Q-8,-4 -8,9.6 Q-16,9.3 -20,8 Z", "#E63946")
            + fill("M20,8 Q21,-13 0,-13 Q8,-4 8,9.6 Q16,9.3 20,8 Z", "#4EA8DE")
            + outline(dome, w) + line("M-13,-4 Q-11,-8 -7,-10", "#FFFFFF", 2, ' opacity="0.6"'))


def headphones(w):
    return (tube("M-21,20 Q-25,-13 0,-13 Q22,-13 20,8", 4.6, "#06D6A0", w)
            + line("M-15,-4 Q-12,-9 -6,-10.5", "#9AF5DC", 1.6)
            + rect(-30, 13, 17, 23, 7, "#343A40", w)
            + circle(-21.5, 24.5, 4.6, "#06D6A0", w * 0.7)
            + rect(16, 5, 8, 8, 3, "#343A40", w))


def flower_crown(w):
    arc = "M-23,13 Q-14,-5 0,-5 Q14,-5 23,13"
    leaves = "".join(ellipse(x, y, 4, 2, "#74C69D", w * 0.7, f' transform="rotate({a} {x} {y})"')
                     for x, y, a in ((-14, 2, -60), (-5, -3, -20), (5, -3, 20), (14, 2, 60)))
    return (tube(arc, 2.6, "#52B788", w) + leaves
            + flower(-19, 6, 7, "#FF70A6", "#FFD60A", w * 0.7) + flower(-8, -2, 7.5, "#FFD60A", "#FB8500", w * 0.7)
            + flower(5, -4, 8, "#FFFFFF", "#FF70A6", w * 0.7) + flower(17, 3, 7, "#B388EB", "#FFD60A", w * 0.7))


def bunny(w):
    return (path("M-13,-2 C-21,-22 -19,-44 -10,-44 C-1,-44 -2,-22 -4,-3 Z", "#FFFFFF", w)
            + fill("M-10.5,-8 C-14.5,-22 -13.5,-37 -9.8,-37 C-6.2,-37 -6,-22 -7,-8 Z", "#FFB3C6")
            + path("M2,-3 C4,-23 11,-41 18,-39 C26,-37 17,-18 10,-1 Z", "#FFFFFF", w)
            + fill("M5.5,-7 C7.5,-22 12,-34 16,-33 C20,-32 14,-18 9.5,-6 Z", "#FFB3C6")
            + tube("M-21,12 Q-18,-4 0,-5 Q18,-4 21,12", 3.4, "#FF8FAB", w))


def halo(w):
    return (ellipse(0, -12, 18, 5.6, "none", 0, f' stroke="{INK}" stroke-width="{f(5 + 2 * w)}"')
            + ellipse(0, -12, 18, 5.6, "none", 0, ' stroke="#FFD60A" stroke-width="5"')
            + line("M-12,-16 Q-4,-18.4 4,-18", "#FFF3B0", 1.8)
            + star(22, -22, 3.4, "#FFF3B0", w * 0.6, 0.35) + star(-23, -20, 2.4, "#FFF3B0", w * 0.5, 0.35))


def antlers(w):
    segs = ["M-9,4 Q-13,-10 -22,-24", "M-15,-11 Q-23,-12 -29,-7", "M-19,-18 Q-17,-26 -13,-31",
            "M-21,-22 Q-27,-26 -30,-24"]
    one = ("".join(line(d, INK, 4.4 + 2 * w) for d in segs) + "".join(line(d, "#9C6644", 4.4) for d in segs)
           + line("M-10,-4 Q-13,-12 -18,-19", "#C08552", 1.4))
    return one + group(one, "scale(-1,1)")


def beret(w):
    return (tube("M2,-11 Q2.5,-15 4,-17", 2, "#1B7A6E", w)
            + path("M-25,5 Q-30,-6 -12,-11 Q8,-15 23,-7 Q31,-1 23,5 Q0,9 -25,5 Z", "#2A9D8F", w)
            + line("M-16,-5 Q-6,-9 6,-9", "#63C7B9", 2.6)
            + line("M-21,5.4 Q0,8.4 20,5.4", "#1B7A6E", 2))


def fez(w):
    return (path("M-13,8 L-10,-16 Q0,-18 10,-16 L13,8 Q0,10.5 -13,8 Z", "#9D0208", w)
            + ellipse(0, -16, 10, 2.4, "#6A040F", w * 0.8)
            + line("M-7,-10 L-8.6,4", "#C1272D", 2.4)
            + tube("M0,-16.5 Q9,-18 12,-7", 1.3, INK, w * 0.5)
            + path("M9.5,-8 L14.5,-8 L16,2 L8,2 Z", "#FFB703", w * 0.8)
            + line("M10.5,-4 L10,1 M12.5,-4 L12.8,1", "#F29E00", 1))


def sombrero(w):
    return (path("M-17,6 Q-19,-29 0,-31 Q19,-29 17,6 Z", "#F4D35E", w)
            + line("M-17.4,-6 L-11.6,-11 L-5.8,-6 L0,-11 L5.8,-6 L11.6,-11 L17.4,-6", "#2A9D8F", 2.6)
            + line("M-10,-20 Q-8,-25 -3,-27", "#FBEBA8", 2.4)
            + path("M-44,-4 Q-30,4 0,4 Q30,4 44,-4 Q40,14 0,15 Q-40,14 -44,-4 Z", "#F4D35E", w)
            + line("M-34,5 Q0,13 34,5", "#E63946", 2.4)
            + line("M-26,8.4 L-22,6 L-18,9 L-14,6.6 L-10,9.6", "#2A9D8F", 1.6)
            + line("M10,9.6 L14,6.6 L18,9 L22,6 L26,8.4", "#2A9D8F", 1.6)
            + circle(-44, -3, 3.2, "#E63946", w * 0.7) + circle(44, -3, 3.2, "#E63946", w * 0.7))


def knight(w):
    return (tube("M-2,-16 Q-10,-31 -28,-29", 6.4, "#E63946", w)
            + line("M-8,-25 Q-16,-29 -24,-28", "#FF8A93", 1.6)
            + path("M-26,22 Q-28,-17 0,-17 Q26,-17 25,8 Q10,10 -6,10 Q-16,12 -26,22 Z", "#ADB5BD", w)
            + line("M-19,5 Q-19,-9 -8,-13", "#E9ECEF", 2.6)
            + line("M-24,17 Q-15,9 -6,8.4 Q10,8.4 24.6,6.6", "#FFB703", 2.4)
            + circle(-14, 9.5, 1.4, "#495057", 0) + circle(0, 7.2, 1.4, "#495057", 0) + circle(14, 6.8, 1.4, "#495057", 0)
            + line("M-2,-16.5 L-3,7", "#6C757D", 1.4))


def graduation(w):
    return (path("M-16,8 L-15,-4 Q0,-1 15,-4 L16,8 Q0,10 -16,8 Z", "#343A40", w)
            + path("M-31,-6 L1,-17 L31,-6 L-1,5 Z", "#495057", w)
            + line("M-24,-6 L1,-14.5", "#6C757D", 1.6)
            + tube("M0,-6 Q17,-6 22,-2 L22,8", 1.2, "#FFB703", w * 0.6)
            + circle(0, -6, 2.2, "#FFB703", w * 0.7)
            + path("M19.8,6 L24.2,6 L25.5,15 L18.5,15 Z", "#FFB703", w * 0.8))


def santa(w):
    return (path("M20,4 C18,-22 -8,-30 -24,-14 C-28,-10 -31,-6 -31,-1 C-24,-10 -18,-8 -14,-3 L-20,4 Z", "#E63946", w)
            + line("M10,-17 Q0,-22 -12,-19", "#FF6B75", 2.4)
            + circle(-31, 0, 5.4, "#FFFFFF", w)
            + rect(-23, 0, 46, 10, 5, "#FFFFFF", w)
            + line("M-16,3 Q-14,7 -11,5 M-2,3 Q0,7 3,5 M11,3 Q13,7 16,5", "#DEE2E6", 1.4))


def frog_hat(w):
    return (circle(-11, -14, 8.4, "#6BBF59", w) + circle(11, -14, 8.4, "#6BBF59", w)
            + path("M-21,8 Q-22,-10 0,-10 Q22,-10 21,8 Q0,11 -21,8 Z", "#6BBF59", w)
            + circle(-11, -15, 5.2, "#FFFFFF", w * 0.7) + circle(12, -15, 5.2, "#FFFFFF", w * 0.7)
            + circle(-9.8, -14.6, 2.6, INK, 0) + circle(13.2, -14.6, 2.6, INK, 0)
            + line("M-9,-0.5 Q0,5 9,-0.5", INK, 1.4)
            + ellipse(-14, 1, 3, 1.8, "#FF8FAB", 0) + ellipse(14, 1, 3, 1.8, "#FF8FAB", 0)
            + line("M-17,-4 Q-16,-8 -12,-8.5", "#A7E08F", 1.6))


def astronaut(w):
    return (tube("M-19,-3 L-25,-15", 1.6, "#ADB5BD", w * 0.7) + circle(-25, -16, 3.2, "#E63946", w * 0.8)
            + circle(0, 28, 34, "#CFF0FF", w, ' fill-opacity="0.25"')
            + line(arc_path(0, 28, 29, 200, 250), "#FFFFFF", 3.6, ' opacity="0.85"')
            + line(arc_path(0, 28, 29, 262, 272), "#FFFFFF", 3.6, ' opacity="0.85"')
            + rect(-25, 55, 50, 9, 4.5, "#DEE2E6", w)
            + line("M-18,59.5 L18,59.5", "#ADB5BD", 1.4))


def bow(w):
    loop_l = "M0,0 C-8,-13 -21,-13 -21,-2 C-21,9 -8,7 0,0 Z"
    loop_r = "M0,0 C8,-13 21,-13 21,-2 C21,9 8,7 0,0 Z"
    return group(path("M-2,2 L-9,14 L-4,13 L-3,17 L1,3 Z", "#E0457B", w)
                 + path("M2,2 L8,14 L3,13.5 L2,17 L-1,3 Z", "#E0457B", w)
                 + path(loop_l, "#FF70A6", w) + path(loop_r, "#FF70A6", w)
                 + circle(-13, -3, 1.8, "#FFFFFF", 0) + circle(-9, 2, 1.4, "#FFFFFF", 0) + circle(-16, 2.5, 1.3, "#FFFFFF", 0)
                 + circle(13, -3, 1.8, "#FFFFFF", 0) + circle(9, 2, 1.4, "#FFFFFF", 0) + circle(16, 2.5, 1.3, "#FFFFFF", 0)
                 + rect(-4.5, -4.5, 9, 9, 3.5, "#E0457B", w),
                 "translate(-10,-1) rotate(-18)")


def mohawk(w):
    spikes = "M-24,15 L-32,-4 L-16,-1 L-18,-21 L-5,-8 L1,-29 L8,-8 L19,-21 L17,-2 L28,-5 L21,11 Q0,-6 -24,15 Z"
    inner = "M-21,9 L-26,-1 L-14,2 L-14,-14 L-4,-3 L1,-21 L6,-3 L15,-14 L14,1 L22,-1 L18,6 Q0,-3 -21,9 Z"
    return path(spikes, "#F72585", w) + fill(inner, "#FF85C0") + line("M-16,8 Q0,-1 16,4", "#B5179E", 1.6)


def tiara(w):
    return group(path("M-19,9 Q-17,2 -12,0 L-8,-7 L-4,-2 L0,-15 L4,-2 L8,-7 L12,0 Q17,2 19,9 Q0,2 -19,9 Z", "#DEE2E6", w)
            + line("M-15,5 Q0,0 15,5", "#ADB5BD", 1.4)
            + path("M0,-9 L3.4,-4.5 L0,0 L-3.4,-4.5 Z", "#F72585", w * 0.7)
            + circle(-8, -1.6, 1.8, "#4CC9F0", w * 0.6) + circle(8, -1.6, 1.8, "#4CC9F0", w * 0.6)
            + circle(0, -16, 2.2, "#FFFFFF", w * 0.7) + circle(-8, -8, 1.7, "#FFFFFF", w * 0.6)
            + circle(8, -8, 1.7, "#FFFFFF", w * 0.6), "translate(0,9) scale(1.3) translate(0,-9)")


def hard_hat(w):
    return (path("M-20,6 Q-21,-16 0,-17 Q21,-16 20,6 Z", "#FFD60A", w)
            + path("M-4.4,-16.6 Q-5.4,-4 -5.4,6 L5.4,6 Q5.4,-4 4.4,-16.6 Q0,-17.3 -4.4,-16.6 Z", "#FFC300", w * 0.8)
            + line("M-15,-3 Q-13,-10 -9,-13", "#FFF1A8", 2.4)
            + circle(12.5, -5, 3.2, "#FB8500", w * 0.7)
            + rect(-25, 4, 54, 5.6, 2.8, "#FFD60A", w))


def witch(w):
    return (path("M-33,4 Q0,-4 33,4 Q0,14 -33,4 Z", "#3C096C", w)
            + path("M-16,5 L-6,-24 Q-2,-34 -13,-45 Q7,-40 6,-24 L16,5 Q0,7 -16,5 Z", "#3C096C", w)
            + line("M-9,-6 L-3.5,-22", "#5A189A", 2.4)
            + path("M-13.9,-2 L13.9,-2 L16,5 Q0,7 -16,5 Z", "#FB8500", w * 0.8)
            + rect(-3.6, -3.2, 7.2, 8, 1.5, "none", 0, ' stroke="#FFD60A" stroke-width="2"'))


def sprout(w):
    return (tube("M0,3 Q-1.5,-8 1,-15", 2.2, "#40916C", w)
            + path("M0.5,-12 C-6,-21 -18,-19 -21,-11 C-13,-6 -4,-7 0.5,-12 Z", "#74C69D", w)
            + path("M1,-14.5 C5,-25 18,-28 23,-19 C15,-11 6,-10 1,-14.5 Z", "#52B788", w)
            + line("M-2,-12 Q-9,-13.5 -16,-11.5", "#40916C", 1.2)
            + line("M4,-15.5 Q11,-19 18,-19.5", "#2D6A4F", 1.2))


HATS = [
    ("top hat", top_hat), ("baseball cap", cap), ("crown", crown), ("viking helmet", viking),
    ("wizard hat", wizard), ("beanie", beanie), ("cowboy hat", cowboy), ("chef hat", chef),
    ("party hat", party), ("pirate hat", pirate), ("propeller cap", propeller),
    ("headphones", headphones), ("flower crown", flower_crown), ("bunny ears", bunny),
    ("halo", halo), ("antlers", antlers), ("beret", beret), ("fez", fez),
    ("sombrero", sombrero), ("knight helmet", knight), ("graduation cap", graduation),
    ("santa hat", santa), ("frog hat", frog_hat), ("astronaut helmet", astronaut), ("bow", bow),
    ("mohawk", mohawk), ("tiara", tiara), ("hard hat", hard_hat), ("witch hat", witch),
    ("leaf sprout", sprout),
]


# ---------------------------------------------------------------------------------------------
# Skins: the body and limb sprites of assets/Sprites/Charactor redrawn in new colours and
# markings, same canvases and silhouettes so that every pose still fits. The body's canvas grows
# by 4 px at each side (centre unchanged) to leave room for a cape or wings.
# ---------------------------------------------------------------------------------------------

SHIRT = "M9,3.5 Q19,0.5 29,3.5 Q35,5.5 35,13 L34,33 Q19,37 4,33 L3,13 Q3,5.5 9,3.5 Z"
SHORTS = "M11,29 L27,29 Q33,29 33,35 L33,39 Q33,45 27,45 L11,45 Q5,45 5,39 L5,35 Q5,29 11,29 Z"
UPPER = "M5,2 L19,2 Q23,2 23,6 Q23,10 19,10 L5,10 Q1,10 1,6 Q1,2 5,2 Z"
UPPER_SLEEVE = "M5.5,1 L11.5,1 Q13,1 13,2.5 L13,9.5 Q13,11 11.5,11 L5.5,11 Q1,11 1,6 Q1,1 5.5,1 Z"
BACK = "M5,2.5 L19,2.5 Q23,2.5 23,6.5 Q23,10.5 19,10.5 L5,10.5 Q1,10.5 1,6.5 Q1,2.5 5,2.5 Z"
BACK_SLEEVE = "M5.5,1.5 L10,1.5 Q11.5,1.5 11.5,3 L11.5,10 Q11.5,11.5 10,11.5 L5.5,11.5 Q1,11.5 1,6.5 Q1,1.5 5.5,1.5 Z"
FORE = "M4.8,1.2 L19.2,1.2 Q23,1.2 23,5 Q23,8.8 19.2,8.8 L4.8,8.8 Q1,8.8 1,5 Q1,1.2 4.8,1.2 Z"
LEG = "M7.5,0.9 L8.5,0.9 Q12,0.9 12,4.4 L12,12.4 Q12,15.9 8.5,15.9 L7.5,15.9 Q4,15.9 4,12.4 L4,4.4 Q4,0.9 7.5,0.9 Z"
SHOE = "M2,16 Q2,13.5 5,13.5 L10,13.5 Q15.5,13.5 15.5,18.5 L15.5,21 Q15.5,22.5 14,22.5 L3.5,22.5 Q2,22.5 2,21 Z"
TUFT = "M27,9 C25,4 28,1 32,2 C30,4 30,6 31,8 C33,4 37,3 40,5 C36,6 35,8 34,10 Z"
HEAD = "M4,35 A27,27 0 1 1 58,35 A27,27 0 1 1 4,35 Z"
HAND_BACK = "#F29E00"  # the hands stay gold in every skin: the grappling hand is a "friendly" thing


def marked(shape, colour, marks):
    """A filled, outlined shape with markings inside it, its outline drawn again over their ends."""
    return path(shape, colour, SW) + (marks + outline(shape, SW) if marks else "")


def darken(svg, k):
    """Every colour but the outline's times k: the back arm is the front one in shadow."""
    def one(m):
        c = m.group(0)
        if c.upper() in (INK, HAND_BACK):
            return c
        r, g, b = (int(c[i:i + 2], 16) for i in (1, 3, 5))
        return "#%02X%02X%02X" % (round(r * k), round(g * k), round(b * k))
    return re.sub(r"#[0-9A-Fa-f]{6}", one, svg)


DEFAULT_LOOK = dict(shirt="#52B788", shade="#2D6A4F", light="#74C69D", shorts="#FB8500", limb="#FFB703",
                    limb_light="#FFD166", shoe="#495057", shoe_light="#ADB5BD", badge="#FFB703")


def body_svg(s):
    seam = line("M19,39 L19,44", INK, 1.4) if s.get("seam", True) else ""
    badge = circle(25, 19, 3.6, s["badge"], 1.2) if s.get("badge") else ""
    inner = (s.get("behind", "") + marked(SHORTS, s["shorts"], s.get("shorts_marks", "")) + seam
             + marked(SHIRT, s["shirt"], s.get("shirt_marks", ""))
             + line("M6,12 Q6,26 8,32", s["shade"], 3, ' opacity="0.45"')
             + line("M12,6 Q18,4.5 24,6", s["light"], 2.4) + badge + s.get("front", ""))
    return svg_text(46, 52, inner, "", 4, 2)


def upper_svg(s):
    return svg_text(24, 12, marked(UPPER, s["limb"], s.get("arm_marks", ""))
                    + marked(UPPER_SLEEVE, s.get("sleeve", s["shirt"]), s.get("sleeve_marks", "")), "")


def back_svg(s):
    inner = (marked(BACK, s["limb"], s.get("back_marks", s.get("arm_marks", "")))
             + circle(23.5, 6.5, 5.2, HAND_BACK, SW)
             + marked(BACK_SLEEVE, s.get("sleeve", s["shirt"]), s.get("sleeve_marks", "")))
    return svg_text(30, 13, darken(inner, 0.9), "")


def fore_svg(s):
    return svg_text(24, 10, marked(FORE, s.get("fore", s["limb"]), s.get("fore_marks", ""))
                    + (line("M5,3.4 L18,3.4", s["limb_light"], 1.4) if s.get("fore_light", True) else ""), "")


def leg_svg(s):
    return svg_text(17, 24, marked(LEG, s.get("leg", s["limb"]), s.get("leg_marks", ""))
                    + marked(SHOE, s["shoe"], s.get("shoe_marks", ""))
                    + line("M10.5,16 Q13,16.3 13.5,18.5", s["shoe_light"], 1.4), "")


def head_svg(h):
    """A recoloured head: same circle, so hats fit it as they fit the plain one."""
    tuft = path(TUFT, h["skin"], SW) if h.get("tuft", True) else ""
    inner = (h.get("behind", "") + tuft + marked(HEAD, h["skin"], h.get("marks", ""))
             + line("M12,30 Q13,18 23,13", h["light"], 3.2)
             + line("M10,44 Q17,57 31,58", h["shade"], 3, ' opacity="0.6"')
             + (ellipse(48, 45, 5, 3.2, h["cheek"], 0, ' opacity="0.45"')
                + ellipse(26, 46, 4, 2.8, h["cheek"], 0, ' opacity="0.35"') if h.get("cheek") else "")
             + h.get("front", ""))
    return svg_text(62, 64, inner, "")


def stripes_x(xs, y0, y1, colour, width):
    return "".join(line(f"M{x},{y0} L{x},{y1}", colour, width) for x in xs)


def stripes_y(ys, x0, x1, colour, width):
    return "".join(line(f"M{x0},{y} L{x1},{y}", colour, width) for y in ys)


def dots(points, colour, r):
    return "".join(circle(x, y, r, colour, 0) for x, y in points)


def sparkles(points, colour):
    return "".join(star(x, y, r, colour, 0, 0.4) for x, y, r in points)


def skins():
    k = INK
    tiger_stripe = "#1F1F2E"
    return [
        ("tiger", dict(
            shirt="#F77F00", shade="#9C4A00", light="#FFA94D", shorts="#E85D04", limb="#F77F00",
            limb_light="#FFA94D", shoe="#FFE8CC", shoe_light="#FFFFFF", badge=None,
            shirt_marks=(ellipse(20, 22, 8, 9, "#FFE8CC", 0)
                         + fill("M3.5,12 L12,14.5 L3.5,17.5 Z M3.5,21 L10,23 L3.5,25.5 Z", tiger_stripe)
                         + fill("M34.5,11 L26,14 L34.3,17 Z M34.2,21 L28,23.5 L34,26 Z", tiger_stripe)
                         + fill("M15,4 L19,9 L23,4 Z", tiger_stripe)),
            shorts_marks=fill("M8,35 L13,38 L8,41 Z M30,35 L25,38 L30,41 Z", tiger_stripe),
            arm_marks=fill("M15,2 L16.5,6 L15,10 L13.6,10 L13.6,2 Z M19.5,2 L20.8,6 L19.5,10 L18,6 Z", tiger_stripe),
            sleeve="#F77F00", sleeve_marks=fill("M5,1 L7,6 L5,11 L3.6,6 Z", tiger_stripe),
            fore_marks=fill("M7,1.2 L8.6,5 L7,8.8 L5.6,5 Z M13,1.2 L14.6,5 L13,8.8 L11.6,5 Z", tiger_stripe),
            fore_light=False,
            leg_marks=fill("M4,4 L8,5.5 L4,7 Z M12,8 L8,9.5 L12,11 Z", tiger_stripe),
            head=dict(skin="#F77F00", light="#FFA94D", shade="#C25E00", cheek="#FFE8CC",
                      marks=(fill("M24,9 L27,17 L30,9 Z M32,8.5 L35,15 L38,9 Z", tiger_stripe)
                             + fill("M4.5,30 L14,33 L4.5,36 Z M6,41 L14,42 L7.5,45 Z", tiger_stripe)
                             + ellipse(44, 49, 9, 6, "#FFE8CC", 0))))),
        ("robot", dict(
            shirt="#ADB5BD", shade="#495057", light="#E9ECEF", shorts="#6C757D", limb="#CED4DA",
            limb_light="#F8F9FA", shoe="#343A40", shoe_light="#868E96", badge=None, seam=False,
            shirt_marks=(rect(10, 9, 18, 15, 2.5, "#495057", 1.2)
                         + circle(14, 13.5, 1.9, "#E63946", 0) + circle(19, 13.5, 1.9, "#FFD60A", 0)
                         + circle(24, 13.5, 1.9, "#52B788", 0)
                         + stripes_y((18.5, 21.2), 12.5, 25.5, "#ADB5BD", 1.3)
                         + dots(((7, 8), (31, 8), (7, 29), (31, 29)), "#6C757D", 1.3)),
            shorts_marks=stripes_x((12, 19, 26), 35, 44, "#495057", 1.2),
            arm_marks=stripes_x((16.5, 20), 2.3, 9.7, "#868E96", 1.4), sleeve="#ADB5BD",
            sleeve_marks=circle(7, 6, 1.4, "#6C757D", 0),
            fore_marks=stripes_x((6, 12, 18), 1.5, 8.5, "#868E96", 1.4),
            leg_marks=stripes_y((5.5, 10), 4.3, 11.7, "#868E96", 1.4),
            head=dict(skin="#DEE2E6", light="#FFFFFF", shade="#868E96", cheek="#4CC9F0", tuft=False,
                      behind=tube("M31,8 L31,2", 1.6, "#868E96", SW * 0.7) + circle(31, 2, 2.6, "#E63946", SW * 0.7),
                      marks=(circle(10, 36, 4.2, "#ADB5BD", 1.2) + line("M8,36 L12,36 M10,34 L10,38", "#495057", 1.1)
                             + line("M17,12 Q31,6 45,12", "#ADB5BD", 1.4)
                             + dots(((20, 56), (31, 59), (42, 56)), "#ADB5BD", 1.3))))),
        ("ninja", dict(
            shirt="#2E2E48", shade="#111120", light="#5A5A80", shorts="#2E2E48", limb="#3A3A5C",
            limb_light="#6A6A90", shoe="#1B1B2E", shoe_light="#5A5A80", badge=None, seam=False,
            shirt_marks=(fill("M3.6,26 L34.4,26 L34.2,30.5 L3.8,30.5 Z", "#E63946")
                         + line("M12,4.5 L24,20 M26,4.5 L17,15", "#5A5A80", 1.6)),
            front=path("M21,27 L25,38 L28,37 Z M22,28 L18,39 L15,37 Z", "#E63946", 1.2),
            shorts_marks=stripes_x((10, 28), 35, 44, "#5A5A80", 1.2),
            arm_marks=line("M15,2.5 L18,9.5 M19,2.5 L22,9.5", "#6A6A90", 1.3), sleeve="#2E2E48",
            fore_marks=line("M5,1.5 L8,8.5 M10,1.5 L13,8.5 M15,1.5 L18,8.5", "#6A6A90", 1.3), fore_light=False,
            leg_marks=line("M4.3,4 L11.7,7 M4.3,8 L11.7,11", "#6A6A90", 1.3),
            head=dict(skin="#2E2E48", light="#5A5A80", shade="#111120", tuft=False,
                      behind=path("M9,24 Q1,22 -1,29 Q3,27 8,28 Z M9,27 Q2,30 1,36 Q5,32 9,31 Z", "#E63946", 1.2),
                      marks=(rect(22, 21, 40, 23, 11, "#FFB703", 1.2)
                             + fill("M5,22 Q31,10 57,20 L58.6,25 Q31,16 4,27 Z", "#E63946"))))),
        ("superhero", dict(
            shirt="#3A86FF", shade="#1D4ED8", light="#8DB8FF", shorts="#E63946", limb="#3A86FF",
            limb_light="#8DB8FF", shoe="#E63946", shoe_light="#FF8A93", badge=None, seam=False,
            behind=path("M6,4 Q-3,18 -2,44 L10,40 L12,8 Z", "#E63946", SW),
            shirt_marks=(path("M19,9 L28,18 L19,27 L10,18 Z", "#FFD60A", 1.2)
                         + fill("M20.5,11.5 L15.5,19 L19,19 L17.5,24.5 L22.5,16.8 L19,16.8 Z", "#E63946")
                         + fill("M3.8,29 L34.2,29 L34,31.8 L3.9,31.6 Z", "#FFD60A")),
            arm_marks="", sleeve="#3A86FF",
            fore_marks=fill("M15,1.2 L23,1.2 L23,8.8 L15,8.8 Z", "#E63946") + outline("M15,1.2 L15,8.8", 1.2),
            fore_light=False,
            leg_marks=fill("M4,9 L12,9 L12,15.9 L4,15.9 Z", "#E63946") + outline("M4,9 L12,9", 1.2))),
        ("astronaut", dict(
            shirt="#F8F9FA", shade="#ADB5BD", light="#FFFFFF", shorts="#DEE2E6", limb="#F1F3F5",
            limb_light="#FFFFFF", shoe="#6C757D", shoe_light="#CED4DA", badge=None,
            shirt_marks=(rect(11, 12, 16, 11, 2.5, "#ADB5BD", 1.2) + circle(15, 17.5, 2, "#E63946", 0)
                         + circle(20.5, 17.5, 2, "#4EA8DE", 0) + rect(23.5, 15, 1.6, 5, 0.8, "#FFD60A", 0)
                         + circle(9, 8.5, 3, "#4EA8DE", 1) + fill("M3.6,27 L34.4,27 L34.2,30 L3.7,30 Z", "#FB8500")),
            shorts_marks=stripes_x((9, 29), 35, 44, "#ADB5BD", 1.4),
            arm_marks=stripes_x((18,), 2.3, 9.7, "#FB8500", 2.2), sleeve="#F8F9FA",
            fore_marks=stripes_x((19,), 1.5, 8.5, "#ADB5BD", 2.2),
            leg_marks=stripes_y((9,), 4.3, 11.7, "#FB8500", 2))),
        ("zombie", dict(
            shirt="#7D6B91", shade="#4A3B5C", light="#A595B8", shorts="#6B5B45", limb="#9BBF6A",
            limb_light="#C3DE96", shoe="#3D3D3D", shoe_light="#7A7A7A", badge=None,
            shirt_marks=(fill("M24,28 L27,23 L29,27 L31,22 L34.2,26 L34,33 L24,34 Z", "#9BBF6A")
                         + path("M8,10 L14,10 L14,16 L8,16 Z", "#B5A46A", 1)
                         + line("M20,8 L24,14 M21.5,12 L23.5,10", "#4A3B5C", 1.2)),
            shorts_marks=fill("M14,39 L18,36 L21,40 L17,44 Z", "#9BBF6A"),
            arm_marks=line("M17,3.5 L17,8.5 M15.5,4.5 L18.5,4.5 M15.5,7.5 L18.5,7.5", INK, 0.9),
            sleeve="#7D6B91", sleeve_marks=fill("M2,6 L5,4 L6,8 Z", "#9BBF6A"),
            fore_marks=line("M9,2.5 L9,7.5 M7.5,3.5 L10.5,3.5 M7.5,6.5 L10.5,6.5", INK, 0.9),
            leg_marks=fill("M4,1 L12,1 L12,5 L10,7 L8,5 L6,7.5 L4,5 Z", "#6B5B45"),
            head=dict(skin="#A3C76D", light="#C9E29E", shade="#6E8F3F", cheek="#7D6B91",
                      marks=(line("M12,22 L22,16 M14,17 L16,21 M17,15 L19,19.5 M20,13.6 L22,17.6", INK, 1.1)
                             + circle(12, 40, 3, "#8BAF5A", 0))))),
        ("knight", dict(
            shirt="#ADB5BD", shade="#495057", light="#E9ECEF", shorts="#868E96", limb="#CED4DA",
            limb_light="#F8F9FA", shoe="#6C757D", shoe_light="#DEE2E6", badge=None, seam=False,
            shirt_marks=(line("M4.5,15 Q19,19 33.5,15 M4,24 Q19,28 34,24", "#6C757D", 1.3)
                         + path("M14,7 L24,7 L24,18 Q24,24 19,26 Q14,24 14,18 Z", "#E63946", 1.2)
                         + line("M19,9.5 L19,22.5 M15.8,14 L22.2,14", "#FFD60A", 1.8)
                         + line("M9.5,4.6 Q19,2 28.5,4.6", "#FFB703", 1.8)),
            shorts_marks=dots([(x, y) for y in (36, 39.5, 43) for x in range(8, 32, 4)], "#ADB5BD", 0.9),
            arm_marks=stripes_x((17,), 2.3, 9.7, "#FFB703", 2), sleeve="#ADB5BD",
            sleeve_marks=line("M9,1.5 L9,10.5", "#6C757D", 1.2),
            fore_marks=stripes_x((19,), 1.5, 8.5, "#FFB703", 2.2) + stripes_x((10,), 1.5, 8.5, "#868E96", 1.2),
            leg_marks=stripes_y((6,), 4.3, 11.7, "#868E96", 1.2) + circle(8, 9.6, 1.5, "#FFB703", 0))),
        ("frog", dict(
            shirt="#6BBF59", shade="#2D6A4F", light="#A7E08F", shorts="#5AAE48", limb="#6BBF59",
            limb_light="#A7E08F", shoe="#4F9D3A", shoe_light="#A7E08F", badge=None, seam=False,
            shirt_marks=(ellipse(21, 23, 9, 9.5, "#E9F5C9", 0) + dots(((8, 9), (30, 8), (6, 22)), "#3F8F36", 2)
                         + circle(12, 15, 1.3, "#3F8F36", 0)),
            shorts_marks=ellipse(21, 36, 8, 5, "#E9F5C9", 0),
            arm_marks=dots(((18, 5),), "#3F8F36", 1.5), sleeve="#6BBF59", sleeve_marks=dots(((6, 5),), "#3F8F36", 1.6),
            fore_marks=dots(((8, 4.5), (15, 5.5)), "#3F8F36", 1.4),
            leg_marks=dots(((7, 6), (9, 11)), "#3F8F36", 1.4),
            shoe_marks=line("M6,16 L6,22 M10,16 L10,22", "#3F8F36", 1.2),
            head=dict(skin="#8BD17C", light="#C0EBB0", shade="#4F9D3A", cheek="#FF8FAB",
                      marks=dots(((11, 24), (17, 17), (9, 32)), "#5AAE48", 2.4)))),
        ("cow", dict(
            shirt="#FFFFFF", shade="#ADB5BD", light="#FFFFFF", shorts="#FFB3C6", limb="#FFFFFF",
            limb_light="#FFFFFF", shoe="#4A3426", shoe_light="#8B6B55", badge=None,
            shirt_marks=(fill("M6,9 Q10,5 14,9 Q17,13 12,16 Q6,17 5,13 Z", k)
                         + fill("M23,17 Q28,14 31,18 Q34,23 29,25 Q24,27 22,23 Q21,19 23,17 Z", k)
                         + fill("M10,25 Q13,23 15,26 Q15,30 12,30 Q9,29 10,25 Z", k)),
            arm_marks=fill("M16,2.2 Q20,3 19,6 Q18,9 15,8 Z", k), sleeve="#FFFFFF",
            sleeve_marks=fill("M3,4 Q6,2 8,5 Q8,9 5,9 Q2,8 3,4 Z", k),
            fore_marks=fill("M8,1.3 Q12,1.5 12,4.5 Q11,8 8,7 Q6,5 8,1.3 Z M17,5 Q20,4 21,6.5 Q20,8.6 17.5,8.4 Z", k),
            fore_light=False,
            leg_marks=fill("M4.2,5 Q8,4 9,7 Q8,10 4.2,10 Z", k))),
        ("sailor", dict(
            shirt="#FFFFFF", shade="#ADB5BD", light="#FFFFFF", shorts="#1D3557", limb="#FFB703",
            limb_light="#FFD166", shoe="#1D3557", shoe_light="#6C8EBF", badge=None,
            shirt_marks=(stripes_y((15, 21, 27), 3.8, 34.2, "#1D3557", 2.6)
                         + path("M8,3.8 Q19,1.2 30,3.8 L26,11 Q19,13 12,11 Z", "#1D3557", 1.2)
                         + line("M10.5,5 L13.5,9.8 M27.5,5 L24.5,9.8", "#FFFFFF", 1)
                         + path("M15,11.5 L23,11.5 L19,18 Z", "#E63946", 1.2)),
            shorts_marks=dots(((9, 36),), "#FFD60A", 1.2),
            arm_marks="", sleeve="#FFFFFF", sleeve_marks=stripes_x((5, 9.5), 1.3, 10.7, "#1D3557", 1.8))),
        ("sports", dict(
            shirt="#00B4D8", shade="#0077B6", light="#90E0EF", shorts="#F8F9FA", limb="#FFB703",
            limb_light="#FFD166", shoe="#2B2D42", shoe_light="#FFFFFF", badge=None,
            shirt_marks=fill("M9,3.8 L14,3.2 L34.3,26 L34.1,31.5 Z", "#FFFFFF")
            + circle(11, 14, 3.4, "#FFD60A", 1.1),
            shorts_marks=fill("M5.4,35 L9,35 L9,44 L6.5,43.5 L5.3,40 Z M32.6,35 L29,35 L29,44 L31.5,43.5 L32.7,40 Z", "#00B4D8"),
            sleeve="#00B4D8", sleeve_marks=stripes_x((11.2,), 1.5, 10.5, "#FFFFFF", 1.8),
            leg_marks=fill("M4,8.5 L12,8.5 L12,15.9 L4,15.9 Z", "#FFFFFF") + stripes_y((11,), 4.2, 11.8, "#00B4D8", 1.6),
            shoe_marks=line("M5,18 L11,18", "#FFFFFF", 1.2))),
        ("skeleton", dict(
            shirt="#343A40", shade="#111111", light="#6C757D", shorts="#343A40", limb="#343A40",
            limb_light="#6C757D", shoe="#212529", shoe_light="#6C757D", badge=None, seam=False,
            shirt_marks=(line("M19,5 L19,32", "#F1F3F5", 2.4)
                         + line("M11,11 Q19,8 27,11 M10,17 Q19,14 28,17 M11,23 Q19,20 27,23", "#F1F3F5", 2)),
            shorts_marks=path("M12,34 Q19,31 26,34 Q24,40 19,38.5 Q14,40 12,34 Z", "#F1F3F5", 0),
            arm_marks=line("M14.5,6 L21.5,6", "#F1F3F5", 2.2), sleeve="#343A40",
            sleeve_marks=line("M3.5,6 L11,6", "#F1F3F5", 2.2),
            fore_marks=line("M4,5 L20,5", "#F1F3F5", 2.2) + circle(4, 5, 1.8, "#F1F3F5", 0) + circle(20, 5, 1.8, "#F1F3F5", 0),
            fore_light=False,
            leg_marks=line("M8,3.5 L8,13", "#F1F3F5", 2.2) + circle(8, 3.5, 1.8, "#F1F3F5", 0))),
        ("lumberjack", dict(
            shirt="#C1121F", shade="#6A040F", light="#E5383B", shorts="#457B9D", limb="#FFB703",
            limb_light="#FFD166", shoe="#7F5539", shoe_light="#B08968", badge=None,
            shirt_marks=(stripes_y((10, 19, 28), 3.8, 34.2, "#6A040F", 3.2) + stripes_x((11, 19, 27), 3, 34, "#6A040F", 3.2)
                         + stripes_y((14.5, 23.5), 3.8, 34.2, "#2B2D42", 0.8)
                         + line("M19,4 L19,32", "#F1F3F5", 0.9, ' stroke-dasharray="2 3"')),
            shorts_marks=line("M19,35 L19,44", "#A8DADC", 1) + line("M7,36 L11,36", "#A8DADC", 1),
            sleeve="#C1121F", sleeve_marks=stripes_x((6,), 1.3, 10.7, "#6A040F", 2.6) + stripes_y((6,), 1.5, 12.6, "#6A040F", 2.6),
            leg="#457B9D", leg_marks=stripes_y((13,), 4.2, 11.8, "#A8DADC", 1.2))),
        ("bee", dict(
            shirt="#FFD60A", shade="#B08900", light="#FFF3B0", shorts="#2B2D42", limb="#343A40",
            limb_light="#6C757D", shoe="#FFD60A", shoe_light="#FFF3B0", badge=None, seam=False,
            behind=(ellipse(3, 7, 7, 4.6, "#D7F0FF", 1.2, ' transform="rotate(-30 3 7)"')
                    + ellipse(3, 15, 6, 3.6, "#D7F0FF", 1.2, ' transform="rotate(10 3 15)"')),
            shirt_marks=stripes_y((13, 24), 3.4, 34.6, "#2B2D42", 4.6),
            sleeve="#FFD60A", sleeve_marks=stripes_x((7,), 1.3, 10.7, "#2B2D42", 2.8))),
        ("clown", dict(
            shirt="#FF70A6", shade="#C9184A", light="#FFB3C6", shorts="#4EA8DE", limb="#FFB703",
            limb_light="#FFD166", shoe="#E63946", shoe_light="#FF8A93", badge=None,
            shirt_marks=(circle(10, 14, 3.2, "#FFD60A", 0) + circle(28, 24, 3.4, "#06D6A0", 0)
                         + circle(11, 27, 2.6, "#4EA8DE", 0) + circle(29, 11, 2.4, "#4EA8DE", 0)
                         + circle(19, 13, 2.4, "#FFFFFF", 1) + circle(19, 21, 2.4, "#FFFFFF", 1)
                         + circle(19, 29, 2.4, "#FFFFFF", 1)),
            front="".join(circle(x, 4.2 + 0.012 * (x - 19) ** 2, 3, "#FFFFFF", 1.2) for x in (9, 14, 19, 24, 29)),
            shorts_marks=dots(((9, 36), (15, 41), (24, 37), (30, 42)), "#FFD60A", 1.8),
            sleeve="#FFD60A", sleeve_marks=dots(((6, 4), (8, 8.5)), "#E63946", 1.4),
            leg="#FFFFFF", leg_marks=stripes_y((4, 8, 12), 4.2, 11.8, "#E63946", 2),
            shoe_marks=circle(12.5, 18, 2, "#FFD60A", 0))),
        ("penguin", dict(
            shirt="#343A40", shade="#111111", light="#6C757D", shorts="#343A40", limb="#343A40",
            limb_light="#6C757D", shoe="#FB8500", shoe_light="#FFB703", badge=None, seam=False,
            shirt_marks=ellipse(21, 22, 10, 12.5, "#FFFFFF", 0),
            shorts_marks=ellipse(21, 35, 9, 5.6, "#FFFFFF", 0),
            sleeve="#343A40", leg="#343A40",
            head=dict(skin="#343A40", light="#6C757D", shade="#111111", cheek="#FF8FAB",
                      marks=path("M20,30 Q20,16 32,17 Q38,13 46,16 Q58,18 58,33 Q58,56 40,58 Q22,57 20,30 Z",
                                 "#FFFFFF", 0)))),
        ("firefighter", dict(
            shirt="#D4A373", shade="#8A5A2B", light="#E9C99B", shorts="#D4A373", limb="#D4A373",
            limb_light="#E9C99B", shoe="#2B2D42", shoe_light="#6C757D", badge=None, seam=False,
            shirt_marks=(fill("M3.4,22 L34.6,22 L34.4,27.5 L3.6,27.5 Z", "#FFD60A")
                         + stripes_y((24.75,), 3.6, 34.4, "#E9ECEF", 1.6)
                         + line("M19,4 L19,22", "#8A5A2B", 1.4) + dots(((17, 9), (17, 15), (21, 12), (21, 18)), INK, 1)),
            shorts_marks=fill("M5.2,38 L32.8,38 L32.8,41.6 L5.2,41.6 Z", "#FFD60A") + stripes_y((39.8,), 5.3, 32.7, "#E9ECEF", 1.2),
            sleeve="#D4A373", arm_marks=stripes_x((18,), 2.3, 9.7, "#FFD60A", 2.8),
            fore_marks=stripes_x((15,), 1.5, 8.5, "#FFD60A", 2.8) + stripes_x((15,), 1.5, 8.5, "#E9ECEF", 1),
            fore_light=False,
            leg_marks=stripes_y((9.5,), 4.2, 11.8, "#FFD60A", 2.8),
            shoe_marks=line("M4,17 L13,17", "#FFD60A", 1.2))),
        ("galaxy", dict(
            shirt="#3C096C", shade="#10002B", light="#7B2CBF", shorts="#240046", limb="#5A189A",
            limb_light="#9D4EDD", shoe="#7B2CBF", shoe_light="#C77DFF", badge=None,
            shirt_marks=(ellipse(24, 22, 8, 5, "#C77DFF", 0, ' opacity="0.55" transform="rotate(-25 24 22)"')
                         + sparkles(((12, 12, 4), (25, 9, 2.4), (27, 23, 3.2), (9, 26, 2.2), (18, 29, 1.8)), "#FFF3B0")
                         + dots(((17, 19), (30, 15), (13, 20)), "#FFFFFF", 0.8)),
            shorts_marks=sparkles(((12, 38, 2.4), (27, 40, 2.2)), "#FFF3B0"),
            arm_marks=dots(((17, 5), (20, 7.5)), "#FFF3B0", 0.9), sleeve="#3C096C",
            sleeve_marks=sparkles(((7, 6, 2.4),), "#FFF3B0"),
            fore_marks=dots(((6, 4), (12, 6), (18, 3.5)), "#FFF3B0", 0.9),
            leg_marks=sparkles(((8, 7, 2.4),), "#FFF3B0"))),
    ]


# ---------------------------------------------------------------------------------------------
# Output
# ---------------------------------------------------------------------------------------------

def write(path_, text):
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    with open(path_, "w") as out:
        out.write(text)


def inner_of(svg):
    """An SVG document's content and nominal size."""
    m = re.search(r'<svg[^>]*width="([\d.]+)"[^>]*height="([\d.]+)"[^>]*>(.*)</svg>', svg, re.S)
    return m.group(3).strip(), float(m.group(1)), float(m.group(2))


def mat(a, b, c, d, tx, ty):
    return (a, b, c, d, tx, ty)


def mul(m, n):
    a, b, c, d, tx, ty = m
    e, f_, g, h, ux, uy = n
    return (a * e + c * f_, b * e + d * f_, a * g + c * h, b * g + d * h, a * ux + c * uy + tx, b * ux + d * uy + ty)


def trs(x=0, y=0, rot=0, sx=1, sy=1):
    r = math.radians(rot)
    return (math.cos(r) * sx, math.sin(r) * sx, -math.sin(r) * sy, math.cos(r) * sy, x, y)


def apply(m, x, y):
    a, b, c, d, tx, ty = m
    return a * x + c * y + tx, b * x + d * y + ty


def setup_pose(skeleton):
    world = {}
    for bone in skeleton["bones"]:
        local = trs(bone.get("x", 0), bone.get("y", 0), bone.get("rotation", 0), bone.get("scaleX", 1),
                    bone.get("scaleY", 1))
        world[bone["name"]] = mul(world[bone["parent"]], local) if "parent" in bone else local
    return world


def figure_icon(skeleton, sprites):
    """The character in its setup pose as one SVG, fitted into the icon canvas. sprites: the
    attachment sprite name -> SVG document for every part shown."""
    world = setup_pose(skeleton)
    default = skeleton["skins"]["default"]["attachments"]
    parts = []
    for slot in skeleton["slots"]:
        name = slot.get("attachment")
        if not name:
            continue
        att = default[slot["name"]][name]
        content, wd, ht = inner_of(sprites[att["sprite"]])
        if slot.get("color"):
            content = darken(content, int(slot["color"][1:3], 16) / 255)
        to_skeleton = mul(mul(world[slot["bone"]], trs(att.get("x", 0), att.get("y", 0), att.get("rotation", 0),
                                                        att.get("scaleX", 1), att.get("scaleY", 1))),
                          mat(0.01, 0, 0, -0.01, -wd / 200, ht / 200))
        corners = [apply(to_skeleton, u, v) for u in (0, wd) for v in (0, ht)]
        parts.append((content, to_skeleton, corners))
    xs = [p[0] for part in parts for p in part[2]]
    ys = [p[1] for part in parts for p in part[2]]
    scale = (ICON - 16) / max(max(xs) - min(xs), max(ys) - min(ys))
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    to_icon = mat(scale, 0, 0, -scale, ICON / 2 - scale * cx, ICON / 2 + scale * cy)
    body = "".join(group(c, "matrix(" + ",".join(f"{v:.5f}" for v in mul(to_icon, m)) + ")") for c, m, _ in parts)
    return svg_text(ICON, ICON, body, "")


def format_json(value, indent, width=110):
    """JSON as the skeleton file writes it: on one line when that fits, else one member a line."""
    flat = json.dumps(value, separators=(", ", ": "))
    if not isinstance(value, dict) or not value or indent + len(flat) <= width:
        return flat
    pad = " " * (indent + 2)
    rows = [f"{pad}{json.dumps(k)}: {format_json(v, indent + 2, width)}" for k, v in value.items()]
    return "{\n" + ",\n".join(rows) + "\n" + " " * indent + "}"


def write_skeleton(skeleton, text):
    start = text.index('\n  "skins": ')
    end = text.index('\n  "animations": ')
    text = text[:start] + '\n  "skins": ' + format_json(skeleton["skins"], 2) + "," + text[end:]
    with open(SKELETON, "w") as out:
        out.write(text)


def units(px):
    v = round(px / 100, 3)
    return 0 if v == 0 else v


def hats(skeleton):
    ox, oy = 60, 100
    trial = [dict(name=f"hat{i}", w=120, h=180, body=group(draw(SW), f"translate({ox},{oy})"), defs="")
             for i, (_, draw) in enumerate(HATS, 1)]
    boxes = {k: (b[0] - ox, b[1] - oy, b[2] - ox, b[3] - oy) for k, b in measure(trial).items()}
    attachments = {}
    for i, (label, draw) in enumerate(HATS, 1):
        bx0, by0, bx1, by1 = boxes[f"hat{i}"]
        x0, y0 = math.floor(bx0 - MARGIN), math.floor(by0 - MARGIN)
        wd, ht = math.ceil(bx1 + MARGIN) - x0, math.ceil(by1 + MARGIN) - y0
        write(os.path.join(SPRITES, "Cosmetics", "Hats", f"hat{i}.svg"), svg_text(wd, ht, draw(SW), "", -x0, -y0))
        attachments[f"hat{i}"] = {"sprite": f"Cosmetics/Hats/hat{i}", "x": units(x0 + wd / 2),
                                  "y": units(-(y0 + ht / 2))}
        s = min((ICON - 24) / (bx1 - bx0), (ICON - 24) / (by1 - by0), 4.0)
        cx, cy = (bx0 + bx1) / 2, (by0 + by1) / 2
        write(os.path.join(HAT_ICONS, f"Hat{i}.svg"),
              svg_text(ICON, ICON, group(draw(ICON_SW / s), f"translate({f(ICON / 2 - s * cx)},{f(ICON / 2 - s * cy)}) "
                                                             f"scale({s:.4f})"), ""))
    skeleton["skins"]["default"]["attachments"]["hair-item"] = attachments


PARTS = [  # slot, attachment, sprite file, drawing
    ("body", "body", "body", body_svg), ("arm-back", "arm-back", "arm-back", back_svg),
    ("leg-back", "leg", "leg", leg_svg), ("leg-front", "leg", "leg", leg_svg),
    ("arm-upper", "upper-arm", "upper-arm", upper_svg), ("arm-lower", "forearm", "forearm", fore_svg),
]


def skin_items(skeleton):
    default = skeleton["skins"]["default"]["attachments"]
    plain = {}
    for file in os.listdir(os.path.join(SPRITES, "Charactor")):
        with open(os.path.join(SPRITES, "Charactor", file)) as src:
            plain["Charactor/" + os.path.splitext(file)[0]] = src.read()
    for name in [k for k in skeleton["skins"] if re.fullmatch(r"skin\d+", k)]:
        del skeleton["skins"][name]
    for i, (label, look) in enumerate(skins(), 1):
        look = dict(DEFAULT_LOOK, **look)
        folder = f"Cosmetics/Skins/skin{i}"
        sprites = dict(plain)
        changed = {}
        parts = PARTS + ([("head", "head", "head", lambda s: head_svg(s["head"]))] if "head" in look else [])
        for slot, attachment, file, draw in parts:
            sprite = f"{folder}/{file}"
            sprites[sprite] = draw(look)
            write(os.path.join(SPRITES, sprite + ".svg"), sprites[sprite])
            changed.setdefault(slot, {})[attachment] = dict(default[slot][attachment], sprite=sprite)
        skeleton["skins"][f"skin{i}"] = {"attachments": changed}
        shown = {}
        for slot, atts in default.items():
            for att_name, att in atts.items() if slot != "hair-item" else ():
                shown[att["sprite"]] = sprites[changed.get(slot, {}).get(att_name, att)["sprite"]]
        write(os.path.join(SKIN_ICONS, f"Skin{i}.svg"), figure_icon(skeleton, shown))


def write_doc():
    rows = ["# Cosmetics", "",
            "The shop's hats and skins, drawn by `tools/art/make_cosmetics.py` (run it again after editing an",
            "item there; the SVGs it writes are not edited by hand). A hat N is the attachment \"hatN\" of the",
            "character's slot \"hair-item\" (in the default skin, so it shows with every skin), sprite",
            "`Cosmetics/Hats/hatN`; a skin N is the skeleton skin \"skinN\", which swaps the body and limb",
            "sprites (`Cosmetics/Skins/skinN/`) and, for some, the head. Shop icons are the sprites",
            "\"Shop/HatReward/HatN\" and \"Shop/SkinReward/SkinN\" (`assets/Shop/...`, 200x200). The free items",
            "(`Normal`) show no hat and the skin \"skin-none\".", "",
            "`tools/art/cosmetics_sheet.sh [OUT_DIR]` draws review sheets: every item on the character in every",
            "pose the game plays, at play size and close up, and the icons (nothing is written to the repository).", "",
            "| Hat | Attachment | Look | | Skin | Skin name | Look |", "|---|---|---|---|---|---|---|"]
    looks = [label for label, _ in skins()]
    for i in range(max(len(HATS), len(looks))):
        hat = f"`Hat{i + 1}` | hat{i + 1} | {HATS[i][0]}" if i < len(HATS) else " | | "
        skin = f"`Skin{i + 1}` | skin{i + 1} | {looks[i]}" if i < len(looks) else " | | "
        rows.append(f"| {hat} | | {skin} |")
    write(os.path.join(ROOT, "docs", "cosmetics.md"), "\n".join(rows) + "\n")


def main():
    with open(SKELETON) as src:
        text = src.read()
    skeleton = json.loads(text)
    hats(skeleton)
    skin_items(skeleton)
    write_skeleton(skeleton, text)
    write_doc()
    print(f"{len(HATS)} hats and {len(skins())} skins written")


if __name__ == "__main__":
    main()
