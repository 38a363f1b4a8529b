#!/usr/bin/env python3
"""Draws the battle's sprites: the board and its tiles, the objects on it,
the markers, the reserve strips and their entries, the buttons, the eight
slimes, and the frames of the skill effects.

    python3 tools/art/战斗素材.py [data folder]

Writes under data/战斗/, data/技能/ and data/史莱姆/. Everything is drawn
from the numbers below, so a frame series stays consistent; the random
scatter (grass, stars) is seeded and comes out the same on every run.
"""

import math
import random

from 矢量图 import (write_sprites, CREAM, GOLD, GOLD_DARK, INK, SHADOW, SLIME_COLOURS, STAR_LIGHT, WHITE, Svg, bar, circle,
                 ellipse, group, num, path, pill_button, polygon, rect, slime, sparkle, star_points, tilted_ellipse,
                 wavy_circle)

TILE = 93
BOARD = 10 * TILE
BOARD_RIM = 28

# Button colours: light, face, lip.
PRIMARY = ("#ffe6a0", "#ffad42", "#c4641e")
SECONDARY = ("#c4ceff", "#7484ea", "#414aa8")
VIOLET = ("#d8ccff", "#9d8cff", "#4a3aa6")
ENEMY_RED = ("#ffb3a8", "#ff6b6b", "#b83040")

# Spore kinds 3 to 9 of the board, in the order of the object table.
SPORES = ["绿色", "红色", "蓝色", "紫色", "金色", "黑色", "白色"]


# ---- the screen ------------------------------------------------------------

def background():
    """A night meadow: sky and stars at the top, hills behind the board, a dark
    lawn under the controls, glowing mushrooms in the bottom corners."""
    rng = random.Random(7)
    svg = Svg(1080, 2160)
    sky = svg.linear_user("天", [(0, "#0b1030"), (30, "#141d55"), (58, "#22307a"), (80, "#3d4596"), (92, "#6a5fb0"),
                                 (100, "#a684c4")], 0, 0, 0, 1020)
    svg.add(rect(0, 0, 1080, 1100, fill=sky))
    for cx, cy, r, colour, a in [(180, 240, 420, "#9a7cff", 0.22), (900, 620, 380, "#5ad0e0", 0.14),
                                 (560, 90, 300, "#ff9ac8", 0.12)]:
        svg.add(circle(cx, cy, r, fill=svg.glow("晕", colour, a)))
    for _ in range(70):
        x, y = rng.uniform(6, 1074), rng.uniform(6, 980)
        svg.add(circle(x, y, rng.choice([1.4, 1.8, 2.4]), fill=STAR_LIGHT, opacity=round(rng.uniform(0.4, 0.9), 2)))
    star_glow = svg.glow("星晕", STAR_LIGHT, 0.5)
    for x, y, r in [(60, 40, 12), (1020, 34, 10), (540, 30, 8), (30, 700, 11), (1052, 480, 12)]:
        svg.add(circle(x, y, r * 2.4, fill=star_glow), sparkle(x, y, r, STAR_LIGHT, 0.95))
    far = svg.linear("远山", [(0, "#4b4c9c"), (100, "#34387e")])
    svg.add(path("M0 1010 Q120 880 260 960 Q400 860 560 950 Q720 850 860 940 Q980 880 1080 930 L1080 1160 L0 1160Z",
                 fill=far))
    mid = svg.linear("中山", [(0, "#2f7079"), (100, "#23505f")])
    svg.add(path("M0 1120 Q180 1020 380 1090 Q600 1000 800 1080 Q960 1030 1080 1070 L1080 1300 L0 1300Z", fill=mid))
    lawn = svg.linear_user("草地", [(0, "#5aa866"), (6, "#4a9660"), (30, "#33744f"), (62, "#245a45"),
                                    (100, "#173d34")], 0, 1180, 0, 2160)
    svg.add(path("M0 1230 Q270 1150 540 1200 Q810 1150 1080 1220 L1080 2160 L0 2160Z", fill=lawn),
            path("M0 1230 Q270 1150 540 1200 Q810 1150 1080 1220", fill="none", stroke="#8fd88a", stroke_width=5,
                 opacity=0.5))
    for _ in range(46):
        x, y = rng.uniform(10, 1070), rng.uniform(1260, 2100)
        h = rng.uniform(10, 18)
        svg.add(path(f"M{num(x - 6)} {num(y)} Q{num(x - 4)} {num(y - h * 0.6)} {num(x - 7)} {num(y - h)} "
                     f"M{num(x)} {num(y)} Q{num(x + 1)} {num(y - h)} {num(x + 3)} {num(y - h * 1.2)} "
                     f"M{num(x + 6)} {num(y)} Q{num(x + 6)} {num(y - h * 0.6)} {num(x + 10)} {num(y - h * 0.9)}",
                     fill="none", stroke="#4a9660", stroke_width=3, stroke_linecap="round", opacity=0.55))
    front = svg.linear("前草", [(0, "#1d4a3b"), (100, "#10291f")])
    svg.add(path("M0 2050 Q150 2010 300 2060 Q540 2020 780 2064 Q930 2016 1080 2046 L1080 2160 L0 2160Z", fill=front))
    for x, y, s, kind in [(56, 2110, 1.0, "粉"), (112, 2128, 0.7, "蓝"), (1018, 2112, 1.0, "蓝"), (962, 2130, 0.7, "粉")]:
        svg.add(mushroom(svg, x, y, s, kind))
    fly = svg.glow("萤", "#b8ff60", 0.5)
    for _ in range(14):
        x, y = rng.choice([rng.uniform(8, 40), rng.uniform(1040, 1072)]), rng.uniform(420, 1330)
        if rng.random() < 0.4:
            x, y = rng.uniform(20, 1060), rng.uniform(2010, 2140)
        svg.add(circle(x, y, 11, fill=fly), circle(x, y, 2.6, fill="#f6ffb0"))
    return svg


