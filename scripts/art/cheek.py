# The cheek treatment "CheekTreatmentScene": the close-up of the patient's cheek, the sore as it
# heals step by step (grime and medicine, gel, stitches, bandage, bleach paste, water drops),
# the timer watch, the hints and the tools of the three tool layers.
#
# The close-up shows the portrait (600 x 760) three times its size with its cheek point at
# canvas (60, 120), so canvas = (60 + 3 (x - 165), 120 - 3 (y - 470)). The wound's pieces are
# drawn in canvas coordinates (origin at the canvas centre, y up) and each sprite is cut to its
# own rectangle, placed where the scene puts it.

CK_SCALE = 3
CK_AT = (60, 120)          # canvas point of the portrait's cheek point
CK_MID = (67, 120)         # middle of the cut, centre of the wound's layers
CK_STITCHES = [(160, 310), (110, 165), (30, 60), (-25, -70)]
CK_CUT = [(180, 365)] + CK_STITCHES + [(-50, -130)]
CK_ANGLE = 64              # the cut's direction on the canvas, degrees from +x
CK_GEL, CK_GEL_DARK = "#a9ecf5", "#5fc7d6"
CK_PASTE, CK_PASTE_SHADE = "#f6f1fb", "#d8cdee"
CK_GRIME = "#7a5b44"


def ck_svg_point(p, centre, size):
    """A canvas point in the coordinates of a sprite of `size` drawn centred at `centre`."""
    return (p[0] - centre[0] + size[0] / 2, centre[1] - p[1] + size[1] / 2)


def ck_inner(svg_text):
    """The drawing inside an <svg> element (its defs included)."""
    return re.sub(r"^<svg[^>]*>\n|</svg>\n$", "", svg_text)


def ck_cut_line(n=60):
    """Points along the cut (Catmull-Rom through its control points) with t from 0 to 1."""
    pts = CK_CUT
    out = []
    segs = len(pts) - 1
    for i in range(n + 1):
        t = i / n * segs
        k = min(int(t), segs - 1)
        u = t - k
        p0, p1, p2, p3 = pts[max(k - 1, 0)], pts[k], pts[k + 1], pts[min(k + 2, segs)]
        q = []
        for a in range(2):
            q.append(0.5 * (2 * p1[a] + (-p0[a] + p2[a]) * u + (2 * p0[a] - 5 * p1[a] + 4 * p2[a] - p3[a]) * u * u
                            + (-p0[a] + 3 * p1[a] - 3 * p2[a] + p3[a]) * u * u * u))
        out.append((q[0], q[1], i / n))
    return out


def ck_polyline(points, centre, size):
    s = ""
    for i, (x, y) in enumerate(points):
        sx, sy = ck_svg_point((x, y), centre, size)
        s += ("M %s %s" if i == 0 else " L %s %s") % (f(sx), f(sy))
    return s


