# The eye treatment ("EyeTreatmentScene"): the drape, the lamp, the counter tools of the first
# screen, the close-up of the puffy eye (one per patient) with everything that is drawn on it,
# and the close-up tools. Runs in make-art's namespace (see README.md).
#
# Close-up pieces are drawn in canvas units around the points the scene uses, so each picture's
# placement is given by its centre: `eye_at(cx, cy, w, h)` maps canvas points to the picture's px.
# The close-up's arcs all turn about the eye's "Centre" (-17.3, 254.4): the lid edge has a
# radius of 300, the marker and laser lines (traced by the tools' tips) 283.

EYE_C = (-17.3, 254.4)
EYE_LID_R, EYE_STROKE_R = 300, 283
EYE_MARKER_ARC = (-55.0, -135.0)  # degrees: where the marker starts, where its line ends
EYE_LASER_ARC = (-56.0, -124.0)
EYE_LASH_SPOTS = [(-137, -23), (-34, -42), (75, -23), (175, 8)]
EYE_INK = TEAL_DARK
EYE_LASH = "#2f2019"
EYE_GEL, EYE_GEL_DARK = "#9fe3d2", "#5fbfa6"


class eye_at:
    """Canvas-to-picture mapping of a w x h picture centred on canvas (cx, cy), y up."""

    def __init__(self, cx, cy, w, h):
        self.cx, self.cy, self.w, self.h = cx, cy, w, h

    def __call__(self, x, y):
        return x - self.cx + self.w / 2, self.cy - y + self.h / 2

    def svg(self, body, defs=""):
        return svg(self.w, self.h, body, defs)


def eye_arc_point(r, deg):
    a = math.radians(deg)
    return EYE_C[0] + r * math.cos(a), EYE_C[1] + r * math.sin(a)


def eye_arc_path(m, r, a0, a1, steps=24):
    pts = [m(*eye_arc_point(r, a0 + (a1 - a0) * i / steps)) for i in range(steps + 1)]
    return "M " + " L ".join("%s %s" % (f(x), f(y)) for x, y in pts)


def eye_lid_y(x):
    return EYE_C[1] - math.sqrt(EYE_LID_R ** 2 - (x - EYE_C[0]) ** 2)


EYE_LID_X = (-222, 206)  # inner and outer corner of the closed eye


def eye_lid_edge(m, steps=30):
    pts = []
    for i in range(steps + 1):
        x = EYE_LID_X[0] + (EYE_LID_X[1] - EYE_LID_X[0]) * i / steps
        pts.append(m(x, eye_lid_y(x)))
    return pts


def eye_poly(pts):
    return " L ".join("%s %s" % (f(x), f(y)) for x, y in pts)


# ---------------------------------------------------------------------------
# The close-up of the patient's puffy eye, closed (the patient is numbed), and its brow.
EYE_CLOSE = eye_at(0, 140, 720, 1000)
EYE_CLOSE_CENTRE = (0, 260)  # canvas point of the close-up's skin gradient centre (50 %, 38 %)
EYE_BROW = [(-238, 298), (-150, 338), (-40, 366), (70, 380), (150, 368), (214, 326)]


def eye_brow_band(m, lift=0.0, thick=1.0, reach=0):
    """A smooth brow shape through EYE_BROW, `thick` times its usual height, its ends `reach` further."""
    ends = [(EYE_BROW[0][0] - reach, EYE_BROW[0][1] - reach * 0.3)] + EYE_BROW[1:-1] + [(EYE_BROW[-1][0] + reach,
                                                                             EYE_BROW[-1][1] - reach * 0.5)]
    top = [(x, y + 26 * thick + lift) for x, y in ends]
    bottom = [(x, y - 18 * thick + lift) for x, y in ends]
    top[0] = (top[0][0], top[0][1] - 10 * thick)
    bottom[-1] = (bottom[-1][0] + 8, bottom[-1][1] + 10 * thick)
    pts = [m(*p) for p in top] + [m(*p) for p in reversed(bottom)]
    d = "M %s %s" % (f(pts[0][0]), f(pts[0][1]))
    n = len(top)
    for i in range(1, len(pts)):
        x0, y0 = pts[i - 1]
        x1, y1 = pts[i]
        d += " Q %s %s %s %s" % (f(x0), f(y0), f((x0 + x1) / 2), f((y0 + y1) / 2)) if i not in (n,) else \
            " L %s %s" % (f(x1), f(y1))
    return d + " Z"