def mushroom(svg, x, y, s, kind):
    """A glowing meadow mushroom with its foot on (x, y)."""
    cap = {"粉": ("#ffb0cc", "#d8507e"), "蓝": ("#a8e4ff", "#4a8ad8")}[kind]
    halo = svg.glow("菇晕", cap[0], 0.45)
    stem = svg.linear("菇柄", [(0, "#fff4dc"), (100, "#e0c89a")])
    top = svg.linear("菇" + kind, [(0, cap[0]), (100, cap[1])])
    parts = [
        circle(0, -34, 56, fill=halo),
        path("M-9 0 Q-11 -22 -7 -34 L7 -34 Q11 -22 9 0Z", fill=stem, stroke=INK, stroke_width=4,
             stroke_linejoin="round"),
        path("M-30 -30 Q-30 -62 0 -64 Q30 -62 30 -30 Q0 -24 -30 -30Z", fill=top, stroke=INK, stroke_width=4.5,
             stroke_linejoin="round"),
        circle(-12, -48, 5, fill=WHITE, opacity=0.7),
        circle(10, -52, 3.5, fill=WHITE, opacity=0.7),
        circle(16, -38, 4, fill=WHITE, opacity=0.5),
    ]
    return group(parts, f"translate({num(x)} {num(y)}) scale({s})")


def board_backdrop():
    """The board's frame: a lavender jelly rim around a checkered night lawn
    whose cells sit exactly under the 10 × 10 tiles."""
    rng = random.Random(11)
    outer = BOARD + 2 * BOARD_RIM
    svg = Svg(outer, outer + 14)
    rim = svg.linear("框", [(0, "#8a84ee"), (55, "#615ac8"), (100, "#4a43a8")])
    svg.add(rect(12, 22, outer - 16, outer - 14, 48, fill=SHADOW, opacity=0.45),
            rect(4, 4, outer - 8, outer - 8, 48, fill=rim, stroke=INK, stroke_width=8),
            rect(22, 12, outer - 44, 12, 6, fill=svg.gloss_band("框光", 0.55, 0.05)))
    o = BOARD_RIM
    svg.add(rect(o, o, BOARD, BOARD, 6, fill="#2e6b48"))
    for row in range(10):
        for col in range(10):
            if (row + col) % 2 == 0:
                svg.add(rect(o + col * TILE, o + row * TILE, TILE, TILE, fill="#38794f"))
    for row in range(10):
        for col in range(10):
            if rng.random() < 0.55:
                x = o + col * TILE + rng.uniform(16, 77)
                y = o + row * TILE + rng.uniform(30, 84)
                svg.add(path(f"M{num(x - 5)} {num(y)} L{num(x - 7)} {num(y - 9)} M{num(x)} {num(y)} "
                             f"L{num(x + 1)} {num(y - 12)} M{num(x + 5)} {num(y)} L{num(x + 8)} {num(y - 8)}",
                             fill="none", stroke="#5aa866", stroke_width=2.5, stroke_linecap="round", opacity=0.55))
            if rng.random() < 0.12:
                x = o + col * TILE + rng.uniform(14, 79)
                y = o + row * TILE + rng.uniform(14, 79)
                colour = rng.choice(["#ffb0cc", STAR_LIGHT, "#a8e4ff"])
                svg.add(circle(x, y, 3, fill=colour, opacity=0.8))
    edge = 40
    for x, y, w, h, direction in [(o, o, BOARD, edge, (0, 0, 0, 100)), (o, o + BOARD - edge, BOARD, edge, (0, 100, 0, 0)),
                                  (o, o, edge, BOARD, (0, 0, 100, 0)), (o + BOARD - edge, o, edge, BOARD, (100, 0, 0, 0))]:
        fade = svg.linear("暗", [(0, SHADOW, 0.35), (100, SHADOW, 0)], *direction)
        svg.add(rect(x, y, w, h, fill=fade))
    svg.add(rect(o - 2.5, o - 2.5, BOARD + 5, BOARD + 5, 8, fill="none", stroke=INK, stroke_width=5))
    for cx, cy in [(outer / 2, 14), (outer / 2, outer - 14), (14, outer / 2), (outer - 14, outer / 2)]:
        svg.add(circle(cx, cy, 6.5, fill=GOLD, stroke=INK, stroke_width=3), circle(cx - 2, cy - 2, 2, fill=WHITE))
    glow = svg.glow("星晕", STAR_LIGHT, 0.5)
    for cx, cy in [(16, 16), (outer - 16, outer - 16)]:
        svg.add(circle(cx, cy, 22, fill=glow), sparkle(cx, cy, 12, GOLD, 0.95))
    return svg


