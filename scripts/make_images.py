#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the converter's pictures as SVG files into res/images/.

The SVG files are committed; this script is only needed to change a picture.
Every picture's viewBox is its size in pixels at a device pixel ratio of 1, and
the shapes keep to whole pixels where they can, so that they stay sharp at 1
and at 2.

    python3 scripts/make_images.py
"""

import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "images")

# The blue of the window's panel: the ring's star buttons stand on it.
PANEL_BLUE = "#0000ff"
STAR_YELLOW = "#ffff00"
RED = "#e00000"

FLAG_W, FLAG_H = 22, 11
BUTTON_W, BUTTON_H = 17, 15


def fmt(v):
    text = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}</svg>\n')


def rect(x, y, w, h, fill, extra=""):
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" '
            f'fill="{fill}"{extra}/>\n')


def poly(points, fill, extra=""):
    return f'<polygon points="{pts(points)}" fill="{fill}"{extra}/>\n'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{fill}"{extra}/>\n'


def star_points(cx, cy, outer, inner=None, points=5, rotation=-90.0):
    """A star with its first point at `rotation` degrees (-90: straight up)."""
    if inner is None:
        inner = outer * 0.382
    result = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180.0 / points)
        result.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return result


def star(cx, cy, outer, fill, inner=None, points=5, extra=""):
    return poly(star_points(cx, cy, outer, inner, points), fill, extra)


def stripes(colors, vertical=False, weights=None):
    """Bands across the flag, top to bottom, or left to right when vertical."""
    weights = weights or [1] * len(colors)
    total = sum(weights)
    length = FLAG_W if vertical else FLAG_H
    # Each band is laid over the one before, so that their antialiased edges
    # blend two colours and never let the background through.
    body, start = rect(0, 0, FLAG_W, FLAG_H, colors[0]), 0.0
    for color, weight in zip(colors, weights):
        size = length * weight / total
        if start > 0:
            body += (rect(start, 0, size, FLAG_H, color) if vertical
                     else rect(0, start, FLAG_W, size, color))
        start += size
    return body


def stripes_h(colors, weights=None):
    return stripes(colors, False, weights)


def stripes_v(colors, weights=None):
    return stripes(colors, True, weights)


def nordic_cross(field, cross):
    """A cross shifted towards the hoist."""
    x, y, t = 6, 4, 3
    return (rect(0, 0, FLAG_W, FLAG_H, field) + rect(x, 0, t, FLAG_H, cross)
            + rect(0, y, FLAG_W, t, cross))


def diagonal_band(w, h, t):
    """The band around the diagonal from (0, 0) to (w, h), half as thick as t
    measured vertically, cut to the rectangle."""
    k = w / h
    return [(0, 0), (0, t), (w - k * t, h), (w, h), (w, h - t), (k * t, 0)]


def union_jack(x, y, w, h):
    """The Union Jack in the rectangle (x, y, w, h), drawn on a 60 x 30 grid."""
    sx, sy = w / 60.0, h / 30.0

    def tr(points):
        return [(x + px * sx, y + py * sy) for px, py in points]

    def mirror(points):
        return [(60 - px, py) for px, py in points]

    body = rect(x, y, w, h, "#012169")
    white = diagonal_band(60, 30, 3.35)
    red = diagonal_band(60, 30, 1.1)
    # The red saltire is moved a little off the white one's centre line, a
    # hint of the real flag's counterchange.
    for band in (white, mirror(white)):
        body += poly(tr(band), "#ffffff")
    for band, dy in ((red, 1.0), (mirror(red), -1.0)):
        moved = [(px, min(30.0, max(0.0, py + dy))) for px, py in band]
        body += poly(tr(moved), "#c8102e")
    body += poly(tr([(25, 0), (35, 0), (35, 30), (25, 30)]), "#ffffff")
    body += poly(tr([(0, 10), (60, 10), (60, 20), (0, 20)]), "#ffffff")
    body += poly(tr([(27, 0), (33, 0), (33, 30), (27, 30)]), "#c8102e")
    body += poly(tr([(0, 12), (60, 12), (60, 18), (0, 18)]), "#c8102e")
    return body


def flag_eu():
    body = rect(0, 0, FLAG_W, FLAG_H, "#003399")
    for i in range(12):
        a = math.radians(i * 30)
        body += star(11 + 3.7 * math.sin(a), 5.5 - 3.7 * math.cos(a), 0.95, "#ffcc00")
    return body


def flag_gr():
    body = stripes_h(["#0d5eaf", "#ffffff"] * 4 + ["#0d5eaf"])
    ch = FLAG_H * 5 / 9
    body += rect(0, 0, ch, ch, "#0d5eaf")
    t = FLAG_H / 9
    body += rect(ch / 2 - t / 2, 0, t, ch, "#ffffff") + rect(0, ch / 2 - t / 2, ch, t, "#ffffff")
    return body


def flag_es():
    body = stripes_h(["#aa151b", "#f1bf00", "#aa151b"], weights=[1, 2, 1])
    # The coat of arms, simplified: a crowned shield between the two pillars.
    body += rect(4, 3.6, 1, 4.2, "#c0c0c0") + rect(9, 3.6, 1, 4.2, "#c0c0c0")
    body += poly([(5.3, 4.2), (8.7, 4.2), (8.7, 6.6), (7, 7.9), (5.3, 6.6)], "#aa151b")
    body += rect(5.3, 4.2, 1.7, 1.7, "#aa151b") + rect(7, 5.9, 1.7, 1.0, "#f1bf00")
    body += rect(5.6, 3.0, 2.8, 0.9, "#c8a000")
    return body


def flag_pt():
    body = stripes_v(["#046a38", "#da291c"], weights=[2, 3])
    # The armillary sphere and the shield, simplified.
    cx, cy = FLAG_W * 0.4, FLAG_H * 0.5
    body += circle(cx, cy, 3.1, "#ffe000")
    body += circle(cx, cy, 2.3, "#da291c")
    body += poly([(cx - 1.6, cy - 1.8), (cx + 1.6, cy - 1.8), (cx + 1.6, cy + 0.8),
                  (cx, cy + 2.0), (cx - 1.6, cy + 0.8)], "#ffffff")
    body += poly([(cx - 0.9, cy - 1.1), (cx + 0.9, cy - 1.1), (cx + 0.9, cy + 0.5),
                  (cx, cy + 1.2), (cx - 0.9, cy + 0.5)], "#003399")
    return body


def flag_gb():
    return union_jack(0, 0, FLAG_W, FLAG_H)


def flag_jp():
    return rect(0, 0, FLAG_W, FLAG_H, "#ffffff") + circle(11, 5.5, 3.4, "#bc002d")


def flag_us():
    body = stripes_h(["#b22234", "#ffffff"] * 6 + ["#b22234"])
    cw, chh = 9, FLAG_H * 7 / 13
    body += rect(0, 0, cw, chh, "#3c3b6e")
    for row in range(4):
        for col in range(5 - row % 2):
            x = 1.0 + col * 1.75 + (0.875 if row % 2 else 0)
            body += circle(x, 0.85 + row * 1.35, 0.42, "#ffffff")
    return body


def maple_leaf(cx, cy, s):
    """A maple leaf of about 2 s across, its stem at the bottom."""
    leaf = [(0, -1.0), (0.22, -0.58), (0.45, -0.68), (0.36, -0.18), (0.74, -0.52),
            (0.66, -0.32), (0.95, -0.27), (0.86, -0.05), (0.98, 0.08), (0.5, 0.42),
            (0.56, 0.58), (0.05, 0.5), (0.05, 0.95), (-0.05, 0.95), (-0.05, 0.5),
            (-0.56, 0.58), (-0.5, 0.42), (-0.98, 0.08), (-0.86, -0.05), (-0.95, -0.27),
            (-0.66, -0.32), (-0.74, -0.52), (-0.36, -0.18), (-0.45, -0.68), (-0.22, -0.58)]
    return [(cx + x * s, cy + y * s) for x, y in leaf]


def flag_ca():
    body = stripes_v(["#d80621", "#ffffff", "#d80621"], weights=[1, 2, 1])
    return body + poly(maple_leaf(11, 5.3, 4.0), "#d80621")


def flag_ch():
    body = rect(0, 0, FLAG_W, FLAG_H, "#da291c")
    return body + rect(9.5, 1.5, 3, 8, "#ffffff") + rect(7, 4, 8, 3, "#ffffff")


def flag_au():
    body = rect(0, 0, FLAG_W, FLAG_H, "#012169") + union_jack(0, 0, 11, 5.5)
    body += star(5.5, 8.3, 1.9, "#ffffff", points=7, inner=0.85)
    for x, y, r in ((16.5, 1.9, 1.0), (13.5, 4.7, 1.0), (19.5, 4.1, 1.0), (16.5, 9.3, 1.1),
                    (18.0, 6.4, 0.55)):
        body += star(x, y, r, "#ffffff", points=7 if r > 0.6 else 5, inner=r * 0.45)
    return body


def flag_nz():
    body = rect(0, 0, FLAG_W, FLAG_H, "#012169") + union_jack(0, 0, 11, 5.5)
    for x, y, r in ((16.5, 2.1, 1.1), (14.0, 5.0, 1.1), (18.9, 4.4, 0.95), (16.5, 9.0, 1.25)):
        body += star(x, y, r + 0.45, "#ffffff", inner=(r + 0.45) * 0.42)
        body += star(x, y, r, "#c8102e", inner=r * 0.42)
    return body


def flag_hk():
    body = rect(0, 0, FLAG_W, FLAG_H, "#de2910")
    # The bauhinia, simplified: five white petals turning around the centre.
    for i in range(5):
        a = math.radians(-90 + i * 72)
        b = a + math.radians(40)
        tip = (11 + 4.3 * math.cos(a), 5.5 + 4.3 * math.sin(a))
        side = (11 + 3.0 * math.cos(b), 5.5 + 3.0 * math.sin(b))
        body += poly([(11, 5.5), tip, side], "#ffffff")
        body += circle(11 + 2.2 * math.cos(a + 0.35), 5.5 + 2.2 * math.sin(a + 0.35), 0.35,
                       "#de2910")
    return body


FLAGS = [
    ("eu", flag_eu),
    ("gr", flag_gr),
    ("es", flag_es),
    ("fi", lambda: nordic_cross("#ffffff", "#002f6c")),
    ("fr", lambda: stripes_v(["#002395", "#ffffff", "#ed2939"])),
    ("ie", lambda: stripes_v(["#169b62", "#ffffff", "#ff883e"])),
    ("it", lambda: stripes_v(["#009246", "#ffffff", "#ce2b37"])),
    ("lu", lambda: stripes_h(["#ed2939", "#ffffff", "#00a1de"])),
    ("nl", lambda: stripes_h(["#ae1c28", "#ffffff", "#21468b"])),
    ("at", lambda: stripes_h(["#ed2939", "#ffffff", "#ed2939"])),
    ("pt", flag_pt),
    ("be", lambda: stripes_v(["#000000", "#fdda24", "#ef3340"])),
    ("de", lambda: stripes_h(["#000000", "#dd0000", "#ffce00"])),
    ("gb", flag_gb),
    ("dk", lambda: nordic_cross("#c8102e", "#ffffff")),
    ("se", lambda: nordic_cross("#006aa7", "#fecc00")),
    ("jp", flag_jp),
    ("us", flag_us),
    ("ca", flag_ca),
    ("ch", flag_ch),
    ("au", flag_au),
    ("nz", flag_nz),
    ("hk", flag_hk),
]
FLAG_FIRST = 133


def star_button(variant):
    """22 x 23: a yellow star on the panel's blue. variant: plain, pressed, focus."""
    w, h = 22, 23
    cx, cy, r = 11, 11, 9.5
    body = rect(0, 0, w, h, PANEL_BLUE)
    if variant == "pressed":
        # Pushed in: the star moves down and to the right, its shadow falls up-left
        # and a black outline marks it.
        body += star(cx, cy, r, "#000080")
        body += star(cx + 1, cy + 1, r, STAR_YELLOW, extra=' stroke="#000000" stroke-width="0.8"')
    else:
        body += star(cx + 1, cy + 1, r, "#000080")
        body += star(cx, cy, r, STAR_YELLOW)
    if variant == "focus":
        body += poly(star_points(cx, cy, r * 0.382 * 0.98, r * 0.382 * 0.98 * 0.809, 5,
                                 -90 + 36)[::2], RED)
    return svg(w, h, body)