def eye_brow_hairs(m, col, tidy, seed):
    s = ""
    k = seed
    for i in range(46):
        k = (k * 1103515245 + 12345) % 2 ** 31
        t = i / 45
        j = min(int(t * (len(EYE_BROW) - 1)), len(EYE_BROW) - 2)
        u = t * (len(EYE_BROW) - 1) - j
        x = EYE_BROW[j][0] + (EYE_BROW[j + 1][0] - EYE_BROW[j][0]) * u
        y = EYE_BROW[j][1] + (EYE_BROW[j + 1][1] - EYE_BROW[j][1]) * u
        y += ((k >> 8) % 20) - 10
        if tidy:
            ang = 18 + 50 * t
        else:
            ang = ((k >> 4) % 150) - 20
        a = math.radians(ang)
        ln = 26 if tidy else 18 + (k >> 12) % 14
        x0, y0 = m(x, y)
        x1, y1 = x0 + ln * math.cos(a), y0 - ln * math.sin(a)
        s += path("M %s %s Q %s %s %s %s" % (f(x0), f(y0), f((x0 + x1) / 2 + 4), f((y0 + y1) / 2 - 3), f(x1),
                                            f(y1)), fill="none", stroke=col, stroke_width=5, stroke_linecap="round")
    return s


def eye_close_up(p):
    m = EYE_CLOSE
    skin, shade = p["skin"], p["shade"]
    d = rad("cheekshade", 50, 38, 70, [(0, mix(skin, WHITE, 0.1)), (0.6, skin), (1, shade)])
    b = rect(0, 0, 720, 1000, fill="url(#cheekshade)")
    # the side of the nose on the left, the cheek below, the socket round the eye
    b += path("M 0 300 C 40 420 44 640 20 1000 L 0 1000 Z", fill=shade, opacity=0.55)
    b += ellipse(*m(190, -230), 150, 70, fill=RED, opacity=0.12)
    b += ellipse(*m(-10, 60), 330, 190, fill=shade, opacity=0.35)
    # the closed lid: a dome from the crease down to the lashes
    edge = eye_lid_edge(m)
    crease = [m(EYE_LID_X[0] + 8, 70), m(-120, 150), m(-10, 176), m(110, 160), m(EYE_LID_X[1] - 6, 66)]
    lid = "M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s L %s Z" % (
        f(crease[0][0]), f(crease[0][1]), f(crease[1][0]), f(crease[1][1] - 30), f(crease[2][0] - 60),
        f(crease[2][1]), f(crease[2][0]), f(crease[2][1]), f(crease[2][0] + 80), f(crease[2][1]),
        f(crease[3][0] + 40), f(crease[3][1]), f(crease[4][0]), f(crease[4][1]), eye_poly(list(reversed(edge))))
    lidcol = mix(skin, WHITE, 0.1)
    b += path(lid, fill=lidcol)
    b += ellipse(*m(-30, 110), 120, 34, fill=WHITE, opacity=0.18)
    b += path("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s" % (
        f(crease[0][0]), f(crease[0][1]), f(crease[1][0]), f(crease[1][1] - 30), f(crease[2][0] - 60),
        f(crease[2][1]), f(crease[2][0]), f(crease[2][1]), f(crease[2][0] + 80), f(crease[2][1]),
        f(crease[3][0] + 40), f(crease[3][1]), f(crease[4][0]), f(crease[4][1])),
        fill="none", stroke=mix(skin, OUT, 0.35), stroke_width=5, stroke_linecap="round")
    # the lower lid and the corners
    low = [m(x, eye_lid_y(x) - 34 - 20 * math.sin(math.pi * (x - EYE_LID_X[0]) / (EYE_LID_X[1] - EYE_LID_X[0])))
           for x in range(EYE_LID_X[0] + 20, EYE_LID_X[1] - 10, 16)]
    b += path("M " + eye_poly(low), fill="none", stroke=mix(skin, OUT, 0.25), stroke_width=4,
              stroke_linecap="round", opacity=0.7)
    ix, iy = m(EYE_LID_X[0], eye_lid_y(EYE_LID_X[0]))
    b += path("M %s %s q -20 8 -26 -2 q 10 -14 26 2 Z" % (f(ix + 4), f(iy)), fill=TISSUE, stroke=OUT,
              stroke_width=2)
    # short lashes along the lid edge, then the edge itself
    for i in range(1, 19):
        x = EYE_LID_X[0] + (EYE_LID_X[1] - EYE_LID_X[0]) * i / 19
        x0, y0 = m(x, eye_lid_y(x))
        lean = (x - EYE_C[0]) / 260
        b += path("M %s %s q %s 10 %s 18" % (f(x0), f(y0), f(lean * 8), f(lean * 18 + 3)), fill="none",
                  stroke=EYE_LASH, stroke_width=5, stroke_linecap="round")
    b += path("M " + eye_poly(edge), fill="none", stroke=OUT, stroke_width=6, stroke_linecap="round",
              stroke_linejoin="round")
    # the bushy, untidy brow
    b += path(eye_brow_band(m, thick=1.05), fill=p["brow"], opacity=0.9)
    b += eye_brow_hairs(m, p["brow"], False, 7)
    b += eye_brow_hairs(m, mix(p["brow"], WHITE, 0.2), False, 29)
    return m.svg(b, d)


