# The controls' own pictures: the pad's face buttons shown beside what they do while a pad is
# in use ("UI/PadA" on the focused item, "UI/PadB" on the way back), and the calm backdrop of
# the bars beside the canvas on a wide screen ("UI/SideBackdrop").


def pad_button(name, fill, dark, letter):
    b = circle(32, 34, 29, fill=dark)
    b += circle(32, 31, 29, fill=fill, stroke=WHITE, stroke_width=4)
    b += path(letter, fill="none", stroke=WHITE, stroke_width=7, stroke_linecap="round",
              stroke_linejoin="round")
    write("UI/" + name, svg(64, 64, b))


def make_control_glyphs():
    pad_button("PadA", GREEN, GREEN_DARK, "M 20 46 L 32 16 L 44 46 M 25 36 L 39 36")
    pad_button("PadB", RED, RED_DARK,
               "M 23 16 L 23 46 L 35 46 C 46 46 46 31 35 31 L 23 31 M 23 16 L 33 16 "
               "C 42 16 42 31 33 31")


MAKERS.append(make_control_glyphs)