def strip(enemy):
    """The frame of one side's reserve: a tab with the side's name and a dark
    body; the enemy's is rose red with little horns, ours lavender with gold.
    The list shows through the body from (24, 84), 992 × 200."""
    svg = Svg(1040, 306)
    if enemy:
        body = svg.linear("体", [(0, "#4a2244"), (100, "#2a1330")])
        rim_line, tab = "#ff8a8a", ENEMY_RED
    else:
        body = svg.linear("体", [(0, "#2e3578"), (100, "#1c2150")])
        rim_line, tab = GOLD, SECONDARY
    svg.add(rect(10, 56, 1024, 246, 36, fill=SHADOW, opacity=0.4),
            rect(4, 44, 1032, 256, 36, fill=body, stroke=INK, stroke_width=6),
            rect(14, 54, 1012, 236, 28, fill="none", stroke=rim_line, stroke_width=3, opacity=0.5),
            rect(40, 56, 960, 20, 10, fill=svg.gloss_band("体光", 0.22, 0)))
    if enemy:
        horn = svg.linear("角", [(0, "#fff4dc"), (100, "#e0c89a")])
        for x, lean in [(66, -1), (194, 1)]:
            svg.add(path(f"M{x - 16} 36 Q{x - 8 + 3 * lean} 14 {x + 12 * lean} 2.5 Q{x + 8 + 3 * lean} 14 {x + 16} 36Z",
                         fill=horn, stroke=INK, stroke_width=4, stroke_linejoin="round"))
    face = svg.linear("签", [(0, tab[0]), (55, tab[1]), (100, tab[1])])
    svg.add(rect(30, 26, 200, 52, 26, fill=tab[2], stroke=INK, stroke_width=5),
            rect(30, 20, 200, 52, 26, fill=face, stroke=INK, stroke_width=5),
            rect(50, 25, 160, 16, 8, fill=svg.gloss_band("签光")),
            circle(52, 38, 4, fill=WHITE, opacity=0.9))
    if not enemy:
        svg.add(sparkle(54, 48, 10, GOLD), sparkle(206, 48, 10, GOLD))
    return svg


def veil():
    svg = Svg(992, 200)
    svg.add(rect(0, 0, 992, 200, 24, fill=SHADOW, opacity=0.66),
            rect(3, 3, 986, 194, 22, fill="none", stroke="#c2b4ff", stroke_width=2.5, opacity=0.35))
    return svg


def reserve_frame(chosen):
    """A reserve entry, 150 × 190; the chosen one glows gold."""
    svg = Svg(150, 190)
    if chosen:
        body = svg.linear("框", [(0, "#6a72dc"), (100, "#3a3f9a")])
        svg.add(rect(7, 10, 140, 178, 28, fill=SHADOW, opacity=0.35),
                rect(3, 3, 144, 180, 28, fill=body, stroke=INK, stroke_width=5),
                rect(10, 10, 130, 166, 22, fill="none", stroke=GOLD, stroke_width=6),
                rect(10, 10, 130, 166, 22, fill="none", stroke="#fff2a8", stroke_width=2, opacity=0.8),
                rect(22, 16, 106, 26, 13, fill=svg.gloss_band("光", 0.4, 0)),
                ellipse(75, 117, 50, 11, fill=svg.linear("台", [(0, GOLD, 0.5), (100, GOLD, 0.1)])),
                sparkle(24, 24, 12, GOLD), sparkle(128, 164, 10, GOLD), circle(128, 24, 3, fill=STAR_LIGHT))
    else:
        body = svg.linear("框", [(0, "#444ca0"), (100, "#30367a")])
        svg.add(rect(7, 10, 140, 178, 28, fill=SHADOW, opacity=0.35),
                rect(3, 3, 144, 180, 28, fill=body, stroke=INK, stroke_width=5),
                rect(10, 10, 130, 166, 22, fill="none", stroke="#9aa4ff", stroke_width=3, opacity=0.45),
                rect(22, 14, 106, 26, 13, fill=svg.gloss_band("光", 0.28, 0)),
                ellipse(75, 117, 48, 10, fill="#1c2150", opacity=0.55),
                circle(26, 26, 4, fill=WHITE, opacity=0.6))
    return svg


def button(colours, width, icon=None):
    svg = Svg(width, 100)
    pill_button(svg, width, 100, *colours)
    if icon:
        icon(svg)
    return svg


def sword_icon(svg):
    """A little sword across the left of the face."""
    blade = svg.linear("刃", [(0, WHITE), (100, "#9aa4d8")], 0, 0, 100, 100)
    hilt = svg.linear("柄", [(0, "#fff2a8"), (100, GOLD_DARK)])
    parts = [
        path("M-5 8 L-5 -30 L0 -38 L5 -30 L5 8Z", fill=blade, stroke=INK, stroke_width=3.5, stroke_linejoin="round"),
        path("M0 -32 L0 4", stroke=WHITE, stroke_width=1.8, opacity=0.8),
        rect(-14, 7, 28, 7, 3.5, fill=hilt, stroke=INK, stroke_width=3),
        rect(-3.5, 13, 7, 11, 3, fill="#8a5a3a", stroke=INK, stroke_width=3),
        circle(0, 26, 4, fill=hilt, stroke=INK, stroke_width=2.5),
    ]
    svg.add(group(parts, "translate(52 46) rotate(40)"))


