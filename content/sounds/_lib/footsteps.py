"""Orrin's footsteps on the canyon's sandy paths: a soft heel, the crunch of grit and a little tail."""

import dsp
import instruments as ins


def step(seed):
    """One step; each `seed` gives a step of its own."""
    generator = dsp.rng(seed)
    x = dsp.silence(0.32)
    heel = ins.thump(0.12, generator.uniform(110, 140), 60, seed=seed)
    dsp.place(x, heel, 0.0, 0.8)
    crunch = ins.rustle(0.16, generator.uniform(220, 320), generator.uniform(1300, 1900), seed=seed + 1,
                        grain=0.006)
    crunch *= dsp.ad(0.16, 0.012, generator.uniform(14, 20))
    dsp.place(x, crunch, generator.uniform(0.005, 0.02), 0.7)
    scuff = dsp.lowpass(dsp.white(0.09, seed + 2), 900, 2) * dsp.hump(0.09, 0.3)
    dsp.place(x, scuff, generator.uniform(0.05, 0.09), 0.25)
    return x