EYE_BROW_PIC = eye_at(-12, 340, 560, 230)


def eye_skin_shading(p, gid, m):
    """The close-up's skin gradient, as a gradient for a picture laid over it with mapping m."""
    cx, cy = m(*EYE_CLOSE_CENTRE)
    sx = 0.72  # the close-up's gradient is 504 x 700 (70 % of its 720 x 1000 box)
    return ('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="700" '
            'gradientTransform="translate(%s %s) scale(%s 1) translate(%s %s)">%s</radialGradient>\n' % (
                gid, f(cx), f(cy), f(cx), f(cy), f(sx), f(-cx), f(-cy),
                stops([(0, mix(p["skin"], WHITE, 0.1)), (0.6, p["skin"]), (1, p["shade"])])))


def eye_tidy_brow(p):
    m = EYE_BROW_PIC
    col = p["brow"]
    # the skin the untidy hairs lay on, shaded as the close-up is, under the neat brow
    d = eye_skin_shading(p, "skin", m)
    b = path(eye_brow_band(m, lift=6, thick=2.2, reach=34), fill="url(#skin)")
    b += path(eye_brow_band(m, lift=4, thick=0.9), fill=col, stroke=mix(col, OUT, 0.35), stroke_width=2,
              stroke_linejoin="round")
    b += eye_brow_hairs(m, mix(col, WHITE, 0.22), True, 3)
    b += path(eye_brow_band(m, lift=-6, thick=0.22), fill=WHITE, opacity=0.16)
    return m.svg(b, d)


# ---------------------------------------------------------------------------
# Pieces laid over the close-up. Every one is drawn where the scene puts it.
EYE_SWELL = eye_at(-8, 60, 450, 250)
EYE_LID_OPEN = eye_at(-7, -22, 450, 150)
EYE_MARKER_PIC = eye_at(-37, 11, 380, 102)
EYE_LASER_PIC = eye_at(-49, 0, 400, 110)
EYE_TINT = eye_at(-10, 50, 470, 250)
EYE_CREAM = eye_at(-17, 11, 190, 100)
EYE_SPREAD = eye_at(-10, 50, 470, 240)


def eye_swelling():
    m = EYE_SWELL
    edge = eye_lid_edge(m)
    d = rad("swell", 46, 58, 60, [(0, RED, 0.55), (0.7, RED, 0.35), (1, RED, 0)])
    top = "M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s" % (
        f(edge[0][0]), f(edge[0][1]), *(f(v) for v in m(-200, 150)), *(f(v) for v in m(-100, 186)),
        *(f(v) for v in m(-8, 186)), *(f(v) for v in m(90, 186)), *(f(v) for v in m(200, 140)),
        f(edge[-1][0]), f(edge[-1][1]))
    b = path(top + " L " + eye_poly(list(reversed(edge))) + " Z", fill="url(#swell)")
    b += path(top, fill="none", stroke=RED_DARK, stroke_width=3, stroke_linecap="round", opacity=0.45)
    b += ellipse(*m(-40, 120), 70, 22, fill=WHITE, opacity=0.3)
    b += ellipse(*m(60, 60), 60, 30, fill=RED, opacity=0.25)
    return m.svg(b, d)