def arrows_icon(svg):
    """Four teal arrows: a step in any direction."""
    teal = svg.linear("箭", [(0, "#b8f4ff"), (100, "#3aa8c8")])
    arrow = "M0 -24 L9 -13 L4 -13 L4 -4 L-4 -4 L-4 -13 L-9 -13Z"
    parts = [path(arrow, fill=teal, stroke=INK, stroke_width=3, stroke_linejoin="round",
                  transform=f"rotate({a})") for a in (0, 90, 180, 270)]
    parts.append(circle(0, 0, 5, fill="#b8f4ff", stroke=INK, stroke_width=2.5))
    svg.add(group(parts, "translate(52 44)"))


def drop_icon(svg):
    """A little green slime dropping onto a gold marker."""
    svg.add(ellipse(52, 66, 20, 5, fill=GOLD, stroke=INK, stroke_width=2.5),
            slime(svg, 52, 62, 17, "绿色", 3, shadow=False),
            path("M30 18 L30 30 M25 25 L30 30 L35 25", fill="none", stroke=CREAM, stroke_width=3,
                 stroke_linecap="round", stroke_linejoin="round"))


def tv_icon(svg):
    """The rewarded-video sign of the home page, small."""
    tv = svg.linear("电视", [(0, "#ffb3c6"), (100, "#ee6b8e")])
    screen = svg.linear("屏", [(0, "#2e3578"), (100, "#1c2150")])
    svg.add(path("M44 20 L52 28 M68 20 L60 28", stroke=INK, stroke_width=3.5, stroke_linecap="round"),
            rect(30, 27, 52, 40, 10, fill=tv, stroke=INK, stroke_width=4),
            rect(36, 32, 40, 29, 6, fill=screen, stroke=INK, stroke_width=2.5),
            path("M50 38 L64 46.5 L50 55Z", fill=GOLD, stroke=INK, stroke_width=2.5, stroke_linejoin="round"),
            rect(39, 35, 16, 4, 2, fill=WHITE, opacity=0.25))


# ---- the board ---------------------------------------------------------------

def tile(tint=None):
    """A tile's own look: nearly clear, so that what rises over a tile drawn
    later (numbers, effects) stays visible; the lawn is the backdrop's."""
    svg = Svg(TILE, TILE)
    if tint:
        svg.add(rect(3, 3, 87, 87, 12, fill=tint, opacity=0.38))
    svg.add(rect(1.5, 1.5, 90, 90, 12, fill="none", stroke=SHADOW, stroke_width=3, opacity=0.22),
            path("M7 80 L7 19 Q7 7 19 7 L80 7", fill="none", stroke=WHITE, stroke_width=2, stroke_linecap="round",
                 opacity=0.12))
    return svg


def empty_tile_object():
    """Nothing on the tile: a clear sprite, so the image shows whatever it is given later."""
    return Svg(TILE, TILE)


def tree():
    svg = Svg(TILE, TILE)
    trunk = svg.linear("干", [(0, "#a8754a"), (100, "#6b4428")], 0, 0, 100, 0)
    leaves = svg.linear("叶", [(0, "#6fc070"), (50, "#3a8a52"), (100, "#1f5a3a")])
    blobs = [(46.5, 40, 25), (27, 50, 17), (66, 50, 17), (46.5, 22, 16), (33, 30, 13), (60, 30, 13)]
    svg.add(ellipse(46.5, 84, 30, 6.5, fill=SHADOW, opacity=0.4),
            path("M40 84 Q42 72 41 58 L52 58 Q51 72 54 84Z", fill=trunk, stroke=INK, stroke_width=4,
                 stroke_linejoin="round"))
    svg.add(*[circle(x, y, r, fill=INK, stroke=INK, stroke_width=8) for x, y, r in blobs])
    svg.add(*[circle(x, y, r, fill=leaves) for x, y, r in blobs])
    svg.add(circle(34, 27, 8, fill="#8fd88a", opacity=0.5), circle(52, 18, 6, fill="#8fd88a", opacity=0.45),
            circle(24, 46, 6, fill="#8fd88a", opacity=0.35),
            tilted_ellipse(32, 24, 6, 3, -38, fill=WHITE, opacity=0.6),
            circle(62, 56, 4, fill="#ffb0cc", stroke=INK, stroke_width=2),
            circle(40, 52, 3.5, fill="#ffb0cc", stroke=INK, stroke_width=2),
            circle(70, 36, 3.5, fill="#ffb0cc", stroke=INK, stroke_width=2))
    return svg


