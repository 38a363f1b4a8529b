"""Writing the game's SVG sprites by the art style's rules.

Only what the game's decoder understands is produced: paths and basic
shapes, groups with translate/rotate/scale, presentation attributes, and
linear or radial gradients whose coordinates are percentages. The decoder
does not multiply a group's opacity into its children, so fading is done per
element (every helper takes an `alpha`).
"""

import math
import pathlib
import sys

INK = "#2a2050"
TEXT_OUTLINE = "#3b2a5a"
CREAM = "#fff8e7"
GOLD = "#ffd46b"
GOLD_DARK = "#c98a1c"
STAR_LIGHT = "#fff3c4"
SHADOW = "#0b0a22"
WHITE = "#ffffff"
BLUSH = "#ff6f9c"


def num(v):
    """A number as short as it can be written to a hundredth."""
    r = round(v, 2)
    return str(int(r)) if r == int(r) else f"{r:g}"


def attrs(**kw):
    """Keyword arguments as SVG attributes (stroke_width → stroke-width)."""
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        if isinstance(value, float):
            value = num(value)
        out.append(f'{key.replace("_", "-")}="{value}"')
    return " ".join(out)


def rect(x, y, w, h, rx=0, **kw):
    return f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" rx="{num(rx)}" {attrs(**kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" {attrs(**kw)}/>'


def path(d, **kw):
    return f'<path d="{d}" {attrs(**kw)}/>'


def polygon(points, **kw):
    pts = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    return f'<polygon points="{pts}" {attrs(**kw)}/>'


def group(children, transform=None):
    head = f'<g transform="{transform}">' if transform else "<g>"
    return head + "".join(children) + "</g>"


def tilted_ellipse(cx, cy, rx, ry, degrees, **kw):
    """An ellipse turned about its centre (the gloss of every jelly)."""
    return group([ellipse(0, 0, rx, ry, **kw)], f"translate({num(cx)} {num(cy)}) rotate({num(degrees)})")


def sparkle(cx, cy, r, fill=GOLD, alpha=0.9):
    """The game's four-pointed star with concave sides."""
    k = r * 0.22
    d = (f"M{num(cx)} {num(cy - r)} Q{num(cx + k)} {num(cy - k)} {num(cx + r)} {num(cy)} "
         f"Q{num(cx + k)} {num(cy + k)} {num(cx)} {num(cy + r)} Q{num(cx - k)} {num(cy + k)} {num(cx - r)} {num(cy)} "
         f"Q{num(cx - k)} {num(cy - k)} {num(cx)} {num(cy - r)}Z")
    return path(d, fill=fill, opacity=alpha)


def star_points(cx, cy, r_out, r_in, n, degrees=0):
    pts = []
    for i in range(2 * n):
        a = math.radians(degrees + i * 180 / n - 90)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def wavy_circle(cx, cy, r, wave, lobes, degrees=0):
    """A closed blob whose edge swells `lobes` times (flames, canopies)."""
    steps = lobes * 6
    pts = []
    for i in range(steps):
        a = 2 * math.pi * i / steps + math.radians(degrees)
        rr = r + wave * math.cos(lobes * (a - math.radians(degrees)))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


