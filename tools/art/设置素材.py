#!/usr/bin/env python3
"""Draws the settings' two switch buttons: the same jelly pill as the other
buttons, with a little switch at its right end, lit when the setting is on
and dark when it is off, so the state reads at a glance besides the label.

    python3 tools/art/设置素材.py [data folder]

Writes data/界面/开关_开.svg and data/界面/开关_关.svg, 560 × 140 like the
buttons they replace; the label sits in the middle and leaves the ends free.
"""


from 矢量图 import write_sprites, GOLD, GOLD_DARK, INK, STAR_LIGHT, WHITE, Svg, circle, pill_button, rect, sparkle

WIDTH, HEIGHT = 560, 140
# Light, face and lip of the pill in each state: a fresh green, and a dusk grey.
ON_PILL = ("#d4ffc4", "#5fcf7a", "#2f8a4e")
OFF_PILL = ("#c9c6dc", "#7d7996", "#45415e")
# The switch's track, centred on the face's middle (6 above the sprite's).
TRACK_X, TRACK_W, TRACK_H = 418, 112, 52
MIDDLE = (HEIGHT - 16) / 2 + 2
KNOB_R = 21


def switch_button(on):
    svg = Svg(WIDTH, HEIGHT)
    pill_button(svg, WIDTH, HEIGHT, *(ON_PILL if on else OFF_PILL), stem="开" if on else "关")
    track_fill = "#1d5a34" if on else "#2a2640"
    svg.add(rect(TRACK_X, MIDDLE - TRACK_H / 2, TRACK_W, TRACK_H, TRACK_H / 2, fill=track_fill, stroke=INK,
                 stroke_width=4, opacity=0.9))
    if on:
        cx = TRACK_X + TRACK_W - TRACK_H / 2
        svg.add(circle(cx, MIDDLE, KNOB_R * 2, fill=svg.glow("辉", STAR_LIGHT, 0.8)))
        knob = svg.radial("钮芯", [(0, WHITE), (40, STAR_LIGHT), (75, GOLD), (100, GOLD_DARK)], 38, 32, 70)
        svg.add(circle(cx, MIDDLE, KNOB_R, fill=knob, stroke=INK, stroke_width=4),
                circle(cx - 7, MIDDLE - 7, 5, fill=WHITE, opacity=0.9),
                sparkle(TRACK_X + 30, MIDDLE - 4, 11, fill=STAR_LIGHT, alpha=0.85))
    else:
        cx = TRACK_X + TRACK_H / 2
        knob = svg.radial("钮芯", [(0, "#d8d4e8"), (60, "#8f8aa8"), (100, "#4a4560")], 38, 32, 70)
        svg.add(circle(cx, MIDDLE, KNOB_R, fill=knob, stroke=INK, stroke_width=4),
                circle(cx - 7, MIDDLE - 7, 4, fill=WHITE, opacity=0.45))
    return svg


def sprites():
    yield "界面/开关_开", switch_button(True)
    yield "界面/开关_关", switch_button(False)


if __name__ == "__main__":
    write_sprites(sprites())