def stone():
    svg = Svg(TILE, TILE)
    rock = svg.linear("石", [(0, "#b8b4dc"), (50, "#7c78a8"), (100, "#4e4a7a")], 0, 0, 60, 100)
    svg.add(ellipse(46.5, 78, 38, 8, fill=SHADOW, opacity=0.4),
            path("M12 74 Q8 48 26 34 Q40 20 58 26 Q80 32 82 56 Q84 74 70 78 Q40 84 12 74Z", fill=rock, stroke=INK,
                 stroke_width=4.5, stroke_linejoin="round"),
            path("M72 78 Q78 66 88 70 Q92 78 84 82 Q76 84 72 78Z", fill=rock, stroke=INK, stroke_width=3.5,
                 stroke_linejoin="round"),
            path("M26 34 Q40 24 56 27 Q52 36 40 38 Q30 40 26 34Z", fill="#5aa866", stroke=INK, stroke_width=2.5,
                 stroke_linejoin="round"),
            tilted_ellipse(28, 46, 8, 4, -38, fill=WHITE, opacity=0.55), circle(40, 42, 2.5, fill=WHITE, opacity=0.6),
            path("M58 48 L64 58 L60 66", fill="none", stroke=INK, stroke_width=2.5, stroke_linecap="round",
                 stroke_linejoin="round", opacity=0.8))
    return svg


def pool(frozen):
    """A pond in its grassy bank; frozen, the same pond iced over."""
    svg = Svg(TILE, TILE)
    bank = svg.linear("岸", [(0, "#4a9660"), (100, "#245a45")])
    svg.add(ellipse(46.5, 54, 42, 31, fill=bank, stroke=INK, stroke_width=4))
    if frozen:
        ice = svg.linear("冰", [(0, "#f4fcff"), (50, "#c2e8ff"), (100, "#8fc8f0")], 0, 0, 60, 100)
        svg.add(ellipse(46.5, 55, 34, 23, fill=ice, stroke=INK, stroke_width=3),
                path("M24 50 L38 56 L46 48 L58 58 L70 52", fill="none", stroke="#6cb0e0", stroke_width=2.5,
                     stroke_linecap="round", stroke_linejoin="round"),
                path("M38 56 L36 68 M58 58 L62 70", fill="none", stroke="#6cb0e0", stroke_width=2,
                     stroke_linecap="round"),
                tilted_ellipse(32, 44, 9, 3.5, -20, fill=WHITE, opacity=0.9),
                polygon([(56, 42), (60, 44), (57, 46)], fill=WHITE, opacity=0.9),
                sparkle(64, 44, 7, WHITE, 0.95),
                path("M9 46 Q14 36 24 30 M80 60 Q84 52 82 44", fill="none", stroke=WHITE, stroke_width=4,
                     stroke_linecap="round", opacity=0.85))
    else:
        water = svg.linear("水", [(0, "#8fd0ff"), (50, "#3a88d8"), (100, "#2a6fc0")])
        svg.add(ellipse(46.5, 55, 34, 23, fill=water, stroke=INK, stroke_width=3),
                path("M30 50 Q38 46 46 50 M50 62 Q58 58 66 62", fill="none", stroke=WHITE, stroke_width=2.5,
                     stroke_linecap="round", opacity=0.5),
                tilted_ellipse(32, 45, 8, 3, -20, fill=WHITE, opacity=0.7),
                path("M60 42 A8 6 0 1 0 70 46 L64 46Z", fill="#6fd36a", stroke=INK, stroke_width=2.5,
                     stroke_linejoin="round"),
                circle(66, 44, 3, fill="#ffb0cc", stroke=INK, stroke_width=1.5))
    for x, y, r in [(12, 58, 5), (80, 66, 4.5), (30, 80, 4)]:
        svg.add(ellipse(x, y, r, r * 0.75, fill="#9a96c8", stroke=INK, stroke_width=2))
    return svg


def spore(colour):
    """Glowing puffball spores in one slime colour."""
    light, base, dark, _ = SLIME_COLOURS[colour]
    halo_colour = {"黑色": "#9a7cff", "白色": STAR_LIGHT}.get(colour, light)
    svg = Svg(TILE, TILE)
    cap = svg.linear("伞", [(0, light), (55, base), (100, dark)])
    stem = svg.linear("柄", [(0, "#fff4dc"), (100, "#e0c89a")])
    svg.add(circle(46.5, 50, 44, fill=svg.glow("晕", halo_colour, 0.55, 0.4)),
            ellipse(46.5, 80, 32, 6, fill=SHADOW, opacity=0.35))
    dots = WHITE if colour != "白色" else "#c9c4ff"
    for x, y, r in [(24, 78, 10), (68, 78, 12), (46, 80, 17)]:
        stem_h = r * 0.9
        svg.add(path(f"M{num(x - r * 0.35)} {num(y)} Q{num(x - r * 0.42)} {num(y - stem_h * 0.6)} {num(x - r * 0.3)} "
                     f"{num(y - stem_h)} L{num(x + r * 0.3)} {num(y - stem_h)} Q{num(x + r * 0.42)} "
                     f"{num(y - stem_h * 0.6)} {num(x + r * 0.35)} {num(y)}Z",
                     fill=stem, stroke=INK, stroke_width=3, stroke_linejoin="round"),
                path(f"M{num(x - r)} {num(y - stem_h)} Q{num(x - r)} {num(y - stem_h - r * 1.7)} {num(x)} "
                     f"{num(y - stem_h - r * 1.75)} Q{num(x + r)} {num(y - stem_h - r * 1.7)} {num(x + r)} "
                     f"{num(y - stem_h)} Q{num(x)} {num(y - stem_h + r * 0.3)} {num(x - r)} {num(y - stem_h)}Z",
                     fill=cap, stroke=INK, stroke_width=3.5, stroke_linejoin="round"),
                circle(x - r * 0.4, y - stem_h - r * 1.05, r * 0.22, fill=dots, opacity=0.75),
                circle(x + r * 0.35, y - stem_h - r * 1.2, r * 0.16, fill=dots, opacity=0.75),
                circle(x + r * 0.05, y - stem_h - r * 0.5, r * 0.14, fill=dots, opacity=0.6))
    for x, y, r in [(20, 34, 3.5), (34, 18, 2.8), (64, 24, 3.2), (78, 44, 2.6), (50, 12, 2.2)]:
        svg.add(circle(x, y, r * 2.4, fill=svg.glow("孢", halo_colour, 0.6)),
                circle(x, y, r, fill=light, stroke=INK, stroke_width=1.5), circle(x - r * 0.3, y - r * 0.3,
                                                                                   r * 0.35, fill=WHITE))
    return svg


