#!/usr/bin/env python3
"""Draws the sprites of the colony screens: the team list and its rows, the
slime's detail page with its radar webs and talent slots, level-up, fusion,
differentiation, the gacha, and the 21 talent icons.

    python3 tools/art/管理素材.py [data folder]

Writes under data/队伍/, data/抽卡/ and data/天赋/. The frames are drawn by the
same rules as the shared panel frame, so a screen that needs another shape
keeps the same rim, header band and studs.
"""

import math
import random

from 矢量图 import (write_sprites, CREAM, GOLD, GOLD_DARK, INK, SHADOW, SLIME_COLOURS, STAR_LIGHT, WHITE, Svg, bar, circle,
                 ellipse, group, num, path, pill_button, polygon, rect, slime, sparkle, tilted_ellipse, wavy_circle)
from 战斗素材 import PRIMARY, SECONDARY

ROSE = ("#ffb3c6", "#ee6b8e", "#a8345a")
ELEMENT_COLOURS = ["绿色", "蓝色", "红色", "紫色", "金色", "黑色", "白色"]

# The radar webs: six corners, the first up, the rest clockwise.
WEB_SIZE = 280
WEB_RADIUS = 120


# ---- frames and surfaces ----------------------------------------------------------

def studded_sparkle(cx, cy, r):
    """The gold sparkle with an ink line that ends the header's divider."""
    k = r * 0.22
    d = (f"M{num(cx)} {num(cy - r)} Q{num(cx + k)} {num(cy - k)} {num(cx + r)} {num(cy)} "
         f"Q{num(cx + k)} {num(cy + k)} {num(cx)} {num(cy + r)} Q{num(cx - k)} {num(cy + k)} {num(cx - r)} {num(cy)} "
         f"Q{num(cx - k)} {num(cy - k)} {num(cx)} {num(cy - r)}Z")
    return path(d, fill=GOLD, stroke=INK, stroke_width=3, stroke_linejoin="round")


def panel_frame(width, height, seed):
    """A pop-up frame: lavender jelly rim, indigo body, the header band in the
    top 186 units with its gold divider, gold studs in the corners."""
    rng = random.Random(seed)
    svg = Svg(width, height)
    rim = svg.linear("框", [(0, "#8a84ee"), (50, "#615ac8"), (100, "#4a43a8")])
    body = svg.linear("底", [(0, "#2e3578"), (100, "#1c2150")])
    head = svg.linear("头", [(0, "#4a4fa8"), (100, "#363b8a")])
    right, bottom = width - 38.5, height - 50
    svg.add(rect(18, 30, width - 28, height - 38, 64, fill=SHADOW, opacity=0.45),
            rect(6, 6, width - 12, height - 24, 66, fill=rim, stroke=INK, stroke_width=8),
            rect(40, 14, width - 80, 22, 11, fill=svg.gloss_band("框光", 0.55, 0)),
            rect(36, 36, width - 72, height - 86, 44, fill=body, stroke=INK, stroke_width=5),
            path(f"M38.5 186 L38.5 80 Q38.5 38.5 80 38.5 L{num(width - 80)} 38.5 Q{num(right)} 38.5 {num(right)} 80 "
                 f"L{num(right)} 186Z", fill=head),
            path(f"M70 186 L{num(width - 70)} 186", stroke=GOLD, stroke_width=4, stroke_linecap="round", opacity=0.8),
            path(f"M70 194 L{num(width - 70)} 194", stroke=SHADOW, stroke_width=4, stroke_linecap="round",
                 opacity=0.35))
    for _ in range(int(width * height / 34000)):
        svg.add(circle(rng.uniform(90, width - 90), rng.uniform(240, bottom - 40), round(rng.uniform(1.5, 3.6), 1),
                       fill="#c9c4ff", opacity=rng.choice([0.1, 0.1, 0.1, 0.2])))
    svg.add(path(f"M60 {num(bottom)} Q{num(width / 2)} {num(bottom + 40)} {num(width - 60)} {num(bottom)}", fill="none",
                 stroke=SHADOW, stroke_width=6, stroke_linecap="round", opacity=0.25))
    for cx, cy in [(37, 37), (width - 37, 37), (37, height - 49), (width - 37, height - 49)]:
        svg.add(circle(cx, cy, 13, fill=GOLD, stroke=INK, stroke_width=4), circle(cx - 4, cy - 4, 4, fill=WHITE,
                                                                                   opacity=0.85))
    svg.add(studded_sparkle(70, 186, 14), studded_sparkle(width - 70, 186, 14))
    return svg


