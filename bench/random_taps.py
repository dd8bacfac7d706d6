#!/usr/bin/env python3
"""Writes a --replay file of random taps and drags over the whole window for SECONDS of game
time: a player tapping anywhere, so every screen the buttons lead to is reached in time. One
action in ten clicks a button that opens a screen (shop, level list, settings, the rewarded
aids), so those come round more often; a button not on screen then is skipped by the program."""
import json
import random
import sys

SCREEN_BUTTONS = [
    "Game/Canvas/Home/BtnPlay", "Game/Canvas/Home/BtnLevels", "Game/Canvas/Home/BtnShop",
    "Game/Canvas/Home/BtnSetting", "Game/Canvas/GamePlay/BtnLevels", "Game/Canvas/GamePlay/BtnShop",
    "Game/Canvas/GamePlay/BottomBtn/BtnHint", "Game/Canvas/GamePlay/BottomBtn/BtnHelp",
    "Game/Canvas/GamePlay/BottomBtn/BtnSkip",
]


def main():
    seconds, seed = float(sys.argv[1]), int(sys.argv[2])
    width, height = (int(v) for v in (sys.argv[3:5] if len(sys.argv) > 4 else (540, 960)))
    rng = random.Random(seed)
    t = 1.0
    while t < seconds:
        if rng.random() < 0.1:
            print(json.dumps({"t": round(t, 3), "type": "click", "path": rng.choice(SCREEN_BUTTONS)}))
            t += rng.uniform(0.2, 1.5)
            continue
        x, y = rng.uniform(0, width - 1), rng.uniform(0, height - 1)
        print(json.dumps({"t": round(t, 3), "type": "down", "x": round(x), "y": round(y)}))
        if rng.random() < 0.3:  # a drag: a swipe on a list, an aim held and moved
            for _ in range(rng.randint(2, 12)):
                t += 1 / 60
                x = min(max(x + rng.uniform(-40, 40), 0), width - 1)
                y = min(max(y + rng.uniform(-40, 40), 0), height - 1)
                print(json.dumps({"t": round(t, 3), "type": "move", "x": round(x), "y": round(y)}))
        t += rng.uniform(0.03, 0.3)
        print(json.dumps({"t": round(t, 3), "type": "up", "x": round(x), "y": round(y)}))
        t += rng.uniform(0.2, 1.5)


if __name__ == "__main__":
    main()
