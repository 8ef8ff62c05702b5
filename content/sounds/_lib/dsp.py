"""Signal basics shared by the sound scripts: time, envelopes, noise, filters, reverb and the finished file.

Signals are numpy float arrays at RATE: one dimension for mono, shape (frames, 2) for stereo.
"""

import wave

import numpy as np

RATE = 44100

# Every finished sound peaks here, well under full scale (-3 dBFS).
PEAK = 10 ** (-3 / 20)


def frames(seconds):
    return max(1, int(round(seconds * RATE)))


def times(seconds):
    return np.arange(frames(seconds)) / RATE


def silence(seconds, stereo=False):
    return np.zeros((frames(seconds), 2) if stereo else frames(seconds))


# Envelopes.

def fade(x, fade_in=0.004, fade_out=0.004):
    """Raised-cosine ramps at both ends, so that nothing starts or stops with a click."""
    x = np.array(x, dtype=float)
    n = len(x)
    for seconds, at_start in ((fade_in, True), (fade_out, False)):
        k = min(n, frames(seconds)) if seconds > 0 else 0
        if k <= 1:
            continue
        ramp = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, k))
        if x.ndim == 2:
            ramp = ramp[:, None]
        if at_start:
            x[:k] *= ramp
        else:
            x[n - k:] *= ramp[::-1]
    return x


def ad(seconds, attack, decay_rate):
    """A soft rise over `attack` seconds, then an exponential fall of `decay_rate` per second."""
    t = times(seconds)
    rise = np.clip(t / max(attack, 1e-6), 0, 1)
    rise = np.sin(rise * np.pi / 2) ** 2
    return rise * np.exp(-np.maximum(t - attack, 0) * decay_rate)


def hump(seconds, peak_at=0.5, sharpness=1.0):
    """A smooth swell from nothing to 1 at `peak_at` (a share of the length) and back to nothing."""
    u = np.linspace(0, 1, frames(seconds))
    rise = np.clip(u / max(peak_at, 1e-6), 0, 1)
    fall = np.clip((1 - u) / max(1 - peak_at, 1e-6), 0, 1)
    return (np.sin(np.minimum(rise, fall) * np.pi / 2) ** 2) ** sharpness


def line(seconds, *points):
    """A curve through (time, value) points, straight between them and flat beyond."""
    t = times(seconds)
    xs, ys = zip(*points)
    return np.interp(t, xs, ys)


# Oscillators.

def phase_of(frequency, n=None):
    """The running phase, in radians, of a frequency that may change at every frame."""
    f = np.broadcast_to(np.asarray(frequency, dtype=float), (n,) if n else np.shape(frequency))
    return 2 * np.pi * np.cumsum(f) / RATE


def sine(frequency, seconds, phase=0.0):
    n = frames(seconds)
    if np.ndim(frequency) == 0:
        return np.sin(2 * np.pi * frequency * np.arange(n) / RATE + phase)
    f = np.asarray(frequency, dtype=float)[:n]
    return np.sin(phase_of(f) + phase)


def glide(start, end, seconds, curve=1.0):
    """A frequency moving from `start` to `end` on a logarithmic path; `curve` above 1 moves late, below 1 early."""
    u = np.linspace(0, 1, frames(seconds)) ** curve
    return start * (end / start) ** u


# Noise.

def rng(seed):
    return np.random.default_rng(seed)


def white(seconds, seed, stereo=False):
    shape = (frames(seconds), 2) if stereo else frames(seconds)
    return rng(seed).standard_normal(shape)


def spectral(x, gain):
    """Filters `x` through the FFT by `gain`, a function from an array of frequencies in Hz to amplitudes."""
    x = np.asarray(x, dtype=float)
    n = len(x)
    size = 1 << int(np.ceil(np.log2(max(n, 2))))
    spectrum = np.fft.rfft(x, size, axis=0)
    g = gain(np.fft.rfftfreq(size, 1 / RATE))
    if x.ndim == 2:
        g = g[:, None]
    return np.fft.irfft(spectrum * g, size, axis=0)[:n]