def placement_marker():
    svg = Svg(TILE, TILE)
    svg.add(circle(46.5, 46.5, 45, fill=svg.glow("晕", GOLD, 0.55, 0.5)),
            circle(46.5, 46.5, 33, fill="none", stroke=INK, stroke_width=9),
            circle(46.5, 46.5, 33, fill="none", stroke=GOLD, stroke_width=4.5),
            path("M34 38 L46.5 51 L59 38", fill="none", stroke=INK, stroke_width=10, stroke_linecap="round",
                 stroke_linejoin="round"),
            path("M34 38 L46.5 51 L59 38", fill="none", stroke=GOLD, stroke_width=5, stroke_linecap="round",
                 stroke_linejoin="round"),
            sparkle(74, 18, 10, STAR_LIGHT, 0.95), sparkle(18, 76, 7, STAR_LIGHT, 0.85))
    return svg


def move_marker():
    svg = Svg(TILE, TILE)
    svg.add(circle(46.5, 46.5, 42, fill=svg.glow("晕", "#5ad0e0", 0.55, 0.45)),
            circle(46.5, 46.5, 24, fill="none", stroke=INK, stroke_width=8),
            circle(46.5, 46.5, 24, fill="none", stroke="#8ff0e8", stroke_width=4),
            circle(46.5, 46.5, 8, fill="#b8f4ff", stroke=INK, stroke_width=3),
            circle(44.5, 44.5, 2.5, fill=WHITE))
    return svg


def attack_marker():
    """A red target around the enemy: corner brackets and a ring with ticks,
    clear in the middle, where the slime stands."""
    svg = Svg(TILE, TILE)
    svg.add(circle(46.5, 46.5, 46, fill=svg.radial("晕", [(0, "#ff6b6b", 0), (60, "#ff6b6b", 0.05),
                                                          (100, "#ff6b6b", 0.45)])),
            circle(46.5, 46.5, 40, fill="none", stroke="#ff8a8a", stroke_width=2.5, opacity=0.85))
    ticks = "M46.5 2 L46.5 12 M46.5 81 L46.5 91 M2 46.5 L12 46.5 M81 46.5 L91 46.5"
    corners = "M7 26 L7 7 L26 7 M67 7 L86 7 L86 26 M86 67 L86 86 L67 86 M26 86 L7 86 L7 67"
    for width, colour in [(9, INK), (5, "#ff6b6b")]:
        svg.add(path(corners, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round",
                     stroke_linejoin="round"),
                path(ticks, fill="none", stroke=colour, stroke_width=width - 2, stroke_linecap="round"))
    return svg


# ---- slimes on the board -------------------------------------------------------

def slime_picture(colour):
    svg = Svg(80, 80)
    svg.add(slime(svg, 40, 65, 36, colour, 4))
    return svg


def level_ring(kind):
    """The level badge: ours gold around blue, the enemy's red with horns, the
    reserve's plain violet."""
    svg = Svg(36, 36)
    if kind == "敌人":
        horn = svg.linear("角", [(0, "#fff4dc"), (100, "#e0c89a")])
        svg.add(path("M5 16 Q2 8 3.5 1.5 Q11 4 15 10Z", fill=horn, stroke=INK, stroke_width=2.5,
                     stroke_linejoin="round"),
                path("M31 16 Q34 8 32.5 1.5 Q25 4 21 10Z", fill=horn, stroke=INK, stroke_width=2.5,
                     stroke_linejoin="round"))
        outer = svg.linear("环", [(0, "#ffc4b8"), (50, "#ff6b6b"), (100, "#b83040")])
        inner = svg.linear("心", [(0, "#6a1a34"), (100, "#2a0a18")])
        cy, r = 20, 14.5
    elif kind == "我方":
        outer = svg.linear("环", [(0, "#fff2a8"), (50, GOLD), (100, GOLD_DARK)])
        inner = svg.linear("心", [(0, "#5cb8ff"), (100, "#2a4aa8")])
        cy, r = 18, 16
    else:
        outer = svg.linear("环", [(0, "#c9b8ff"), (50, "#9d8cff"), (100, "#6a58d6")])
        inner = svg.linear("心", [(0, "#4a3aa6"), (100, "#2e2478")])
        cy, r = 18, 16
    svg.add(circle(18, cy, r, fill=outer, stroke=INK, stroke_width=3),
            circle(18, cy, r - 5, fill=inner, stroke=INK, stroke_width=1.8),
            tilted_ellipse(11.5, cy - r * 0.6, 3.4, 1.8, -38, fill=WHITE, opacity=0.85))
    return svg