def bevel(w, h, raised):
    """A Windows-style button edge, two pixels wide."""
    light, lighter = "#6060ff", "#a0a0ff"
    dark, darker = "#0000a0", "#000040"
    if not raised:
        light, lighter, dark, darker = dark, darker, light, lighter
    body = rect(0, 0, w, h, darker)
    body += rect(0, 0, w - 1, h - 1, lighter)
    body += rect(1, 1, w - 2, h - 2, dark)
    body += rect(1, 1, w - 3, h - 3, light)
    body += rect(2, 2, w - 4, h - 4, PANEL_BLUE)
    return body


def triangle_button(variant):
    """22 x 38: a yellow triangle pointing right on a blue button."""
    w, h = 22, 38
    raised = variant != "pressed"
    body = bevel(w, h, raised)
    d = 0 if raised else 1
    tri = [(6 + d, 10 + d), (17 + d, 19 + d), (6 + d, 28 + d)]
    body += poly([(x + 1, y + 1) for x, y in tri], "#000060")
    body += poly(tri, STAR_YELLOW, extra=' stroke="#806000" stroke-width="0.6"')
    if variant == "focus":
        cx = (6 + 17 + 6) / 3
        body += poly([(cx - 2.2, 16), (cx + 2.8, 19), (cx - 2.2, 22)], RED)
    return svg(w, h, body)


