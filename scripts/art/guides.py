# The guides of the steps: the soft ring that shows how far a rub's spot reaches, and the round
# meter that fills with every counted rub (no outline, as every hint).


def guide_spot_ring():
    # Drawn at 200 units and stretched to the spot's box: a soft band with a white line inside.
    b = circle(100, 100, 92, fill=ORANGE, opacity=0.08)
    b += circle(100, 100, 92, fill="none", stroke=ORANGE, stroke_width=10, opacity=0.45)
    b += circle(100, 100, 92, fill="none", stroke=WHITE, stroke_width=3, opacity=0.85)
    return svg(200, 200, b)


def guide_progress_track():
    b = circle(36, 36, 36, fill=WHITE, opacity=0.9)
    b += circle(36, 36, 30, fill="none", stroke=TRAY_SHADOW, stroke_width=10)
    return svg(72, 72, b)


def guide_progress_fill():
    # Filled round from the top by the meter (a radial fill of the image). The ring reaches the
    # picture's edges: a pie is cut from the whole raster, which then needs no copy of its own.
    b = circle(36, 36, 31, fill="none", stroke=GREEN, stroke_width=10)
    return svg(72, 72, b)


def guide_progress_done():
    b = circle(36, 36, 17, fill=GREEN)
    b += path("M 27 36 L 34 43 L 46 30", fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round",
              stroke_linejoin="round")
    return svg(72, 72, b)


def guide_result_card():
    # The check-up's readings: a white card with the standard outline and a teal edge on top.
    W, H = 300, 150
    b = rect(4, 8, W - 8, H - 10, 18, fill=OUT, opacity=0.18)
    b += rect(3, 3, W - 6, H - 10, 18, fill=WHITE, stroke=OUT, stroke_width=3)
    b += path("M 21 3 L 279 3 C 289 3 297 11 297 21 L 297 26 L 3 26 L 3 21 C 3 11 11 3 21 3 Z",
              fill=TEAL, stroke=OUT, stroke_width=3, stroke_linejoin="round")
    return svg(W, H, b)


def make_guides():
    write("Hints/SpotRing", guide_spot_ring())
    write("Hints/ProgressTrack", guide_progress_track())
    write("Hints/ProgressFill", guide_progress_fill())
    write("Hints/ProgressDone", guide_progress_done())
    write("UI/ResultCard", guide_result_card())


MAKERS.append(make_guides)
