#!/usr/bin/env python3
"""Writes the endless mode's enemy content: the enemy kinds, the single enemies,
the formations of every phase, the enemy shots, and their art.

The tables below are the source of these files: change a table and run it again
(python3 assets/templates/enemies/make_enemy_content.py), then commit what it
writes. --check writes into a scratch folder instead and names every committed
file that differs (the test enemy_content runs it).
"""
import json
import math
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(os.path.dirname(HERE))

# Drawing order on the playfield.
ORDER_ENEMY = 10
ORDER_BIGGER = 12
ORDER_SHOT = 20

# ---------------------------------------------------------------- art -----

OUTLINE = "#0b0d14"


def linear(gid, stops, vertical=False):
    x2, y2 = ("0%", "100%") if vertical else ("100%", "0%")
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def radial(gid, stops, cx="50%", cy="50%", r="50%"):
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def svg(w, h, defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <defs>{"".join(defs)}</defs>\n{body}</svg>\n')


GLASS = radial("glass", [(0, "#e8fbff", 1), (0.45, "#6fd6ff", 1), (1, "#0f3d66", 1)], cx="40%", cy="35%")
FLAME = radial("flame", [(0, "#fff6c8", 1), (0.5, "#ffb02e", 0.9), (1, "#ff4a1a", 0)])


def enemy_art():
    """Every enemy kind, seen from above with its nose pointing down."""
    art = {}
    art["dart"] = svg(120, 120, [
        linear("hull", [(0, "#7a0d1e"), (0.5, "#ff5a5f"), (1, "#7a0d1e")]),
        linear("wing", [(0, "#3b414f"), (1, "#161a22")], vertical=True), GLASS, FLAME], f'''
  <ellipse cx="60" cy="12" rx="8" ry="10" fill="url(#flame)"/>
  <path d="M60 58 L114 22 L106 50 L70 86 Z M60 58 L6 22 L14 50 L50 86 Z" fill="url(#wing)" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  <path d="M100 32 L108 28 L104 44 Z M20 32 L12 28 L16 44 Z" fill="#ff5a5f"/>
  <path d="M60 116 L74 80 L71 22 L60 10 L49 22 L46 80 Z" fill="url(#hull)" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  <ellipse cx="60" cy="84" rx="7" ry="12" fill="url(#glass)" stroke="{OUTLINE}" stroke-width="2"/>
  <path d="M55 28 L53 70" stroke="#ffffff" stroke-opacity="0.55" stroke-width="3" stroke-linecap="round"/>
''')
    art["scout"] = svg(120, 120, [
        linear("hull", [(0, "#8a3b00"), (0.5, "#ffb13b"), (1, "#8a3b00")]),
        linear("pod", [(0, "#4a5060"), (0.5, "#9aa3b5"), (1, "#2a2f3a")]), GLASS, FLAME], f'''
  <ellipse cx="20" cy="16" rx="6" ry="8" fill="url(#flame)"/><ellipse cx="100" cy="16" rx="6" ry="8" fill="url(#flame)"/>
  <path d="M22 56 H98" stroke="{OUTLINE}" stroke-width="12" stroke-linecap="round"/>
  <path d="M22 56 H98" stroke="#6b7386" stroke-width="6" stroke-linecap="round"/>
  <rect x="10" y="20" width="20" height="70" rx="10" fill="url(#pod)" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="90" y="20" width="20" height="70" rx="10" fill="url(#pod)" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M60 114 C84 96 88 40 60 14 C32 40 36 96 60 114 Z" fill="url(#hull)" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="60" cy="74" r="11" fill="url(#glass)" stroke="{OUTLINE}" stroke-width="2"/>
  <path d="M16 28 V70 M96 28 V70" stroke="#ffffff" stroke-opacity="0.45" stroke-width="3" stroke-linecap="round"/>
  <path d="M52 30 C46 46 46 60 48 70" stroke="#fff2c0" stroke-opacity="0.6" stroke-width="3" fill="none" stroke-linecap="round"/>
''')
    art["gunner"] = svg(130, 120, [
        linear("hull", [(0, "#3a1060"), (0.5, "#b46cff"), (1, "#3a1060")]),
        linear("wing", [(0, "#2b2f3c"), (1, "#12141b")], vertical=True), GLASS, FLAME], f'''
  <ellipse cx="65" cy="12" rx="9" ry="10" fill="url(#flame)"/>
  <path d="M8 40 H122 L116 70 H14 Z" fill="url(#wing)" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  <rect x="10" y="62" width="10" height="40" rx="4" fill="#8c93a6" stroke="{OUTLINE}" stroke-width="3"/>
  <rect x="110" y="62" width="10" height="40" rx="4" fill="#8c93a6" stroke="{OUTLINE}" stroke-width="3"/>
  <path d="M30 46 H100" stroke="#b46cff" stroke-width="4" stroke-opacity="0.8"/>
  <path d="M65 116 L82 86 L80 24 L65 10 L50 24 L48 86 Z" fill="url(#hull)" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  <ellipse cx="65" cy="78" rx="8" ry="13" fill="url(#glass)" stroke="{OUTLINE}" stroke-width="2"/>
  <path d="M59 26 L57 64" stroke="#ffffff" stroke-opacity="0.55" stroke-width="3" stroke-linecap="round"/>
''')
    art["raider"] = svg(200, 200, [
        linear("hull", [(0, "#5c0a16"), (0.5, "#e0354a"), (1, "#5c0a16")]),
        linear("wing", [(0, "#454c5c"), (0.5, "#7d8598"), (1, "#262a35")]),
        linear("engine", [(0, "#2a2f3a"), (0.5, "#8b93a7"), (1, "#2a2f3a")]), GLASS, FLAME], f'''
  <ellipse cx="58" cy="22" rx="12" ry="16" fill="url(#flame)"/><ellipse cx="142" cy="22" rx="12" ry="16" fill="url(#flame)"/>
  <path d="M100 70 L194 46 L186 104 L128 150 L72 150 L14 104 L6 46 Z" fill="url(#wing)" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M24 60 L70 74 M176 60 L130 74" stroke="#e0354a" stroke-width="6" stroke-linecap="round"/>
  <rect x="44" y="28" width="28" height="110" rx="12" fill="url(#engine)" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="128" y="28" width="28" height="110" rx="12" fill="url(#engine)" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M100 192 L124 150 L122 40 L100 16 L78 40 L76 150 Z" fill="url(#hull)" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <rect x="82" y="160" width="8" height="30" rx="3" fill="#9aa3b5" stroke="{OUTLINE}" stroke-width="3"/>
  <rect x="110" y="160" width="8" height="30" rx="3" fill="#9aa3b5" stroke="{OUTLINE}" stroke-width="3"/>
  <ellipse cx="100" cy="128" rx="12" ry="20" fill="url(#glass)" stroke="{OUTLINE}" stroke-width="3"/>
  <path d="M52 40 V120 M136 40 V120 M90 40 L88 110" stroke="#ffffff" stroke-opacity="0.45" stroke-width="4" stroke-linecap="round"/>
''')
    art["lancer"] = svg(200, 210, [
        linear("hull", [(0, "#064a45"), (0.5, "#2fe0c4"), (1, "#064a45")]),
        linear("wing", [(0, "#1c3b44"), (1, "#0c1a20")], vertical=True), GLASS, FLAME], f'''
  <ellipse cx="100" cy="18" rx="14" ry="16" fill="url(#flame)"/>
  <path d="M100 40 L192 128 L180 150 L110 112 L90 112 L20 150 L8 128 Z" fill="url(#wing)" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M150 108 L186 134 M50 108 L14 134" stroke="#2fe0c4" stroke-width="5" stroke-linecap="round"/>
  <path d="M100 40 L150 20 L140 60 Z M100 40 L50 20 L60 60 Z" fill="#274a55" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  <path d="M100 206 L114 150 L116 40 L100 22 L84 40 L86 150 Z" fill="url(#hull)" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <ellipse cx="100" cy="126" rx="9" ry="20" fill="url(#glass)" stroke="{OUTLINE}" stroke-width="3"/>
  <path d="M94 46 L92 104" stroke="#ffffff" stroke-opacity="0.5" stroke-width="4" stroke-linecap="round"/>
''')
    art["dread"] = svg(300, 300, [
        linear("hull", [(0, "#1b1e27"), (0.5, "#565e72"), (1, "#1b1e27")]),
        linear("wing", [(0, "#2d3240"), (1, "#0e1016")], vertical=True),
        radial("core", [(0, "#ffe0e0", 1), (0.4, "#ff3045", 1), (1, "#5c0a16", 1)]), GLASS, FLAME], f'''
  <ellipse cx="100" cy="30" rx="16" ry="22" fill="url(#flame)"/><ellipse cx="150" cy="24" rx="18" ry="26" fill="url(#flame)"/><ellipse cx="200" cy="30" rx="16" ry="22" fill="url(#flame)"/>
  <path d="M150 286 L296 120 L270 80 L190 110 L150 60 L110 110 L30 80 L4 120 Z" fill="url(#wing)" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M40 112 L130 150 M260 112 L170 150" stroke="#ff3045" stroke-width="7" stroke-linecap="round" stroke-opacity="0.9"/>
  <rect x="86" y="40" width="28" height="90" rx="10" fill="url(#hull)" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="186" y="40" width="28" height="90" rx="10" fill="url(#hull)" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M150 270 L184 190 L180 60 L150 36 L120 60 L116 190 Z" fill="url(#hull)" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  <circle cx="150" cy="150" r="22" fill="url(#core)" stroke="{OUTLINE}" stroke-width="4"/>
  <ellipse cx="150" cy="222" rx="12" ry="22" fill="url(#glass)" stroke="{OUTLINE}" stroke-width="3"/>
  <path d="M136 64 L132 132 M94 50 V118 M194 50 V118" stroke="#ffffff" stroke-opacity="0.4" stroke-width="4" stroke-linecap="round"/>
''')
    # The bigger enemy's three looks share one outline size but differ in build.
    art["bigger_1"] = svg(400, 400, [
        linear("hull", [(0, "#3a0c12"), (0.5, "#c8283c"), (1, "#3a0c12")]),
        linear("armor", [(0, "#3c4252"), (0.5, "#a3abbf"), (1, "#272b36")]),
        radial("core", [(0, "#fff3c4", 1), (0.5, "#ff9a1f", 1), (1, "#7a2e00", 1)]), GLASS, FLAME], f'''
  <ellipse cx="140" cy="30" rx="22" ry="28" fill="url(#flame)"/><ellipse cx="260" cy="30" rx="22" ry="28" fill="url(#flame)"/>
  <path d="M200 390 L300 300 L392 220 L370 120 L280 70 L200 40 L120 70 L30 120 L8 220 L100 300 Z" fill="url(#armor)" stroke="{OUTLINE}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M200 360 L270 280 L272 110 L200 60 L128 110 L130 280 Z" fill="url(#hull)" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  <circle cx="200" cy="180" r="34" fill="url(#core)" stroke="{OUTLINE}" stroke-width="5"/>
  <circle cx="80" cy="200" r="22" fill="#5b6275" stroke="{OUTLINE}" stroke-width="5"/><rect x="74" y="200" width="12" height="50" rx="4" fill="#9aa3b5" stroke="{OUTLINE}" stroke-width="3"/>
  <circle cx="320" cy="200" r="22" fill="#5b6275" stroke="{OUTLINE}" stroke-width="5"/><rect x="314" y="200" width="12" height="50" rx="4" fill="#9aa3b5" stroke="{OUTLINE}" stroke-width="3"/>
  <ellipse cx="200" cy="300" rx="16" ry="30" fill="url(#glass)" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M40 140 L120 100 M360 140 L280 100 M150 120 L146 250" stroke="#ffffff" stroke-opacity="0.4" stroke-width="5" stroke-linecap="round"/>
''')
    art["bigger_2"] = svg(400, 400, [
        linear("hull", [(0, "#5a4300"), (0.5, "#ffd447"), (1, "#5a4300")]),
        linear("wing", [(0, "#30343f"), (1, "#121419")], vertical=True),
        radial("core", [(0, "#e6fbff", 1), (0.5, "#39c8ff", 1), (1, "#0a3a66", 1)]), GLASS, FLAME], f'''
  <ellipse cx="120" cy="40" rx="18" ry="26" fill="url(#flame)"/><ellipse cx="200" cy="30" rx="22" ry="30" fill="url(#flame)"/><ellipse cx="280" cy="40" rx="18" ry="26" fill="url(#flame)"/>
  <path d="M200 100 L396 250 L380 300 L250 270 L200 390 L150 270 L20 300 L4 250 Z" fill="url(#wing)" stroke="{OUTLINE}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M60 260 L170 230 M340 260 L230 230" stroke="#ffd447" stroke-width="8" stroke-linecap="round"/>
  <path d="M100 60 H300 L280 140 H120 Z" fill="#3b404d" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M200 370 L240 260 L236 70 L200 44 L164 70 L160 260 Z" fill="url(#hull)" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  <circle cx="200" cy="160" r="28" fill="url(#core)" stroke="{OUTLINE}" stroke-width="5"/>
  <ellipse cx="200" cy="290" rx="14" ry="26" fill="url(#glass)" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M186 76 L182 230 M120 72 H280" stroke="#ffffff" stroke-opacity="0.4" stroke-width="5" stroke-linecap="round"/>
''')
    art["bigger_3"] = svg(400, 400, [
        linear("hull", [(0, "#2a0a4a"), (0.5, "#a55bff"), (1, "#2a0a4a")]),
        linear("armor", [(0, "#2e3340"), (0.5, "#7b8396"), (1, "#1b1e27")]),
        radial("core", [(0, "#ffe3f7", 1), (0.5, "#ff4fd1", 1), (1, "#5a0a48", 1)]), GLASS, FLAME], f'''
  <ellipse cx="110" cy="28" rx="22" ry="28" fill="url(#flame)"/><ellipse cx="290" cy="28" rx="22" ry="28" fill="url(#flame)"/>
  <path d="M110 40 L190 200 L210 200 L290 40" fill="none" stroke="{OUTLINE}" stroke-width="26" stroke-linejoin="round"/>
  <path d="M110 40 L190 200 L210 200 L290 40" fill="none" stroke="#4a5163" stroke-width="16" stroke-linejoin="round"/>
  <path d="M110 380 L150 300 L150 60 L110 30 L70 60 L70 300 Z" fill="url(#hull)" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M290 380 L330 300 L330 60 L290 30 L250 60 L250 300 Z" fill="url(#hull)" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M150 150 H250 V250 H150 Z" fill="url(#armor)" stroke="{OUTLINE}" stroke-width="6"/>
  <circle cx="200" cy="200" r="30" fill="url(#core)" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M20 200 L70 170 L70 260 Z M380 200 L330 170 L330 260 Z" fill="url(#armor)" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <ellipse cx="110" cy="300" rx="12" ry="24" fill="url(#glass)" stroke="{OUTLINE}" stroke-width="3"/>
  <ellipse cx="290" cy="300" rx="12" ry="24" fill="url(#glass)" stroke="{OUTLINE}" stroke-width="3"/>
  <path d="M96 70 L94 260 M276 70 L274 260" stroke="#ffffff" stroke-opacity="0.45" stroke-width="5" stroke-linecap="round"/>
''')
    return art


def shot_art():
    art = {}
    art["orb"] = svg(40, 40, [radial("glow", [(0, "#ffffff", 1), (0.35, "#ffd04a", 1), (0.7, "#ff3b2f", 0.9), (1, "#ff3b2f", 0)])],
                     f'''  <circle cx="20" cy="20" r="19" fill="url(#glow)"/>
  <circle cx="20" cy="20" r="8" fill="#fff7d6" stroke="#ff6a1a" stroke-width="2"/>
''')
    art["needle"] = svg(24, 60, [linear("core", [(0, "#fff9d0"), (1, "#ff8a1f")], vertical=True),
                                 radial("glow", [(0, "#ffb02e", 0.8), (1, "#ff4a1a", 0)])],
                        f'''  <ellipse cx="12" cy="32" rx="12" ry="28" fill="url(#glow)"/>
  <path d="M12 58 L18 30 L12 4 L6 30 Z" fill="url(#core)" stroke="#a83200" stroke-width="2" stroke-linejoin="round"/>
''')
    art["spiral"] = svg(40, 40, [radial("glow", [(0, "#ffffff", 1), (0.35, "#e3a6ff", 1), (0.7, "#8a2cff", 0.9), (1, "#8a2cff", 0)])],
                        f'''  <circle cx="20" cy="20" r="19" fill="url(#glow)"/>
  <path d="M20 6 L24 16 L34 20 L24 24 L20 34 L16 24 L6 20 L16 16 Z" fill="#fbeaff" stroke="#6a16d0" stroke-width="2" stroke-linejoin="round"/>
''')
    return art


# Where the files go (the assets folder, or a scratch folder for --check) and
# every file written so far, relative to it.
OUTPUT = ASSETS
WRITTEN = []


def write(relative, text):
    path = os.path.join(OUTPUT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    WRITTEN.append(relative)


def write_sprite(relative, text):
    write(os.path.join("sprites", relative + ".svg"), text)


def write_json(relative, data):
    write(os.path.join("templates", relative + ".json"), json.dumps(data, indent=2) + "\n")


# ---------------------------------------------------------- enemy kinds ---

# kind: sprite, tag, hit threshold, collider size, muzzle (local y of the nose).
KINDS = {
    "dart":   ("enemies/dart",   "small_enemy",   1,  [0.9, 0.9],  -0.55),
    "scout":  ("enemies/scout",  "small_enemy",   2,  [1.0, 1.0],  -0.55),
    "gunner": ("enemies/gunner", "small_enemy",   3,  [1.1, 1.0],  -0.6),
    "raider": ("enemies/raider", "big_enemy",     8,  [1.7, 1.6],  -0.95),
    "lancer": ("enemies/lancer", "big_enemy_one", 12, [1.6, 1.8],  -1.0),
    "dread":  ("enemies/dread",  "biggest_enemy", 24, [2.6, 2.3],  -1.4),
}


def kind_template(kind):
    sprite, tag, _, size, _ = KINDS[kind]
    return {"name": kind, "tag": tag,
            "components": [
                {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": ORDER_ENEMY},
                {"type": "BoxCollider", "size": size}]}


# A weapon: seconds between cycles, the patterns in turn, and an optional spiral step.
def weapon(interval, patterns, spiral=None):
    return (interval, patterns, spiral)


def muzzle(kind, arms):
    interval, patterns, spiral = arms
    emitter = {"type": "EnemyFireManager", "fireTimeDifference": interval,
               "FireTemplates": ["@enemy_fire/" + p for p in patterns]}
    if spiral:
        emitter.update({"throwRotater": True, "rotationAngleDidderence": spiral,
                        "RotationFire": "@enemy_fire/spiral_shot"})
    return {"name": "muzzle", "position": [0, KINDS[kind][4], 0], "components": [emitter]}


def enemy(kind, carrier, arms=None, position=None, hits=None):
    """One enemy as an instance of its kind with a carrier and maybe a weapon."""
    obj = {"template": "@enemies/" + kind}
    if position is not None:
        obj["position"] = [round(position[0], 3), round(position[1], 3), 0]
    obj["components"] = [{"type": carrier, "numberOfBulletToKill": hits or KINDS[kind][2]}]
    if arms:
        obj["children"] = [muzzle(kind, arms)]
    return obj


# ------------------------------------------------------------- singles ----

# The singles in the three bands the spawner draws from in turn (EnemyManager):
# light ones first, then raiders and lancers, then the heaviest. They are numbered
# single_00, single_01, ... across the bands.
SINGLE_BANDS = [[
    ("dart", "RandomEnemyTranslate", None),
    ("dart", "StaticEnemy", weapon(2.0, ["single"])),
    ("scout", "RandomEnemyTranslate", None),
    ("scout", "StaticEnemy", weapon(2.2, ["double"])),
    ("gunner", "StaticEnemy", weapon(1.8, ["single", "double"])),
    ("dart", "RandomEnemyTranslate", weapon(2.5, ["needle_single"])),
    ("scout", "RandomEnemyTranslate", weapon(2.4, ["single"])),
    ("gunner", "RandomEnemyTranslate", weapon(2.0, ["triple"])),
    ("gunner", "StaticEnemy", weapon(1.6, ["needle_double"])),
    ("scout", "StaticEnemy", weapon(3.0, ["triple_wide"])),
    ("dart", "StaticEnemy", weapon(1.5, ["needle_single", "single"])),
], [
    ("raider", "StaticEnemy", weapon(2.2, ["double"])),
    ("raider", "RandomEnemyTranslate", weapon(2.0, ["triple"])),
    ("lancer", "StaticEnemy", weapon(2.4, ["needle_triple"])),
    ("lancer", "RandomEnemyTranslate", weapon(2.0, ["double", "triple"])),
    ("gunner", "StaticEnemy", weapon(1.8, ["four"])),
    ("raider", "StaticEnemy", weapon(2.6, ["four", "needle_double"])),
    ("lancer", "StaticEnemy", weapon(2.8, ["triple_wide", "needle_single"])),
    ("gunner", "RandomEnemyTranslate", weapon(2.2, ["needle_triple"])),
    ("raider", "RandomEnemyTranslate", weapon(2.4, ["four"])),
], [
    ("dread", "StaticEnemy", weapon(2.6, ["five"])),
    ("dread", "StaticEnemy", weapon(3.0, ["needle_five"], spiral=30)),
    ("lancer", "StaticEnemy", weapon(2.2, ["five", "needle_triple"])),
    ("raider", "StaticEnemy", weapon(2.0, ["four", "five"])),
    ("dread", "RandomEnemyTranslate", weapon(2.8, ["five", "four"])),
    ("lancer", "StaticEnemy", weapon(3.2, ["single"], spiral=40)),
]]


# ---------------------------------------------------------- formations ----

def formation(name, x, y, members):
    return {"name": name,
            "components": [{"type": "ParentStoreChildCount", "setTransform": True,
                            "xPosition": x, "yPosition": y}],
            "children": members}


def row(kind, xs, y, arms=None):
    return [enemy(kind, "RandomEnemyTranslate", arms, (x, y)) for x in xs]


def vee(kind, n, spacing, depth, arms=None, flip=False):
    out = []
    for i in range(n):
        k = i - (n - 1) / 2
        dy = abs(k) * depth * (-1 if flip else 1)
        out.append(enemy(kind, "RandomEnemyTranslate", arms, (k * spacing, dy)))
    return out


def diag(kind, n, dx, dy, x0=0.0, y0=0.0, arms=None):
    return [enemy(kind, "RandomEnemyTranslate", arms, (x0 + i * dx, y0 + i * dy)) for i in range(n)]


# The spawner's arrays: array -> (name, template) in order. An array that serves
# several phases is cut into one group per phase, in order; GROUPS gives the
# size of each (array -> sizes), written beside the array as "<array>Groups".
FORMATIONS = {}
GROUPS = {}


def phase(array, name, x, y, members):
    FORMATIONS.setdefault(array, []).append((name, formation(name, x, y, members)))


# Phase 1: small enemies only, hardly any fire.
phase("smallEnemy", "p1_line", -77.5, 27, row("dart", [-4, -2, 0, 2, 4], 0))
phase("smallEnemy", "p1_vee", -77.5, 27, vee("dart", 5, 1.6, 1.2))
phase("smallEnemy", "p1_columns", -77.5, 26, diag("dart", 3, 0, 1.6, -1.5) + diag("dart", 3, 0, 1.6, 1.5))
phase("smallEnemy", "p1_stairs", -77, 26, diag("scout", 4, 2.0, 1.0, -3.0))

# Phase 2: one big enemy among small ones.
S1 = weapon(2.4, ["single"])
phase("big1SmallEnemy", "p2_escort", -77.5, 27,
      [enemy("raider", "RandomEnemyTranslate", S1, (0, 1))] + row("scout", [-3, 3], 0))
phase("big1SmallEnemy", "p2_wedge", -77.5, 27,
      vee("dart", 4, 1.8, 1.0, flip=True) + [enemy("raider", "RandomEnemyTranslate", S1, (0, 2.4))])
phase("big1SmallEnemy", "p2_flank", -77, 27,
      [enemy("raider", "RandomEnemyTranslate", S1, (-3, 0))] + diag("scout", 3, 1.6, 1.2, 0, 0))

# Phase 3: two big enemies.
D2 = weapon(2.2, ["double"])
phase("big2SmallEnemy", "p3_pair", -77.5, 27,
      row("raider", [-2.2, 2.2], 0, D2) + row("dart", [-4.5, 0, 4.5], 1.8))
phase("big2SmallEnemy", "p3_stack", -77.5, 26,
      [enemy("raider", "RandomEnemyTranslate", D2, (0, 0)), enemy("lancer", "RandomEnemyTranslate", S1, (0, 2.6))]
      + row("scout", [-3.5, 3.5], 1.3))
phase("big2SmallEnemy", "p3_gate", -77.5, 27,
      row("lancer", [-3.5, 3.5], 0, D2) + vee("dart", 3, 1.4, 0.9))

# Phase 4: three big enemies, triple shots.
T3 = weapon(2.2, ["triple"])
phase("big3SmallEnemy", "p4_row", -77.5, 27,
      row("raider", [-3.6, 0, 3.6], 0, T3) + row("gunner", [-1.8, 1.8], 2.2, S1))
phase("big3SmallEnemy", "p4_arrow", -77.5, 26,
      [enemy("lancer", "RandomEnemyTranslate", T3, (0, 0))] + row("raider", [-2.6, 2.6], 2.0, D2)
      + row("scout", [-4.8, 4.8], 3.2))
phase("big3SmallEnemy", "p4_slant", -77, 26,
      diag("raider", 3, 2.4, 1.6, -2.4, arms=D2) + diag("dart", 3, 2.4, 1.6, -2.4, 2.4))

# Phase 5: four big enemies, triple and four-way shots.
F4 = weapon(2.4, ["four", "triple"])
phase("big4SmallEnemy", "p5_square", -77.5, 26,
      row("raider", [-2.2, 2.2], 0, T3) + row("lancer", [-2.2, 2.2], 2.4, F4) + row("gunner", [0], 1.2, S1))
phase("big4SmallEnemy", "p5_line", -77.5, 27,
      row("raider", [-4.5, -1.5, 1.5, 4.5], 0, D2) + vee("scout", 3, 2.0, 1.0))
phase("big4SmallEnemy", "p5_diamond", -77.5, 26,
      [enemy("lancer", "RandomEnemyTranslate", F4, (0, 0)), enemy("raider", "RandomEnemyTranslate", T3, (-2.8, 1.8)),
       enemy("raider", "RandomEnemyTranslate", T3, (2.8, 1.8)), enemy("lancer", "RandomEnemyTranslate", D2, (0, 3.6))]
      + row("dart", [-4.8, 4.8], 0))


# Phases 6 to 8: three big, two second big and one biggest enemy, in 18 layouts.
def big3big2_1(shape, mirror, arms_big, arms_one, arms_dread, smalls=0, small_arms=None):
    sx = -1 if mirror else 1
    if shape == "rows":
        bigs = [(-3.6, 0), (0, 0), (3.6, 0)]
        ones = [(-1.8, 2.4), (1.8, 2.4)]
        dread = (0, 5.0)
    elif shape == "wedge":
        bigs = [(0, 0), (-3.2, 1.4), (3.2, 1.4)]
        ones = [(-1.6, 3.4), (1.6, 3.4)]
        dread = (0, 6.0)
    elif shape == "slant":
        bigs = [(-3.6, 0), (-1.2, 1.2), (1.2, 2.4)]
        ones = [(3.6, 3.6), (-3.2, 3.8)]
        dread = (0, 6.4)
    elif shape == "pincer":
        bigs = [(-4.2, 0), (4.2, 0), (0, 3.2)]
        ones = [(-2.2, 1.4), (2.2, 1.4)]
        dread = (0, 6.0)
    elif shape == "column":
        bigs = [(0, 0), (0, 2.5), (0, 5.0)]
        ones = [(-3.4, 1.2), (3.4, 3.4)]
        dread = (-1.2, 8.0)
    else:  # "crescent"
        bigs = [(-4.0, 2.0), (0, 0), (4.0, 2.0)]
        ones = [(-2.0, 0.6), (2.0, 0.6)]
        dread = (0, 4.8)
    members = [enemy("raider", "RandomEnemyTranslate", arms_big, (sx * x, y)) for x, y in bigs]
    members += [enemy("lancer", "RandomEnemyTranslate", arms_one, (sx * x, y)) for x, y in ones]
    members.append(enemy("dread", "RandomEnemyTranslate", arms_dread, (sx * dread[0], dread[1])))
    xs = [-4.8, 4.8, -2.4, 2.4, 0, -4.8, 4.8]
    for i in range(smalls):
        members.append(enemy("gunner" if small_arms else "dart", "RandomEnemyTranslate", small_arms,
                             (xs[i], -1.6 if i < 2 else 8.2 + (i // 2) * 0.6)))
    return members


SPIRAL = weapon(3.0, ["five"], spiral=20)
PHASE6 = [
    ("p6_rows", "rows", False, S1, S1, weapon(2.6, ["triple"]), 0, None),
    ("p6_wedge", "wedge", False, S1, D2, weapon(2.6, ["triple"]), 0, None),
    ("p6_slant", "slant", False, D2, S1, weapon(2.8, ["four"]), 0, None),
    ("p6_slant_mirrored", "slant", True, S1, D2, weapon(2.8, ["triple_wide"]), 2, None),
    ("p6_pincer", "pincer", False, D2, D2, weapon(2.6, ["triple"]), 0, None),
    ("p6_crescent", "crescent", False, S1, T3, weapon(2.6, ["four"]), 2, None),
]
PHASE7 = [
    ("p7_rows", "rows", False, D2, T3, weapon(2.4, ["four", "five"]), 2, None),
    ("p7_wedge", "wedge", False, T3, D2, weapon(2.4, ["five"]), 2, None),
    ("p7_column", "column", False, D2, T3, weapon(2.6, ["needle_five"]), 0, None),
    ("p7_column_mirrored", "column", True, T3, T3, weapon(2.6, ["five", "triple"]), 2, None),
    ("p7_pincer", "pincer", False, T3, F4, weapon(2.4, ["four"]), 3, None),
    ("p7_crescent", "crescent", False, D2, F4, SPIRAL, 0, None),
    ("p7_slant", "slant", False, T3, D2, weapon(2.2, ["five", "needle_triple"]), 3, None),
]
PHASE8 = [
    ("p8_rows", "rows", False, T3, F4, SPIRAL, 4, S1),
    ("p8_wedge", "wedge", False, F4, T3, weapon(2.0, ["five", "needle_five"]), 4, S1),
    ("p8_pincer", "pincer", True, F4, F4, SPIRAL, 5, D2),
    ("p8_crescent", "crescent", True, T3, weapon(2.0, ["needle_triple", "four"]), SPIRAL, 4, S1),
    ("p8_column", "column", False, F4, F4, weapon(1.8, ["five", "four"]), 6, D2),
]
# One array for the three phases, one group each.
for name, shape, mirror, big, one, dread, smalls, small_arms in PHASE6 + PHASE7 + PHASE8:
    phase("big3Big2_1Enemy", name, -77.5, 26,
          big3big2_1(shape, mirror, big, one, dread, smalls, small_arms))
GROUPS["big3Big2_1Enemy"] = [len(PHASE6), len(PHASE7), len(PHASE8)]


# ---------------------------------------------------------------- shots ---

BULLETS = {  # sprite, collider radius, speed
    "orb": ("enemy_fire/orb", 0.14, 4.5),
    "needle": ("enemy_fire/needle", 0.1, 7.0),
}
# Pattern: the bullet kind, the EnemyFire pattern, and each bullet's (x offset, turn in degrees).
PATTERNS = {
    "single": ("orb", "singleFire", [(0, 0)]),
    "double": ("orb", "doubleFire", [(-0.25, 0), (0.25, 0)]),
    "triple": ("orb", "tripleFire", [(0, -15), (0, 0), (0, 15)]),
    "triple_wide": ("orb", "tripleFire", [(0, -32), (0, 0), (0, 32)]),
    "four": ("orb", "fourFire", [(0, -24), (0, -8), (0, 8), (0, 24)]),
    "five": ("orb", "fifthFire", [(0, -36), (0, -18), (0, 0), (0, 18), (0, 36)]),
    "needle_single": ("needle", "singleFire", [(0, 0)]),
    "needle_double": ("needle", "doubleFire", [(-0.3, 0), (0.3, 0)]),
    "needle_triple": ("needle", "tripleFire", [(0, -10), (0, 0), (0, 10)]),
    "needle_five": ("needle", "fifthFire", [(0, -24), (0, -12), (0, 0), (0, 12), (0, 24)]),
    "big_burst": ("needle", "fifthFire", [(-0.6, -20), (-0.3, -8), (0, 0), (0.3, 8), (0.6, 20)]),
}
FAN_RADIUS = 1.0
# Long enough for the slowest shot created above the screen to cross it.
PATTERN_LIFETIME = 9
SPIRAL_LIFETIME = 7


def bullet_template(kind):
    sprite, radius, speed = BULLETS[kind]
    return {"name": "enemy_bullet_" + kind, "tag": "enemy_fire",
            "components": [
                {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": ORDER_SHOT},
                {"type": "CircleCollider", "radius": radius},
                {"type": "MyMover", "directionOfMovement": [0, -speed, 0], "speed": 1},
                {"type": "EnemyFireDestroy"}]}


def pattern_template(name):
    kind, fire_type, bullets = PATTERNS[name]
    children = []
    for i, (dx, turn) in enumerate(bullets):
        child = {"template": "@enemy_fire/bullet_" + kind, "name": f"bullet_{i + 1}"}
        # A fan starts as if it had already flown one unit from a point behind the
        # muzzle: its bullets begin apart instead of on top of each other.
        a = math.radians(turn)
        x, y = dx + FAN_RADIUS * math.sin(a), FAN_RADIUS * (1 - math.cos(a))
        if x or y:
            child["position"] = [round(x, 3), round(y, 3), 0]
        if turn:
            child["rotation"] = turn
        children.append(child)
    # Shots leave one by one at the lower boundary; the group itself goes on a timer,
    # taking any shot that flew out sideways with it.
    return {"name": "enemy_fire_" + name,
            "components": [{"type": "EnemyFire", "enemyFireType": fire_type},
                           {"type": "DestroyObject", "destroyDelayValue": PATTERN_LIFETIME},
                           {"type": "AudioSource", "clip": "sounds/enemy_shot", "volume": 0.25}],
            "children": children}


def spiral_shot_template():
    return {"name": "enemy_spiral_shot", "tag": "enemy_fire",
            "components": [
                {"type": "SpriteRenderer", "sprite": "enemy_fire/spiral", "sortingOrder": ORDER_SHOT},
                {"type": "CircleCollider", "radius": 0.14},
                {"type": "MyMover", "directionOfMovement": [0, -3.5, 0], "speed": 1},
                {"type": "EnemyFireDestroy"},
                # Spiral shots fly every way, up included: a timer removes those that
                # never reach the lower boundary.
                {"type": "DestroyObject", "destroyDelayValue": SPIRAL_LIFETIME}]}


# --------------------------------------------------------- bigger enemy ---

def bigger_enemy_template():
    muzzles = [("muzzle_left", [-1.2, -0.5]), ("muzzle_right", [1.2, -0.5]),
               ("muzzle_nose", [0, -1.7]), ("muzzle_core", [0, 0.2])]
    return {"name": "bigger_enemy", "tag": "biggest_enemy",
            "components": [
                {"type": "SpriteRenderer", "sprite": "enemies/bigger_1", "sortingOrder": ORDER_BIGGER},
                {"type": "BoxCollider", "size": [3.4, 3.0]},
                {"type": "BigEnemyMovement", "numberOfBulletToKill": 60,
                 "bigEnemyFire": "@enemy_fire/big_burst",
                 "firePositionList": ["#" + name for name, _ in muzzles],
                 "biggerEnemySprite": ["enemies/bigger_1", "enemies/bigger_2", "enemies/bigger_3"]}],
            "children": [{"id": name, "name": name, "position": pos + [0]} for name, pos in muzzles]}


# ------------------------------------------------------------- effects ----

def burst_frames(count, size, palette, spikes, ring):
    """A frame animation: a flash that swells into a fireball, breaks into spikes
    and fades into smoke, with a shock ring and debris flying out. `size` is the
    fireball's scale; the canvas is larger by half again so nothing is cut off."""
    frames = []
    canvas = round(size * 1.4)
    c = canvas / 2
    core, mid, outer, smoke = palette
    for f in range(count):
        t = (f + 1) / count
        r = size * (0.16 + 0.3 * math.sin(min(t, 0.85) * math.pi / 1.7))
        fade = 1.0 if t < 0.6 else max(0.0, 1 - (t - 0.6) / 0.4)
        defs = [radial("fire", [(0, core, fade), (0.45, mid, fade), (0.8, outer, 0.85 * fade), (1, outer, 0)]),
                radial("smoke", [(0, smoke, 0.42 * min(1.0, 2 * t) * (1.2 - t)), (0.6, smoke, 0.26 * min(1.0, 2 * t) * (1.2 - t)),
                                 (1, smoke, 0)]),
                radial("flash", [(0, "#ffffff", 1.0 - t), (0.5, core, 0.6 * (1 - t)), (1, core, 0)])]
        body = ""
        # Smoke puffs that drift out and linger after the fire has gone.
        if t > 0.3:
            for k in range(7):
                a = k * 2 * math.pi / 7 + 0.5 + f * 0.08
                d = size * (0.06 + 0.14 * t) * (1.3 if k % 3 == 0 else 0.8)
                pr = size * (0.16 + 0.14 * t) * (1.2 if k % 2 else 0.85)
                body += (f'  <circle cx="{c + d * math.cos(a):.1f}" cy="{c + d * math.sin(a):.1f}" '
                         f'r="{pr:.1f}" fill="url(#smoke)"/>\n')
        points = []
        for k in range(spikes * 2):
            a = (k / (spikes * 2)) * 2 * math.pi + f * 0.35
            rr = r * (1.25 if k % 2 == 0 else 0.75) * (1 + 0.15 * t)
            points.append(f"{c + rr * math.cos(a):.1f},{c + rr * math.sin(a):.1f}")
        body += (f'  <polygon points="{" ".join(points)}" fill="{outer}" fill-opacity="{0.75 * fade:.2f}" '
                 f'stroke="{OUTLINE}" stroke-opacity="{0.5 * fade:.2f}" stroke-width="{size / 100:.1f}" '
                 f'stroke-linejoin="round"/>\n')
        body += f'  <circle cx="{c}" cy="{c}" r="{r:.1f}" fill="url(#fire)"/>\n'
        # The shock ring runs ahead of the fire and thins as it goes.
        ring_r = size * (0.3 + 0.34 * t)
        if t < 0.95:
            body += (f'  <circle cx="{c}" cy="{c}" r="{ring_r:.1f}" fill="none" stroke="{mid}" '
                     f'stroke-opacity="{0.45 * (1 - t):.2f}" stroke-width="{size / 14 * (1.1 - t):.1f}"/>\n')
            body += (f'  <circle cx="{c}" cy="{c}" r="{ring_r:.1f}" fill="none" stroke="#ffffff" '
                     f'stroke-opacity="{0.9 * (1 - t):.2f}" stroke-width="{size / 36 * (1.1 - t):.1f}"/>\n')
        if ring:
            body += (f'  <circle cx="{c}" cy="{c}" r="{ring_r * 0.8:.1f}" fill="none" stroke="{mid}" '
                     f'stroke-opacity="{0.5 * (1 - t):.2f}" stroke-width="{size / 50:.1f}"/>\n')
        if t <= 0.35:  # the first white flash
            body += f'  <circle cx="{c}" cy="{c}" r="{r * 1.3:.1f}" fill="url(#flash)"/>\n'
        # Debris: dark shards with a burning trail, flying out and turning.
        for k in range(spikes):
            a = k * 2.4 + 0.7
            d = min(size * 0.6, r * (0.7 + 1.5 * t))
            x, y = c + d * math.cos(a), c + d * math.sin(a)
            tx, ty = c + d * 0.55 * math.cos(a), c + d * 0.55 * math.sin(a)
            body += (f'  <path d="M{tx:.1f} {ty:.1f} L{x:.1f} {y:.1f}" stroke="{mid}" stroke-opacity="{0.8 * fade:.2f}" '
                     f'stroke-width="{size / 40:.1f}" stroke-linecap="round"/>\n')
            spin = a + f * 0.9
            shard = []
            for j, (rad, off) in enumerate([(1.0, 0), (0.6, 2.2), (0.85, 3.8)]):
                q = spin + off
                shard.append(f"{x + size / 18 * rad * math.cos(q):.1f},{y + size / 18 * rad * math.sin(q):.1f}")
            body += (f'  <polygon points="{" ".join(shard)}" fill="#2a2630" fill-opacity="{max(0.0, 1.2 - t):.2f}" '
                     f'stroke="{OUTLINE}" stroke-opacity="{0.8 * fade:.2f}" stroke-width="{size / 120:.1f}"/>\n')
        frames.append(svg(canvas, canvas, defs, body))
    return frames


def spark_frames():
    frames = []
    for f, (length, width, alpha) in enumerate([(120, 26, 1.0), (170, 18, 0.85), (190, 10, 0.5)]):
        defs = [radial("glow", [(0, "#ffffff", alpha), (0.4, "#fff0a0", alpha), (1, "#ffb02e", 0)])]
        rays = ""
        for k in range(8):
            a = k * math.pi / 4 + f * 0.2
            rl = length * (1 if k % 2 == 0 else 0.6)
            rays += f"M200 200 L{200 + rl * math.cos(a):.1f} {200 + rl * math.sin(a):.1f} "
        body = (f'  <circle cx="200" cy="200" r="{length * 0.8:.0f}" fill="url(#glow)"/>\n'
                f'  <path d="{rays}" stroke="#ffe27a" stroke-opacity="{alpha}" stroke-width="{width}" stroke-linecap="round"/>\n'
                f'  <path d="{rays}" stroke="#ffffff" stroke-opacity="{alpha}" stroke-width="{width / 3:.1f}" stroke-linecap="round"/>\n')
        frames.append(svg(400, 400, defs, body))
    return frames


def effect_template(name, sprite_dir, frame_count, interval, sound, volume, order=30):
    sprites = [f"{sprite_dir}/frame_{i + 1}" for i in range(frame_count)]
    return {"name": name,
            "components": [
                {"type": "SpriteRenderer", "sprite": sprites[0], "sortingOrder": order},
                {"type": "SpriteAnimations", "spriteList": sprites, "startTime": interval, "timeInterval": interval},
                # Gone just before the animation would wrap to its first frame.
                {"type": "DestroyObject", "destroyDelayValue": round(frame_count * interval - interval / 2, 3)},
                {"type": "AudioSource", "clip": sound, "volume": volume}]}


def fireball_art():
    ball = svg(160, 240, [
        radial("ball", [(0, "#fffbe0", 1), (0.35, "#ffd23a", 1), (0.75, "#ff6a1a", 1), (1, "#b31d00", 1)], cy="60%"),
        linear("tail", [(0, "#ff3b1a"), (0.6, "#ff9a1f"), (1, "#fff2b0")], vertical=True),
        radial("halo", [(0, "#ffb02e", 0.55), (1, "#ff4a1a", 0)])], f'''
  <ellipse cx="80" cy="150" rx="78" ry="88" fill="url(#halo)"/>
  <path d="M80 4 C96 40 130 70 128 150 L32 150 C30 70 64 40 80 4 Z" fill="url(#tail)" fill-opacity="0.9"/>
  <path d="M52 30 C64 70 58 100 50 140 M108 30 C96 70 102 100 110 140" stroke="#ffe08a" stroke-width="6" fill="none" stroke-opacity="0.7" stroke-linecap="round"/>
  <circle cx="80" cy="170" r="52" fill="url(#ball)" stroke="#5c1200" stroke-width="5"/>
  <path d="M56 152 C62 140 74 134 86 134" stroke="#ffffff" stroke-opacity="0.75" stroke-width="7" fill="none" stroke-linecap="round"/>
''')
    warning = svg(160, 160, [
        linear("sign", [(0, "#ffe24a"), (1, "#ff9a1f")], vertical=True),
        radial("glow", [(0, "#ff3b2f", 0.7), (1, "#ff3b2f", 0)])], f'''
  <circle cx="80" cy="84" r="78" fill="url(#glow)"/>
  <path d="M80 12 L150 140 H10 Z" fill="url(#sign)" stroke="{OUTLINE}" stroke-width="8" stroke-linejoin="round"/>
  <path d="M80 20 L140 132" stroke="#fff7c8" stroke-opacity="0.7" stroke-width="4" stroke-linecap="round"/>
  <path d="M80 56 V100" stroke="{OUTLINE}" stroke-width="14" stroke-linecap="round"/>
  <circle cx="80" cy="121" r="8" fill="{OUTLINE}"/>
''')
    return {"fireball": ball, "warning": warning}


def write_effects():
    explosion_palette = ("#fffbe0", "#ffb02e", "#ff4a1a", "#3a3a46")
    jet_palette = ("#f0fbff", "#7fe3ff", "#ff6a1a", "#2a2f3a")
    for i, text in enumerate(burst_frames(6, 240, explosion_palette, 7, False)):
        write_sprite(f"explosions/enemy/frame_{i + 1}", text)
    for i, text in enumerate(burst_frames(8, 80, jet_palette, 9, True)):
        write_sprite(f"explosions/jet/frame_{i + 1}", text)
    for i, text in enumerate(spark_frames()):
        write_sprite(f"explosions/spark/frame_{i + 1}", text)
    enemy_explosion = effect_template("enemy_explosion", "explosions/enemy", 6, 0.06, "sounds/explosion_enemy", 0.7)
    # The explosion's sound follows its size: the explosion manager scales it by the enemy's.
    enemy_explosion["components"][3]["playOnAwake"] = False
    enemy_explosion["components"].append({"type": "SoundBySize",
                                          "clips": ["sounds/explosion_small", "sounds/explosion_enemy",
                                                    "sounds/explosion_big"],
                                          "scaleLimits": [1, 1.75]})
    write_json("explosions/enemy_explosion", enemy_explosion)
    write_json("explosions/spark", effect_template("spark", "explosions/spark", 3, 0.05, "sounds/spark", 0.3))
    write_json("explosions/jet_explosion",
               effect_template("jet_explosion", "explosions/jet", 8, 0.08, "sounds/explosion_jet", 1.0))
    write_json("explosions/explosion_manager",
               {"name": "explosion_manager",
                "components": [{"type": "ExplosionManager", "smallSpark": "@explosions/spark",
                                "enemyExplosion": "@explosions/enemy_explosion",
                                "jetExplosion": "@explosions/jet_explosion"}]})

    for name, text in fireball_art().items():
        write_sprite("fireball/" + name, text)
    write_json("fireball/fireball",
               {"name": "fireball", "tag": "fireball",
                "components": [
                    {"type": "SpriteRenderer", "sprite": "fireball/fireball", "sortingOrder": 25},
                    {"type": "CircleCollider", "radius": 0.42, "center": [0, -0.5, 0]},
                    {"type": "Rigidbody", "mass": 1, "useGravity": True},
                    {"type": "FireBallTranslate", "gravitySpeed": 0.3},
                    {"type": "AudioSource", "clip": "sounds/fireball_fall", "volume": 0.6}]})
    write_json("fireball/fireball_warning",
               {"name": "fireball_warning",
                "components": [
                    {"type": "SpriteRenderer", "sprite": "fireball/warning", "sortingOrder": 40},
                    {"type": "ScallingAnimation", "unitOfScale": 0.12, "speed": 0.9},
                    {"type": "DestroyObject", "destroyDelayValue": 2},
                    {"type": "AudioSource", "clip": "sounds/fireball_warning", "volume": 0.7}]})
    write_json("fireball/alert_fireball_manager",
               {"name": "alert_fireball_manager",
                "components": [{"type": "AlertFireBallManager", "fireBallAlert": "@fireball/fireball_warning",
                                "fireBallObject": "@fireball/fireball"}]})


def generate():
    write_effects()
    for name, text in enemy_art().items():
        write_sprite("enemies/" + name, text)
    for name, text in shot_art().items():
        write_sprite("enemy_fire/" + name, text)

    for kind in KINDS:
        write_json("enemies/" + kind, kind_template(kind))
    for i, (kind, carrier, arms) in enumerate(single for band in SINGLE_BANDS for single in band):
        single = enemy(kind, carrier, arms)
        single["extends"] = single.pop("template")
        single["name"] = f"single_{i:02d}"
        write_json(f"enemies/single_{i:02d}", single)
    write_json("enemies/bigger_enemy", bigger_enemy_template())

    for kind in BULLETS:
        write_json("enemy_fire/bullet_" + kind, bullet_template(kind))
    for name in PATTERNS:
        write_json("enemy_fire/" + name, pattern_template(name))
    write_json("enemy_fire/spiral_shot", spiral_shot_template())

    for array, entries in FORMATIONS.items():
        for name, data in entries:
            write_json("formations/" + name, data)

    # The spawner's lists, each followed by its group sizes where it has groups.
    lists = {}
    for array, entries in FORMATIONS.items():
        lists[array] = ["@formations/" + name for name, _ in entries]
        if array in GROUPS:
            lists[array + "Groups"] = GROUPS[array]
    lists["singleEnemyList"] = [f"@enemies/single_{i:02d}" for i in range(sum(map(len, SINGLE_BANDS)))]
    lists["singleEnemyListGroups"] = [len(band) for band in SINGLE_BANDS]
    lists["biggerEnemy"] = "@enemies/bigger_enemy"
    manager = {"name": "enemy_manager", "components": [dict({"type": "EnemyManager"}, **lists)]}
    write_json("enemies/enemy_manager", manager)


def check():
    """Writes everything into a scratch folder and compares it with the committed
    files: each file that differs, is missing, or lies in a folder the tables write
    but is no longer written by them is named. Returns the exit status."""
    global OUTPUT
    problems = []
    with tempfile.TemporaryDirectory(prefix="enemy-content-") as scratch:
        OUTPUT = scratch
        generate()
        for relative in sorted(WRITTEN):
            committed = os.path.join(ASSETS, relative)
            with open(os.path.join(scratch, relative), "rb") as f:
                written = f.read()
            if not os.path.exists(committed):
                problems.append(f"{relative}: written by the tables but not committed")
                continue
            with open(committed, "rb") as f:
                text = f.read()
            if text != written:
                line = next((n for n, (a, b) in enumerate(zip(text.splitlines(), written.splitlines()), 1) if a != b),
                            min(len(text.splitlines()), len(written.splitlines())) + 1)
                problems.append(f"{relative}: differs from what the tables write (first at line {line})")
        for folder in sorted({os.path.dirname(r) for r in WRITTEN}):
            for name in sorted(os.listdir(os.path.join(ASSETS, folder))):
                relative = os.path.join(folder, name)
                if os.path.isfile(os.path.join(ASSETS, relative)) and relative not in WRITTEN \
                        and not name.endswith(".py"):
                    problems.append(f"{relative}: in a folder the tables write, but not written by them")
    for problem in problems:
        print(f"make_enemy_content: assets/{problem}", file=sys.stderr)
    if problems:
        print("make_enemy_content: change the tables in assets/templates/enemies/make_enemy_content.py "
              "and run it again, instead of editing its files", file=sys.stderr)
    return 1 if problems else 0


def main(argv):
    if argv == ["--check"]:
        return check()
    if argv:
        print("usage: make_enemy_content.py [--check]", file=sys.stderr)
        return 2
    generate()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