class Svg:
    """One sprite: its size in canvas units, its gradients and its shapes."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.defs = []
        self.body = []
        self._ids = {}

    def _id(self, stem):
        n = self._ids.get(stem, 0)
        self._ids[stem] = n + 1
        return stem if n == 0 else f"{stem}{n}"

    @staticmethod
    def _stops(stops):
        out = []
        for stop in stops:
            offset, colour = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else 1
            extra = f' stop-opacity="{num(opacity)}"' if opacity != 1 else ""
            out.append(f'<stop offset="{offset}%" stop-color="{colour}"{extra}/>')
        return "".join(out)

    def linear(self, stem, stops, x1=0, y1=0, x2=0, y2=100):
        """A gradient across the shape's box, from (x1, y1) to (x2, y2) in percent."""
        gid = self._id(stem)
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}%" y1="{y1}%" x2="{x2}%" y2="{y2}%">'
                         f"{self._stops(stops)}</linearGradient>")
        return f"url(#{gid})"

    def linear_user(self, stem, stops, x1, y1, x2, y2):
        """A gradient in canvas units, shared by shapes of different boxes."""
        gid = self._id(stem)
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{num(x1)}" y1="{num(y1)}" '
                         f'x2="{num(x2)}" y2="{num(y2)}">{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stem, stops, cx=50, cy=50, r=50):
        gid = self._id(stem)
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}%" cy="{cy}%" r="{r}%">'
                         f"{self._stops(stops)}</radialGradient>")
        return f"url(#{gid})"

    def glow(self, stem, colour, opacity, middle=0.35):
        """A soft round glow fading to nothing; put it on a circle."""
        return self.radial(stem, [(0, colour, opacity), (45, colour, opacity * middle), (100, colour, 0)])

    def gloss_band(self, stem="光", top=0.75, bottom=0.08):
        return self.linear(stem, [(0, WHITE, top), (100, WHITE, bottom)])

    def add(self, *elements):
        self.body.extend(elements)

    def text(self):
        w, h = num(self.width), num(self.height)
        head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
        defs = "  <defs>\n" + "".join(f"    {d}\n" for d in self.defs) + "  </defs>\n" if self.defs else ""
        return head + defs + "".join(f"  {b}\n" for b in self.body) + "</svg>\n"

    def write(self, file):
        file = pathlib.Path(file)
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(self.text(), encoding="utf-8")


# ---- slimes ---------------------------------------------------------------

# light, base, dark, eyes; 彩色 is drawn with a diagonal rainbow instead.
SLIME_COLOURS = {
    "绿色": ("#c4f7a0", "#6fd36a", "#2f8a3e", INK),
    "蓝色": ("#c2e8ff", "#5cb8ff", "#2a6fc0", INK),
    "红色": ("#ffc4b8", "#ff6b6b", "#b83040", INK),
    "紫色": ("#e2ccff", "#b07cff", "#6a3fb8", INK),
    "金色": ("#fff2a8", "#ffcf4a", "#c08a18", INK),
    "黑色": ("#8a84a8", "#4a4560", "#221e33", CREAM),
    "白色": ("#ffffff", "#f4f1ff", "#b8b2d6", INK),
    "彩色": ("#ffffff", "#ffd45c", "#b28cff", INK),
}
RAINBOW = ["#ff7a9a", "#ffd45c", "#7de08a", "#6cc4ff", "#b28cff"]

# The gumdrop body for a slime 124 units wide standing on (0, 0).
SLIME_BODY = ("M-62 0 C-62 -48.4 -34.7 -78.7 -5 -82.5 Q0 -93 9.9 -91.8 Q14.9 -90.5 8.7 -82.5 "
              "C39.7 -78.1 62 -48.4 62 0 C62 9.3 36 12.4 0 12.4 C-36 12.4 -62 9.3 -62 0 Z")


def slime_fill(svg, colour):
    light, base, dark, _ = SLIME_COLOURS[colour]
    if colour == "彩色":
        stops = [(i * 25, c) for i, c in enumerate(RAINBOW)]
        return svg.linear("彩", stops, 0, 0, 100, 100)
    return svg.radial("史" + colour[0], [(0, light), (45, base), (100, dark)], 36, 30, 80)