def entry(width, height, sparkles=False):
    """A list entry: lavender-indigo jelly slab with an inner rim and gloss."""
    svg = Svg(width, height)
    face = svg.linear("面", [(0, "#444ca0"), (100, "#30367a")])
    svg.add(rect(8, 14, width - 14, height - 18, 36, fill=SHADOW, opacity=0.35),
            rect(4, 4, width - 8, height - 16, 36, fill=face, stroke=INK, stroke_width=5),
            rect(12, 12, width - 24, height - 32, 29, fill="none", stroke="#9aa4ff", stroke_width=3, opacity=0.45),
            rect(30, 16, width - 60, 46, 23, fill=svg.gloss_band("光", 0.28, 0)),
            circle(40, 40, 5, fill=WHITE, opacity=0.6))
    if sparkles:
        glow = svg.glow("星晕", STAR_LIGHT, 0.4)
        for x, y, r in [(width - 44, 34, 12), (width - 70, height - 44, 8)]:
            svg.add(circle(x, y, r * 2.2, fill=glow), sparkle(x, y, r, GOLD, 0.9))
    return svg


def inset(width, height, radius=32):
    """A sunken section of a panel body, holding a group of figures."""
    svg = Svg(width, height)
    face = svg.linear("面", [(0, "#1a1f4c"), (100, "#262c68")])
    svg.add(rect(2.5, 2.5, width - 5, height - 5, radius, fill=face, stroke=INK, stroke_width=5),
            rect(8, 8, width - 16, height - 16, radius - 6, fill="none", stroke="#9aa4ff", stroke_width=2.5,
                 opacity=0.3),
            path(f"M{num(radius + 8)} 9 L{num(width - radius - 8)} 9", stroke=SHADOW, stroke_width=6,
                 stroke_linecap="round", opacity=0.4))
    return svg


def parchment_card(width, height, band):
    """A light card (the talent comparison): cream parchment with a coloured
    top band for its heading, a lip and a shadow like a button."""
    svg = Svg(width, height)
    face = svg.linear("纸", [(0, "#fff4dc"), (100, "#f3e2bf")])
    top = svg.linear("带", [(0, band[0]), (60, band[1]), (100, band[1])])
    svg.add(rect(10, 18, width - 16, height - 22, 24, fill=SHADOW, opacity=0.35),
            rect(4, 12, width - 8, height - 18, 24, fill=band[2], stroke=INK, stroke_width=5),
            rect(4, 4, width - 8, height - 18, 24, fill=face, stroke=INK, stroke_width=5),
            path(f"M6.5 76 L6.5 28 Q6.5 6.5 28 6.5 L{num(width - 28)} 6.5 Q{num(width - 6.5)} 6.5 {num(width - 6.5)} 28 "
                 f"L{num(width - 6.5)} 76Z", fill=top),
            path(f"M6.5 76 L{num(width - 6.5)} 76", stroke=INK, stroke_width=4),
            rect(30, 12, width - 60, 20, 10, fill=svg.gloss_band("光", 0.6, 0.05)),
            circle(26, 26, 4, fill=WHITE, opacity=0.9),
            rect(22, 94, width - 44, height - 134, 14, fill="none", stroke="#e0c89a", stroke_width=2.5, opacity=0.8))
    return svg


def chosen_card_rim(width, height):
    """Laid over a chosen card: a glowing gold rim and a tick badge."""
    svg = Svg(width, height)
    svg.add(rect(4, 4, width - 8, height - 18, 24, fill="none", stroke=GOLD, stroke_width=8),
            rect(10, 10, width - 20, height - 30, 19, fill="none", stroke="#fff2a8", stroke_width=2.5, opacity=0.9))
    svg.add(*tick_badge(svg, width - 48, height - 62, 28))
    svg.add(sparkle(30, height - 40, 12, GOLD), sparkle(width - 30, 100, 9, STAR_LIGHT))
    return svg


