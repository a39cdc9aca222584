# The screens around play: splash and consent, main menu, level selection, patient selection,
# introduction and final screen. Runs inside make-art (its helpers and colours are in scope).

SKY_TOP, SKY_LOW = "#9fd8ea", "#e6f6fb"
GRASS, GRASS_DARK = "#8fd39a", "#6bb87a"


def stroked(d, colour, width, outline=3):
    """A chunky rounded stroke with the standard outline around it."""
    s = path(d, fill="none", stroke=OUT, stroke_width=width + 2 * outline, stroke_linecap="round",
             stroke_linejoin="round")
    s += path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round",
              stroke_linejoin="round")
    return s


def panel_box(w, h, header=TEAL, header_h=96):
    """A white dialog box with a coloured header band and a soft shadow (w x h)."""
    b = ""
    for g, o in ((18, 0.05), (12, 0.06), (6, 0.08)):
        b += rect(12 - g / 2, 18 - g / 2 + 6, w - 24 + g, h - 24 + g, 40 + g / 2, fill=OUT, opacity=o)
    b += rect(12, 12, w - 24, h - 24, 40, fill=WHITE, stroke=TRIM, stroke_width=4)
    b += path("M 52 14 L %s 14 C %s 14 %s 30 %s 52 L %s %s L 14 %s L 14 52 C 14 30 30 14 52 14 Z" % (
        f(w - 52), f(w - 30), f(w - 14), f(w - 14), f(w - 14), f(header_h), f(header_h)), fill=header)
    b += rect(14, header_h - 6, w - 28, 8, fill=mix(header, OUT, 0.25))
    b += rect(44, 26, w - 88, 12, 6, fill=WHITE, opacity=0.25)
    return b


def round_button(d=110, fill=TEAL, edge=TEAL_DARK):
    b = circle(d / 2, d / 2 + 4, d / 2 - 4, fill=edge)
    b += circle(d / 2, d / 2, d / 2 - 5, fill=fill)
    b += ellipse(d / 2, d * 0.26, d * 0.3, d * 0.1, fill=WHITE, opacity=0.25)
    return b


def heart_shape(cx, cy, s, fill, stroke=OUT, width=3):
    d = ("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % (
        f(cx), f(cy + 34 * s), f(cx - 60 * s), f(cy - 6 * s), f(cx - 30 * s), f(cy - 52 * s), f(cx), f(cy - 24 * s),
        f(cx + 30 * s), f(cy - 52 * s), f(cx + 60 * s), f(cy - 6 * s), f(cx), f(cy + 34 * s)))
    return path(d, fill=fill, stroke=stroke, stroke_width=width, stroke_linejoin="round")


def medical_cross(cx, cy, size, fill=WHITE):
    a, t = size, size / 3
    return (rect(cx - t / 2, cy - a / 2, t, a, t / 3, fill=fill) +
            rect(cx - a / 2, cy - t / 2, a, t, t / 3, fill=fill))


def sky_background(defs_id="sky"):
    d = lin(defs_id, 0, 0, 0, 100, [(0, SKY_TOP), (1, SKY_LOW)])
    return d, rect(0, 0, 720, 1280, fill="url(#%s)" % defs_id)


def soft_cloud(cx, cy, s, opacity=1.0):
    blobs = [(cx - 50 * s, cy + 6 * s, 34 * s), (cx, cy - 12 * s, 46 * s), (cx + 52 * s, cy + 4 * s, 36 * s)]
    b = "".join(circle(x, y + 6 * s, r, fill="#bcdde8", opacity=0.6 * opacity) for x, y, r in blobs)
    b += "".join(circle(x, y, r, fill=WHITE, opacity=opacity) for x, y, r in blobs)
    b += rect(cx - 84 * s, cy + 2 * s, 168 * s, 38 * s, 19 * s, fill=WHITE, opacity=opacity)
    return b


