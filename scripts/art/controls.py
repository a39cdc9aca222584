# The controls' own pictures: the pad's face buttons shown beside what they do while a pad is
# in use ("UI/PadA" on the focused item, "UI/PadB" on the way back), and the comfort mode's
# switch in the settings folds ("UI/ComfortOn", "UI/ComfortOff": a finger tapping).


def pad_button(name, fill, dark, letter):
    b = circle(32, 34, 29, fill=dark)
    b += circle(32, 31, 29, fill=fill, stroke=WHITE, stroke_width=4)
    b += path(letter, fill="none", stroke=WHITE, stroke_width=7, stroke_linecap="round",
              stroke_linejoin="round")
    write("UI/" + name, svg(64, 64, b))


def comfort_button(name, fill, dark, mark):
    b = rect(4, 8, 88, 86, 24, fill=dark)
    b += rect(4, 2, 88, 84, 24, fill=fill)
    b += rect(16, 8, 64, 14, 7, fill=WHITE, opacity="0.25")
    # A finger tapping, with the ripples of the tap above it.
    b += path("M 36 30 C 40 24 48 24 52 30", fill="none", stroke=WHITE, stroke_width=4,
              stroke_linecap="round")
    b += path("M 30 24 C 38 14 50 14 58 24", fill="none", stroke=WHITE, stroke_width=4,
              stroke_linecap="round", opacity="0.7")
    b += path("M 40 72 L 40 38 C 40 32 48 32 48 38 L 48 52 L 60 55 C 66 57 68 61 67 66 "
              "L 64 78 L 42 78 Z", fill=WHITE, stroke=dark, stroke_width=3,
              stroke_linejoin="round")
    b += mark
    write("UI/" + name, svg(96, 96, b))


def make_control_glyphs():
    pad_button("PadA", GREEN, GREEN_DARK, "M 20 46 L 32 16 L 44 46 M 25 36 L 39 36")
    pad_button("PadB", RED, RED_DARK,
               "M 23 16 L 23 46 L 35 46 C 46 46 46 31 35 31 L 23 31 M 23 16 L 33 16 "
               "C 42 16 42 31 33 31")
    comfort_button("ComfortOn", GREEN, GREEN_DARK, "")
    comfort_button("ComfortOff", STEEL_HI, STEEL,
                   path("M 18 80 L 78 20", fill="none", stroke=RED, stroke_width=7,
                        stroke_linecap="round"))


MAKERS.append(make_control_glyphs)
