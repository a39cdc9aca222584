# The game's icon: a smiling patient (the first one, with her fair fringe) with a plaster on the nose and a medical cross, on a teal
# tile. The desktop files rasterise it to the usual icon sizes; it reads down to 16 pixels, so
# it is made of a few large shapes with a thick outline.


def make_icon():
    s = 256
    defs = lin("iconTile", 0, 0, 0, 100, [(0, mix(TEAL, WHITE, 0.18)), (1, TEAL_DARK)])
    defs += rad("iconFace", 42, 36, 70, [(0, "#fbe3cf"), (1, "#f6d3b8")])
    b = rect(8, 8, 240, 240, 56, fill="url(#iconTile)")
    b += rect(24, 18, 208, 34, 17, fill=WHITE, opacity=0.16)
    # The face, with a soft shadow under it.
    b += ellipse(128, 150, 86, 82, fill=OUT, opacity=0.18)
    b += circle(128, 140, 84, fill="url(#iconFace)", stroke=OUT, stroke_width=7)
    # The first patient's fair fringe.
    b += path("M 46 132 C 44 78 84 54 128 54 C 172 54 212 78 210 132 C 196 110 172 96 146 100 "
              "C 126 88 100 86 84 98 C 68 104 54 116 46 132 Z", fill="#d9a441", stroke=OUT,
              stroke_width=7, stroke_linejoin="round")
    b += path("M 70 88 C 84 74 104 68 124 68", fill="none", stroke=WHITE, stroke_width=6,
              stroke_linecap="round", opacity=0.45)
    b += ellipse(78, 160, 17, 12, fill=RED, opacity=0.35)
    b += ellipse(178, 160, 17, 12, fill=RED, opacity=0.35)
    # Happy closed eyes and a wide smile.
    for x in (96, 160):
        b += path("M %d 134 Q %d 118 %d 134" % (x - 16, x, x + 16), fill="none", stroke=OUT,
                  stroke_width=8, stroke_linecap="round")
    b += path("M 98 180 Q 128 206 158 180", fill="none", stroke=OUT, stroke_width=8,
              stroke_linecap="round")
    # The plaster across the nose, turned a little.
    plaster = rect(-34, -13, 68, 26, 13, fill=WHITE, stroke=OUT, stroke_width=5)
    plaster += rect(-11, -9, 22, 18, 5, fill=mix(TISSUE, WHITE, 0.4))
    b += group(plaster, transform="translate(128 152) rotate(-24)")
    # The medical cross in its badge, top right.
    b += circle(198, 62, 40, fill=OUT, opacity=0.18)
    b += circle(196, 58, 38, fill=WHITE, stroke=OUT, stroke_width=6)
    b += path("M 187 34 L 205 34 L 205 49 L 220 49 L 220 67 L 205 67 L 205 82 L 187 82 L 187 67 "
              "L 172 67 L 172 49 L 187 49 Z", fill=RED, stroke=RED_DARK, stroke_width=3,
              stroke_linejoin="round")
    write("UI/GameIcon", svg(s, s, b, defs))


MAKERS.append(make_icon)
