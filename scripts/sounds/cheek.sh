# The cheek treatment's own sounds (sourced by make-sounds after its helpers).

# Bandage peel: a short sticky crackle that rises, one for every press on the bandage.
gen peel.n synth 0.16 pinknoise synth 0.16 exp amod 6.25 0 0 45 14 bandpass 2600 1.2o \
  fade h 0.004 -0 0.03
gen peel.crackle synth 0.14 whitenoise synth 0.14 square amod 120 \
  synth 0.14 exp amod 7.1428 0 0 35 16 bandpass 4200 1o fade h 0.004 -0 0.02
delay peel.cd peel.crackle 0.02
mix peel peel.n 1 peel.cd 0.35
fit BandagePeel peel 0.2
effect BandagePeel

# Tools arrive: a soft whoosh up onto the counter and a small two-note chime.
gen arrive.w synth 0.4 pinknoise synth 0.4 sine amod 1.25 0 75 \
  bandpass 1500 1.5o lowpass 5000 fade h 0.05 -0 0.12
ping arrive.a sine G5 0.3 4 45
ping arrive.b sine D6 0.28 4 45
delay arrive.bd arrive.b 0.09
mix arrive.c arrive.a 0.35 arrive.bd 0.3
delay arrive.cd arrive.c 0.16
mix arrive arrive.w 1 arrive.cd 1
fit ToolsArrive arrive 0.5
effect ToolsArrive

extra_effects="$extra_effects BandagePeel ToolsArrive"