# ---------------------------------------------------------------------------
# Splash and consent
def make_splash():
    d, b = sky_background()
    b += soft_cloud(150, 220, 1.1) + soft_cloud(560, 330, 0.8)
    b += path("M 0 980 C 200 920 520 930 720 990 L 720 1280 L 0 1280 Z", fill=GRASS)
    b += path("M 0 1040 C 240 990 480 1000 720 1050 L 720 1280 L 0 1280 Z", fill=GRASS_DARK, opacity=0.5)
    write("Splash/background", svg(720, 1280, b, d))

    # the studio's mark: a heart with a cross, pulsing on the splash
    b = circle(180, 186, 150, fill=OUT, opacity=0.08)
    b += circle(180, 176, 150, fill=WHITE, stroke=TRIM, stroke_width=6)
    b += heart_shape(180, 166, 2.2, RED)
    b += path("M 120 120 C 110 130 106 146 110 160", fill="none", stroke=WHITE, stroke_width=10,
              stroke_linecap="round", opacity=0.5)
    b += medical_cross(180, 160, 70)
    write("Splash/logo", svg(360, 360, b))

    write("UI/DialogPanel", svg(620, 600, panel_box(620, 600)))
    write("UI/QuitPanel", svg(560, 440, panel_box(560, 440, header=ORANGE)))


def wide_button(w, h, fill, edge):
    return button_base(w, h, fill, edge, 30)


