"""When things happen in the film, in seconds from its start. The pictures and the soundtrack both keep to it."""

FPS = 24
DURATION = 12.5
# Each shot dissolves into the next over the time the two overlap.
SHOTS = [
    ("study", 0.0, 3.1),     # Orrin writes at his desk; a letter flutters in through the window
    ("letter", 2.8, 5.8),    # the editor's letter: a picture of the canyon, fallen into disrepair
    ("packing", 5.5, 8.0),   # notebook, pencil, camera and hat: he is off
    ("road", 7.7, 10.3),     # he walks through the hills from evening into the night
    ("canyon", 10.0, 12.5),  # and reaches the canyon's edge as the sun comes up
]
FADE_OUT = 0.45  # the last shot fades to black

# The study.
PENCIL = (0.15, 1.45)            # writing
LETTER_IN = 0.65                 # the letter comes through the window...
LETTER_LANDS = 1.45              # ...and lands on the desk
LOOK_UP = 1.6                    # Orrin turns to it
SURPRISE = 1.85                  # and jumps

# The letter.
UNFOLD = 3.15                    # the page turns open
PICTURE = 3.5                    # the canyon's picture shows
LOWER = 4.95                     # the letter comes down: Orrin behind it, beaming

# Packing.
NOTEBOOK = 5.95                  # each lands in the satchel
PENCIL_IN = 6.3
CAMERA = 6.7                     # the camera drops round his neck
HAT = 7.2                        # the hat lands on his head
CHEER = 7.45

# The road.
STEP = 0.36                      # seconds a step
FIRST_STEP = 7.62

# The canyon.
SUNRISE = 10.0
WAVE = 10.85                     # he lifts his arm to the view
TITLE = 11.15                    # the title comes up
