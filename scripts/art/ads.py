# House ads of the game's own ad networks: frames for the banner strip, the medium rectangle
# and the full-screen card, the "Ad" mark, the call to play, the countdown and the close button,
# and one picture for each of the game's treatments. They look like ads, not like the game's
# controls: a cream card with a thin grey border, an amber mark in the corner, a green call to
# play, no teal buttons.

AD_CARD, AD_BORDER, AD_MARK, AD_MARK_EDGE = "#fffaf2", "#b8aea4", "#f6c445", "#a8841e"


def ad_frame(w, h, r):
    b = rect(1, 1, w - 2, h - 2, r, fill=AD_CARD, stroke=AD_BORDER, stroke_width=2)
    # one flat highlight along the top, kept inside the rounded corners
    b += rect(r * 0.6 + 3, 4, w - r * 1.2 - 6, min(10, h * 0.12), min(5, h * 0.06), fill=WHITE, opacity=0.8)
    return svg(w, h, b)


def ad_call(w, h):
    """The call to play: a green pill with its darker bottom edge and a flat highlight."""
    r = h / 2
    b = rect(1, 3, w - 2, h - 4, r - 1, fill=GREEN_DARK)
    b += rect(1, 1, w - 2, h - 5, r - 1, fill=GREEN)
    b += rect(r * 0.7, 3, w - r * 1.4, max(3, h * 0.16), max(1.5, h * 0.08), fill=WHITE, opacity=0.45)
    return svg(w, h, b)


def ad_art_back(tint, edge):
    return rect(4, 4, 292, 292, 46, fill=tint, stroke=edge, stroke_width=3) + \
        circle(250, 56, 26, fill=WHITE, opacity=0.45) + circle(52, 248, 18, fill=WHITE, opacity=0.35)


def sparkle(x, y, s, fill=WHITE):
    return path("M %s %s L %s %s L %s %s L %s %s Z M %s %s L %s %s L %s %s L %s %s Z" % (
        f(x), f(y - s), f(x + s * 0.25), f(y), f(x), f(y + s), f(x - s * 0.25), f(y),
        f(x - s), f(y), f(x), f(y - s * 0.25), f(x + s), f(y), f(x), f(y + s * 0.25)), fill=fill)


def ad_nose():
    b = ad_art_back("#cfeef2", TEAL_DARK)
    b += ellipse(150, 160, 104, 116, fill="#f6d3b8", stroke=OUT, stroke_width=3)
    b += path("M 150 96 C 140 140 120 170 124 190 C 128 204 172 204 176 190 C 180 170 160 140 150 96 Z",
              fill="#ecbf9f", stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += ellipse(138, 192, 7, 5, fill=OUT) + ellipse(162, 192, 7, 5, fill=OUT)
    # a small plaster across the bridge
    b += group(rect(-34, -11, 68, 22, 8, fill=WHITE, stroke=OUT, stroke_width=2) +
               rect(-9, -7, 18, 14, 3, fill="#f2e4d8"), transform="translate(150 132) rotate(-14)")
    b += sparkle(228, 108, 20) + sparkle(82, 96, 13)
    write("Ads/nose", svg(300, 300, b))


def ad_lips():
    b = ad_art_back("#fbdde3", RED_DARK)
    upper = "M 56 150 C 84 110 118 108 150 132 C 182 108 216 110 244 150 Z"
    lower = "M 56 150 C 92 214 208 214 244 150 Z"
    b += path(upper, fill=LIP, stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += path(lower, fill=LIP, stroke=OUT, stroke_width=3, stroke_linejoin="round")
    b += path("M 60 150 C 110 162 190 162 240 150", fill="none", stroke=OUT, stroke_width=3)
    b += ellipse(118, 178, 26, 9, fill=WHITE, opacity=0.5)
    # a tube of balm
    b += group(rect(-15, -44, 30, 72, 8, fill=WHITE, stroke=OUT, stroke_width=2) +
               rect(-15, 22, 30, 22, 5, fill=TEAL, stroke=OUT, stroke_width=2),
               transform="translate(236 232) rotate(28)")
    b += sparkle(70, 84, 16) + sparkle(214, 70, 11)
    write("Ads/lips", svg(300, 300, b))


def ad_eyes():
    b = ad_art_back("#e4e0f6", "#7a6fb3")
    b += path("M 40 160 C 90 90 210 90 260 160 C 210 226 90 226 40 160 Z", fill=WHITE, stroke=OUT,
              stroke_width=3, stroke_linejoin="round")
    b += circle(150, 160, 44, fill="#6b8fd6", stroke=OUT, stroke_width=3)
    b += circle(150, 160, 20, fill=OUT) + circle(164, 146, 9, fill=WHITE)
    for i in range(5):
        x = 74 + i * 38
        b += path("M %d %d L %d %d" % (x, 114 - (8 if i in (1, 2, 3) else 0), x - 8 + i * 4, 84 - (8 if i in (1, 2, 3) else 0)),
                  stroke=OUT, stroke_width=4, stroke_linecap="round")
    b += sparkle(236, 232, 20) + sparkle(62, 226, 13) + sparkle(246, 82, 10)
    write("Ads/eyes", svg(300, 300, b))


def ad_cheek():
    b = ad_art_back("#fde6d2", ORANGE_DARK)
    b += ellipse(150, 156, 112, 112, fill="#e0ac86", stroke=OUT, stroke_width=3)
    b += ellipse(178, 184, 40, 26, fill="#f0a0a0", opacity=0.6)
    # a cross plaster over the scrape
    b += group(rect(-40, -12, 80, 24, 9, fill=WHITE, stroke=OUT, stroke_width=2) +
               rect(-12, -40, 24, 80, 9, fill=WHITE, stroke=OUT, stroke_width=2) +
               rect(-10, -10, 20, 20, 3, fill="#f2e4d8"), transform="translate(120 130) rotate(20)")
    b += path("M 214 86 C 214 72 234 70 236 84 C 238 70 258 72 258 86 C 258 102 236 112 236 118 "
              "C 236 112 214 102 214 86 Z", fill=RED, stroke=OUT, stroke_width=2, stroke_linejoin="round")
    b += sparkle(76, 236, 15)
    write("Ads/cheek", svg(300, 300, b))


def make_ads():
    write("Ads/frame-strip", ad_frame(720, 50, 6))
    write("Ads/frame-strip-small", ad_frame(320, 50, 6))
    write("Ads/frame-card", ad_frame(300, 250, 12))
    write("Ads/frame-full", ad_frame(640, 880, 26))
    write("Ads/mark", svg(44, 26, rect(1, 1, 42, 24, 6, fill=AD_MARK, stroke=AD_MARK_EDGE,
                                       stroke_width=1.5)))
    b = circle(38, 38, 34, fill=WHITE, stroke="#6d6761", stroke_width=3, opacity=0.95)
    b += path("M 26 26 L 50 50 M 50 26 L 26 50", stroke="#4a4541", stroke_width=6, stroke_linecap="round")
    write("Ads/close", svg(76, 76, b))
    for name, w, h in (("strip", 104, 34), ("strip-small", 76, 34), ("card", 150, 38), ("full", 320, 88)):
        write("Ads/call-" + name, ad_call(w, h))
    write("Ads/countdown", svg(210, 52, rect(1, 1, 208, 50, 25, fill="#2b211d", opacity=0.72)))
    ad_nose()
    ad_lips()
    ad_eyes()
    ad_cheek()


MAKERS.append(make_ads)