def tick_badge(svg, cx, cy, r):
    disc = svg.linear("勾底", [(0, "#fff2a8"), (55, GOLD), (100, GOLD_DARK)])
    tick = f"M{num(cx - r * 0.45)} {num(cy + r * 0.02)} L{num(cx - r * 0.1)} {num(cy + r * 0.38)} " \
           f"L{num(cx + r * 0.5)} {num(cy - r * 0.32)}"
    return [circle(cx, cy + 3, r, fill=SHADOW, opacity=0.35),
            circle(cx, cy, r, fill=disc, stroke=INK, stroke_width=4),
            path(tick, fill="none", stroke=INK, stroke_width=r * 0.42, stroke_linecap="round", stroke_linejoin="round"),
            path(tick, fill="none", stroke=CREAM, stroke_width=r * 0.2, stroke_linecap="round",
                 stroke_linejoin="round"),
            tilted_ellipse(cx - r * 0.45, cy - r * 0.5, r * 0.24, r * 0.12, -38, fill=WHITE, opacity=0.85)]


# ---- buttons -----------------------------------------------------------------------

def pill(colours, width, height):
    svg = Svg(width, height)
    pill_button(svg, width, height, *colours)
    return svg


def round_button(colours, glyph):
    """A 96-unit jelly circle like the close button, with a cream sign."""
    svg = Svg(96, 96)
    face = svg.linear("面", [(0, colours[0]), (60, colours[1]), (100, colours[1])])
    svg.add(circle(48, 54, 40, fill=SHADOW, opacity=0.35),
            circle(48, 51, 40, fill=colours[2], stroke=INK, stroke_width=5),
            circle(48, 45, 40, fill=face, stroke=INK, stroke_width=5),
            ellipse(48, 27, 26, 14, fill=svg.linear("光", [(0, WHITE, 0.7), (100, WHITE, 0.05)])))
    for width, colour in [(19, INK), (10, CREAM)]:
        svg.add(path(glyph, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round",
                     stroke_linejoin="round"))
    svg.add(circle(25, 31, 4, fill=WHITE, opacity=0.9))
    return svg


GLYPHS = {
    "上一个": "M54 28 L36 45 L54 62",
    "下一个": "M42 28 L60 45 L42 62",
    "减": "M30 45 L66 45",
    "加": "M30 45 L66 45 M48 27 L48 63",
}


# ---- the rows ----------------------------------------------------------------------

def portrait_plate(size):
    """The round stage a slime picture stands on, with a soft floor light."""
    svg = Svg(size, size)
    c = size / 2
    r = c - 6
    face = svg.radial("台", [(0, "#4a52b0"), (70, "#2e3578"), (100, "#222860")], 50, 36, 70)
    svg.add(circle(c, c + 5, r, fill=SHADOW, opacity=0.35),
            circle(c, c, r, fill=face, stroke=INK, stroke_width=5),
            circle(c, c, r - 7, fill="none", stroke="#9aa4ff", stroke_width=3, opacity=0.4),
            group([circle(0, 0, r * 0.62, fill=svg.glow("光", "#c9c4ff", 0.35, 0.4))],
                  f"translate({num(c)} {num(c + r * 0.52)}) scale(1 0.3)"),
            path(f"M{num(c - r * 0.62)} {num(c - r * 0.72)} Q{num(c)} {num(c - r * 0.98)} {num(c + r * 0.62)} "
                 f"{num(c - r * 0.72)}", fill="none", stroke=WHITE, stroke_width=max(4, r * 0.06),
                 stroke_linecap="round", opacity=0.25),
            circle(c - r * 0.7, c - r * 0.45, max(3, r * 0.05), fill=WHITE, opacity=0.6))
    return svg


def level_badge():
    """The level shown on a row: a gold ring round a blue heart, like the
    battle's own ring, big enough for three digits."""
    svg = Svg(72, 72)
    outer = svg.linear("环", [(0, "#fff2a8"), (50, GOLD), (100, GOLD_DARK)])
    inner = svg.linear("心", [(0, "#5cb8ff"), (100, "#2a4aa8")])
    svg.add(circle(36, 39, 32, fill=SHADOW, opacity=0.35),
            circle(36, 36, 32, fill=outer, stroke=INK, stroke_width=4),
            circle(36, 36, 23, fill=inner, stroke=INK, stroke_width=3),
            tilted_ellipse(22, 16, 7, 3.5, -38, fill=WHITE, opacity=0.85))
    return svg