def eye_lid_opened():
    m = EYE_LID_OPEN
    a0, a1 = -46.0, -131.0
    n = 24
    inner, outer = [], []
    for i in range(n + 1):
        a = a0 + (a1 - a0) * i / n
        bulge = math.sin(math.pi * i / n)
        inner.append(m(*eye_arc_point(EYE_LID_R - 14 * bulge, a)))
        outer.append(m(*eye_arc_point(EYE_LID_R + 44 * bulge, a)))
    d = lin("lidin", 0, 0, 0, 100, [(0, "#fbdadd"), (0.5, TISSUE), (1, TISSUE_DARK)])
    b = path("M " + eye_poly(inner + list(reversed(outer))) + " Z", fill="url(#lidin)", stroke=OUT,
             stroke_width=3, stroke_linejoin="round")
    for x, y, r in ((-150, -30, 8), (-60, -52, 7), (40, -52, 9), (130, -20, 7), (-100, -46, 5)):
        b += circle(*m(x, y), r, fill=RED, opacity=0.5)
    b += path("M " + eye_poly([m(*eye_arc_point(EYE_LID_R + 18, a)) for a in range(-62, -117, -5)]), fill="none",
              stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.5)
    return m.svg(b, d)


def eye_lash_clump(flip):
    """A tuft of lashes grown the wrong way, curling in from one root, to be cut."""
    w, h = 80, 96
    s = ""
    strands = [(-22, 30, -30, 62), (-8, 40, -14, 80), (8, 42, 10, 84), (22, 34, 30, 66), (-2, 26, 28, 44)]
    for cx, cy, x1, y1 in strands:
        if flip:
            cx, x1 = -cx, -x1
        d = "M 40 10 Q %s %s %s %s" % (f(40 + cx), f(10 + cy), f(40 + x1), f(10 + y1))
        s += path(d, fill="none", stroke=mix(EYE_LASH, WHITE, 0.25), stroke_width=8, stroke_linecap="round")
        s += path(d, fill="none", stroke=EYE_LASH, stroke_width=4.5, stroke_linecap="round")
    return svg(w, h, s)


def eye_marker_line():
    m = EYE_MARKER_PIC
    a0, a1 = EYE_MARKER_ARC
    b = ""
    n = 22
    for i in range(n):
        s0 = a0 + (a1 - a0) * i / n
        s1 = a0 + (a1 - a0) * (i + 0.62) / n
        b += path(eye_arc_path(m, EYE_STROKE_R, s0, s1, 3), fill="none", stroke=EYE_INK, stroke_width=9,
                  stroke_linecap="round")
    return m.svg(b)


def eye_laser_line():
    m = EYE_LASER_PIC
    a0, a1 = EYE_LASER_ARC
    a1 -= 14  # the glow reaches a little past the pen's last point; the fill then shows it whole
    d = eye_arc_path(m, EYE_STROKE_R, a0 + 2, a1, 30)
    b = path(d, fill="none", stroke=ORANGE, stroke_width=30, stroke_linecap="round", opacity=0.25)
    b += path(d, fill="none", stroke=RED, stroke_width=16, stroke_linecap="round", opacity=0.5)
    b += path(d, fill="none", stroke="#fff3a6", stroke_width=6, stroke_linecap="round")
    return m.svg(b)


def eye_cotton_tint():
    m = EYE_TINT
    d = rad("tint", 50, 48, 52, [(0, "#a8561e", 0.9), (0.62, "#b8672c", 0.75), (1, "#c47a3a", 0)])
    return m.svg(ellipse(235, 125, 232, 122, fill="url(#tint)"), d)


def eye_cream_blob():
    m = EYE_CREAM
    d = rad("gel", 40, 35, 70, [(0, WHITE, 0.9), (0.4, EYE_GEL, 0.9), (1, EYE_GEL_DARK, 0.85)])
    blob = "M 20 56 C 10 30 44 14 70 24 C 90 6 130 8 146 26 C 176 24 186 52 172 66 C 170 88 130 92 110 84 " \
           "C 90 96 50 94 40 80 C 22 80 14 68 20 56 Z"
    b = path(blob, fill="url(#gel)", stroke=mix(EYE_GEL_DARK, OUT, 0.3), stroke_width=3, stroke_linejoin="round")
    b += ellipse(70, 38, 18, 8, fill=WHITE, opacity=0.8) + circle(130, 36, 6, fill=WHITE, opacity=0.8)
    return m.svg(b, d)


def eye_cream_spread():
    m = EYE_SPREAD
    d = rad("sheen", 48, 50, 55, [(0, EYE_GEL, 0.75), (0.7, EYE_GEL, 0.45), (1, EYE_GEL, 0)])
    b = ellipse(235, 120, 230, 112, fill="url(#sheen)")
    for x, y, r in ((150, 70, 9), (260, 60, 6), (330, 110, 8), (120, 140, 5), (220, 150, 7)):
        b += circle(x, y, r, fill=WHITE, opacity=0.75)
    b += path("M 110 96 C 170 70 280 66 350 92", fill="none", stroke=WHITE, stroke_width=6,
              stroke_linecap="round", opacity=0.5)
    return m.svg(b, d)


