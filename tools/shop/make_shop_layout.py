#!/usr/bin/env python3
"""Writes the shop's layout: assets/Prefabs/UI/ShopPopup.json (the catalogue: one item for every
hat, skin and rope style, with their skeleton names and pictures) and the item popup
assets/Prefabs/UI/ShopUnlockPopup.json, with the offer icon assets/Prefabs/UI/ItemOffer.json.

    python3 tools/shop/make_shop_layout.py            # from the repository root

The JSON files are the game's content; this script is their source. Canvas units at the
1080 x 1920 reference.

The names the character skeleton and the pictures must have:
  hat N   (N = 1..30): attachment "hatN" of slot "hair-item", picture "Shop/HatReward/HatN"
  skin N  (N = 1..18): skin "skinN", picture "Shop/SkinReward/SkinN"
  rope    (LineType):  material "Shop/Line/<Name>", picture "Shop/LineReward/<Name>"
The free hat has no attachment and the free skin no skin name (the skeleton's "skin-none").
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PREFABS = os.path.join(ROOT, "assets", "Prefabs", "UI")

HATS = [("Normal", "", "UI/Shop/hat-none")] + [
    (f"Hat{n}", f"hat{n}", f"Shop/HatReward/Hat{n}") for n in range(1, 31)]
SKINS = [("Normal", "", "UI/Shop/skin-none")] + [
    (f"Skin{n}", f"skin{n}", f"Shop/SkinReward/Skin{n}") for n in range(1, 19)]
LINES = ["Line", "Brick", "Chain", "Coil", "Grass", "Ice", "Musical", "Rainbow", "Rock", "Rope", "Wood"]

COLUMNS = 4
CELL = 200
PITCH_X = 230
PITCH_Y = 226
PAGE_TOP = -610
PAGE_HEIGHT = 966
INK = "#2B2D42"


def rect(anchor_min, anchor_max, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"component": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(size=(0, 0), pos=(0, 0)):
    return rect((0, 0), (1, 1), pos, size)


def image(sprite=None, color=None, raycast=True, **extra):
    c = {"component": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value, size, color=INK, **extra):
    c = {"component": "Text", "text": value, "fontSize": size, "color": color, "raycastTarget": False}
    c.update(extra)
    return c


def obj(name, components, children=None, active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    o["components"] = components
    if children:
        o["children"] = children
    return o


def item_prefabs():
    """The item tile and one prefab per kind that puts its component on it."""
    base = obj("ShopItem", [
        rect((0.5, 1), (0.5, 1), size=(CELL, CELL)),
        image("UI/Shop/item-frame"),
        {"component": "Button", "onClick": [{"ref": "", "component": "BaseButton", "method": "ButtonClick"}]},
        {"component": "BaseButton"},
    ], [
        obj("Icon", [stretch((-44, -44), (0, 4)), image(raycast=False, preserveAspect=True)]),
        obj("Use", [stretch()], [
            obj("Ring", [stretch(), image("UI/Shop/item-use", raycast=False)]),
            obj("Pill", [rect((0.5, 0), (0.5, 0), (0, 6), (150, 46)), image("UI/Shop/pill-use", raycast=False)], [
                obj("Label", [stretch((0, 0), (0, 1)), text("IN USE", 26, "#FFFFFF")])]),
        ], active=False),
        obj("Tick", [rect((1, 1), (1, 1), (-30, -30), (60, 60)), image("UI/Shop/badge-tick", raycast=False)],
            active=False),
        obj("Ads", [rect((1, 0), (1, 0), (-44, 32), (76, 52)), image("UI/LevelSelect/badge-video", raycast=False)],
            active=False),
    ])
    out = {"ShopItem": base}
    for kind in ("ShopHatItem", "ShopSkinItem", "ShopLineItem"):
        out[kind] = {
            "prefab": "Prefabs/UI/ShopItem", "name": kind,
            "overrides": {"": {"Button": {"onClick": [
                {"ref": "", "component": "BaseButton", "method": "ButtonClick"},
                {"ref": "", "component": kind, "method": "OnItemClick"}]}}},
            "components": [{"component": kind, "_adsIcon": "Ads", "_tickIcon": "Tick", "_useObj": "Use",
                            "_icon": {"ref": "Icon", "component": "Image"}}],
        }
    return out


def page(name, kind, entries, active):
    """A scrolling grid of items; returns the page and the paths of its items."""
    base = f"Container/Panel/{name}"
    rows = (len(entries) + COLUMNS - 1) // COLUMNS
    items, paths = [], []
    for i, (item_name, data) in enumerate(entries):
        r, c = divmod(i, COLUMNS)
        x = (c - (COLUMNS - 1) / 2) * PITCH_X
        y = -(24 + CELL / 2 + r * PITCH_Y)
        items.append({"prefab": f"Prefabs/UI/{kind}", "name": item_name,
                      "overrides": {"": {"RectTransform": {"anchoredPosition": [x, y]}, kind: {"Data": data}}}})
        paths.append({"ref": f"{base}/Content/{item_name}", "component": kind})
    content = obj("Content", [rect((0, 1), (1, 1), (0, 0), (0, 24 + rows * PITCH_Y), (0.5, 1))], items)
    view = obj(name, [
        rect((0.5, 1), (0.5, 1), (0, PAGE_TOP), (COLUMNS * PITCH_X, PAGE_HEIGHT), (0.5, 1)),
        image(color="#FFFFFF00"),
        {"component": "RectMask2D"},
        {"component": "ScrollRect", "content": f"{base}/Content", "horizontal": False, "vertical": True,
         "movementType": "Clamped"},
    ], [content], active=active)
    return view, paths


def tab(name, label, x, on):
    path = f"Container/Panel/Tabs/{name}"
    return obj(name, [
        rect((0.5, 0.5), (0.5, 0.5), (x, 0), (290, 116)),
        image("UI/Shop/tab-off"),
        {"component": "Toggle", "isOn": on, "graphic": {"ref": f"{path}/On", "component": "Image"},
         "group": {"ref": "Container/Panel/Tabs", "component": "ToggleGroup"},
         "onValueChanged": [{"ref": "", "component": "ShopPopup", "method": "OnToggleChange"}]},
        {"component": "BaseButton"},
    ], [
        obj("On", [stretch(), image("UI/Shop/tab-on", raycast=False)]),
        obj("Label", [stretch((0, -10), (0, 4)), text(label, 46)]),
    ])


def shop_popup():
    hats, hat_paths = page("HatTab", "ShopHatItem", [
        (name, {"Type": name, "AttachmentName": att, "IconUnlockPath": icon}) for name, att, icon in HATS], True)
    skins, skin_paths = page("SkinTab", "ShopSkinItem", [
        (name, {"Type": name, "SkinName": skin, "IconUnlockPath": icon}) for name, skin, icon in SKINS], False)
    lines, line_paths = page("LineTab", "ShopLineItem", [
        (name, {"Type": name, "MaterialPath": f"Shop/Line/{name}", "IconUnlockPath": f"Shop/LineReward/{name}"})
        for name in LINES], False)
    stage = obj("Stage", [rect((0.5, 1), (0.5, 1), (0, -110), (880, 340), (0.5, 1)), image("UI/Shop/stage", raycast=False)], [
        obj("Hero", [
            rect((0.5, 0), (0.5, 0), (0, 120), (240, 300), (0.5, 0)),
            {"component": "SkeletonGraphic", "skeletonData": "Charactor", "animationName": "idle", "loop": True,
             "raycastTarget": False},
            {"component": "ShopEventListener", "_dataType": "Skin"},
            {"component": "ShopEventListener", "_dataType": "Hat"},
        ], transform={"localScale": [1.6, 1.6, 1.6]}),
    ])
    panel = obj("Panel", [rect((0.5, 0.5), (0.5, 0.5), (0, -50), (980, 1600)), image("UI/Shop/panel")], [
        stage,
        obj("Ribbon", [rect((0.5, 1), (0.5, 1), (0, 10), (760, 148)), image("UI/ribbon", raycast=False)], [
            obj("Title", [stretch((0, 0), (0, 14)), text("SHOP", 72, "#FFFFFF", outlineColor="#A86F00", outlineWidth=4)])]),
        obj("BtnClose", [
            rect((1, 1), (1, 1), (-34, -30), (120, 126)),
            image("UI/btn-close"),
            {"component": "Button", "onClick": [
                {"ref": "Container/Panel/BtnClose", "component": "BaseButton", "method": "ButtonClick"},
                {"ref": "", "component": "ShopPopup", "method": "OnClose"}]},
            {"component": "BaseButton"},
        ]),
        obj("Tabs", [rect((0.5, 1), (0.5, 1), (0, -530), (920, 116)), {"component": "ToggleGroup"}], [
            tab("TabHats", "HATS", -310, True), tab("TabSkins", "SKINS", 0, False), tab("TabRopes", "ROPES", 310, False)]),
        hats, skins, lines,
    ])
    return obj("ShopPopup", [
        stretch(),
        {"component": "ShopPopup", "container": {"ref": "Container", "component": "CanvasGroup"},
         "shopHatItems": hat_paths, "shopSkinItems": skin_paths, "shopLineItems": line_paths,
         "_hatToggle": {"ref": "Container/Panel/Tabs/TabHats", "component": "Toggle"},
         "_skinToggle": {"ref": "Container/Panel/Tabs/TabSkins", "component": "Toggle"},
         "_lineToggle": {"ref": "Container/Panel/Tabs/TabRopes", "component": "Toggle"},
         "_hatTab": "Container/Panel/HatTab", "_skinTab": "Container/Panel/SkinTab",
         "_lineTab": "Container/Panel/LineTab"},
    ], [obj("Container", [stretch(), {"component": "CanvasGroup", "alpha": 0}], [
        obj("Dim", [stretch(), image(color="#00000073")]), panel])], active=False)


def unlock_popup():
    card = obj("Card", [rect((0.5, 0.5), (0.5, 0.5), (0, 20), (860, 1108)), image("UI/Shop/card")], [
        obj("Ribbon", [rect((0.5, 1), (0.5, 1), (0, 10), (760, 148)), image("UI/ribbon", raycast=False)], [
            obj("Title", [stretch((0, 0), (0, 14)), text("NEW ITEM!", 68, "#FFFFFF", outlineColor="#A86F00", outlineWidth=4)])]),
        obj("Rays", [rect((0.5, 1), (0.5, 1), (0, -440), (600, 600)), image("UI/Shop/rays", raycast=False)]),
        obj("Icon", [rect((0.5, 1), (0.5, 1), (0, -440), (380, 380)), image(raycast=False, preserveAspect=True)]),
        obj("Message", [rect((0.5, 1), (0.5, 1), (0, -780), (760, 90)), text("Watch a video to win it!", 40)]),
        obj("BtnGetIt", [
            rect((0.5, 0), (0.5, 0), (0, 170), (540, 160)),
            image("UI/Popup/pill-green-wide"),
            {"component": "Button", "onClick": [
                {"ref": "Container/Card/BtnGetIt", "component": "BaseButton", "method": "ButtonClick"},
                {"ref": "", "component": "ShopUnlockPopup", "method": "OnGetIt"}]},
            {"component": "BaseButton"},
        ], [
            obj("Label", [stretch((-90, -10), (45, 5)), text("GET IT", 56, "#FFFFFF")]),
            obj("Icon", [rect((0.5, 0.5), (0.5, 0.5), (-160, 6), (80, 60)), image("UI/Popup/icon-video", raycast=False)]),
        ]),
        obj("BtnLoseIt", [
            rect((0.5, 0), (0.5, 0), (0, 50), (400, 80)),
            image(color="#FFFFFF00"),
            {"component": "Button", "onClick": [
                {"ref": "Container/Card/BtnLoseIt", "component": "BaseButton", "method": "ButtonClick"},
                {"ref": "", "component": "ShopUnlockPopup", "method": "OnLoseIt"}]},
            {"component": "BaseButton"},
        ], [obj("Label", [stretch(), text("No, thanks", 40, "#6C757D")])], transform={"localScale": [0, 0, 0]}),
    ])
    return obj("ShopUnlockPopup", [
        stretch(),
        {"component": "ShopUnlockPopup", "_container": {"ref": "Container", "component": "CanvasGroup"},
         "_icon": {"ref": "Container/Card/Icon", "component": "Image"}, "_btnLoseIt": "Container/Card/BtnLoseIt"},
    ], [obj("Container", [stretch(), {"component": "CanvasGroup", "alpha": 0}], [
        obj("Dim", [stretch(), image(color="#00000073")]), card])], active=False)


def item_offer():
    """The offer icon of the in-game bar and the win popup, 160 x 168."""
    return obj("ItemOffer", [
        rect((0.5, 0.5), (0.5, 0.5), size=(160, 168)),
        image("UI/Shop/offer"),
        {"component": "Button", "onClick": [
            {"ref": "", "component": "BaseButton", "method": "ButtonClick"},
            {"ref": "", "component": "UnlockRandomItem", "method": "OnItemClick"}]},
        {"component": "BaseButton"},
        {"component": "UnlockRandomItem", "_icon": {"ref": "Icon", "component": "Image"}},
    ], [
        obj("Icon", [stretch((-56, -60), (0, 4)), image(raycast=False, preserveAspect=True)]),
        obj("Badge", [rect((1, 0), (1, 0), (-16, 18), (76, 52)), image("UI/LevelSelect/badge-video", raycast=False)]),
    ], active=False)


def dumps(value, indent=0):
    """JSON with short objects and lists kept on one line."""
    flat = json.dumps(value)
    if len(flat) + indent <= 110 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        body = [f"{pad}{json.dumps(k)}: {dumps(v, indent + 2)}" for k, v in value.items()]
        return "{\n" + ",\n".join(body) + "\n" + " " * indent + "}"
    body = [pad + dumps(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(body) + "\n" + " " * indent + "]"


def write(name, doc):
    with open(os.path.join(PREFABS, name + ".json"), "w") as f:
        f.write(dumps(doc) + "\n")


def main():
    for name, doc in item_prefabs().items():
        write(name, doc)
    write("ShopPopup", shop_popup())
    write("ShopUnlockPopup", unlock_popup())
    write("ItemOffer", item_offer())


if __name__ == "__main__":
    main()
