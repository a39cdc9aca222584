# The patients well again, as a treatment's last step leaves them: the whole figure without an
# injury, open eyes and closed, on the canvas of the injured ones so that it takes their place.


def make_healed():
    for c in range(1, 5):
        write("Common/Healed/Char_%d/char_normal" % c, patient(c, 0))
        write("Common/Healed/Char_%d/char_eyeclose" % c, patient_eyes_closed(c, 0))


MAKERS.append(make_healed)