# ---------------------------------------------------------------------------
# The first screen: drape, lamp, tissue box, cloth; the dashed ring.
def eye_drape():
    """Teal surgical drape over the face, with a round window on the puffy eye."""
    w, h = 720, 900
    m = eye_at(0, 50, w, h)
    ex, ey = m(198, 108)
    outer = "M 0 60 C 180 20 540 20 720 60 L 720 900 L 0 900 Z"
    hole = "M %s %s A 178 160 0 1 0 %s %s A 178 160 0 1 0 %s %s Z" % (
        f(ex - 178), f(ey), f(ex + 178), f(ey), f(ex - 178), f(ey))
    cloth = mix(TEAL, WHITE, 0.25)
    b = path(outer + " " + hole, fill=cloth, fill_rule="evenodd", stroke=OUT, stroke_width=3)
    for d in ("M 80 200 C 120 420 100 640 130 880", "M 250 560 C 300 680 300 780 330 900",
              "M 600 620 C 560 720 590 820 560 900", "M 60 90 C 200 70 320 80 400 130"):
        b += path(d, fill="none", stroke=TEAL_DARK, stroke_width=8, stroke_linecap="round", opacity=0.35)
    b += path("M %s %s A 186 168 0 1 0 %s %s A 186 168 0 1 0 %s %s Z" % (
        f(ex - 186), f(ey), f(ex + 186), f(ey), f(ex - 186), f(ey)), fill="none", stroke=WHITE, stroke_width=8,
        opacity=0.6)
    b += path("M 30 80 C 200 48 520 48 690 80", fill="none", stroke=WHITE, stroke_width=6, opacity=0.5,
              stroke_linecap="round")
    return svg(w, h, b)


