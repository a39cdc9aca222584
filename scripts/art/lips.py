# The lips treatment ("LipsScene"): a close-up of the patient's mouth, the layers that the
# tools heal one after another, and the spray, balm stick, wax heater and tissues.
#
# The close-up shows the patient picture LIPS_K times its size with the lips' centre LIPS at the
# canvas origin: canvas (x, y) = ((px - 300) * LIPS_K, (556 - py) * LIPS_K). Every layer below is
# drawn at the size it is shown (1 SVG unit = 1 canvas unit) and placed by its centre; the
# positions are printed by this file's maker and used by assets/scenes/LipsScene.json.

LIPS_K = 2.5
# The swollen lips are the normal ones scaled about LIPS (as on the Injury2 patients).
LIPS_SWELL = (1.38, 1.5)
UPPER_LIP = "M 244 552 C 262 534 284 532 300 542 C 316 532 338 534 356 552 C 330 556 270 556 244 552 Z"
LOWER_LIP = "M 244 552 C 270 560 330 560 356 552 C 346 582 320 590 300 590 C 280 590 254 582 244 552 Z"
MOUTH_LINE = "M 244 552 Q 300 564 356 552"
BALM, BALM_DOT = "#f9c6d0", "#fff4f6"
WAX, WAX_DARK = "#f4cf6e", "#d9a441"
MIST = "#e9f7fa"


def lips_view(cx, cy, w, h, body, defs=""):
    """An SVG of w x h canvas units centred on canvas (cx, cy), showing picture-space `body`."""
    t = "translate(%s %s) scale(%s)" % (f(w / 2 - cx - 300 * LIPS_K), f(h / 2 + cy - 556 * LIPS_K),
                                       f(LIPS_K))
    return svg(w, h, group(body, transform=t), defs)


def swell(body):
    cx, cy = LIPS
    sx, sy = LIPS_SWELL
    return group(body, transform="translate(%d %d) scale(%s %s) translate(%d %d)" % (cx, cy, f(sx), f(sy),
                                                                                  -cx, -cy))


def lip_shapes(**kw):
    return path(UPPER_LIP, **kw) + path(LOWER_LIP, **kw)


def swollen_lips():
    """Puffy, too-red lips, covering the normal ones whole; faded out by the three injections."""
    b = path(UPPER_LIP, fill=mix(LIP_SWOLLEN, OUT, 0.18), stroke=OUT, stroke_width=1.8,
             stroke_linejoin="round")
    b += path(LOWER_LIP, fill=LIP_SWOLLEN, stroke=OUT, stroke_width=1.8, stroke_linejoin="round")
    b += path("M 250 564 C 270 584 330 584 350 564", fill="none", stroke=mix(LIP_SWOLLEN, OUT, 0.25),
              stroke_width=2.4, stroke_linecap="round", opacity=0.6)
    b += path(MOUTH_LINE, fill="none", stroke=OUT, stroke_width=1.8, stroke_linecap="round")
    b += ellipse(300, 574, 17, 5, fill=WHITE, opacity=0.5)
    b += ellipse(279, 541, 8, 2.6, fill=WHITE, opacity=0.4, transform="rotate(-12 279 541)")
    b += ellipse(321, 541, 8, 2.6, fill=WHITE, opacity=0.4, transform="rotate(12 321 541)")
    return swell(b)


def lip_cracks():
    """Dark little cracks and peeling flakes; the balm stick closes them where it goes."""
    b = ""
    for d in ("M 262 543 L 265 548 L 262 552", "M 284 539 L 286 545 L 284 550", "M 318 540 L 316 546 L 319 551",
              "M 340 544 L 337 549", "M 258 560 L 262 566 L 259 572", "M 276 563 L 279 571 L 276 578",
              "M 294 565 L 296 573 L 293 581", "M 310 564 L 307 572 L 310 579", "M 326 562 L 323 570 L 326 576",
              "M 342 559 L 339 565"):
        b += path(d, fill="none", stroke=mix(RED_DARK, OUT, 0.45), stroke_width=1.6, stroke_linecap="round",
                  stroke_linejoin="round")
    for x, y, a in ((270, 546, -20), (331, 545, 25), (268, 575, 15), (318, 580, -10), (300, 560, 0)):
        b += ellipse(x, y, 3.4, 1.6, fill=mix(WHITE, LIP, 0.25), opacity=0.85,
                     transform="rotate(%d %d %d)" % (a, x, y))
    return swell(b)


