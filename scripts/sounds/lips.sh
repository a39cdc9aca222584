# shellcheck shell=bash
# The lips scene's own loops, played while the balm stick or the wax heater is held.

# Balm stick: a soft waxy glide, band-passed pink noise in three slow strokes a second and a
# faint squeak that rises and falls with them.
gen balm.n synth 1.8 pinknoise highpass 500 lowpass 2400
gen balm.s synth 1.8 sine 900 synth 1.8 sine amod 2 0 90
mix balm.m balm.n 1 balm.s 0.04
fx balm.c balm.m trim 0.2
loop balm balm.c 1.5 0.25
fx ChipStickSound balm synth sine amod 2 15 75

# Wax heater: the warm hum of a small motor (whole-hertz partials, so each closes its cycle in
# the loop) over the low rumble of the roller.
gen wax.a synth 2.6 sine 200
gen wax.b synth 2.6 sine 400
gen wax.c synth 2.6 sawtooth 200 lowpass 1800
gen wax.r synth 2.6 pinknoise bandpass 900 1o
mix wax.m wax.a 0.5 wax.b 0.3 wax.c 0.25 wax.r 0.3
fx wax.f wax.m synth sine amod 4 10
fx wax.t wax.f trim 0.5
loop WaxMachineSound wax.t 1.5 0.25

for e in ChipStickSound WaxMachineSound; do effect "$e"; done
extra_loops="$extra_loops ChipStickSound WaxMachineSound"