def euro_path(cx, cy, r, bar_left=None, bar_right=None, gap=None):
    """The euro sign's centre line: an open circle and two bars, for stroking."""
    a = math.radians(48)
    x1, y1 = cx + r * math.cos(a), cy - r * math.sin(a)
    y2 = cy + r * math.sin(a)
    bar_left = cx - r * 1.45 if bar_left is None else bar_left
    bar_right = cx + r * 0.25 if bar_right is None else bar_right
    gap = r * 0.28 if gap is None else gap
    return (f"M{fmt(x1)},{fmt(y1)} A{fmt(r)},{fmt(r)} 0 1,0 {fmt(x1)},{fmt(y2)} "
            f"M{fmt(bar_left)},{fmt(cy - gap)} H{fmt(bar_right)} "
            f"M{fmt(bar_left)},{fmt(cy + gap)} H{fmt(bar_right)}")


def stroke(path, color, width, cap="butt"):
    return (f'<path d="{path}" fill="none" stroke="{color}" stroke-width="{fmt(width)}" '
            f'stroke-linecap="{cap}" stroke-linejoin="round"/>\n')


def button(body):
    return svg(BUTTON_W, BUTTON_H, body)


def globe(cx, cy, r):
    body = circle(cx, cy, r, "#3a7bd5", ' stroke="#1c3f7a" stroke-width="0.8"')
    body += (f'<path d="M{fmt(cx - 2.6)},{fmt(cy - 3.8)} l2.2,0.6 l0.6,1.8 l-1.6,1.2 l0.4,2 '
             f'l-1.8,-0.6 l-1.2,-2.2 z M{fmt(cx + 1.2)},{fmt(cy + 0.6)} l2.6,-0.4 l1,1.6 '
             f'l-1.4,2.4 l-1.6,-0.6 z" fill="#3cb043"/>\n')
    line = ' fill="none" stroke="#e8f0ff" stroke-width="0.5"'
    body += f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(r * 0.45)}" ry="{fmt(r)}"{line}/>\n'
    body += (f'<path d="M{fmt(cx - r)},{fmt(cy)} H{fmt(cx + r)} '
             f'M{fmt(cx)},{fmt(cy - r)} V{fmt(cy + r)}"{line}/>\n')
    return body