def balm_coat():
    """The balm the stick leaves: a soft pink gloss over the swollen lips, beaded with little dots
    of balm on the lips themselves (so that what the tissue leaves sits on the healed lips)."""
    gloss = lip_shapes(fill=BALM, opacity=0.55)
    gloss += ellipse(300, 574, 20, 5.5, fill=WHITE, opacity=0.55)
    gloss += ellipse(282, 542, 10, 2.8, fill=WHITE, opacity=0.5, transform="rotate(-12 282 542)")
    gloss += ellipse(318, 542, 10, 2.8, fill=WHITE, opacity=0.5, transform="rotate(12 318 542)")
    dots = ""
    for row, y in enumerate(range(537, 591, 4)):
        for x in range(246 + 2 * (row % 2), 356, 5):
            dx = abs(x - 300)
            if y < 552:
                inside = dx < 52 - (552 - y) * 1.3 - (4 if dx < 14 else 0)
            else:
                inside = y > 554 and dx < 54 - (y - 552) ** 1.45 * 0.4
            if inside:
                # a fixed scatter, so that the beads do not sit on a grid
                jx, jy = math.sin(x * 12.9898 + y * 78.233) * 1.4, math.cos(x * 39.34 + y * 11.13) * 1.0
                dots += circle(x + jx, y + jy, 0.9 + (x * 7 + y * 3) % 5 * 0.11, fill=BALM_DOT, opacity=0.9)
    return swell(gloss) + dots


def wax_coat():
    """The warm wax the heater rolls on, over the lips that are nearly well again."""
    b = group(lip_shapes(fill=WAX, opacity=0.5, stroke=WAX_DARK, stroke_width=1.2),
              transform="translate(300 558) scale(1.1 1.14) translate(-300 -558)")
    b += path("M 252 560 C 272 576 328 576 348 560", fill="none", stroke=WHITE, stroke_width=2.2,
              stroke_linecap="round", opacity=0.55)
    b += ellipse(300, 577, 16, 4.5, fill=WHITE, opacity=0.7)
    b += ellipse(283, 542, 9, 2.4, fill=WHITE, opacity=0.6, transform="rotate(-12 283 542)")
    b += ellipse(317, 542, 9, 2.4, fill=WHITE, opacity=0.6, transform="rotate(12 317 542)")
    return b


def spray_layer(defs_id):
    """Sore redness round the mouth and dry white flakes on the lips; the spray soothes them."""
    b = ellipse(300, 560, 100, 60, fill="url(#%s)" % defs_id)
    flakes = ((258, 548, 5, 2.2, -25), (277, 540, 6, 2.4, -10), (325, 540, 6, 2.4, 12), (344, 549, 5, 2.2, 28),
              (262, 570, 6, 2.6, 18), (285, 580, 7, 2.6, -6), (314, 581, 7, 2.6, 8), (337, 571, 6, 2.6, -18),
              (300, 570, 4, 2, 0))
    for x, y, rx, ry, a in flakes:
        sx, sy = LIPS_SWELL
        X, Y = LIPS[0] + (x - LIPS[0]) * sx, LIPS[1] + (y - LIPS[1]) * sy
        t = "rotate(%d %s %s)" % (a, f(X), f(Y))
        b += ellipse(X, Y, rx, ry, fill=WHITE, opacity=0.8, transform=t)
        b += ellipse(X + 1, Y + 0.8, rx * 0.6, ry * 0.5, fill=mix(WHITE, LIP, 0.35), opacity=0.8, transform=t)
    for x, y in ((222, 540), (380, 548), (236, 594), (366, 590), (300, 618)):
        b += circle(x, y, 2.4, fill=RED, opacity=0.45)
    return b


def bump():
    """A hard swollen spot on the lip; each injection takes one away."""
    b = ellipse(28, 24, 27, 22, fill=RED_DARK, opacity=0.35)
    b += ellipse(28, 25, 20, 16, fill=mix(LIP_SWOLLEN, RED_DARK, 0.35), stroke=mix(RED_DARK, OUT, 0.4),
                 stroke_width=2.5)
    b += ellipse(28, 27, 11, 8, fill=mix(LIP_SWOLLEN, WHITE, 0.2), opacity=0.7)
    b += ellipse(22, 19, 7, 4, fill=WHITE, opacity=0.75, transform="rotate(-20 22 19)")
    return svg(56, 48, b)