def new_badge():
    """The sticker of a slime the player has not looked at yet."""
    svg = Svg(80, 80)
    face = svg.linear("面", [(0, "#ffb0d8"), (55, "#ff6fb5"), (100, "#d83a8a")])
    svg.add(circle(40, 40, 38, fill=svg.glow("晕", "#ff9ac8", 0.5)),
            polygon(wavy_circle(40, 42, 29, 3, 10), fill=SHADOW, opacity=0.35),
            polygon(wavy_circle(40, 39, 29, 3, 10), fill=face, stroke=INK, stroke_width=4, stroke_linejoin="round"),
            tilted_ellipse(28, 26, 7, 3.5, -38, fill=WHITE, opacity=0.8),
            sparkle(66, 14, 8, STAR_LIGHT, 0.95))
    return svg


def radio_ring():
    """An empty choice ring (the fusion list marks its chosen partner in it)."""
    svg = Svg(88, 88)
    svg.add(circle(44, 47, 34, fill=SHADOW, opacity=0.35),
            circle(44, 44, 34, fill="#1c2150", stroke=INK, stroke_width=5),
            circle(44, 44, 34, fill="none", stroke="#9aa4ff", stroke_width=3, opacity=0.6),
            path("M24 30 Q34 18 48 18", fill="none", stroke=WHITE, stroke_width=3, stroke_linecap="round",
                 opacity=0.3))
    return svg


def radio_tick():
    svg = Svg(88, 88)
    svg.add(circle(44, 44, 42, fill=svg.glow("晕", GOLD, 0.45)))
    svg.add(*tick_badge(svg, 44, 44, 27))
    return svg


def trough(width, height):
    svg = Svg(width, height)
    svg.add(rect(2, 2, width - 4, height - 4, (height - 4) / 2, fill="#1c2150", stroke=INK, stroke_width=4),
            rect(height / 2, 5, width - height, height * 0.22, height * 0.11, fill=SHADOW, opacity=0.35))
    return svg


def fill(width, height, colours, stem):
    svg = Svg(width, height)
    bar(svg, width, height, colours, stem)
    return svg


def gold_fill(width, height):
    """Experience: a gold jelly strip with a bright top and a darker foot."""
    svg = Svg(width, height)
    grad = svg.linear("金", [(0, "#fff2a8"), (45, GOLD), (100, GOLD_DARK)])
    svg.add(rect(0, 0, width, height, height / 2, fill=grad),
            rect(height / 2, 2, width - height, height * 0.3, height * 0.15, fill=WHITE, opacity=0.55))
    return svg


def ribbon(width, height):
    """The gold plate of a slime that reached the highest level."""
    svg = Svg(width, height)
    face = svg.linear("面", [(0, "#fff2a8"), (50, GOLD), (100, GOLD_DARK)])
    r = (height - 12) / 2
    svg.add(rect(6, 10, width - 12, height - 12, r, fill=SHADOW, opacity=0.35),
            rect(4, 4, width - 8, height - 12, r, fill=face, stroke=INK, stroke_width=4),
            rect(r + 4, 8, width - 2 * r - 8, (height - 12) * 0.3, (height - 12) * 0.15, fill=WHITE, opacity=0.5),
            sparkle(r + 6, height / 2 - 4, 10, CREAM), sparkle(width - r - 6, height / 2 - 4, 10, CREAM))
    return svg


# ---- the detail page's figures -------------------------------------------------------

def web(corner_colours):
    """The web behind a radar chart: hexagon rings at a quarter, half, three
    quarters and the whole of the radius, spokes, a coloured dot at each
    corner. The chart over it is as wide as the outer ring (or a multiple)."""
    svg = Svg(WEB_SIZE, WEB_SIZE)
    c = WEB_SIZE / 2

    def corner(i, r):
        a = math.radians(90 - 60 * i)
        return c + r * math.cos(a), c - r * math.sin(a)

    outer = [corner(i, WEB_RADIUS) for i in range(6)]
    svg.add(polygon([(x, y + 5) for x, y in outer], fill=SHADOW, opacity=0.35),
            polygon(outer, fill=svg.radial("底", [(0, "#3a418e"), (100, "#1c2150")]), stroke=INK, stroke_width=5,
                    stroke_linejoin="round"))
    for k in (1, 2, 3):
        svg.add(polygon([corner(i, WEB_RADIUS * k / 4) for i in range(6)], fill="none", stroke="#9aa4ff",
                        stroke_width=2, opacity=0.25 + 0.07 * k, stroke_linejoin="round"))
    for i in range(6):
        x, y = corner(i, WEB_RADIUS)
        svg.add(path(f"M{num(c)} {num(c)} L{num(x)} {num(y)}", stroke="#9aa4ff", stroke_width=2, opacity=0.3))
    svg.add(polygon(outer, fill="none", stroke="#9aa4ff", stroke_width=3, opacity=0.6, stroke_linejoin="round"))
    for i, colour in enumerate(corner_colours):
        x, y = corner(i, WEB_RADIUS)
        svg.add(circle(x, y, 9, fill=colour, stroke=INK, stroke_width=3), circle(x - 3, y - 3, 2.5, fill=WHITE,
                                                                                 opacity=0.8))
    return svg