def lowpass(x, cutoff, order=2):
    return spectral(x, lambda f: 1 / np.sqrt(1 + (f / cutoff) ** (2 * order)))


def highpass(x, cutoff, order=2):
    return spectral(x, lambda f: 1 / np.sqrt(1 + (cutoff / np.maximum(f, 1e-3)) ** (2 * order)))


def bandpass(x, centre, q=1.0, order=2):
    """A resonance around `centre` with the sharpness `q`, falling 6 dB an octave for each `order` away from it."""
    def gain(f):
        ratio = np.maximum(f, 1e-3) / centre
        return (1 + (q * (ratio - 1 / ratio)) ** 2) ** (-order / 2)
    return spectral(x, gain)


def coloured(seconds, seed, gain, stereo=False, decimate=1):
    """Noise filtered by `gain` (as for `spectral`). With `decimate` it is made at a lower rate and drawn out to
    RATE, which is faster and right for noise with nothing above RATE / (2 * decimate) / 2."""
    n = frames(seconds)
    count = n // decimate + 2
    shape = (count, 2) if stereo else count
    noise = rng(seed).standard_normal(shape)
    size = 1 << int(np.ceil(np.log2(count)))
    g = gain(np.fft.rfftfreq(size, decimate / RATE))
    if stereo:
        g = g[:, None]
    low = np.fft.irfft(np.fft.rfft(noise, size, axis=0) * g, size, axis=0)[:count]
    if decimate == 1:
        return low[:n]
    x = np.arange(n) / decimate
    if stereo:
        return np.stack([np.interp(x, np.arange(count), low[:, c]) for c in range(2)], axis=1)
    return np.interp(x, np.arange(count), low)


def pink(seconds, seed, stereo=False):
    """Noise falling 3 dB an octave, like rain or a stream heard from a little way off."""
    return spectral(white(seconds, seed, stereo), lambda f: 1 / np.sqrt(np.maximum(f, 20) / 20))


def brown(seconds, seed, stereo=False):
    """Noise falling 6 dB an octave: a low rumble or a wind heard through a window."""
    return spectral(white(seconds, seed, stereo), lambda f: 20 / np.maximum(f, 20))