def clockwise_arrow(cx, cy, r, start, end, color, width, head_width, head_length):
    """An arc from angle `start` to `end` (degrees, clockwise on screen) with
    an arrowhead at its end."""
    a, b = math.radians(start), math.radians(end)
    large = 1 if end - start > 180 else 0
    tip = (cx + r * math.cos(b), cy + r * math.sin(b))
    body = (f'<path d="M{fmt(cx + r * math.cos(a))},{fmt(cy + r * math.sin(a))} '
            f'A{fmt(r)},{fmt(r)} 0 {large},1 {fmt(tip[0])},{fmt(tip[1])}" '
            f'fill="none" stroke="{color}" stroke-width="{fmt(width)}"/>\n')
    tangent = (-math.sin(b), math.cos(b))
    normal = (math.cos(b), math.sin(b))
    return body + poly([(tip[0] + normal[0] * head_width, tip[1] + normal[1] * head_width),
                        (tip[0] + tangent[0] * head_length, tip[1] + tangent[1] * head_length),
                        (tip[0] - normal[0] * head_width, tip[1] - normal[1] * head_width)], color)


def image_update():
    """159: refresh arrows around a euro coin: fetch new rates."""
    cx, cy = 8.5, 7.5
    body = circle(cx, cy, 3.4, "#ffd700", ' stroke="#a07800" stroke-width="0.6"')
    body += stroke(euro_path(cx + 0.4, cy, 1.6, gap=0.55), "#805000", 0.75)
    for start, end in ((200, 330), (20, 150)):
        body += clockwise_arrow(cx, cy, 5.6, start, end, "#208020", 1.6, 2.1, 2.6)
    return button(body)


