# The daily reminder's icons on the desktop: "icon_0", the small one (a white cross on the
# game's teal), and "icon_1", the large one (a patient's face with a plaster and a heart).


def make_reminder_icons():
    b = circle(32, 32, 30, fill=TEAL, stroke=TEAL_DARK, stroke_width=3)
    b += path("M 26 14 L 38 14 L 38 26 L 50 26 L 50 38 L 38 38 L 38 50 L 26 50 L 26 38 L 14 38 "
              "L 14 26 L 26 26 Z", fill=WHITE, stroke_linejoin="round")
    write("Notifications/icon_0", svg(64, 64, b))

    b = rect(4, 4, 120, 120, 28, fill=WALL, stroke=TRIM, stroke_width=3)
    b += circle(64, 68, 40, fill="#f6d3b8", stroke=OUT, stroke_width=3)
    b += path("M 30 56 C 34 26 94 26 98 56 C 86 44 42 44 30 56 Z", fill="#7b4a2a", stroke=OUT,
              stroke_width=3, stroke_linejoin="round")
    b += circle(50, 68, 5, fill=OUT) + circle(78, 68, 5, fill=OUT)
    b += path("M 52 86 C 58 93 70 93 76 86", fill="none", stroke=OUT, stroke_width=3,
              stroke_linecap="round")
    b += group(rect(-16, -6, 32, 12, 5, fill=WHITE, stroke=OUT, stroke_width=2),
               transform="translate(86 84) rotate(-25)")
    b += path("M 96 22 C 96 14 108 13 109 21 C 110 13 122 14 122 22 C 122 31 109 37 109 41 "
              "C 109 37 96 31 96 22 Z", fill=RED, stroke=OUT, stroke_width=2, stroke_linejoin="round")
    write("Notifications/icon_1", svg(128, 128, b))


MAKERS.append(make_reminder_icons)