def shaped_noise(seconds, seed, shape, hop=512, stereo=False):
    """Noise whose spectrum changes in time: `shape(t, f)` gives the amplitude at the times `t` (a column) and the
    frequencies `f` (a row). Made frame by frame from random phases and added up with overlapping windows."""
    size = hop * 4
    n = frames(seconds)
    count = n // hop + 4
    t = (np.arange(count) * hop - size / 2) / RATE
    f = np.fft.rfftfreq(size, 1 / RATE)
    magnitude = shape(np.clip(t, 0, None)[:, None], f[None, :])
    generator = rng(seed)
    window = np.hanning(size)
    channels = []
    for _ in range(2 if stereo else 1):
        spectra = magnitude * np.exp(2j * np.pi * generator.random(magnitude.shape))
        blocks = np.fft.irfft(spectra, size, axis=1) * window
        out = np.zeros(count * hop + size)
        for i in range(count):
            out[i * hop:i * hop + size] += blocks[i]
        channels.append(out[size // 2:size // 2 + n])
    out = np.stack(channels, axis=1) if stereo else channels[0]
    # A flat `shape` of 1 gives noise of RMS 1.
    return out * np.sqrt(size) * 0.82


# Space.

def impulse(seconds, seed, brightness=5000.0, predelay=0.012, density=1.0):
    """A stereo room: decorrelated noise that dies away over `seconds` (to -60 dB), darker as it goes."""
    n = frames(seconds + predelay)
    t = np.arange(n) / RATE
    noise = white(seconds + predelay, seed, stereo=True)
    bright = lowpass(noise, brightness, 1)
    dark = lowpass(noise, brightness / 4, 1)
    decay = np.exp(-6.9 * t / seconds)[:, None]
    late = decay * (bright * decay + dark * (1 - decay)) * density
    late[:frames(predelay)] = 0
    ir = late / np.sqrt(np.sum(late ** 2) / 2)
    return ir


def convolve(x, ir, circular=False):
    """`x` through the stereo impulse response `ir`. A mono `x` is heard on both sides. `circular` wraps the tail
    round to the start, for loops that must join without a seam."""
    x = np.asarray(x, dtype=float)
    if x.ndim == 1:
        x = np.stack([x, x], axis=1)
    n = len(x)
    if circular:
        ir = ir[:n] if len(ir) > n else ir
        spectrum = np.fft.rfft(x, n, axis=0) * np.fft.rfft(ir, n, axis=0)
        return np.fft.irfft(spectrum, n, axis=0)
    size = 1 << int(np.ceil(np.log2(n + len(ir))))
    spectrum = np.fft.rfft(x, size, axis=0) * np.fft.rfft(ir, size, axis=0)
    return np.fft.irfft(spectrum, size, axis=0)[:n + len(ir) - 1]


def reverb(x, wet=0.25, seconds=1.2, seed=7, brightness=5000.0, circular=False, tail=True):
    """`x` in a soft room: the dry sound on both sides plus `wet` of the room. Without `circular` the result is
    longer by the room's tail, unless `tail` is false."""
    x = np.asarray(x, dtype=float)
    dry = np.stack([x, x], axis=1) if x.ndim == 1 else x
    room = convolve(dry, impulse(seconds, seed, brightness), circular)
    # The room's level is set by its energy, so `wet` means the same for short and long rooms.
    room *= 0.35
    if not circular and tail:
        out = room * wet
        out[:len(dry)] += dry * (1 - wet * 0.5)
        return out
    return dry * (1 - wet * 0.5) + room[:len(dry)] * wet


def pan(x, position):
    """A mono sound placed between left (-1) and right (1) at equal power."""
    angle = (np.clip(position, -1, 1) + 1) * np.pi / 4
    return np.stack([x * np.cos(angle), x * np.sin(angle)], axis=1) * np.sqrt(2)


def to_stereo(x):
    return x if np.ndim(x) == 2 else np.stack([x, x], axis=1)


# Arranging.

def place(buffer, sound, at, gain=1.0, wrap=False):
    """Adds `sound` into `buffer` from the time `at` in seconds; past the end it is cut, or with `wrap` it goes on
    from the buffer's start."""
    start = int(round(at * RATE))
    sound = np.asarray(sound, dtype=float) * gain
    if buffer.ndim == 2 and sound.ndim == 1:
        sound = np.stack([sound, sound], axis=1)
    n = len(buffer)
    if wrap:
        start %= n
        while len(sound):
            take = min(len(sound), n - start)
            buffer[start:start + take] += sound[:take]
            sound = sound[take:]
            start = 0
        return buffer
    if start >= n:
        return buffer
    take = min(len(sound), n - start)
    buffer[start:start + take] += sound[:take]
    return buffer


def loop_crossfade(x, seconds, overlap):
    """A loop of `seconds` from `x`, which runs `overlap` seconds longer: its extra end is faded out over the
    loop's start while the start fades in, at equal power, so that the last frame leads into the first as it led
    into the frame after it."""
    n = frames(seconds)
    k = frames(overlap)
    if len(x) < n + k:
        raise ValueError("the sound is shorter than the loop and its overlap")
    out = np.array(x[:n], dtype=float)
    u = np.linspace(0, 1, k)
    fade_in, fade_out = np.sin(u * np.pi / 2), np.cos(u * np.pi / 2)
    if out.ndim == 2:
        fade_in, fade_out = fade_in[:, None], fade_out[:, None]
    out[:k] = out[:k] * fade_in + x[n:n + k] * fade_out
    return out


def mix(*sounds):
    """Sounds added from one start, as long as the longest; mono ones are heard on both sides of stereo ones."""
    stereo = any(np.ndim(s) == 2 for s in sounds)
    out = np.zeros((max(len(s) for s in sounds),) + ((2,) if stereo else ()))
    for s in sounds:
        place(out, s, 0.0)
    return out


def concat(*parts, gap=0.0):
    pieces = []
    for part in parts:
        pieces.append(part)
        if gap:
            pieces.append(np.zeros((frames(gap),) + np.shape(part)[1:]))
    return np.concatenate(pieces)


def trim(x, floor_db=-70):
    """Cuts the silent end of a sound, where it has fallen below `floor_db` of its peak for good."""
    level = np.abs(x) if np.ndim(x) == 1 else np.abs(x).max(axis=1)
    loud = np.nonzero(level > level.max() * 10 ** (floor_db / 20))[0]
    return x[:loud[-1] + 1] if len(loud) else x


# Finishing.

def short_term_rms(x, seconds=0.1):
    """The loudest RMS over a window of `seconds`."""
    mono = x if np.ndim(x) == 1 else x.mean(axis=1)
    k = min(len(mono), frames(seconds))
    running = np.concatenate([[0.0], np.cumsum(mono ** 2)])
    return float(np.sqrt(max(0.0, (running[k:] - running[:-k]).max() / k)))


def normalise(x, loudness_db=-15.0, peak=PEAK, window=0.1):
    """Scales `x` so that its loudest `window` seconds have the RMS `loudness_db` (dBFS), unless its peak would then
    pass `peak`, in which case the peak decides. Sounds of one kind thus come out about equally loud."""
    x = np.asarray(x, dtype=float)
    top = np.abs(x).max()
    if top == 0:
        return x
    scale = min(10 ** (loudness_db / 20) / max(short_term_rms(x, window), 1e-9), peak / top)
    return x * scale


def write(path, x, rate=RATE):
    """Writes 16-bit PCM, mono or stereo. Refuses a signal that would clip."""
    x = np.asarray(x, dtype=float)
    if not np.all(np.isfinite(x)):
        raise ValueError("the sound has samples that are not numbers")
    if np.abs(x).max() > 0.999:
        raise ValueError(f"the sound would clip: its peak is {np.abs(x).max():.3f}")
    pcm = np.round(x * 32767).astype("<i2")
    with wave.open(path, "wb") as out:
        out.setnchannels(1 if x.ndim == 1 else x.shape[1])
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(pcm.tobytes())


def read(path):
    """Reads a 16-bit PCM WAV file as floats, (frames, channels) for stereo, and its rate."""
    with wave.open(path, "rb") as source:
        channels = source.getnchannels()
        rate = source.getframerate()
        width = source.getsampwidth()
        data = source.readframes(source.getnframes())
    if width == 2:
        x = np.frombuffer(data, "<i2").astype(float) / 32768
    elif width == 4:
        x = np.frombuffer(data, "<i4").astype(float) / 2 ** 31
    else:
        raise ValueError(f"{path}: {8 * width}-bit samples")
    return (x.reshape(-1, channels) if channels > 1 else x), rate


def finish(path, x, loudness_db=-15.0, fade_in=0.003, fade_out=0.03, tail_floor_db=-66, air=12000.0):
    """The last step of an effect: the hiss above `air` Hz softened, its silent tail cut, both ends faded, its
    level set and the file written."""
    x = trim(lowpass(np.asarray(x, dtype=float), air, 2), tail_floor_db)
    x = fade(x, fade_in, min(fade_out, len(x) / RATE / 3))
    write(path, normalise(x, loudness_db))


def finish_loop(path, x, loudness_db=-20.0, window=3.0):
    """The last step of a loop: its level set over `window` seconds and the file written. No fades: the end must
    lead into the start."""
    write(path, normalise(np.asarray(x, dtype=float), loudness_db, window=window))