def trough():
    svg = Svg(68, 11)
    svg.add(rect(1.25, 1.25, 65.5, 8.5, 4.25, fill="#1c2150", stroke=INK, stroke_width=2.5))
    return svg


def fill_bar(colours, stem):
    svg = Svg(64, 7)
    bar(svg, 64, 7, colours, stem)
    return svg


def shield():
    """The light skill's shield: a gold bubble round the slime."""
    svg = Svg(92, 92)
    svg.add(circle(46, 46, 43, fill=svg.radial("盾", [(0, GOLD, 0), (70, GOLD, 0.08), (100, GOLD, 0.4)])),
            circle(46, 46, 43, fill="none", stroke=GOLD, stroke_width=3, opacity=0.9),
            circle(46, 46, 39, fill="none", stroke="#fff2a8", stroke_width=1.5, opacity=0.6),
            path("M16 34 Q22 18 38 11", fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round",
                 opacity=0.75),
            circle(46, 8, 2.5, fill=WHITE, opacity=0.8),
            sparkle(76, 16, 8, STAR_LIGHT, 0.95))
    return svg


# ---- skill frames ---------------------------------------------------------------

def bloom(i):
    """Healing: a green bloom that opens over frames 0–5 and fades over 6–9."""
    svg = Svg(TILE, TILE)
    c = TILE / 2
    s = 0.3 + 0.7 * min(i, 5) / 5 + 0.04 * max(0, i - 5)
    a = 1 if i <= 5 else 1 - (i - 5) / 5
    svg.add(circle(c, c, 44 * s, fill=svg.glow("晕", "#8fe88a", 0.6)))
    leaf = svg.linear("叶", [(0, "#c4f7a0"), (100, "#2f8a3e")])
    for k in range(6):
        angle = k * 60 + i * 9
        svg.add(group([ellipse(0, -24, 7, 12, fill=leaf, stroke=INK, stroke_width=2.5 / s, opacity=a),
                       ellipse(-2, -28, 2, 4, fill=WHITE, opacity=0.7 * a)],
                      f"translate({num(c)} {num(c)}) scale({s:.3f}) rotate({angle})"))
    svg.add(circle(c, c, 9 * s, fill="#fff8e7", stroke=INK, stroke_width=2.5, opacity=a),
            circle(c, c, 5 * s, fill=GOLD, opacity=a))
    for x, y0, speed, r in [(24, 70, 5, 6), (68, 74, 6, 7), (50, 58, 4, 5)]:
        y = y0 - speed * i
        if y > 8:
            d = (f"M{num(x - r)} {num(y)} L{num(x + r)} {num(y)} M{num(x)} {num(y - r)} L{num(x)} {num(y + r)}")
            svg.add(path(d, stroke=INK, stroke_width=6, stroke_linecap="round", opacity=a),
                    path(d, stroke="#8fe88a", stroke_width=3, stroke_linecap="round", opacity=a))
    svg.add(sparkle(c + 30 * s, c - 30 * s, 7, STAR_LIGHT, 0.9 * a))
    return svg


def chill():
    """The sign of the ice skill, left on a chilled slime: a snowflake badge."""
    svg = Svg(40, 40)
    badge = svg.linear("霜", [(0, "#e8f8ff"), (50, "#8fd0ff"), (100, "#4a8ad8")])
    svg.add(circle(20, 20, 16.5, fill=badge, stroke=INK, stroke_width=3))
    flake = []
    for k in range(6):
        flake.append(path("M0 0 L0 -11 M0 -6 L-4 -9 M0 -6 L4 -9", fill="none", stroke=WHITE, stroke_width=2.4,
                          stroke_linecap="round", transform=f"rotate({k * 60})"))
    svg.add(group(flake, "translate(20 20)"),
            circle(20, 20, 2.5, fill=WHITE),
            tilted_ellipse(12, 11, 3.5, 1.8, -38, fill=WHITE, opacity=0.8))
    return svg


def fireball(i):
    """A round fireball, two flicker frames."""
    svg = Svg(60, 60)
    svg.add(circle(30, 30, 29, fill=svg.glow("晕", "#ff9a4a", 0.6, 0.4)))
    flame = svg.linear("焰", [(0, "#ffd46b"), (50, "#ff7a3a"), (100, "#e0402a")])
    svg.add(polygon(wavy_circle(30, 30, 19 + i, 3.5, 9, 20 * i), fill=flame, stroke=INK, stroke_width=3,
                    stroke_linejoin="round"))
    core = svg.linear("芯", [(0, "#fff6d0"), (100, GOLD)])
    svg.add(circle(30, 30, 11 + i, fill=core),
            circle(26, 25, 4, fill=WHITE, opacity=0.9),
            circle(36, 36, 2, fill=WHITE, opacity=0.5))
    return svg