def slime(svg, cx, cy, half_width, colour, outline, shadow=True):
    """A slime standing with the middle of its base on (cx, cy)."""
    s = half_width / 62
    light, _, _, eyes = SLIME_COLOURS[colour]
    rim = WHITE if colour == "彩色" else light
    sw = outline / s
    parts = []
    if shadow:
        parts.append(ellipse(0, 9.9, 65.1, 12.4, fill=SHADOW, opacity=0.35))
    parts += [
        path(SLIME_BODY, fill=slime_fill(svg, colour), stroke=INK, stroke_width=sw, stroke_linejoin="round"),
        circle(34.1, -18.6, 5.6, fill=WHITE, opacity=0.3),
        circle(44.6, -32.2, 3.4, fill=WHITE, opacity=0.3),
        path("M31 -3.7 Q53.3 -12.4 53.3 -37.2", fill="none", stroke=rim, stroke_width=5.5, stroke_linecap="round",
             opacity=0.6),
        tilted_ellipse(-31, -54.6, 18.6, 8.1, -38, fill=WHITE, opacity=0.8),
        circle(-12.4, -68.2, 3.7, fill=WHITE, opacity=0.8),
        ellipse(-21.1, -38.4, 6.8, 10, fill=eyes),
        circle(-23.2, -42.6, 3, fill=WHITE),
        ellipse(21.1, -38.4, 6.8, 10, fill=eyes),
        circle(19, -42.6, 3, fill=WHITE),
        ellipse(-37, -25, 8, 4.4, fill=BLUSH, opacity=0.5),
        ellipse(37, -25, 8, 4.4, fill=BLUSH, opacity=0.5),
        path("M-8 -21 Q0 -13 8 -21", fill="none", stroke=eyes, stroke_width=4.5, stroke_linecap="round"),
    ]
    return group(parts, f"translate({num(cx)} {num(cy)}) scale({s:.3f})")


# ---- jelly controls -------------------------------------------------------

def pill_button(svg, width, height, light, face, lip, stem="钮"):
    """A pressable pill: shadow, darker lip below, gradient face with gloss.

    The face fills the top (height − 16) units, so its middle is 6 above the
    sprite's middle, where a label on a stretched child at pos 0,6 sits.
    """
    face_h = height - 20
    r = face_h / 2
    grad = svg.linear(stem, [(0, light), (55, face), (100, face)])
    shine = svg.gloss_band(stem + "光")
    svg.add(
        rect(9, 16, width - 18, face_h + 2, r, fill=SHADOW, opacity=0.35),
        rect(4, 10, width - 8, face_h + 4, r, fill=lip, stroke=INK, stroke_width=5),
        rect(4, 4, width - 8, face_h, r, fill=grad, stroke=INK, stroke_width=5),
        path(f"M{num(r + 8)} {num(face_h - 5)} L{num(width - r - 8)} {num(face_h - 5)}", stroke=light,
             stroke_width=4, stroke_linecap="round", opacity=0.5),
        rect(r * 0.55 + 4, 10, width - r * 1.1 - 8, face_h * 0.38, face_h * 0.19, fill=shine),
        tilted_ellipse(r * 0.8 + 4, face_h * 0.34, 12, 6.5, -20, fill=WHITE, opacity=0.9),
        circle(r * 0.8 + 26, face_h * 0.25, 3.6, fill=WHITE, opacity=0.9),
        circle(width - r * 0.8 - 4, face_h * 0.72, 6, fill=WHITE, opacity=0.3),
        circle(width - r * 0.8 - 20, face_h * 0.82, 3.4, fill=WHITE, opacity=0.3),
    )


def bar(svg, width, height, colours, stem):
    """A fill bar: a rounded strip with a gloss line along its top."""
    grad = svg.linear(stem, [(0, colours[0]), (100, colours[1])], 0, 0, 100, 0)
    svg.add(
        rect(0, 0, width, height, height / 2, fill=grad),
        rect(height / 2, 1, width - height, height * 0.3, height * 0.15, fill=WHITE, opacity=0.45),
    )


def write_sprites(sprites):
    """Writes each (name, Svg) under the data folder named on the command line, else the project's."""
    data = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "data"
    for name, svg in sprites:
        svg.write(data / f"{name}.svg")