def talent_slot():
    svg = Svg(112, 112)
    face = svg.radial("槽", [(0, "#2e3578"), (100, "#1a1f4c")])
    svg.add(rect(3, 3, 106, 106, 24, fill=face, stroke=INK, stroke_width=4),
            rect(9, 9, 94, 94, 19, fill="none", stroke="#9aa4ff", stroke_width=2, opacity=0.35))
    return svg


def form_chip():
    svg = Svg(240, 64)
    face = svg.linear("面", [(0, "#b9acff"), (55, "#8a78f0"), (100, "#6a58d6")])
    svg.add(rect(5, 10, 232, 52, 26, fill=SHADOW, opacity=0.35),
            rect(3, 3, 234, 52, 26, fill=face, stroke=INK, stroke_width=4),
            rect(24, 7, 192, 14, 7, fill=WHITE, opacity=0.35),
            circle(22, 20, 3.5, fill=WHITE, opacity=0.9))
    return svg


# ---- differentiation ------------------------------------------------------------------

def warrior():
    """A red slime in a little helmet, sword raised."""
    svg = Svg(180, 180)
    blade = svg.linear("刃", [(0, WHITE), (100, "#9aa4d8")], 0, 0, 100, 100)
    hilt = svg.linear("柄", [(0, "#fff2a8"), (100, GOLD_DARK)])
    helmet = svg.linear("盔", [(0, "#e8ecff"), (55, "#a8b0dc"), (100, "#6a72a8")])
    svg.add(circle(90, 96, 84, fill=svg.glow("晕", "#ff8a8a", 0.35)))
    sword = [
        path("M-7 10 L-7 -62 L0 -74 L7 -62 L7 10Z", fill=blade, stroke=INK, stroke_width=4, stroke_linejoin="round"),
        path("M0 -66 L0 4", stroke=WHITE, stroke_width=2.4, opacity=0.8),
        rect(-20, 8, 40, 10, 5, fill=hilt, stroke=INK, stroke_width=4),
        rect(-5, 17, 10, 16, 4, fill="#8a5a3a", stroke=INK, stroke_width=3.5),
        circle(0, 36, 5.5, fill=hilt, stroke=INK, stroke_width=3),
    ]
    svg.add(group(sword, "translate(140 88) rotate(22)"),
            slime(svg, 84, 156, 58, "红色", 5),
            path("M42 84 Q44 46 84 44 Q124 46 126 84 Q84 74 42 84Z", fill=helmet, stroke=INK, stroke_width=5,
                 stroke_linejoin="round"),
            path("M84 44 L84 30", stroke=INK, stroke_width=5, stroke_linecap="round"),
            ellipse(84, 26, 12, 8, fill="#ff6b6b", stroke=INK, stroke_width=4),
            tilted_ellipse(62, 58, 10, 4.5, -30, fill=WHITE, opacity=0.8),
            sparkle(30, 34, 12, GOLD), sparkle(160, 150, 9, STAR_LIGHT))
    return svg