def eye_lamp_head(cx, cy, on):
    b = rect(cx - 10, cy - 86, 20, 34, 8, fill=STEEL_HI, stroke=OUT, stroke_width=3)
    b += rect(cx - 34, cy - 96, 68, 18, 9, fill=TEAL, stroke=OUT, stroke_width=3)
    b += ellipse(cx, cy, 70, 60, fill=STEEL_HI, stroke=OUT, stroke_width=3)
    b += ellipse(cx, cy + 8, 56, 42, fill="#fff8d6" if on else TRAY_SHADOW, stroke=OUT, stroke_width=3)
    for dx, dy in ((-22, 0), (22, 0), (0, 22), (-11, -14), (11, -14), (0, 6)):
        b += circle(cx + dx, cy + 8 + dy, 8, fill=WHITE if on else TRAY, stroke=STEEL, stroke_width=2)
    b += path("M %s %s C %s %s %s %s %s %s" % (f(cx - 50), f(cy - 22), f(cx - 40), f(cy - 44), f(cx - 10),
                                              f(cy - 50), f(cx + 14), f(cy - 50)),
              fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round", opacity=0.8)
    return b


def eye_lamp_off():
    return svg(160, 170, eye_lamp_head(80, 96, False))


def eye_lamp_on():
    # 300 x 420: the head at (150, 96) as in lamp_off, the beam falling to the eye below it
    d = lin("beam", 0, 0, 0, 100, [(0, "#fff3a6", 0.75), (0.7, "#fff3a6", 0.3), (1, "#fff3a6", 0)])
    d += rad("halo", 50, 50, 50, [(0, "#fff3a6", 0.9), (1, "#fff3a6", 0)])
    b = path("M 110 130 L 190 130 L 290 410 L 10 410 Z", fill="url(#beam)")
    b += circle(150, 104, 100, fill="url(#halo)")
    b += eye_lamp_head(150, 96, True)
    return svg(300, 420, b, d)


def eye_tissue_box():
    w, h = 160, 110
    b = rect(14, 30, 136, 74, 14, fill=OUT, opacity=0.15)
    b += rect(8, 22, 144, 80, 14, fill=WHITE, stroke=OUT, stroke_width=3)
    b += rect(8, 22, 144, 24, 12, fill=TEAL, stroke=OUT, stroke_width=3)
    for x in (34, 80, 126):
        b += circle(x, 74, 11, fill=mix(TEAL, WHITE, 0.6))
    b += ellipse(80, 33, 40, 6, fill=OUT, opacity=0.6)
    return svg(w, h, b)


def eye_tissue_peek():
    """The next tissue standing up from the box's slot (the tray's own picture)."""
    w, h = 110, 80
    b = path("M 24 72 C 20 46 30 22 44 10 C 52 22 58 26 66 12 C 80 26 90 48 86 72 Z", fill=WHITE, stroke=OUT,
             stroke_width=3, stroke_linejoin="round")
    b += path("M 44 14 C 46 36 44 54 40 70 M 66 16 C 70 38 70 56 66 70", fill="none", stroke=TRAY_SHADOW,
              stroke_width=4, stroke_linecap="round")
    return svg(w, h, b)


def eye_tool_tissue():
    b = path("M 20 30 C 40 10 90 6 118 20 C 128 50 124 100 110 124 C 80 134 40 134 14 120 C 4 90 6 56 20 30 Z",
             fill=WHITE, stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += path("M 30 44 C 60 34 90 34 108 42 M 24 78 C 56 70 92 72 114 80", fill="none", stroke=TRAY_SHADOW,
              stroke_width=4, stroke_linecap="round")
    b += path("M 14 120 C 36 104 40 92 48 126", fill=TRAY_SHADOW, stroke=OUT, stroke_width=2)
    return b


def eye_folded_cloth():
    # Narrow and upright: its slot on the counter lies close beside the injection's tray.
    w, h = 72, 100
    cloth = mix(TEAL, WHITE, 0.25)
    b = rect(8, 22, 60, 74, 12, fill=OUT, opacity=0.15)
    b += rect(4, 50, 64, 44, 12, fill=mix(cloth, OUT, 0.12), stroke=OUT, stroke_width=3)
    b += rect(4, 14, 64, 46, 12, fill=cloth, stroke=OUT, stroke_width=3)
    b += path("M 14 48 L 58 48", stroke=TEAL_DARK, stroke_width=4, opacity=0.4, stroke_linecap="round")
    b += path("M 16 26 L 42 26", stroke=WHITE, stroke_width=5, opacity=0.6, stroke_linecap="round")
    b += path("M 14 74 L 58 74", stroke=TEAL_DARK, stroke_width=3, opacity=0.3, stroke_linecap="round")
    return svg(w, h, b)


def eye_dashed_ring():
    b = ""
    for i in range(12):
        a0 = i * 30
        s0, s1 = math.radians(a0), math.radians(a0 + 19)
        dd = "M %s %s A 52 52 0 0 1 %s %s" % (f(60 + 52 * math.cos(s0)), f(60 + 52 * math.sin(s0)),
                                             f(60 + 52 * math.cos(s1)), f(60 + 52 * math.sin(s1)))
        b += path(dd, fill="none", stroke=ORANGE, stroke_width=12, stroke_linecap="round")
        b += path(dd, fill="none", stroke=WHITE, stroke_width=3, stroke_linecap="round")
    return svg(120, 120, b)


def eye_watch():
    b = rect(53, 4, 24, 20, 6, fill=STEEL_HI, stroke=OUT, stroke_width=3)
    b += rect(46, 14, 38, 10, 5, fill=TEAL, stroke=OUT, stroke_width=3)
    b += circle(65, 84, 58, fill=TEAL, stroke=OUT, stroke_width=3)
    b += circle(65, 84, 46, fill=WHITE, stroke=OUT, stroke_width=2)
    for i in range(12):
        a = math.radians(i * 30)
        r0 = 38 if i % 3 else 34
        b += path("M %s %s L %s %s" % (f(65 + r0 * math.cos(a)), f(84 + r0 * math.sin(a)),
                                       f(65 + 42 * math.cos(a)), f(84 + 42 * math.sin(a))),
                  stroke=STEEL, stroke_width=3, stroke_linecap="round")
    b += path("M 30 60 C 40 44 56 38 70 38", fill="none", stroke=WHITE, stroke_width=5, opacity=0.5,
              stroke_linecap="round")
    return svg(130, 146, b)


def eye_watch_hand():
    # drawn about its centre, which sits on the watch's face centre
    b = path("M 30 30 L 30 6", stroke=RED, stroke_width=5, stroke_linecap="round")
    b += circle(30, 30, 6, fill=OUT)
    return svg(60, 60, b)


# ---------------------------------------------------------------------------
# Close-up tools, drawn in their held frame.
def eye_tool_marker():
    """Felt marker lying along x, its tip on the left (170 x 40; tip 55 left of the pivot)."""
    b = path("M 4 20 L 20 12 L 20 28 Z", fill=EYE_INK, stroke=OUT, stroke_width=2, stroke_linejoin="round")
    b += rect(18, 9, 18, 22, 4, fill=STEEL_HI, stroke=OUT, stroke_width=3)
    b += rect(34, 6, 100, 28, 12, fill=TEAL, stroke=OUT, stroke_width=3)
    b += rect(48, 12, 50, 8, 4, fill=WHITE, opacity=0.55)
    b += rect(130, 4, 36, 32, 10, fill=EYE_INK, stroke=OUT, stroke_width=3)
    b += rect(150, 0, 8, 22, 3, fill=EYE_INK, stroke=OUT, stroke_width=2)
    return b


def eye_tool_eye_laser():
    """A slim laser pen held tip up (50 x 170): the tip at (25, 6)."""
    b = path("M 12 40 L 38 40 L 30 10 Q 25 2 20 10 Z", fill=STEEL_HI, stroke=OUT, stroke_width=3,
             stroke_linejoin="round")
    b += circle(25, 7, 5, fill=ORANGE, stroke=OUT, stroke_width=2)
    b += rect(10, 38, 30, 120, 12, fill=WHITE, stroke=OUT, stroke_width=3)
    b += rect(10, 60, 30, 50, fill=ORANGE)
    b += path("M 10 60 L 40 60 M 10 110 L 40 110", stroke=OUT, stroke_width=2)
    b += rect(19, 74, 12, 20, 6, fill=RED, stroke=OUT, stroke_width=2)
    b += rect(15, 44, 5, 100, 2.5, fill=WHITE, opacity=0.6)
    b += rect(16, 156, 18, 10, 5, fill=STEEL, stroke=OUT, stroke_width=2)
    return b


def eye_laser_glow():
    d = rad("glow", 50, 50, 50, [(0, WHITE, 1), (0.3, "#fff3a6", 0.9), (0.6, ORANGE, 0.5), (1, RED, 0)])
    return svg(70, 70, circle(35, 35, 34, fill="url(#glow)"), d)


def eye_scissor_blade(flip):
    """One half of the scissors drawn upright (70 x 210): the tip at (35, 4), the screw at (35, 75),
    the finger ring below. The other half is its mirror image."""
    sg = -1 if flip else 1
    x = lambda v: f(35 + sg * v)  # noqa: E731
    blade = "M %s 4 C %s 30 %s 60 %s 80 L %s 80 C %s 56 %s 24 %s 4 Z" % (x(0), x(10), x(12), x(10), x(-8),
                                                                      x(-6), x(-2), x(0))
    b = path(blade, fill=STEEL_HI, stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += path("M %s 12 C %s 34 %s 56 %s 74" % (x(2), x(6), x(7), x(6)), fill="none", stroke=WHITE, stroke_width=3,
              stroke_linecap="round", opacity=0.8)
    b += path("M %s 80 C %s 110 %s 130 %s 148" % (x(2), x(4), x(14), x(18)), fill="none", stroke=OUT,
              stroke_width=12, stroke_linecap="round")
    b += path("M %s 80 C %s 110 %s 130 %s 148" % (x(2), x(4), x(14), x(18)), fill="none", stroke=ORANGE,
              stroke_width=6, stroke_linecap="round")
    b += ellipse(35 + sg * 22, 172, 20, 26, fill="none", stroke=OUT, stroke_width=13)
    b += ellipse(35 + sg * 22, 172, 20, 26, fill="none", stroke=ORANGE, stroke_width=7)
    b += circle(35, 75, 6, fill=STEEL, stroke=OUT, stroke_width=2)
    return b


def eye_tool_scissors():
    """Both halves, a little open, for the tray picture."""
    return (group(eye_scissor_blade(False), transform="rotate(-8 35 75)")
            + group(eye_scissor_blade(True), transform="rotate(8 35 75)"))


def eye_tool_gel():
    """A soft gel tube, nozzle up (60 x 170)."""
    b = path("M 10 60 C 8 110 12 150 8 162 L 52 162 C 48 150 52 110 50 60 Z", fill=WHITE, stroke=OUT,
             stroke_width=3, stroke_linejoin="round")
    b += rect(10, 84, 40, 50, fill=mix(EYE_GEL, WHITE, 0.2))
    b += path("M 10 84 L 50 84 M 10 134 L 50 134", stroke=OUT, stroke_width=2)
    b += path("M 22 96 Q 30 88 38 96 Q 30 112 22 96 Z", fill=EYE_GEL_DARK)
    b += rect(4, 156, 52, 12, 4, fill=STEEL_HI, stroke=OUT, stroke_width=3)
    b += rect(16, 36, 28, 26, 6, fill=TEAL, stroke=OUT, stroke_width=3)
    b += path("M 24 38 L 26 8 Q 30 2 34 8 L 36 38 Z", fill=TEAL, stroke=OUT, stroke_width=3,
              stroke_linejoin="round")
    b += rect(14, 66, 5, 84, 2.5, fill=TRAY_SHADOW)
    return b


def eye_gel_squeeze():
    """The tube pressed, tilted towards the lid, a gel drop at its nozzle (130 x 190)."""
    tube = group(eye_tool_gel(), transform="translate(40 20) rotate(28 30 85) scale(1 0.9)")
    drop = ("M 100 14 C 116 10 126 22 122 34 C 118 46 100 48 94 38 C 88 28 90 16 100 14 Z")
    return svg(130, 190, tube + path(drop, fill=EYE_GEL, stroke=mix(EYE_GEL_DARK, OUT, 0.3), stroke_width=3)
               + ellipse(104, 24, 5, 3, fill=WHITE, opacity=0.8))


def eye_tool_tweezers():
    """Slanted brow tweezers, tips up (50 x 180)."""
    b = path("M 22 176 L 8 40 L 16 8 L 22 8 L 20 40 L 28 176 Z", fill=STEEL_HI, stroke=OUT, stroke_width=3,
             stroke_linejoin="round")
    b += path("M 28 176 L 42 40 L 38 6 L 32 6 L 30 40 L 22 176 Z", fill=STEEL_HI, stroke=OUT, stroke_width=3,
              stroke_linejoin="round")
    b += rect(6, 80, 38, 46, 10, fill=ORANGE, stroke=OUT, stroke_width=3, opacity=0.95)
    b += path("M 14 92 L 36 92 M 14 104 L 36 104 M 14 116 L 36 116", stroke=ORANGE_DARK, stroke_width=3,
              stroke_linecap="round")
    b += circle(25, 170, 7, fill=STEEL, stroke=OUT, stroke_width=2)
    return b


EYE_TOOLS = {
    # name: (held w, held h, drawing, angle in tray)
    "Tissue": (130, 130, eye_tool_tissue, -10),
    "Marker": (170, 40, eye_tool_marker, -30),
    "EyeLaser": (50, 170, eye_tool_eye_laser, 60),
    "Scissors": (70, 210, eye_tool_scissors, 62),
    "Gel": (60, 170, eye_tool_gel, 58),
    "Tweezers": (50, 180, eye_tool_tweezers, 60),
}


def make_eyes():
    for c in PATIENTS:
        write("Eyes/CloseUp_%d" % c, eye_close_up(PATIENTS[c]))
        write("Eyes/EyeBrow_%d" % c, eye_tidy_brow(PATIENTS[c]))
    write("Eyes/Swelling", eye_swelling())
    write("Eyes/LidOpen", eye_lid_opened())
    write("Eyes/Lashes1", eye_lash_clump(False))
    write("Eyes/Lashes2", eye_lash_clump(True))
    write("Eyes/MarkerLine", eye_marker_line())
    write("Eyes/LaserLine", eye_laser_line())
    write("Eyes/CottonTint", eye_cotton_tint())
    write("Eyes/Cream", eye_cream_blob())
    write("Eyes/CreamSpread", eye_cream_spread())
    write("Eyes/Chadar", eye_drape())
    write("Eyes/TopLight", eye_lamp_off())
    write("Eyes/TopLightOn", eye_lamp_on())
    write("Eyes/TissueBox", eye_tissue_box())
    write("Eyes/TissuePeek", eye_tissue_peek())
    write("Eyes/Cloth", eye_folded_cloth())
    write("Hints/DashedCircle", eye_dashed_ring())
    write("Common/Watch", eye_watch())
    write("Common/WatchHand", eye_watch_hand())
    for name, (w, h, fn, ang) in EYE_TOOLS.items():
        body = fn()
        write("Tools/" + name, svg(w, h, body))
        write("Tools/%sTray" % name, tray_picture(body, w, h, ang))
    write("Tools/ScissorBlade1", svg(70, 210, eye_scissor_blade(False)))
    write("Tools/ScissorBlade2", svg(70, 210, eye_scissor_blade(True)))
    write("Tools/GelSqueeze", eye_gel_squeeze())
    write("Tools/EyeLaserGlow", eye_laser_glow())


MAKERS.append(make_eyes)