def image_web():
    """167: the globe of the web."""
    return button(globe(8.5, 7.5, 6.6))


def image_clipboard():
    """181: a clipboard with a sheet on it."""
    body = rect(2.5, 2.5, 12, 12, "#b0703a", ' stroke="#6b3d16" stroke-width="1" rx="1"')
    body += rect(4, 4, 9, 9.5, "#ffffff")
    body += rect(5, 6, 7, 1, "#7090c0") + rect(5, 8, 7, 1, "#7090c0") + rect(5, 10, 5, 1, "#7090c0")
    body += rect(5.5, 0.5, 6, 3, "#c0c0c0", ' stroke="#505050" stroke-width="1" rx="0.8"')
    return button(body)


def image_print():
    """182: a printer with a sheet coming out."""
    body = rect(4.5, 0.5, 8, 5, "#ffffff", ' stroke="#505050" stroke-width="1"')
    body += rect(0.5, 4.5, 16, 7, "#b8b8b8", ' stroke="#404040" stroke-width="1" rx="1"')
    body += rect(2, 6, 13, 1, "#e0e0e0")
    body += rect(13, 8, 2, 1, "#20c020")
    body += rect(4.5, 9.5, 8, 5, "#ffffff", ' stroke="#505050" stroke-width="1"')
    body += rect(6, 11, 5, 1, "#7090c0") + rect(6, 13, 4, 1, "#7090c0")
    return button(body)


def colour_square(fill):
    """183 to 185: the colour of the next scheme."""
    return button(rect(3.5, 2.5, 10, 10, fill, ' stroke="#404040" stroke-width="1"'))


def image_settings():
    """186: a cog wheel."""
    cx, cy = 8.5, 7.5
    teeth, outer, inner = 8, 7.0, 5.2
    points = []
    for i in range(teeth):
        base = i * 360.0 / teeth
        for da, r in ((-17, inner), (-10, outer), (10, outer), (17, inner)):
            a = math.radians(base + da)
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    path = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points) + " Z "
    hole = 2.2
    path += (f"M{fmt(cx + hole)},{fmt(cy)} "
             f"A{fmt(hole)},{fmt(hole)} 0 1,0 {fmt(cx - hole)},{fmt(cy)} "
             f"A{fmt(hole)},{fmt(hole)} 0 1,0 {fmt(cx + hole)},{fmt(cy)} Z")
    body = (f'<path d="{path}" fill="#8a8f99" fill-rule="evenodd" stroke="#3c4048" '
            f'stroke-width="0.8" stroke-linejoin="round"/>\n')
    return button(body)


