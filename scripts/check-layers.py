#!/usr/bin/env python3
"""Fails when an include or a link runs up the layers of src/engine or src/game.

Engine: its order is what the engine modules' DEPS say (core at the bottom, app on top); it must
be acyclic, and an engine file may include only its own module and the modules it links,
directly or through them. The engine never includes or links the game.

Game: a fixed order, bottom to top (layers on one line are peers and use neither each other):
    foundation, settings, services, sound, core, objects | shop, ui, checker, setup
A game file may include only its own layer and lower ones; a game module may link only lower
game layers. A new game folder has to be given a place here first.

Usage: check-layers.py [source root]   (default: the repository this script is in)
"""
import os
import pathlib
import re
import sys

GAME_RANK = {
    "foundation": 0,
    "settings": 1,
    "services": 2,
    "sound": 3,
    "core": 4,
    "objects": 5,
    "shop": 5,
    "ui": 6,
    "checker": 7,
    "setup": 8,
}
GAME_ORDER = "foundation < settings < services < sound < core < objects, shop < ui < checker < setup"

MODULE_RE = re.compile(r"grapple_module\(\s*(\w+)((?:\s+[^\s)]+)*)\s*\)", re.S)
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*"((engine|game)/([^/"]+)/[^"]*)"', re.M)


def layer_of(path, src):
    """("engine" | "game", folder) for a path under src/engine or src/game, else None."""
    parts = path.relative_to(src).parts
    if len(parts) >= 3 and parts[0] in ("engine", "game"):
        return parts[0], parts[1]
    return None


def read_modules(src):
    """module name -> (side, layer, cmake file, [deps])."""
    modules = {}
    for cmake in sorted(src.glob("*/**/CMakeLists.txt")):
        where = layer_of(cmake, src)
        if not where:
            continue
        text = re.sub(r"#[^\n]*", "", cmake.read_text())
        for name, args in MODULE_RE.findall(text):
            words = args.split()
            deps = words[words.index("DEPS") + 1:] if "DEPS" in words else []
            modules[name] = (where[0], where[1], cmake, deps)
    return modules


def engine_closure(modules, problems):
    """layer -> set of engine layers it may use, after checking the engine graph is acyclic."""
    graph = {}
    for name, (side, layer, cmake, deps) in modules.items():
        if side != "engine":
            continue
        uses = graph.setdefault(layer, set())
        for dep in deps:
            if dep.startswith("game_"):
                problems.append(f"{cmake}: engine module {name} links {dep}: the engine never uses the game")
            elif dep.startswith("engine_"):
                uses.add(dep[len("engine_"):])
    closure, state = {}, {}

    def visit(layer, trail):
        if state.get(layer) == "done":
            return closure[layer]
        if state.get(layer) == "open":
            cycle = trail[trail.index(layer):] + [layer]
            problems.append("engine modules link in a cycle: " + " -> ".join("engine_" + l for l in cycle))
            return set()
        state[layer] = "open"
        reach = set()
        for dep in sorted(graph.get(layer, ())):
            reach |= {dep} | visit(dep, trail + [layer])
        state[layer], closure[layer] = "done", reach
        return reach

    for layer in sorted(graph):
        visit(layer, [])
    return closure


def check_game_links(modules, problems):
    module_layer = {n: layer for n, (side, layer, _, _) in modules.items() if side == "game"}
    for name, (side, layer, cmake, deps) in sorted(modules.items()):
        if side != "game":
            continue
        for dep in deps:
            if dep not in module_layer:
                continue
            to = module_layer[dep]
            if to != layer and GAME_RANK.get(to, 99) >= GAME_RANK.get(layer, -1):
                problems.append(f"{cmake}: game/{layer} module {name} links {dep} (game/{to}), "
                                f"which is not below it ({GAME_ORDER})")


def check_includes(src, engine_uses, problems):
    for path in sorted(src.glob("*/**/*")):
        if path.suffix not in (".h", ".hpp", ".cpp", ".inl") or not path.is_file():
            continue
        where = layer_of(path, src)
        if not where:
            continue
        side, layer = where
        text = path.read_text(errors="replace")
        for match in INCLUDE_RE.finditer(text):
            target, to_side, to = match.groups()
            line = text.count("\n", 0, match.start()) + 1
            here = f"{path}:{line}: {side}/{layer} includes {target}"
            if to_side == side and to == layer:
                continue
            if side == "engine":
                if to_side == "game":
                    problems.append(f"{here}: the engine never includes the game")
                elif to not in engine_uses.get(layer, set()):
                    problems.append(f"{here}: engine_{layer} does not link engine_{to}, "
                                    "directly or through its DEPS")
            elif to_side == "game" and GAME_RANK.get(to, 99) >= GAME_RANK.get(layer, -1):
                problems.append(f"{here}, which is not below it ({GAME_ORDER})")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    os.chdir(root)  # paths in the report are relative to the root
    src = pathlib.Path("src")
    problems = []
    game_layers = sorted(p.name for p in (src / "game").iterdir() if p.is_dir())
    for layer in game_layers:
        if layer not in GAME_RANK:
            problems.append(f"{src / 'game' / layer}: game/{layer} has no place in the layer order "
                            f"of {pathlib.Path(__file__).name}")
    modules = read_modules(src)
    engine_uses = engine_closure(modules, problems)
    check_game_links(modules, problems)
    check_includes(src, engine_uses, problems)
    for problem in problems:
        print("layer violation: " + problem)
    if problems:
        print(f"check-layers: {len(problems)} violation(s)")
        return 1
    print(f"check-layers: engine and game layers point down only ({len(modules)} modules)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