def make_buttons():
    write("UI/WideButton", svg(240, 96, wide_button(240, 96, TEAL, TEAL_DARK)))
    write("UI/WideButtonGreen", svg(240, 96, wide_button(240, 96, GREEN, GREEN_DARK)))
    write("UI/WideButtonOrange", svg(240, 96, wide_button(240, 96, ORANGE, ORANGE_DARK)))
    # back: an arrow to the left
    b = button_base(96, 96)
    b += path("M 64 44 L 32 44 M 46 28 L 30 44 L 46 60", fill="none", stroke=WHITE, stroke_width=10,
              stroke_linecap="round", stroke_linejoin="round")
    write("UI/BackButton", svg(96, 96, b))
    # the effect-sound toggle: a speaker, crossed out when the effects are silent (the music
    # switch has the note)
    for state in ("on", "off"):
        write("2- Selection Screen/effects-" + state, svg(96, 96, button_base(96, 96) + effects_speaker(state == "on")))
    # the patient selection's music toggle: a note on the square button of its panel and of the
    # effect-sound toggle beside it
    for state in ("on", "off"):
        b = button_base(96, 96) + music_note(state == "off")
        write("UI/sound_" + state, svg(96, 96, b))
    # the introduction's next button: short, so that it reaches right of its place and stays
    # clear of the big banner at the bottom
    b = button_base(160, 100, GREEN, GREEN_DARK, 32)
    b += path("M 58 45 L 98 45", stroke=WHITE, stroke_width=12, stroke_linecap="round")
    b += path("M 86 27 L 108 45 L 86 63", fill="none", stroke=WHITE, stroke_width=12, stroke_linecap="round",
              stroke_linejoin="round")
    write("UI/NextButtonSmall", svg(160, 100, b))
    # the loading panel: a full-screen teal cover with a heart that beats
    d = lin("load", 0, 0, 0, 100, [(0, TEAL), (1, TEAL_DARK)])
    b = rect(0, 0, 720, 1280, fill="url(#load)")
    for i in range(9):
        b += circle(80 + (i % 3) * 280, 160 + (i // 3) * 480, 90, fill=WHITE, opacity=0.05)
    write("UI/LoadingPanel", svg(720, 1280, b, d))
    write("UI/LoadingHeart", svg(180, 160, heart_shape(90, 88, 1.25, RED) +
                                 path("M 30 86 L 64 86 L 76 62 L 94 112 L 108 80 L 150 80", fill="none",
                                      stroke=WHITE, stroke_width=8, stroke_linecap="round",
                                      stroke_linejoin="round")))


# ---------------------------------------------------------------------------
# Main menu
LETTERS = {
    "S": "M 92 40 C 82 22 38 20 34 46 C 30 72 90 70 88 104 C 86 132 38 132 28 112",
    "U": "M 30 30 L 30 90 C 30 130 90 130 90 90 L 90 30",
    "R": "M 34 128 L 34 30 L 62 30 C 100 30 100 80 62 80 L 40 80 M 60 82 L 90 128",
    "G": "M 92 44 C 82 22 34 20 30 66 C 28 112 62 132 90 112 L 90 84 L 66 84",
    "E": "M 88 30 L 34 30 L 34 126 L 88 126 M 34 78 L 76 78",
    "Y": "M 28 30 L 60 76 L 92 30 M 60 76 L 60 128",
}
LETTER_COLOURS = {"S": TEAL, "U": ORANGE, "R": GREEN, "G": RED, "E": TEAL, "Y": ORANGE}


def title_letter(ch):
    col = LETTER_COLOURS[ch]
    b = path(LETTERS[ch], fill="none", stroke=OUT, stroke_width=44, stroke_linecap="round",
             stroke_linejoin="round", opacity=0.18, transform="translate(0 6)")
    b += stroked(LETTERS[ch], col, 34, outline=4)
    b += path(LETTERS[ch], fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round",
              stroke_linejoin="round", opacity=0.35, transform="translate(-3 -4)")
    return svg(120, 160, b)


def ambulance(light):
    b = ellipse(150, 168, 130, 10, fill=OUT, opacity=0.15)
    body = "M 20 60 C 20 50 28 44 38 44 L 190 44 C 200 44 206 50 208 58 L 214 78 L 262 90 C 276 94 282 104 282 118 L 282 140 C 282 148 276 152 268 152 L 30 152 C 24 152 20 148 20 140 Z"
    b += path(body, fill=WHITE, stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += rect(22, 112, 258, 16, fill=RED)
    b += path("M 214 80 L 258 92 C 266 94 270 100 270 106 L 216 106 Z", fill=GLASS, stroke=OUT, stroke_width=3,
              stroke_linejoin="round")
    b += rect(150, 58, 50, 40, 8, fill=GLASS, stroke=OUT, stroke_width=3)
    b += medical_cross(90, 82, 46, fill=RED)
    for x in (74, 228):
        b += circle(x, 152, 24, fill=TEXT, stroke=OUT, stroke_width=3) + circle(x, 152, 10, fill=STEEL_HI)
    # the flashing lights: one side lit at a time
    left, right = (RED, mix(TEAL, WHITE, 0.5)) if light == 1 else (mix(RED, WHITE, 0.5), TEAL)
    b += rect(96, 26, 30, 20, 6, fill=left, stroke=OUT, stroke_width=3)
    b += rect(132, 26, 30, 20, 6, fill=right, stroke=OUT, stroke_width=3)
    glow = (111, RED) if light == 1 else (147, TEAL)
    b += circle(glow[0], 30, 26, fill=glow[1], opacity=0.25)
    return svg(300, 190, b)


def staff(kind):
    """The doctor and the nurse of the menu: the patients' geometry in white coats."""
    if kind == "doctor":
        p = dict(skin="#e0ac86", shade="#c98f68", hair="#3b3b46", hair_shade="#26262e", iris="#7b4a2a",
                 brow="#26262e", shirt=WHITE, style="spiky", lashes=False)
    else:
        p = dict(skin="#f6d3b8", shade="#e8b898", hair="#7b4a2a", hair_shade="#5e3720", iris=TEAL,
                 brow="#5e3720", shirt=WHITE, style="long", lashes=True)
    b = hair_back(p) + torso(p) + hair_locks(p) + ears(p)
    b += path(FACE, fill=p["skin"], stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += ellipse(150, 446, 40, 24, fill=RED, opacity=0.16) + ellipse(450, 446, 40, 24, fill=RED, opacity=0.16)
    b += face_details(p) + brows(p)
    for i, (ex, ey) in enumerate(EYES):
        b += eye_open(p, ex, ey, -1 if i == 0 else 1)
    b += nose_normal(p) + lips(p)
    b += hair_front(p)
    # coat lapels and a stethoscope round the neck
    b += path("M 214 640 L 300 760 L 386 640", fill="none", stroke=TRIM, stroke_width=8, stroke_linejoin="round")
    b += path("M 230 646 C 220 700 250 730 300 736 C 350 730 380 700 370 646", fill="none", stroke=STEEL,
              stroke_width=8, stroke_linecap="round")
    b += circle(300, 738, 14, fill=STEEL_HI, stroke=OUT, stroke_width=3)
    if kind == "doctor":
        b += circle(300, 150, 40, fill=STEEL_HI, stroke=OUT, stroke_width=3) + circle(300, 150, 16, fill=WHITE)
    else:
        b += path("M 200 110 C 240 70 360 70 400 110 L 390 150 L 210 150 Z", fill=WHITE, stroke=OUT,
                  stroke_width=3, stroke_linejoin="round")
        b += medical_cross(300, 122, 30, fill=RED)
    eyes = "".join(eye_closed(p, ex, ey, -1 if i == 0 else 1) for i, (ex, ey) in enumerate(EYES))
    return svg(PW, PH, b), svg(PW, PH, eyes)


def make_menu():
    d, b = sky_background()
    b += soft_cloud(140, 170, 1.0) + soft_cloud(590, 120, 0.7) + soft_cloud(520, 420, 0.6, 0.8)
    # the hospital behind the street
    b += rect(150, 470, 420, 420, 16, fill=WHITE, stroke=OUT, stroke_width=3)
    b += rect(150, 470, 420, 40, 16, fill=TEAL)
    for row in range(3):
        for col in range(4):
            b += rect(180 + col * 96, 540 + row * 96, 60, 60, 10, fill=GLASS, stroke=OUT, stroke_width=3)
            b += rect(186 + col * 96, 546 + row * 96, 14, 48, 5, fill=WHITE, opacity=0.6)
    b += rect(320, 800, 80, 90, 10, fill=TEAL_DARK, stroke=OUT, stroke_width=3)
    b += circle(360, 440, 52, fill=WHITE, stroke=OUT, stroke_width=3) + medical_cross(360, 440, 60, fill=RED)
    b += path("M 0 880 C 220 860 500 860 720 880 L 720 1280 L 0 1280 Z", fill=GRASS)
    b += rect(0, 930, 720, 120, fill="#a9b4bf")
    for x in range(20, 720, 120):
        b += rect(x, 984, 60, 10, 5, fill=WHITE, opacity=0.8)
    b += rect(0, 1050, 720, 230, fill=GRASS_DARK)
    write("1- Main Screen/background", svg(720, 1280, b, d))
    for ch in LETTERS:
        write("1- Main Screen/letter_" + ch, title_letter(ch))
    write("1- Main Screen/ambulance_1", ambulance(1))
    write("1- Main Screen/ambulance_2", ambulance(2))
    for kind in ("doctor", "nurse"):
        normal, eyes = staff(kind)
        write("1- Main Screen/" + kind, normal)
        write("1- Main Screen/" + kind + "_eyeclose", eyes)

    # a soft shelf behind the row of round buttons, so their names read on the street
    b = rect(6, 12, 678, 182, 40, fill=OUT, opacity=0.1) + rect(6, 6, 678, 182, 40, fill=WHITE, opacity=0.88)
    b += rect(6, 6, 678, 182, 40, fill="none", stroke=TRIM, stroke_width=4)
    write("1- Main Screen/shelf", svg(690, 200, b))

    # the menu's round buttons
    b = button_base(320, 120, GREEN, GREEN_DARK, 40)
    write("1- Main Screen/PlayButton", svg(320, 120, b))
    b = round_button(110)
    b += path("M 55 24 L 82 34 C 82 62 72 78 55 88 C 38 78 28 62 28 34 Z", fill=WHITE)
    b += path("M 42 54 L 52 64 L 70 44", fill="none", stroke=TEAL, stroke_width=7, stroke_linecap="round",
              stroke_linejoin="round")
    write("1- Main Screen/privacy", svg(110, 110, b))
    b = round_button(110)
    for x, y in ((30, 30), (58, 30), (30, 58), (58, 58)):
        b += rect(x, y, 22, 22, 6, fill=WHITE)
    write("1- Main Screen/moreapps", svg(110, 110, b))
    b = round_button(110, ORANGE, ORANGE_DARK)
    pts = []
    for i in range(10):
        r = 32 if i % 2 == 0 else 14
        a = math.radians(-90 + i * 36)
        pts.append("%s %s" % (f(55 + r * math.cos(a)), f(57 + r * math.sin(a))))
    b += path("M " + " L ".join(pts) + " Z", fill=WHITE, stroke=WHITE, stroke_width=4, stroke_linejoin="round")
    write("1- Main Screen/rate", svg(110, 110, b))
    b = round_button(110, RED, RED_DARK)
    b += path("M 40 36 C 26 46 24 70 38 82 C 50 92 62 92 74 82 C 86 70 84 46 70 36", fill="none", stroke=WHITE,
              stroke_width=8, stroke_linecap="round")
    b += path("M 55 24 L 55 56", stroke=WHITE, stroke_width=8, stroke_linecap="round")
    write("1- Main Screen/quit", svg(110, 110, b))


# ---------------------------------------------------------------------------
# Level selection
def make_level_selection():
    d = lin("wall", 0, 0, 0, 100, [(0, "#d6eef5"), (1, WALL)])
    b = rect(0, 0, 720, 1280, fill="url(#wall)")
    b += rect(0, 0, 720, 150, fill=TEAL)
    b += rect(0, 144, 720, 10, fill=TEAL_DARK)
    # the carousel's stage
    b += rect(24, 190, 672, 470, 36, fill=WHITE, opacity=0.7)
    b += rect(24, 620, 672, 40, 20, fill=PANEL)
    for x in range(0, 720, 60):
        b += circle(x + 30, 1240, 60, fill=PANEL, opacity=0.6)
    write("2- Selection Screen/background", svg(720, 1280, b, d))

    b = rect(8, 14, 284, 240, 30, fill=OUT, opacity=0.12)
    b += rect(6, 6, 284, 240, 30, fill=WHITE, stroke=OUT, stroke_width=3)
    b += rect(18, 18, 260, 170, 22, fill=PANEL)
    b += rect(18, 18, 260, 20, 10, fill=WHITE, opacity=0.5)
    write("2- Selection Screen/LevelCard", svg(296, 256, b))

    # a locked card: the same card dimmed, with a padlock
    b = rect(6, 6, 284, 240, 30, fill="#3b2a24", opacity=0.45)
    b += path("M 122 112 L 122 92 C 122 66 174 66 174 92 L 174 112", fill="none", stroke=OUT, stroke_width=20,
              stroke_linecap="round")
    b += path("M 122 112 L 122 92 C 122 66 174 66 174 92 L 174 112", fill="none", stroke=STEEL_HI,
              stroke_width=12, stroke_linecap="round")
    b += rect(104, 108, 88, 72, 14, fill=ORANGE, stroke=OUT, stroke_width=3)
    b += rect(112, 114, 72, 12, 6, fill=WHITE, opacity=0.35)
    b += circle(148, 140, 9, fill=OUT) + rect(144, 140, 8, 22, 3, fill=OUT)
    write("2- Selection Screen/lock", svg(296, 256, b))

    for side in ("left", "right"):
        b = round_button(96, ORANGE, ORANGE_DARK)
        d2 = "M 56 28 L 36 48 L 56 68" if side == "left" else "M 40 28 L 60 48 L 40 68"
        b += path(d2, fill="none", stroke=WHITE, stroke_width=11, stroke_linecap="round", stroke_linejoin="round")
        write("2- Selection Screen/arrow_" + side, svg(96, 96, b))

    # the carousel's speech bubble, its tail towards the patient on the left
    b = path("M 60 10 L 330 10 C 352 10 370 28 370 50 L 370 250 C 370 272 352 290 330 290 L 60 290 "
             "C 38 290 20 272 20 250 L 20 190 L 2 170 L 20 156 L 20 50 C 20 28 38 10 60 10 Z",
             fill=WHITE, stroke=OUT, stroke_width=3, stroke_linejoin="round")
    write("2- Selection Screen/bubble", svg(380, 300, b))


# ---------------------------------------------------------------------------
# Patient selection
def make_patient_selection():
    d, b = sky_background()
    # the hill rises to the region buttons, which stay above the big banner's rectangle
    b += path("M 0 780 C 160 730 300 760 420 740 C 560 720 640 750 720 740 L 720 1280 L 0 1280 Z", fill=GRASS)
    b += path("M 0 1000 C 200 960 520 980 720 1000 L 720 1280 L 0 1280 Z", fill=GRASS_DARK, opacity=0.6)
    for x, y in ((60, 1060), (250, 1120), (480, 1090), (660, 1050)):
        b += circle(x, y, 8, fill=WHITE) + circle(x, y, 4, fill=ORANGE)
    write("3- Selection Screen/background", svg(720, 1280, b, d))
    write("3- Selection Screen/cloud", svg(240, 130, soft_cloud(120, 62, 1.25)))

    b = circle(100, 106, 92, fill=OUT, opacity=0.12)
    b += circle(100, 100, 92, fill=WHITE, stroke=OUT, stroke_width=3)
    b += circle(100, 100, 80, fill=PANEL)
    write("3- Selection Screen/frame", svg(200, 210, b))
    b = circle(100, 100, 92, fill="#3b2a24", opacity=0.5)
    b += path("M 80 96 L 80 78 C 80 52 120 52 120 78 L 120 96", fill="none", stroke=OUT, stroke_width=18,
              stroke_linecap="round")
    b += path("M 80 96 L 80 78 C 80 52 120 52 120 78 L 120 96", fill="none", stroke=STEEL_HI, stroke_width=10,
              stroke_linecap="round")
    b += rect(66, 92, 68, 56, 12, fill=ORANGE, stroke=OUT, stroke_width=3)
    b += circle(100, 116, 7, fill=OUT) + rect(97, 116, 6, 18, 3, fill=OUT)
    write("3- Selection Screen/lock", svg(200, 210, b))

    # the fifth portrait: someone new, still a silhouette
    b = circle(100, 84, 40, fill=STEEL_HI, stroke=OUT, stroke_width=3)
    b += path("M 40 170 C 44 128 70 118 100 118 C 130 118 156 128 160 170 Z", fill=STEEL_HI, stroke=OUT,
              stroke_width=3, stroke_linejoin="round")
    write("3- Selection Screen/newcomer", svg(200, 200, b))

    # region buttons: nose, lips, eye, cheek on round orange-trimmed buttons
    icons = {
        "nose": path("M 64 28 C 60 50 46 62 46 74 C 46 86 58 90 66 86 C 72 92 84 90 86 80", fill="none",
                     stroke=WHITE, stroke_width=8, stroke_linecap="round", stroke_linejoin="round"),
        "lips": path("M 26 64 C 40 46 54 48 65 56 C 76 48 90 46 104 64 C 90 86 40 86 26 64 Z", fill=LIP,
                     stroke=WHITE, stroke_width=5, stroke_linejoin="round")
        + path("M 30 64 C 50 66 80 66 100 64", fill="none", stroke=WHITE, stroke_width=4),
        "eye": path("M 22 64 C 44 38 86 38 108 64 C 86 90 44 90 22 64 Z", fill=WHITE)
        + circle(65, 64, 16, fill=TEAL_DARK) + circle(65, 64, 7, fill=OUT) + circle(70, 58, 4, fill=WHITE),
        "cheek": circle(65, 64, 32, fill=mix(RED, WHITE, 0.4), stroke=WHITE, stroke_width=5)
        + circle(54, 56, 6, fill=WHITE, opacity=0.7),
    }
    for name, icon in icons.items():
        write("3- Selection Screen/region_" + name, svg(130, 130, round_button(130) + icon))


# ---------------------------------------------------------------------------
# Introduction and final screen
def make_story():
    b = path("M 50 8 L 470 8 C 494 8 512 26 512 50 L 512 320 C 512 344 494 362 470 362 L 170 362 "
             "L 96 410 L 110 362 L 50 362 C 26 362 8 344 8 320 L 8 50 C 8 26 26 8 50 8 Z",
             fill=WHITE, stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += rect(30, 22, 460, 14, 7, fill=PANEL, opacity=0.6)
    write("UI/SpeechBubble", svg(520, 420, b))

    # the final screen: warm rays behind the healed patient
    d = rad("glow", 50, 40, 70, [(0, "#fff6d8"), (1, "#ffd98a")])
    b = rect(0, 0, 720, 1280, fill="url(#glow)")
    for i in range(16):
        a0, a1 = math.radians(i * 22.5), math.radians(i * 22.5 + 11)
        b += path("M 360 520 L %s %s L %s %s Z" % (f(360 + 1400 * math.cos(a0)), f(520 + 1400 * math.sin(a0)),
                                                 f(360 + 1400 * math.cos(a1)), f(520 + 1400 * math.sin(a1))),
                  fill=WHITE, opacity=0.22)
    b += path("M 0 1060 C 240 1010 480 1010 720 1060 L 720 1280 L 0 1280 Z", fill=mix(ORANGE, WHITE, 0.5))
    write("5- Final Screen/background", svg(720, 1280, b, d))

    b = path("M 10 70 L 70 60 L 60 100 L 76 140 L 10 130 L 30 100 Z", fill=RED_DARK, stroke=OUT, stroke_width=3,
             stroke_linejoin="round")
    b += path("M 590 70 L 530 60 L 540 100 L 524 140 L 590 130 L 570 100 Z", fill=RED_DARK, stroke=OUT,
              stroke_width=3, stroke_linejoin="round")
    b += path("M 60 40 C 200 20 400 20 540 40 L 540 120 C 400 100 200 100 60 120 Z", fill=RED, stroke=OUT,
              stroke_width=3, stroke_linejoin="round")
    b += path("M 80 50 C 200 34 400 34 520 50", fill="none", stroke=WHITE, stroke_width=6, opacity=0.35,
              stroke_linecap="round")
    write("5- Final Screen/congrats", svg(600, 160, b))

    for c in range(1, 5):
        write("5- Final Screen/Char_%d/char_normal" % c, patient(c, 0))
        write("5- Final Screen/Char_%d/char_eyeclose" % c, patient_eyes_closed(c, 0))


def make_screens():
    make_splash()
    make_buttons()
    make_menu()
    make_level_selection()
    make_patient_selection()
    make_story()


MAKERS.append(make_screens)