def image_rotate():
    """191: a clockwise arrow round a star: turn the ring."""
    cx, cy = 8.5, 7.5
    body = star(cx, cy, 2.8, "#e0a800")
    body += clockwise_arrow(cx, cy, 5.2, 150, 420, "#1040c0", 2, 2.4, 3.0)
    return button(body)


def logo():
    """164: the maker's mark, an open V in a ring, and its name."""
    w, h = 102, 39
    cx, cy = 18, 19.5
    body = circle(cx, cy, 16.5, "#12307a")
    body += circle(cx, cy, 13.2, "none", ' stroke="#f2b705" stroke-width="2"')
    body += poly([(cx - 9, cy - 8.5), (cx - 4.4, cy - 8.5), (cx, cy + 2.5), (cx + 4.4, cy - 8.5),
                  (cx + 9, cy - 8.5), (cx + 2, cy + 9.5), (cx - 2, cy + 9.5)], "#ffffff")
    body += ('<text x="38" y="24" font-family="Liberation Sans, Arial, Helvetica, sans-serif" '
             'font-size="13.5" font-weight="bold" fill="#12307a">Vantorq</text>\n')
    body += rect(38, 27.5, 60, 1.5, "#f2b705")
    return svg(w, h, body)


def icon():
    """128: a euro sign in the ring of stars, on blue."""
    s = 256
    body = ('<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#2746d8"/><stop offset="1" stop-color="#0a1f8f"/>'
            '</linearGradient></defs>\n')
    body += rect(8, 8, 240, 240, "url(#g)", ' rx="44"')
    for i in range(12):
        a = math.radians(i * 30)
        body += star(128 + 92 * math.sin(a), 128 - 92 * math.cos(a), 15, "#ffcc00")
    body += stroke(euro_path(140, 128, 44, gap=13), "#ffcc00", 16)
    return svg(s, s, body)


def icon_small():
    """128 at 16 to 24 pixels: the euro sign alone, the stars would be a blur."""
    s = 16
    body = rect(0.5, 0.5, 15, 15, "#1a36c0", ' rx="3"')
    body += stroke(euro_path(9, 8, 4.2, bar_left=2.8, bar_right=9.6, gap=1.3), "#ffcc00", 1.6)
    return svg(s, s, body)


def cursor():
    """161: a euro sign with a pointer tip at the hot spot, the top-left corner."""
    s = 32
    body = poly([(0, 0), (9, 3.2), (3.2, 9)], "#000000", ' stroke="#ffffff" stroke-width="1"'
                ' stroke-linejoin="round"')
    path = euro_path(15.5, 15.5, 8.5, gap=2.6)
    body += stroke(path, "#ffffff", 5.6)
    body += stroke(path, "#000000", 3)
    return svg(s, s, body)


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {}
    for i, (_code, draw) in enumerate(FLAGS):
        files[FLAG_FIRST + i] = svg(FLAG_W, FLAG_H, draw())
    files.update({
        129: star_button("plain"), 130: star_button("pressed"), 131: star_button("focus"),
        169: triangle_button("plain"), 179: triangle_button("focus"),
        180: triangle_button("pressed"),
        159: image_update(), 167: image_web(), 181: image_clipboard(), 182: image_print(),
        183: colour_square("#008000"), 184: colour_square("#000000"),
        185: colour_square("#ffff00"), 186: image_settings(), 191: image_rotate(),
        164: logo(), 128: icon(), "128_small": icon_small(), 161: cursor(),
    })
    for name, text in files.items():
        with open(os.path.join(OUT, f"{name}.svg"), "w", encoding="ascii", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