def ck_gash(centre, size, width, closed_path=True):
    """The cut as a lens: its edges `width` * sin(pi t) either side of the line."""
    line = ck_cut_line()
    left, right = [], []
    for i, (x, y, t) in enumerate(line):
        a = line[max(i - 1, 0)]
        b = line[min(i + 1, len(line) - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        w = width * math.sin(math.pi * t) + 1
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return ck_polyline(left + right[::-1], centre, size) + (" Z" if closed_path else "")


def ck_along(centre, size, rx, ry, **kw):
    """An ellipse lying along the cut, centred on the middle of the cut."""
    cx, cy = ck_svg_point(CK_MID, centre, size)
    return ellipse(cx, cy, rx, ry, transform="rotate(%d %s %s)" % (-CK_ANGLE, f(cx), f(cy)), **kw)


def make_cheek_patients():
    # Portrait x, y to close-up svg x, y: the close-up spans canvas x -360 .. 360, y -360 .. 640.
    ox = CK_AT[0] - CK_SCALE * 165 + 360
    oy = 640 - CK_AT[1] - CK_SCALE * 470
    for c in range(1, 5):
        t = "translate(%s %s) scale(%d)" % (f(ox), f(oy), CK_SCALE)
        write("Cheeks/Char_%d/char_normal" % c, svg(720, 1000, group(ck_inner(patient(c, 0)), transform=t)))
        # The closed eye: only the eye at the top of the close-up, cut at the canvas's edge.
        ex, ey = EYES[0]
        left = CK_AT[0] + CK_SCALE * (ex - 165) - 174 + 360
        t = "translate(%s %s) scale(%d)" % (f(ox - left), f(oy), CK_SCALE)
        write("Cheeks/Char_%d/char_eyeclose" % c,
              svg(348, 238, group(eye_closed(PATIENTS[c], ex, ey, -1), transform=t)))


def make_cheek_wound():
    size = (440, 600)
    # Before: swollen, grazed and gaping.
    b = ck_along(CK_MID, size, 250, 130, fill=RED, opacity=0.16)
    b += ck_along(CK_MID, size, 205, 92, fill=RED, opacity=0.2)
    b += ck_along(CK_MID, size, 150, 58, fill=RED, opacity=0.18)
    for (x, y), r in zip(CK_STITCHES, (30, 38, 36, 28)):
        sx, sy = ck_svg_point((x - 30, y + 10), CK_MID, size)
        b += ellipse(sx, sy, r, r * 0.7, fill=RED, opacity=0.18)
    b += path(ck_gash(CK_MID, size, 20), fill=TISSUE, stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += path(ck_gash(CK_MID, size, 9), fill=RED, opacity=0.75)
    b += path(ck_polyline([(x, y) for x, y, _ in ck_cut_line()], CK_MID, size), fill="none", stroke=RED_DARK,
              stroke_width=4, stroke_linecap="round", stroke_linejoin="round")
    hx, hy = ck_svg_point((150, 250), CK_MID, size)
    b += ellipse(hx, hy, 22, 9, fill=WHITE, opacity=0.45, transform="rotate(-40 %s %s)" % (f(hx), f(hy)))
    write("Cheeks/injury-0", svg(size[0], size[1], b))
    # After the gel: the swelling is down and the cut has closed to a line.
    b = ck_along(CK_MID, size, 170, 50, fill=RED, opacity=0.06)
    line = ck_polyline([(x, y) for x, y, t in ck_cut_line() if 0.04 < t < 0.96], CK_MID, size)
    b += path(line, fill="none", stroke=RED, stroke_width=12, opacity=0.18, stroke_linecap="round",
              stroke_linejoin="round")
    b += path(line, fill="none", stroke=RED_DARK, stroke_width=3, opacity=0.6, stroke_linecap="round",
              stroke_linejoin="round")
    write("Cheeks/injury-1", svg(size[0], size[1], b))


def make_cheek_layers():
    # Grime on the graze, rubbed away by the cotton's medicine.
    centre, size = (70, 130), (300, 380)
    b = ""
    specks = [(-60, 150, 9), (-30, 120, 6), (20, 175, 7), (55, 120, 10), (-85, 60, 8), (-40, 20, 11),
              (10, 60, 6), (60, 40, 8), (-100, -40, 7), (-60, -90, 9), (-10, -60, 6), (40, -20, 7),
              (-120, -140, 6), (-80, -150, 8), (90, 150, 6), (0, 110, 5), (-20, -120, 7), (30, 90, 5)]
    for dx, dy, r in specks:
        sx, sy = ck_svg_point((centre[0] + dx, centre[1] + dy), centre, size)
        b += ellipse(sx, sy, r * 1.3, r, fill=CK_GRIME, opacity=0.55, transform="rotate(-30 %s %s)" % (f(sx), f(sy)))
    for dx, dy in ((-70, 90), (-20, 0), (-110, -90)):
        sx, sy = ck_svg_point((centre[0] + dx, centre[1] + dy), centre, size)
        b += path("M %s %s q 30 -14 58 -40" % (f(sx), f(sy)), fill="none", stroke=CK_GRIME, stroke_width=5,
                  opacity=0.35, stroke_linecap="round")
    write("Cheeks/CottonCheekInj", svg(size[0], size[1], b))

    # The antiseptic dabbed on with the cotton.
    size = (360, 480)
    d = rad("ckmed", 50, 50, 50, [(0, "#c9773a", 0.8), (0.65, "#d08a4a", 0.6), (1, "#d9a060", 0)])
    write("Cheeks/CottonMedicine", svg(size[0], size[1], ck_along(CK_MID, size, 235, 135, fill="url(#ckmed)"), d))

    # The gel spread over the wound.
    size = (380, 520)
    d = rad("ckgel", 50, 50, 50, [(0, CK_GEL, 0.3), (0.75, CK_GEL, 0.45), (0.92, CK_GEL_DARK, 0.55),
                                  (1, CK_GEL_DARK, 0)])
    b = ck_along(CK_MID, size, 250, 120, fill="url(#ckgel)")
    b += ck_along(CK_MID, size, 226, 104, fill="none", stroke=WHITE, stroke_width=4, opacity=0.45)
    for dx, dy, ln in ((-50, 60, 70), (10, -30, 90), (60, 120, 50)):
        sx, sy = ck_svg_point((CK_MID[0] + dx, CK_MID[1] + dy), CK_MID, size)
        b += path("M %s %s l %s %s" % (f(sx), f(sy), f(ln * 0.44), f(-ln * 0.9)), fill="none", stroke=WHITE,
                  stroke_width=8, opacity=0.75, stroke_linecap="round")
    for dx, dy, r in ((-70, 140, 6), (40, 40, 5), (-20, -90, 7), (80, 170, 4), (-90, -30, 4)):
        sx, sy = ck_svg_point((CK_MID[0] + dx, CK_MID[1] + dy), CK_MID, size)
        b += circle(sx, sy, r, fill=WHITE, opacity=0.8)
    write("Cheeks/GelSpread", svg(size[0], size[1], b, d))

    # The dab the tube leaves, pressed to spread it.
    b = path("M 18 70 C 6 52 22 30 44 34 C 50 14 80 12 88 30 C 110 28 118 56 102 70 C 96 88 30 90 18 70 Z",
             fill=CK_GEL, stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += path("M 30 66 C 50 76 84 76 98 64", fill="none", stroke=CK_GEL_DARK, stroke_width=5, stroke_linecap="round")
    b += ellipse(52, 42, 12, 6, fill=WHITE, opacity=0.8, transform="rotate(-15 52 42)")
    b += circle(80, 36, 4, fill=WHITE, opacity=0.8)
    write("Cheeks/GelCream", svg(120, 100, b))

    # One stitch, crossing the cut, drawn at its spot's finger end (see the scene).
    cx, cy = 225, 35
    s = ""
    for a in (CK_ANGLE - 45, CK_ANGLE + 45):
        r = math.radians(a)
        dx, dy = 30 * math.cos(r), -30 * math.sin(r)
        s += tube("M %s %s L %s %s" % (f(cx - dx), f(cy - dy), f(cx + dx), f(cy + dy)), TEAL_DARK, 8, outline=2.5)
    s += circle(cx, cy, 4, fill=TEAL)
    write("Cheeks/Stitch", svg(260, 270, s))

    # The bleach paste, brushed on in strokes.
    size = (340, 480)
    d = rad("ckpaste", 50, 50, 50, [(0, CK_PASTE, 1), (0.8, CK_PASTE, 0.95), (1, CK_PASTE_SHADE, 0)])
    b = ck_along(CK_MID, size, 222, 116, fill="url(#ckpaste)")
    for dv in (-55, -20, 20, 55):
        r = math.radians(CK_ANGLE)
        nx, ny = -math.sin(r) * dv, math.cos(r) * dv
        a = ck_svg_point((CK_MID[0] + nx - 150 * math.cos(r), CK_MID[1] + ny - 150 * math.sin(r)), CK_MID, size)
        z = ck_svg_point((CK_MID[0] + nx + 150 * math.cos(r), CK_MID[1] + ny + 150 * math.sin(r)), CK_MID, size)
        b += path("M %s %s L %s %s" % (f(a[0]), f(a[1]), f(z[0]), f(z[1])), fill="none", stroke=CK_PASTE_SHADE,
                  stroke_width=6, opacity=0.7, stroke_linecap="round")
    b += ck_along(CK_MID, size, 120, 30, fill=WHITE, opacity=0.7)
    write("Cheeks/LiquidPaste", svg(size[0], size[1], b, d))

    # Water drops left by the spray.
    b = ""
    drops = [(-90, 150, 12), (-40, 190, 9), (30, 210, 11), (80, 160, 8), (-120, 60, 10), (-60, 90, 14),
             (10, 120, 9), (60, 80, 12), (110, 40, 9), (-100, -20, 9), (-40, 10, 12), (20, -10, 10),
             (70, -60, 13), (-80, -100, 11), (-20, -80, 8), (40, -140, 10), (-50, -170, 9), (100, 210, 7)]
    for dx, dy, r in drops:
        r *= 1.7
        sx, sy = ck_svg_point((CK_MID[0] + dx, CK_MID[1] + dy), CK_MID, size)
        b += path("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % (
            f(sx), f(sy - r * 1.4), f(sx + r * 0.6), f(sy - r * 0.6), f(sx + r), f(sy), f(sx), f(sy + r),
            f(sx - r), f(sy), f(sx - r * 0.6), f(sy - r * 0.6), f(sx), f(sy - r * 1.4)),
            fill=MEDICINE, opacity=0.85, stroke=mix(MEDICINE, OUT, 0.35), stroke_width=2)
        b += ellipse(sx - r * 0.35, sy - r * 0.1, r * 0.22, r * 0.35, fill=WHITE, opacity=0.85)
    write("Cheeks/WaterDrops", svg(size[0], size[1], b))

    # The bandage: a gauze pad along the cut, held by two strips of tape.
    b = rect(14, 30, 476, 106, 48, fill=OUT, opacity=0.12)
    b += rect(10, 22, 480, 106, 48, fill=WHITE, stroke=OUT, stroke_width=3)
    b += rect(110, 32, 280, 86, 24, fill=mix(ORANGE, WHITE, 0.72), stroke=OUT, stroke_width=2)
    b += rect(124, 40, 252, 12, 6, fill=WHITE, opacity=0.7)
    for x in range(130, 380, 24):
        b += path("M %d 64 L %d 104" % (x, x + 12), stroke=mix(ORANGE, WHITE, 0.5), stroke_width=2, opacity=0.6)
    for x in (40, 440):
        b += rect(x, 8, 34, 134, 8, fill=mix(TEAL, WHITE, 0.55), stroke=OUT, stroke_width=2)
        b += rect(x + 6, 14, 6, 120, 3, fill=WHITE, opacity=0.5)
    for x in (26, 92, 408, 474):
        for y in (56, 75, 94):
            b += circle(x, y, 2.2, fill=TRAY_SHADOW)
    write("Cheeks/Bandage", svg(500, 150, b))


def make_cheek_hints():
    # Tap the bandage off: a peel arrow lifting off a corner of tape, with two taps.
    b = path("M 28 96 C 26 60 48 36 86 30", fill="none", stroke=ORANGE, stroke_width=16, stroke_linecap="round")
    b += path("M 70 12 L 100 28 L 74 52 Z", fill=ORANGE, stroke=ORANGE, stroke_width=8, stroke_linejoin="round")
    b += path("M 30 92 C 30 62 50 42 84 36", fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round")
    for r, o in ((14, 1), (24, 0.6)):
        b += circle(32, 104, r, fill="none", stroke=ORANGE, stroke_width=5, opacity=o)
    write("Cheeks/TapeToRemove", svg(130, 130, b))

    # The timer watch and its hand (the hand turns about its hub, 13 % up from its foot).
    b = rect(63, 4, 24, 16, 6, fill=TEAL_DARK, stroke=OUT, stroke_width=3)
    b += rect(69, 16, 12, 12, 3, fill=STEEL_HI, stroke=OUT, stroke_width=2)
    b += rect(112, 28, 20, 12, 5, fill=TEAL_DARK, stroke=OUT, stroke_width=2.5,
              transform="rotate(40 122 34)")
    b += circle(75, 94, 70, fill=TEAL, stroke=OUT, stroke_width=3)
    b += circle(75, 94, 56, fill=WHITE, stroke=OUT, stroke_width=2)
    for i in range(12):
        a = math.radians(i * 30)
        r0 = 44 if i % 3 else 40
        b += path("M %s %s L %s %s" % (f(75 + r0 * math.sin(a)), f(94 - r0 * math.cos(a)), f(75 + 50 * math.sin(a)),
                                       f(94 - 50 * math.cos(a))), stroke=TEXT, stroke_width=3 if i % 3 == 0 else 2,
                  stroke_linecap="round")
    b += path("M 40 60 A 48 48 0 0 1 70 46", fill="none", stroke=TEAL, stroke_width=4, stroke_linecap="round",
              opacity=0.5)
    write("Cheeks/Watch", svg(150, 170, b))
    b = path("M 8 6 L 8 50", stroke=RED, stroke_width=5, stroke_linecap="round")
    b += circle(8, 54, 6, fill=TEXT)
    write("Cheeks/WatchHand", svg(16, 62, b))

    d = rad("mist", 50, 50, 50, [(0, WHITE, 0.9), (0.6, "#dff6fb", 0.6), (1, "#dff6fb", 0)])
    write("Cheeks/Mist", svg(40, 40, circle(20, 20, 19, fill="url(#mist)"), d))


# -- tools ------------------------------------------------------------------------------------

def ck_gel_tube(squeezed=False):
    """The gel tube, nozzle up (64 x 180)."""
    if squeezed:
        body = ("M 14 166 L 50 166 L 46 120 C 40 104 40 92 46 78 L 48 40 L 16 40 L 18 78 C 24 92 24 104 18 120 Z")
    else:
        body = "M 12 166 L 52 166 L 50 40 L 14 40 Z"
    b = rect(8, 160, 48, 14, 4, fill=STEEL_HI, stroke=OUT, stroke_width=3)
    for x in (16, 26, 36, 46):
        b += path("M %d 162 L %d 172" % (x, x), stroke=STEEL, stroke_width=2)
    b += path(body, fill=WHITE, stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += path("M 16 70 L 48 70 L 48 %d L 16 %d Z" % ((110, 110) if not squeezed else (96, 96)), fill=CK_GEL_DARK,
              opacity=0.8)
    b += rect(20, 46, 6, 110, 3, fill=TRAY_SHADOW)
    b += path("M 20 40 L 44 40 L 40 22 L 24 22 Z", fill=TEAL, stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += rect(26, 8, 12, 16, 4, fill=TEAL_DARK, stroke=OUT, stroke_width=3)
    if squeezed:
        b += path("M 32 12 C 14 8 16 0 32 4 C 48 0 50 8 32 12 Z", fill=CK_GEL, stroke=OUT, stroke_width=2)
    return b


def ck_needle():
    """The cheek needle with its thread (210 x 110); the point is at (205, 80)."""
    thread = "M 96 44 C 70 20 40 30 36 56 C 32 84 12 90 6 78"
    b = tube(thread, TEAL, 4, outline=2)
    arc = "M 96 44 C 130 10 186 24 205 80"
    b += path(arc, fill="none", stroke=OUT, stroke_width=10, stroke_linecap="round")
    b += path(arc, fill="none", stroke=STEEL_HI, stroke_width=5, stroke_linecap="round")
    b += path("M 112 32 C 134 20 160 22 176 34", fill="none", stroke=WHITE, stroke_width=2, stroke_linecap="round")
    b += circle(96, 44, 6, fill=STEEL_HI, stroke=OUT, stroke_width=2)
    b += path("M 205 80 L 207 90", stroke=OUT, stroke_width=4, stroke_linecap="round")
    return b


def ck_bandage_roll():
    """A roll of bandage with a strip unrolled to the left (190 x 110)."""
    b = rect(10, 58, 110, 34, 8, fill=WHITE, stroke=OUT, stroke_width=3)
    for x in range(22, 116, 16):
        b += path("M %d 64 L %d 86" % (x, x + 6), stroke=TRAY_SHADOW, stroke_width=2)
    b += circle(134, 56, 48, fill=WHITE, stroke=OUT, stroke_width=3)
    b += circle(134, 56, 34, fill="none", stroke=TRAY_SHADOW, stroke_width=3)
    b += circle(134, 56, 20, fill=mix(TEAL, WHITE, 0.45), stroke=OUT, stroke_width=3)
    b += circle(134, 56, 9, fill=TEAL_DARK)
    b += path("M 100 30 A 40 40 0 0 1 150 14", fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round",
              opacity=0.8)
    return b


def ck_blade(upper):
    """One blade of the scissors (170 x 56), its screw at the centre, pointing right; the
    finger ring is on the left."""
    sgn = -1 if upper else 1
    cy = 28
    blade = ("M 80 %s C 108 %s 140 %s 166 %s C 140 %s 110 %s 80 %s Z" % (
        f(cy + sgn * 12), f(cy + sgn * 16), f(cy + sgn * 12), f(cy), f(cy + sgn * 1), f(cy - sgn * 3),
        f(cy - sgn * 4)))
    b = path("M 85 %s L 34 %s" % (f(cy), f(cy - sgn * 10)), fill="none", stroke=OUT, stroke_width=11,
             stroke_linecap="round")
    b += path("M 85 %s L 34 %s" % (f(cy), f(cy - sgn * 10)), fill="none", stroke=ORANGE, stroke_width=6,
              stroke_linecap="round")
    b += ellipse(22, cy - sgn * 12, 18, 13, fill="none", stroke=OUT, stroke_width=10)
    b += ellipse(22, cy - sgn * 12, 18, 13, fill="none", stroke=ORANGE, stroke_width=5)
    b += path(blade, fill=STEEL_HI, stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += path("M 92 %s L 150 %s" % (f(cy + sgn * 7), f(cy + sgn * 4)), stroke=WHITE, stroke_width=3,
              stroke_linecap="round", opacity=0.8)
    b += circle(85, cy, 5, fill=STEEL, stroke=OUT, stroke_width=2)
    return b


def ck_scissors():
    """The closed scissors, for the tray picture (170 x 60)."""
    return (group(ck_blade(False), transform="translate(0 2) rotate(5 85 28)")
            + group(ck_blade(True), transform="translate(0 2) rotate(-5 85 28)"))


def ck_bowl(with_brush):
    """The bowl of bleach paste (140 x 110), with the brush standing in it or not."""
    b = ellipse(72, 98, 56, 8, fill=OUT, opacity=0.15)
    if with_brush:
        b += group(ck_brush(), transform="translate(72 6) rotate(18) scale(0.42)")
    b += path("M 14 54 C 14 92 38 102 70 102 C 102 102 126 92 126 54 Z", fill=mix(TEAL, WHITE, 0.35),
              stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += ellipse(70, 54, 56, 14, fill=CK_PASTE, stroke=OUT, stroke_width=3)
    b += ellipse(60, 52, 24, 5, fill=WHITE, opacity=0.9)
    b += path("M 26 70 C 30 86 44 94 60 96", fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round",
              opacity=0.5)
    if with_brush:
        b += group(ck_brush(front=True), transform="translate(72 6) rotate(18) scale(0.42)")
    return b


def ck_brush(front=False):
    """The bleach brush, bristles down (70 x 220). `front` draws only what shows above the paste."""
    b = rect(26, 4, 18, 120, 9, fill=TEAL, stroke=OUT, stroke_width=3)
    b += rect(30, 12, 5, 100, 2.5, fill=WHITE, opacity=0.45)
    b += rect(22, 120, 26, 30, 5, fill=STEEL_HI, stroke=OUT, stroke_width=3)
    if front:
        return b
    b += path("M 20 148 L 50 148 C 56 176 50 200 35 214 C 20 200 14 176 20 148 Z", fill=mix(ORANGE, WHITE, 0.45),
              stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += path("M 18 186 C 24 204 46 204 52 186 C 48 206 42 214 35 216 C 28 214 22 206 18 186 Z", fill=CK_PASTE,
              stroke=OUT, stroke_width=2, stroke_linejoin="round")
    return b


def ck_spray_bottle():
    """The trigger spray (100 x 160); the nozzle is at (12, 14)."""
    b = path("M 22 62 L 78 62 L 84 150 C 84 156 80 158 74 158 L 26 158 C 20 158 16 156 16 150 Z",
             fill=mix(MEDICINE, WHITE, 0.35), stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += path("M 20 100 L 80 100 L 83 150 C 83 154 80 156 74 156 L 26 156 C 20 156 17 154 17 150 Z",
              fill=MEDICINE, opacity=0.85)
    b += rect(26, 70, 6, 76, 3, fill=WHITE, opacity=0.6)
    b += rect(34, 40, 32, 24, 6, fill=WHITE, stroke=OUT, stroke_width=3)
    b += path("M 14 10 L 70 10 C 80 10 84 18 84 26 L 84 40 L 26 40 L 14 22 Z", fill=WHITE, stroke=OUT,
              stroke_width=3, stroke_linejoin="round")
    b += path("M 40 40 C 36 52 30 58 24 60", fill="none", stroke=OUT, stroke_width=9, stroke_linecap="round")
    b += path("M 40 40 C 36 52 30 58 24 60", fill="none", stroke=TEAL, stroke_width=5, stroke_linecap="round")
    b += rect(6, 12, 12, 10, 3, fill=TEAL_DARK, stroke=OUT, stroke_width=2)
    return b


def ck_tissue_box(with_tissue):
    """The tissue box (140 x 130), a tissue standing out of its slot or not."""
    b = rect(14, 114, 116, 10, 5, fill=OUT, opacity=0.15)
    b += path("M 12 56 L 128 56 L 128 116 C 128 120 124 122 120 122 L 20 122 C 16 122 12 120 12 116 Z",
              fill=mix(TEAL, WHITE, 0.55), stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += rect(12, 44, 116, 18, 6, fill=mix(TEAL, WHITE, 0.3), stroke=OUT, stroke_width=3)
    for x in (32, 70, 108):
        b += circle(x, 90, 10, fill=WHITE, opacity=0.55)
    b += rect(40, 48, 60, 8, 4, fill=OUT, opacity=0.5)
    if with_tissue:
        b += path("M 44 52 C 36 30 48 12 62 6 C 66 18 74 18 80 8 C 96 16 102 34 94 52 Z", fill=WHITE,
                  stroke=OUT, stroke_width=3, stroke_linejoin="round")
        b += path("M 62 16 C 64 30 66 40 68 50", fill="none", stroke=TRAY_SHADOW, stroke_width=3,
                  stroke_linecap="round")
    return b


def ck_tissue():
    """A tissue held by its middle (120 x 120)."""
    b = path("M 18 40 C 30 20 50 14 62 22 C 76 10 98 18 104 36 C 118 52 110 78 98 88 C 96 104 74 112 60 102 "
             "C 44 112 20 102 18 86 C 4 74 6 52 18 40 Z", fill=WHITE, stroke=OUT, stroke_width=3,
             stroke_linejoin="round")
    for d in ("M 40 34 C 50 48 52 62 46 80", "M 78 30 C 72 48 74 66 84 82", "M 30 60 C 50 64 72 62 94 56"):
        b += path(d, fill="none", stroke=TRAY_SHADOW, stroke_width=3, stroke_linecap="round")
    b += ellipse(60, 58, 14, 9, fill=mix(TISSUE, WHITE, 0.5), opacity=0.8)
    return b


def ck_tray_picture(body, w, h, ang, k=None):
    """A tool lying in a tray (140 x 110), as the nose's trays are drawn."""
    k = k or fit_scale(w, h, ang)
    t = "translate(70 55) rotate(%s) scale(%s) translate(%s %s)" % (f(ang), f(k), f(-w / 2), f(-h / 2))
    shadow = "translate(74 60) rotate(%s) scale(%s) translate(%s %s)" % (f(ang), f(k), f(-w / 2), f(-h / 2))
    return svg(140, 110, tray_body() + group(silhouette(body), transform=shadow, opacity=0.12)
               + group(body, transform=t))


def make_cheek_tools():
    write("Cheeks/GelTube", svg(64, 180, ck_gel_tube()))
    write("Cheeks/GelTubeSqueeze", svg(64, 180, ck_gel_tube(squeezed=True)))
    write("Cheeks/GelTubeTray", ck_tray_picture(ck_gel_tube(), 64, 180, 62))
    write("Cheeks/Needle", svg(210, 110, ck_needle()))
    write("Cheeks/BandageRoll", svg(190, 110, ck_bandage_roll()))
    write("Cheeks/ScissorTray", ck_tray_picture(ck_scissors(), 170, 60, -28))
    write("Cheeks/ScissorBlade1", svg(170, 56, ck_blade(True)))
    write("Cheeks/ScissorBlade2", svg(170, 56, ck_blade(False)))
    write("Cheeks/BleachBowl", svg(140, 110, ck_bowl(True)))
    write("Cheeks/BleachBowlEmpty", svg(140, 110, ck_bowl(False)))
    write("Cheeks/Brush", svg(70, 220, ck_brush()))
    write("Cheeks/SprayBottle", svg(100, 160, ck_spray_bottle()))
    write("Cheeks/TissueBox", svg(140, 130, ck_tissue_box(False)))
    write("Cheeks/TissueBoxFull", svg(140, 130, ck_tissue_box(True)))
    write("Cheeks/Tissue", svg(120, 120, ck_tissue()))


def make_cheek():
    make_cheek_patients()
    make_cheek_wound()
    make_cheek_layers()
    make_cheek_hints()
    make_cheek_tools()


MAKERS.append(make_cheek)