def mother():
    """A big gentle slime with two little ones and a heart."""
    svg = Svg(180, 180)
    heart = svg.linear("心", [(0, "#ffb0cc"), (100, "#e0587e")])
    svg.add(circle(90, 96, 84, fill=svg.glow("晕", "#8fe88a", 0.35)),
            slime(svg, 86, 150, 60, "绿色", 5),
            slime(svg, 30, 166, 22, "绿色", 3.5),
            slime(svg, 150, 168, 20, "绿色", 3.5),
            path("M148 60 C138 52 132 44 132 37 C132 31 137 27 142 27 C145 27 147 29 148 31 C149 29 151 27 154 27 "
                 "C159 27 164 31 164 37 C164 44 158 52 148 60Z", fill=heart, stroke=INK, stroke_width=4,
                 stroke_linejoin="round"),
            circle(140, 35, 2.6, fill=WHITE, opacity=0.9),
            sparkle(28, 40, 12, GOLD), sparkle(112, 22, 8, STAR_LIGHT))
    return svg


# ---- talent icons ------------------------------------------------------------------

SEED = ("M48 10 C56 24 74 38 74 58 C74 74 62 84 48 84 C34 84 22 74 22 58 C22 38 40 24 48 10Z")
HEART = ("M48 84 C30 72 12 58 12 38 C12 24 22 14 34 14 C41 14 45 18 48 23 C51 18 55 14 62 14 C74 14 84 24 84 38 "
         "C84 58 66 72 48 84Z")
SOUL = ("M48 6 C54 18 52 24 60 30 C62 22 66 18 72 14 C71 28 82 38 82 56 C82 74 67 86 48 86 C29 86 14 74 14 56 "
        "C14 40 24 30 26 18 C31 23 34 27 38 30 C40 20 43 14 48 6Z")


def glyph(element, colour):
    """The element's sign drawn in the middle of a talent icon."""
    x, y = 48, 56
    lines = {
        1: "M48 40 L48 72 M34 48 L62 64 M34 64 L62 48",
        4: "M48 38 L48 42 M48 70 L48 74 M30 56 L34 56 M62 56 L66 56 M35 43 L38 46 M58 66 L61 69 M61 43 L58 46 "
           "M38 66 L35 69",
        6: "M48 42 L48 70 M34 56 L62 56",
    }
    if element in lines:
        parts = [path(lines[element], fill="none", stroke=INK, stroke_width=10, stroke_linecap="round"),
                 path(lines[element], fill="none", stroke=colour, stroke_width=5, stroke_linecap="round")]
        if element == 1:
            parts.append(circle(x, y, 4, fill=colour, stroke=INK, stroke_width=2.5))
        if element == 4:
            parts.append(circle(x, y, 9, fill=colour, stroke=INK, stroke_width=3.5))
        return parts
    shapes = {
        0: "M48 72 C40 70 32 62 33 48 C44 48 50 58 48 72Z M48 72 C48 58 56 46 66 45 C68 60 59 70 48 72Z",
        2: "M48 38 C55 46 62 52 61 62 C60 70 54 74 48 74 C41 74 35 70 35 62 C35 55 42 51 43 44 C45 48 47 49 48 38Z",
        3: "M53 36 L38 58 L47 58 L42 76 L59 52 L50 52 L57 36Z",
        5: "M55 36 A20 20 0 1 0 64 72 A16 16 0 1 1 55 36Z",
    }
    return [path(shapes[element], fill=colour, stroke=INK, stroke_width=3.5, stroke_linejoin="round")]


def talent_icon(index):
    """One talent: element = index mod 7 picks the colour and the sign; the
    tier (index div 7) picks the shape: a seed, a heart with a gold rim, or
    a soul flame with a gold rim and a gold star."""
    element, tier = index % 7, index // 7
    colour = ELEMENT_COLOURS[element]
    light, base, dark, _ = SLIME_COLOURS[colour]
    svg = Svg(96, 96)
    body = svg.radial("体", [(0, light), (50, base), (100, dark)], 36, 30, 80)
    shape = [SEED, HEART, SOUL][tier]
    if tier == 2:
        svg.add(circle(48, 50, 46, fill=svg.glow("晕", light if element != 5 else "#9a7cff", 0.5)))
    svg.add(ellipse(48, 88, 26, 5.5, fill=SHADOW, opacity=0.35))
    if tier == 0:
        svg.add(path(shape, fill=body, stroke=INK, stroke_width=5, stroke_linejoin="round"))
    else:
        svg.add(path(shape, fill="none", stroke=INK, stroke_width=11, stroke_linejoin="round"),
                path(shape, fill=body, stroke=GOLD, stroke_width=4.5, stroke_linejoin="round"))
    sign = {5: CREAM, 6: "#ff7aa0"}.get(element, CREAM)
    svg.add(*glyph(element, sign))
    gloss = {0: (36, 40), 1: (28, 32), 2: (30, 44)}[tier]
    svg.add(tilted_ellipse(gloss[0], gloss[1], 7, 3.5, -38, fill=WHITE, opacity=0.85),
            circle(gloss[0] + 9, gloss[1] - 7, 2.5, fill=WHITE, opacity=0.85),
            circle(66, 72, 3.5, fill=WHITE, opacity=0.3))
    if tier == 2:
        svg.add(circle(80, 16, 15, fill=svg.glow("星晕", STAR_LIGHT, 0.6)),
                studded_sparkle(80, 16, 12))
    return svg


