#!/usr/bin/env python3
"""Lays the rendered play-field sprites out in one 5.6 x 10 unit view, at their pivots, to judge
their sizes against each other and against a 1.2-unit character stand-in:

    tools/art/check_art.sh && python3 tools/art/mock_scene.py [/tmp/art-preview]

Reads the PNGs that check_art.sh rendered (2 texels per SVG px) and writes mock-scene.png beside
them. Needs ImageMagick's convert. Nothing is written to the repository."""
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "assets", "Sprites", "Level")
OUT = sys.argv[1] if len(sys.argv) > 1 else "/tmp/art-preview"
PPU = 200  # texels per world unit in the renders (100 SVG px x 2)
W, H = 5.6, 10.0

# (sprite, x, y, rotation degrees counter-clockwise, scale x, scale y): world units, origin at the
# view's centre, y up.
SCENE = [
    ("bg-sky", 0, 0, 0, 1, 1),
    ("bg-clouds", 0, 3.6, 0, 1, 1),
    ("bg-hills", 0, -5.0, 0, 1, 1),
    ("bg-ground", 0, -5.0, 0, 1, 1),
    ("deco-tree", -2.0, -3.84, 0, 1, 1),
    ("deco-bush", 1.9, -3.84, 0, 1, 1),
    ("deco-rock", 0.9, -3.84, 0, 1, 1),
    ("ceiling", 0, 4.8, 0, 1, 1),
    ("link-ring", -1.6, 3.6, 0, 1, 1),
    ("link-hook", 0.0, 3.9, 0, 1, 1),
    ("link-handle", 1.6, 4.3, 0, 1, 1),
    ("link-trapeze", -0.6, 4.6, 0, 1, 1),
    ("trap-camera-cone", 1.12, 2.6, 200, 1, 1),
    ("trap-camera", 1.5, 2.6, 0, -1, 1),
    ("trap-camera-lamp-off", 1.63, 2.85, 0, 1, 1),
    ("trap-camera-lamp-on", 1.63, 2.85, 0, 1, 1),
    ("trap-saw-arm", -2.6, 1.6, -20, 1, 1),
    ("trap-saw", -1.61, 1.24, 0, 1, 1),
    ("wall-block", -2.3, 0.3, 0, 1, 1),
    ("wall-block", -2.3, -0.7, 0, 1, 1),
    ("link-peg", -1.6, 0.3, 0, 1, 1),
    ("floor-long", 0.4, -0.4, 0, 1, 1),
    ("link-lose", 0.6, 1.2, 0, 1, 1),
    ("link-win", 2.0, 0.9, 0, 1, 1),
    ("perch", 1.8, -0.05, 0, 1, 1),
    ("trap-spike", 0.0, -0.15, 0, 1, 1),
    ("crate", -0.9, 0.0, 0, 1, 1),
    ("trap-laser-emitter", -2.5, -1.5, 0, 1, 1),
    ("trap-laser-beam", -2.31, -1.5, 0, 3.0, 1),
    ("link-balloon", 2.0, -1.6, 0, 1, 1),
    ("platform", -0.8, -2.2, 0, 1, 1),
    ("trap-piranha", 0.9, -2.9, 0, 1, 1),
    ("water", 0.4, -3.2, 0, 1, 1),
    ("water", 2.4, -3.2, 0, 1, 1),
    ("aim-link", -1.6, 3.6, 0, 1, 1),
    ("aim-default", 1.0, 2.0, 0, 1, 1),
    ("hand-open", -0.7, 2.4, 40, 1, 1),
    ("talk-bubble-exclaim", -1.35, -0.75, 0, 1, 1),
    ("tutorial-hand", 1.2, -1.0, 0, 1, 1),
    ("tutorial-arrow", 0.2, -1.3, 30, 1, 1),
    ("fx-spark", 2.3, 1.6, 0, 1, 1),
    ("fx-confetti-1", 1.6, 1.5, 0, 1, 1),
    ("fx-confetti-2", 2.5, 1.3, 0, 1, 1),
    ("fx-confetti-3", 1.7, 1.8, 0, 1, 1),
    ("star", -2.2, -2.6, 0, 1, 1),
    ("coin", -1.8, -2.6, 0, 1, 1),
]


def pivot(name):
    side = os.path.join(ART, name + ".json")
    if os.path.exists(side):
        with open(side) as f:
            return json.load(f)["pivot"]
    return [0.5, 0.5]


def main():
    scene = os.path.join(OUT, "mock-scene.png")
    cmd = ["convert", "-size", f"{int(W * PPU)}x{int(H * PPU)}", "xc:#808080"]
    for name, x, y, rot, sx, sy in SCENE:
        png = os.path.join(OUT, "png", name + ".png")
        size = subprocess.check_output(["identify", "-format", "%w %h", png], text=True).split()
        w, h = int(size[0]), int(size[1])
        px, py = pivot(name)
        # Pad the picture so that its pivot is the centre, then flip/scale/rotate about the centre.
        cx, cy = px * w, (1 - py) * h
        hw, hh = int(max(cx, w - cx)) + 1, int(max(cy, h - cy)) + 1
        ox, oy = hw - cx, hh - cy
        sub = ["(", png, "-background", "none", "-gravity", "northwest",
               "-extent", f"{2 * hw}x{2 * hh}-{int(ox)}-{int(oy)}"]
        if sx < 0:
            sub += ["-flop"]
        if abs(sx) != 1 or sy != 1:
            sub += ["-resize", f"{int(abs(sx) * 100)}%x{int(sy * 100)}%!"]
        if rot:
            sub += ["-background", "none", "-rotate", str(-rot)]
        sub += [")"]
        cmd += sub
        # After resize/rotate the centre is still the pivot: place by the centre.
        cmd += ["-gravity", "center", "-geometry",
                f"{'+' if x >= 0 else '-'}{abs(int(x * PPU))}{'-' if y >= 0 else '+'}{abs(int(y * PPU))}",
                "-composite"]
    # A stand-in for the 1.2-unit character (drawn by someone else), standing on the floor slab.
    def px(x, y):
        return f"{(x + W / 2) * PPU:.0f},{(H / 2 - y) * PPU:.0f}"
    cmd += ["-fill", "#6C757D", "-stroke", "#2B2D42", "-strokewidth", "4",
            "-draw", f"roundrectangle {px(-0.75, 0.45)} {px(-0.35, -0.15)} 30,30",
            "-draw", f"circle {px(-0.55, 0.75)} {px(-0.55, 1.05)}"]
    cmd += ["-resize", "50%", scene]
    subprocess.check_call(cmd)
    print(scene)


if __name__ == "__main__":
    main()