# ---------------------------------------------------------------- tools
def spray_bottle():
    """Soothing spray: a teal bottle with a white label and a pump that sprays up and to the left."""
    b = rect(22, 52, 60, 96, 18, fill=TEAL, stroke=OUT, stroke_width=3)
    b += rect(30, 74, 44, 44, 8, fill=WHITE, stroke=OUT, stroke_width=2)
    b += path("M 44 96 L 60 96 M 52 88 L 52 104", stroke=GREEN, stroke_width=5, stroke_linecap="round")
    b += rect(28, 60, 8, 80, 4, fill=WHITE, opacity=0.35)
    b += rect(36, 40, 32, 16, 5, fill=STEEL_HI, stroke=OUT, stroke_width=3)
    b += rect(42, 16, 22, 28, 6, fill=WHITE, stroke=OUT, stroke_width=3)
    b += path("M 44 22 L 14 22 C 8 22 6 30 12 32 L 44 32 Z", fill=WHITE, stroke=OUT, stroke_width=3,
              stroke_linejoin="round")
    b += circle(11, 27, 3.5, fill=TEAL_DARK)
    b += rect(46, 6, 14, 12, 4, fill=TEAL, stroke=OUT, stroke_width=2)
    return b


def balm_stick():
    """Lip-balm stick, balm dome at the top (the tip at (22, 14))."""
    b = rect(6, 48, 32, 128, 10, fill=WHITE, stroke=OUT, stroke_width=3)
    b += rect(6, 112, 32, 26, fill=TEAL)
    b += path("M 6 112 L 38 112 M 6 138 L 38 138", stroke=OUT, stroke_width=2)
    b += rect(11, 56, 6, 110, 3, fill=TRAY_SHADOW)
    b += rect(9, 36, 26, 16, 4, fill=STEEL_HI, stroke=OUT, stroke_width=3)
    b += path("M 11 38 L 11 22 C 11 8 33 8 33 22 L 33 38 Z", fill=mix(LIP, WHITE, 0.35), stroke=OUT,
              stroke_width=3, stroke_linejoin="round")
    b += ellipse(17, 22, 3, 7, fill=WHITE, opacity=0.6)
    b += rect(6, 164, 32, 12, 6, fill=TEAL_DARK, stroke=OUT, stroke_width=2)
    return b


