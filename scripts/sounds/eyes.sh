# The eye treatment's own sounds (sourced by make-sounds).

# Gel: a soft wet squish, a falling band of noise with a little blob of a tone.
gen gel.n synth 0.32 pinknoise synth 0.32 exp amod 3.125 0 0 20 18 \
  bandpass 650 1o lowpass 2500 fade h 0.006 -0 0.06
ping gel.blob sine 520/300 0.14 4 40
delay gel.blobd gel.blob 0.04
mix gel gel.n 1 gel.blobd 0.35
fit GelSpread gel 0.34
effect GelSpread

# Close-up: a soft whoosh that rises from a low band to a high one, as if leaning in, with a faint shimmer at its top.
gen whoosh.lo synth 0.5 pinknoise synth 0.5 sine amod 1 0 75 bandpass 700 1o \
  fade h 0.05 -0 0.3
gen whoosh.hi synth 0.5 pinknoise synth 0.5 sine amod 1 0 75 bandpass 2200 1o \
  fade h 0.2 -0 0.12
mix whoosh.n whoosh.lo 1 whoosh.hi 0.7
ping whoosh.sh sine 1600/2400 0.3 20 40
delay whoosh.shd whoosh.sh 0.16
mix whoosh whoosh.n 1 whoosh.shd 0.08
fit CloseUpWhoosh whoosh 0.5
effect CloseUpWhoosh

extra_effects="$extra_effects GelSpread CloseUpWhoosh"