def lightning(i):
    """Purple lightning falling on the slime: a charge, half a bolt, the strike."""
    svg = Svg(TILE, TILE)
    glow = svg.glow("晕", "#b07cff", 0.6, 0.4)
    svg.add(circle(46.5, 12, 16 + 4 * i, fill=glow))
    bolt = [(54, 2), (36, 38), (48, 40), (40, 72), (64, 32), (52, 30), (66, 2)]
    if i >= 1:
        length = 0.55 if i == 1 else 1
        pts = [(x, 2 + (y - 2) * length) for x, y in bolt]
        fill = svg.linear("电", [(0, WHITE), (50, "#e2ccff"), (100, "#b07cff")])
        svg.add(polyline_glow(pts), polygon(pts, fill=fill, stroke=INK, stroke_width=3, stroke_linejoin="round"))
    if i == 2:
        svg.add(circle(41, 72, 19, fill=svg.glow("闪", "#e2ccff", 0.8, 0.4)),
                polygon(star_points(41, 72, 13, 5, 6, 10), fill="#fff2a8", stroke=INK, stroke_width=2.5,
                        stroke_linejoin="round"))
    for x, y, r in [(20, 20, 5), (76, 16, 6), (72, 50, 4)][: i + 1]:
        svg.add(sparkle(x, y, r + 2, "#e2ccff", 0.95))
    return svg


def polyline_glow(points):
    pts = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    return f'<polygon points="{pts}" fill="#b07cff" opacity="0.35" stroke="#b07cff" stroke-width="10" ' \
           f'stroke-linejoin="round"/>'


def portal(i):
    """The dark skill's portal: opens over frames 0–2, then closes to 6."""
    svg = Svg(TILE, TILE)
    s = [0.22, 0.6, 1.0, 0.94, 0.74, 0.46, 0.18][i]
    c = TILE / 2
    svg.add(circle(c, c, 46 * s, fill=svg.glow("晕", "#9a7cff", 0.6, 0.45)))
    disc = svg.radial("洞", [(0, "#0b0a22"), (55, "#3a2470"), (88, "#6a3fb8"), (100, "#b07cff")])
    arms = []
    for k in range(3):
        arms.append(path("M0 0 Q14 -6 18 -20 Q20 -30 12 -36", fill="none", stroke="#e2ccff", stroke_width=3,
                         stroke_linecap="round", opacity=0.6, transform=f"rotate({k * 120})"))
    svg.add(circle(c, c, 38 * s, fill=disc, stroke=INK, stroke_width=3),
            group(arms, f"translate({num(c)} {num(c)}) scale({s:.3f}) rotate({i * 50})"),
            circle(c, c, 38 * s - 3, fill="none", stroke="#e2ccff", stroke_width=1.5, opacity=0.5))
    rng = random.Random(i)
    for _ in range(4):
        a = rng.uniform(0, 2 * math.pi)
        r = (40 + rng.uniform(0, 6)) * s + 2
        svg.add(circle(c + r * math.cos(a), c + r * math.sin(a), 2.5, fill="#e2ccff", opacity=0.8))
    return svg


# ---- writing everything --------------------------------------------------------

def sprites():
    yield "战斗/背景", background()
    yield "战斗/棋盘底", board_backdrop()
    yield "战斗/敌方栏", strip(True)
    yield "战斗/我方栏", strip(False)
    yield "战斗/蒙版", veil()
    yield "战斗/史莱姆框框", reserve_frame(False)
    yield "战斗/选中史莱姆框框", reserve_frame(True)
    yield "战斗/按钮", button(PRIMARY, 220)
    yield "战斗/按钮_次要", button(SECONDARY, 240)
    yield "战斗/钮_攻击", button(SECONDARY, 240, sword_icon)
    yield "战斗/钮_移动", button(SECONDARY, 240, arrows_icon)
    yield "战斗/钮_落子", button(SECONDARY, 240, drop_icon)
    yield "战斗/钮_视频", button(VIOLET, 460, tv_icon)
    yield "战斗/默认", tile()
    yield "战斗/移动", tile("#5ad0e0")
    yield "战斗/攻击", tile("#ff6b6b")
    yield "战斗/空", empty_tile_object()
    yield "战斗/0", tree()
    yield "战斗/1", stone()
    yield "战斗/2", pool(False)
    for k, colour in enumerate(SPORES, start=3):
        yield f"战斗/{k}", spore(colour)
    yield "战斗/选中", placement_marker()
    yield "战斗/可移动", move_marker()
    yield "战斗/可攻击", attack_marker()
    yield "战斗/等级圈圈", level_ring("我方")
    yield "战斗/敌人等级圈圈", level_ring("敌人")
    yield "战斗/等级牌", level_ring("储备")
    yield "战斗/血条底", trough()
    yield "战斗/血条", fill_bar(("#ff6b6b", "#ff9a8a"), "血")
    yield "战斗/蓝条", fill_bar(("#5cb8ff", "#a8e4ff"), "蓝")
    for colour in SLIME_COLOURS:
        yield f"史莱姆/{colour}", slime_picture(colour)
    for i in range(10):
        yield f"技能/0/{i}", bloom(i)
    yield "技能/1/冰冻", pool(True)
    yield "技能/1/寒霜", chill()
    for i in range(2):
        yield f"技能/2/火球{i}", fireball(i)
    for i in range(3):
        yield f"技能/3/闪电{i}", lightning(i)
    for i in range(7):
        yield f"技能/4/{i}", portal(i)
    yield "技能/5/护盾", shield()


if __name__ == "__main__":
    write_sprites(sprites())
