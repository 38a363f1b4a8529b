#!/usr/bin/env python3
"""Draws the game's icon: a green slime on a hill under the title page's
night sky, on a rounded tile, as the desktop menu shows it.

    python3 tools/icon/图标.py [output file]

Writes dist/gelhold.svg; the build rasterises it to every size the menu asks
for. The tile is drawn on a 512-unit square so that every one of those sizes
is an exact fraction of it, and the details stay few and large: at 16 pixels
only the tile, the hill, the slime and its eyes can be told apart.
"""

import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "art"))

from 矢量图 import GOLD, INK, STAR_LIGHT, Svg, circle, num, path, rect, slime, sparkle  # noqa: E402

SIZE = 512
MARGIN = 24
RADIUS = 108


def crescent(cx, cy, r, bite_dx, bite_dy, bite_r, **kw):
    """A moon of radius r with a disc of radius bite_r, offset by the bite, taken out of it."""
    d = math.hypot(bite_dx, bite_dy)
    along = (d * d + r * r - bite_r * bite_r) / (2 * d)
    across = math.sqrt(r * r - along * along)
    ux, uy = bite_dx / d, bite_dy / d
    # The two points where the rims cross: the crescent's horns.
    x1, y1 = cx + along * ux - across * uy, cy + along * uy + across * ux
    x2, y2 = cx + along * ux + across * uy, cy + along * uy - across * ux
    outline = (f"M{num(x1)} {num(y1)} A{num(r)} {num(r)} 0 1 1 {num(x2)} {num(y2)} "
               f"A{num(bite_r)} {num(bite_r)} 0 0 0 {num(x1)} {num(y1)} Z")
    return path(outline, **kw)


def sky(svg):
    """The tile: the title page's night sky, darkest at the top."""
    fill = svg.linear("天", [(0, "#141d55"), (45, "#22307a"), (75, "#3d4596"), (100, "#6a5fb0")])
    halo = svg.glow("月晕", STAR_LIGHT, 0.55)
    side = SIZE - 2 * MARGIN
    svg.add(
        rect(MARGIN, MARGIN, side, side, RADIUS, fill=fill),
        circle(388, 132, 78, fill=halo),
        crescent(388, 132, 34, 13, -10, 30, fill="#fff0c0"),
        sparkle(120, 120, 26, fill=STAR_LIGHT),
        sparkle(214, 78, 14, fill=GOLD),
        sparkle(330, 96, 12, fill=STAR_LIGHT, alpha=0.7),
    )


def hill(svg):
    """The meadow the slime stands on, cut to the tile's rounded bottom."""
    grass = svg.linear("草地", [(0, "#7fd07a"), (100, "#3f8a50")])
    bottom = SIZE - MARGIN
    left, right = MARGIN, SIZE - MARGIN
    d = (f"M{left} 372 Q256 300 {right} 372 L{right} {bottom - RADIUS} "
         f"Q{right} {bottom} {right - RADIUS} {bottom} L{left + RADIUS} {bottom} "
         f"Q{left} {bottom} {left} {bottom - RADIUS} Z")
    svg.add(path(d, fill=grass), path(f"M{left + 40} 362 Q256 306 {right - 40} 362", fill="none", stroke="#c4f7a0",
                                      stroke_width=8, stroke_linecap="round", opacity=0.5))


def icon():
    svg = Svg(SIZE, SIZE)
    sky(svg)
    hill(svg)
    svg.add(slime(svg, 256, 402, 150, "绿色", 14))
    side = SIZE - 2 * MARGIN
    svg.add(rect(MARGIN, MARGIN, side, side, RADIUS, fill="none", stroke=INK, stroke_width=12))
    return svg


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "dist" / "gelhold.svg"
    icon().write(out)


if __name__ == "__main__":
    main()