def clear(size):
    """Nothing yet: a clear picture the code replaces."""
    return Svg(size, size)


# ---- writing everything ------------------------------------------------------------

ELEMENT_WEB = [SLIME_COLOURS[c][1] for c in ("绿色", "红色", "蓝色", "黑色", "金色", "紫色")]


def sprites():
    yield "队伍/列表底", panel_frame(960, 1880, 21)
    yield "队伍/详情底", panel_frame(1040, 2040, 22)
    yield "队伍/融合底", panel_frame(960, 1980, 23)
    yield "队伍/升级底", panel_frame(960, 960, 24)
    yield "队伍/分化底", panel_frame(960, 1100, 25)
    yield "队伍/空", clear(96)
    yield "队伍/新", new_badge()
    yield "队伍/选择框", radio_ring()
    yield "队伍/选中勾", radio_tick()
    yield "队伍/头像底", portrait_plate(160)
    yield "队伍/大头像底", portrait_plate(260)
    yield "队伍/等级牌", level_badge()
    yield "队伍/条底", trough(400, 30)
    yield "队伍/血条", fill(392, 22, ("#ff6b6b", "#ff9a8a"), "血")
    yield "队伍/蓝条", fill(392, 22, ("#5cb8ff", "#a8e4ff"), "蓝")
    yield "队伍/经验底", trough(540, 44)
    yield "队伍/经验", gold_fill(530, 34)
    yield "队伍/满级", ribbon(540, 60)
    yield "队伍/属性底", inset(920, 350)
    yield "队伍/技能底", inset(920, 152)
    yield "队伍/形态牌", form_chip()
    yield "队伍/元素网", web(ELEMENT_WEB)
    yield "队伍/基础网", web([GOLD] * 6)
    yield "队伍/天赋槽", talent_slot()
    yield "队伍/钮_上一个", round_button(SECONDARY, GLYPHS["上一个"])
    yield "队伍/钮_下一个", round_button(SECONDARY, GLYPHS["下一个"])
    yield "队伍/钮_减", round_button(SECONDARY, GLYPHS["减"])
    yield "队伍/钮_加", round_button(SECONDARY, GLYPHS["加"])
    yield "队伍/按钮", pill(PRIMARY, 220, 100)
    yield "队伍/按钮_次要", pill(SECONDARY, 220, 100)
    yield "队伍/按钮_分解", pill(ROSE, 220, 100)
    yield "队伍/按钮_宽", pill(PRIMARY, 400, 120)
    yield "队伍/按钮_宽次要", pill(SECONDARY, 400, 120)
    yield "队伍/输入框", inset(548, 120, 36)
    yield "队伍/滑动条底", trough(816, 44)
    yield "队伍/滑动条", gold_fill(804, 32)
    yield "队伍/选择区", inset(888, 760)
    yield "队伍/天赋卡_自己", parchment_card(420, 720, SECONDARY)
    yield "队伍/天赋卡_伙伴", parchment_card(420, 720, ("#ffc4e4", "#ff7ac0", "#c02a78"))
    yield "队伍/天赋卡_选中", chosen_card_rim(420, 720)
    yield "队伍/形态卡", entry(880, 360, sparkles=True)
    yield "队伍/战士", warrior()
    yield "队伍/母体", mother()
    yield "抽卡/条目", entry(880, 340, sparkles=True)
    yield "抽卡/钮", pill(SECONDARY, 420, 110)
    yield "抽卡/快捷底", inset(880, 320)
    for i in range(21):
        yield f"天赋/{i}", talent_icon(i)


if __name__ == "__main__":
    write_sprites(sprites())