def wax_heater():
    """Roll-on wax heater: a chunky handle with a power light and a wax cartridge with its roller at
    the top (the tip at (33, 12))."""
    b = path("M 14 78 L 52 78 C 58 120 60 150 54 176 C 50 190 16 190 12 176 C 6 150 8 120 14 78 Z",
             fill=ORANGE, stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += path("M 44 92 C 48 120 48 150 44 172", fill="none", stroke=ORANGE_DARK, stroke_width=6,
              stroke_linecap="round")
    b += circle(24, 110, 6, fill=GREEN, stroke=OUT, stroke_width=2)
    b += rect(18, 128, 12, 40, 6, fill=WHITE, opacity=0.35)
    b += rect(8, 60, 50, 22, 8, fill=STEEL_HI, stroke=OUT, stroke_width=3)
    b += path("M 10 62 L 14 26 L 52 26 L 56 62 Z", fill=mix(WAX, WHITE, 0.3), stroke=OUT, stroke_width=3,
              stroke_linejoin="round")
    b += rect(20, 34, 8, 22, 4, fill=WHITE, opacity=0.5)
    b += rect(2, 4, 62, 22, 11, fill=WAX, stroke=OUT, stroke_width=3)
    b += path("M 10 10 L 56 10", stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.6)
    b += path("M 14 20 L 52 20", stroke=WAX_DARK, stroke_width=2, stroke_linecap="round")
    return b


def tissue_sheet():
    """One soft tissue, pulled from the box, folded with a puff at its top."""
    d = ("M 18 30 C 30 8 52 20 56 6 C 66 20 88 8 98 28 C 108 48 100 72 104 90 C 80 98 40 98 12 90 "
         "C 18 72 6 50 18 30 Z")
    b = path(d, fill=WHITE, stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += path("M 30 40 C 44 50 70 50 86 38", fill="none", stroke=TISSUE_DARK, stroke_width=3,
              stroke_linecap="round", opacity=0.6)
    b += path("M 24 70 C 46 78 74 78 94 68", fill="none", stroke=TRAY_SHADOW, stroke_width=4,
              stroke_linecap="round")
    b += path("M 56 10 C 58 30 56 60 58 92", fill="none", stroke=TRAY_SHADOW, stroke_width=3,
              stroke_linecap="round")
    return b


def tissue_box(with_tissue):
    """A tissue box on its tray (140 x 110); with_tissue: only the tissue poking out, same frame."""
    if with_tissue:
        b = path("M 50 44 C 46 22 60 12 70 22 C 80 8 98 20 90 44 Z", fill=WHITE, stroke=OUT, stroke_width=3,
                 stroke_linejoin="round")
        b += path("M 70 24 C 70 32 70 38 72 44", fill="none", stroke=TRAY_SHADOW, stroke_width=3,
                  stroke_linecap="round")
        return svg(140, 110, b)
    b = tray_body()
    b += rect(22, 40, 104, 56, 10, fill=OUT, opacity=0.15)
    b += rect(18, 34, 104, 56, 10, fill=mix(TEAL, WHITE, 0.55), stroke=OUT, stroke_width=3)
    b += rect(18, 34, 104, 18, 8, fill=mix(TEAL, WHITE, 0.3), stroke=OUT, stroke_width=3)
    b += ellipse(70, 44, 26, 6, fill=mix(TEAL_DARK, OUT, 0.3))
    for x in (34, 56, 84, 106):
        b += circle(x, 72, 5, fill=WHITE, opacity=0.8)
    return svg(140, 110, b)


def leaning(body, w, h, tip, angle):
    """The tool drawn upright in a w x h frame, turned by `angle` degrees about its tip so that it
    leans to the lower right. Returns (svg, pivot): pivot is the tip as a fraction of the picture
    from its lower left, for a SpriteRenderer."""
    a = math.radians(angle)
    tx, ty = tip
    pts = [(x - tx, y - ty) for x, y in ((0, 0), (w, 0), (w, h), (0, h))]
    rot = [(x * math.cos(a) + y * math.sin(a), -x * math.sin(a) + y * math.cos(a)) for x, y in pts]
    pad = 3
    x0 = min(p[0] for p in rot) - pad
    y0 = min(p[1] for p in rot) - pad
    W = math.ceil(max(p[0] for p in rot) + pad - x0)
    H = math.ceil(max(p[1] for p in rot) + pad - y0)
    t = "translate(%s %s) rotate(%s) translate(%s %s)" % (f(-x0), f(-y0), f(-angle), f(-tx), f(-ty))
    return svg(W, H, group(body, transform=t)), (W, H, -x0 / W, 1 + y0 / H)


def make_lips():
    lines = []
    face_w, face_h, face_cy = 720, 980, 150
    for c in range(1, 5):
        body, defs = patient_body(c, 0)
        write("Lips/Char_%d/face" % c, lips_view(0, face_cy, face_w, face_h, body, defs))
        closed = "".join(eye_closed(PATIENTS[c], ex, ey, -1 if i == 0 else 1) for i, (ex, ey) in enumerate(EYES))
        write("Lips/Char_%d/eyeclose" % c, lips_view(0, 545, 720, 190, closed))
    lines.append("Character<c>: 720x980 at (0, %d); its eyes 720x190 at (0, 545)" % face_cy)

    # Layers over the lips, each sized to what it covers.
    def layer(name, body, w, h, cy, defs=""):
        write("Lips/" + name, lips_view(0, cy, w, h, body, defs))
        lines.append("%s: %dx%d at (0, %s)" % (name, w, h, f(cy)))

    layer("SwollenLips", swollen_lips(), 400, 232, -16)
    layer("Cracks", lip_cracks(), 400, 232, -16)
    layer("Balm", balm_coat(), 400, 232, -16)
    layer("Wax", wax_coat(), 330, 186, -10)
    d = rad("sore", 50, 50, 50, [(0, RED, 0.32), (0.65, RED, 0.2), (1, RED, 0)])
    layer("Sore", spray_layer("sore"), 520, 320, -12, d)
    write("Lips/Bump", bump())
    write("Lips/Stamp", svg(48, 48, circle(24, 24, 23, fill=WHITE)))
    d = rad("mist", 50, 50, 50, [(0, WHITE, 0.95), (0.55, MIST, 0.6), (1, MIST, 0)])
    write("Lips/Mist", svg(40, 40, circle(20, 20, 20, fill="url(#mist)"), d))

    write("Lips/Spray", svg(104, 164, group(spray_bottle(), transform="scale(1.08)")))
    write("Lips/Tissue", svg(130, 116, group(tissue_sheet(), transform="scale(1.16)")))
    write("Lips/TissueBoxOnTray", tissue_box(False))
    write("Lips/TissueTop", tissue_box(True))
    for name, body, w, h, tip, angle in (("ChipStick", balm_stick(), 44, 180, (22, 14), 35),
                                         ("WaxMachine", wax_heater(), 66, 192, (33, 15), 40)):
        write("Lips/%sTray" % name, tray_picture(body, w, h, -62))
        content, (W, H, px, py) = leaning(body, w, h, tip, angle)
        write("Lips/" + name, content)
        lines.append("%s: %dx%d, pivot (%.3f, %.3f)" % (name, W, H, px, py))
    print("lips: " + "; ".join(lines))


MAKERS.append(make_lips)
