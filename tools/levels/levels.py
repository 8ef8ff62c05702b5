"""Writes content/levels/Levels.xml and the tutorial lines from the designs below.

Run from the top folder:
    python3 tools/levels/levels.py content/levels/Levels.xml content/Localization/Languages/EN/UI.csv
tune.json beside this file holds the per-level changes that tuning with autoplay settled on."""
import sys
from xml.sax.saxutils import escape, quoteattr

LEVELS = []
TEXTS = {}
NEXT_TEXT = [900]


def text(line, tid=None):
    """The id of one of Orrin's lines. Lines are numbered in the order the levels use them; a line added after the
    others were translated names its own id, so that every line keeps the id its translations are filed under."""
    if tid is None:
        tid = NEXT_TEXT[0]
        NEXT_TEXT[0] += 1
    assert tid not in TEXTS, "line %d is taken twice" % tid
    TEXTS[tid] = line
    return tid


# Where a board cell lies in the tutorial view, in view units from its centre, on a phone's screen. The board and its
# outline (a little over half a cell) fill the width (750 units, less the margins) and its centre sits a little above
# the view's. The game puts a ring or a hand aimed so on the lifted cell itself, wherever the board stands on the
# screen at hand.
def view_pos(w, h, x, y):
    size = min(BOARD_WIDTH / (w + BOARD_OUTLINE), 820.0 / h)
    cx = (x - (w - 1) / 2.0) * size
    cy = (y - (h - 1) / 2.0) * size + BOARD_CENTRE_Y
    return int(round(cx)), int(round(cy))


BOARD_WIDTH = 705.0
BOARD_OUTLINE = 0.57
BOARD_CENTRE_Y = 21
# Orrin's panel sits over the half of the board away from the cell a step shows, below the header.
NARRATOR_HIGH = 250
NARRATOR_LOW = -270
# A recipe strip stands on the tip of its pointer, in the middle of the room that the level keeps above the board.
RECIPE_AT = (0, 0)


def narrator_y(h, y):
    return NARRATOR_LOW if y >= (h - 1) / 2.0 + 0.5 else NARRATOR_HIGH


def drag(slot, x, y, line, mood="Happy", flt=None, w=6, h=6, narrator=None):
    tid = text(line)
    hx, hy = view_pos(w, h, x, y)
    narrator = narrator_y(h, y) if narrator is None else narrator
    return dict(filter=flt, contents=[
        dict(type="STORAGE_HIGHLIGHT", value=slot, pos=[(x, y)]),
        dict(type="TILE_HIGHLIGHT", pos=[(x, y)]),
        dict(type="HAND", value=slot, delay=0.6, pos=[(hx, hy)]),
        dict(type="NARRATION", delay=0.3, pos=[(0, narrator)], content=mood, textId=tid, text=line),
    ])


def tap(x, y, line, mood="Surprised", flt=None, w=6, h=6):
    tid = text(line)
    hx, hy = view_pos(w, h, x, y)
    return dict(filter=flt, contents=[
        dict(type="TILE_HIGHLIGHT", pos=[(x, y)]),
        dict(type="TAP", delay=0.6, pos=[(hx, hy)]),
        dict(type="NARRATION", delay=0.3, pos=[(0, narrator_y(h, y))], content=mood, textId=tid, text=line),
    ])


def show(line, mood, flt, tid, cells=(), slots=(0, 1, 2), narrator=NARRATOR_HIGH):
    """A step that shows rather than drags: the tray and the cells that the line is about are lifted, any piece goes
    wherever it fits, and a lifted cell that answers a tap can be tapped."""
    return dict(filter=flt, contents=[dict(type="STORAGE_HIGHLIGHT", value=slot) for slot in slots]
                + ([dict(type="TILE_HIGHLIGHT", pos=list(cells))] if cells else [])
                + [dict(type="NARRATION", delay=0.3, pos=[(0, narrator)], content=mood, textId=text(line, tid),
                        text=line)])


def recipe(chain, flt):
    return dict(filter=flt, contents=[dict(type="RECEIPE", pos=[RECIPE_AT], content=chain)])


# What most levels share: a design states only where it differs.
LEVEL_DEFAULTS = dict(diff="REGULAR", limitType="MOVES", boosters=True, spawn="IMMEDIATE", storage=3)


def level(**kw):
    kw = {**LEVEL_DEFAULTS, **kw}
    LEVELS.append(kw)
    return kw


def in_world(world):
    """The `level` of one world's section, which then names its world once."""
    return lambda **kw: level(world=world, **kw)


def piece(adds, flt=None, rot=False):
    return dict(additions=adds, filter=flt, rot=rot)


ONE = {"1": 100}
SMALL = {"1": 85, "2": 15}
MIXED = {"1": 75, "2": 18, "3": 7}
BIG = {"1": 65, "2": 20, "3": 10, "4": 5}


def blanks(*cells):
    return [("blank", x, y, "") for x, y in cells]


# ---------------------------------------------------------------- farm
def farm():
    design = in_world("farm")
    w, h = 5, 5
    design(id=1, diff="EASY", title="First Furrows",
           comment="Sowing and watering one crop, one cell at a time; Orrin shows the first two moves.",
           size=(w, h), additions={"seed_wheat": 45, "water": 55}, tiles=ONE, limit=18, boosters=False, storage=2,
           reward=40, goals={"wheat": 5},
           # The first wheat is watered twice as Orrin says: the slot that the seed leaves deals the second water,
           # and the one that the first water leaves the next seed.
           pieces=[piece(["seed_wheat"], "SPAWNS() = 0"), piece(["water"], "SPAWNS() = 1"),
                   piece(["water"], "SPAWNS() = 2"), piece(["seed_wheat"], "SPAWNS() = 3")],
           tutorial=[drag(0, 2, 2, "Drag the seed onto the shining patch to sow it.", "Happy", "MOVES() = 0", w, h),
                     drag(1, 2, 2, "Now water it. Wheat wants water twice, and then it is harvested.", "Neutral",
                          "MOVES() = 1", w, h),
                     recipe("wheat", "MOVES_BETWEEN(2, 8)")])

    w, h = 6, 6
    design(id=2, diff="EASY", title="Carrot Rows",
           comment="Carrots ask for fertiliser after their water; the corners are fenced off.",
           size=(w, h), additions={"seed_wheat": 20, "seed_carrot": 25, "water": 35, "fertiliser": 20}, tiles=ONE,
           limit=24, boosters=False, reward=40,
           goals={"carrot": 4, "wheat": 3},
           states=blanks((0, 0), (5, 0), (0, 5), (5, 5)) + [("carrot_2", 2, 3, ""), ("wheat_1", 3, 2, "")],
           pieces=[piece(["fertiliser"], "SPAWNS() = 0")],
           tutorial=[drag(0, 2, 3, "This carrot has had its water. Carrots want fertiliser next!", "Happy",
                          "MOVES() = 0", w, h),
                     recipe("carrot", "MOVES_BETWEEN(1, 8)")])

    design(id=3, diff="EASY", title="Double Harvest",
           comment="Pieces of two cells. Ripening two crops with one piece leaves an explosive behind.",
           size=(6, 6), additions={"seed_wheat": 30, "seed_carrot": 15, "water": 40, "fertiliser": 15}, tiles=SMALL,
           limit=24, boosters=False, reward=45,
           goals={"wheat": 6, "carrot": 3},
           states=[("wheat_2", 1, 3, ""), ("wheat_2", 2, 3, ""), ("wheat_2", 3, 1, ""), ("wheat_2", 4, 1, "")],
           pieces=[piece(["water", "water"], "SPAWNS() = 0")],
           tutorial=[recipe("tutorial_combo", "MOVES_BETWEEN(0, 6)")])

    design(id=4, diff="EASY", title="Tomato Terrace",
           comment="Tomatoes take fertiliser before water, the other way round from carrots.",
           size=(6, 7), additions={"seed_tomato": 30, "seed_wheat": 15, "water": 30, "fertiliser": 25},
           tiles=ONE, limit=24, boosters=False, spawn="DELAYED", reward=45,
           goals={"tomato": 5, "wheat": 3},
           states=blanks((0, 6), (5, 6)),
           # Once the tomatoes are in, the tray deals for the wheat alone: water while a wheat stands, two pieces
           # in three, and seed.
           pieces=[piece(["water"], 'GOALS_LEFT("tomato") < 1 AND STATES("wheat_1") + STATES("wheat_2") > 0 '
                                    'AND SPAWNS() % 3 > 0'),
                   piece(["seed_wheat"], 'GOALS_LEFT("tomato") < 1 AND GOALS_LEFT("wheat") > 0')],
           tutorial=[recipe("tomato", "MOVES_BETWEEN(0, 6)")])

    design(id=5, diff="EASY", title="Sacks of Seed",
           comment="Sacks that burst when anything lands on them and sow every cell around.",
           size=(6, 6), additions={"water": 45, "fertiliser": 30, "seed_tomato": 25}, tiles=SMALL,
           limit=22, boosters=False, reward=45,
           goals={"tomato": 5, "wheat": 4},
           states=[("seed_sack", 1, 1, "seed_tomato"), ("seed_sack", 4, 4, "seed_wheat"),
                   ("seed_sack", 4, 1, "seed_wheat")],
           pieces=[piece(["water"], "SPAWNS() = 0")],
           tutorial=[drag(0, 1, 1, "A sack of seed! Drop anything on it and it sows the patches around.",
                          "Surprised", "MOVES() = 0"),
                     recipe("tutorial_seed", "MOVES_BETWEEN(1, 6)")])

    w, h = 7, 7
    design(id=6, title="Fireworks",
           comment="Explosives go off when tapped and feed every crop they reach; the meter fills with each blast.",
           size=(w, h), additions={"water": 45, "fertiliser": 25, "seed_wheat": 20, "seed_carrot": 10},
           tiles=MIXED, limit=20, boosters=False, reward=50,
           goals={"wheat": 8, "special": 3},
           states=[("firecracker_0", 3, 3, ""), ("bomb_0", 1, 5, ""), ("keg_0", 5, 1, ""),
                   ("wheat_2", 3, 4, ""), ("wheat_1", 2, 3, ""), ("wheat_2", 4, 3, ""), ("wheat_1", 3, 2, "")],
           tutorial=[tap(3, 3, "Tap the firecracker: every crop it reaches grows a step.", "Surprised",
                         "MOVES() = 0", w, h),
                     recipe("tutorial_bomb", "MOVES_BETWEEN(1, 6)")])

    design(id=7, title="Race the Sunset",
           comment="The first timed field: the clock runs while you think.",
           size=(6, 6), additions={"seed_wheat": 25, "seed_carrot": 20, "water": 35, "fertiliser": 20}, tiles=MIXED,
           limit=70, limitType="TIME", boosters=False, reward=55,
           goals={"wheat": 6, "carrot": 4},
           pieces=[piece(["seed_wheat"], "SPAWNS() = 0")],
           tutorial=[drag(0, 2, 2, "The sun is setting! Harvest this field before the clock runs out.",
                          "Surprised", "MOVES() = 0")])

    design(id=8, title="Sunflower Hill",
           comment="Sunflowers on stony ground: water, then fertiliser. Stones grow crops as well as grass.",
           size=(7, 7), additions={"seed_sunflower": 30, "seed_wheat": 15, "water": 35, "fertiliser": 20},
           tiles=MIXED, limit=24, boosters=False, reward=55,
           goals={"sunflower": 6, "wheat": 4},
           states=blanks((0, 0), (6, 0), (3, 3)), random_states={"rocky_grass": 10},
           tutorial=[recipe("sunflower", "MOVES_BETWEEN(0, 6)")])

    w, h = 6, 7
    design(id=9, title="The Hungry Boar",
           comment="Two acorns send a boar home. The first level to take boosters along.",
           size=(w, h), additions={"acorn": 30, "seed_sunflower": 25, "water": 30, "fertiliser": 15}, tiles=MIXED,
           limit=22, reward=60,
           goals={"boar": 3, "sunflower": 3},
           states=[("boar_0", 1, 4, ""), ("boar_0", 4, 2, ""), ("boar_0", 2, 1, ""), ("blank", 0, 0, ""),
                   ("blank", 5, 6, "")],
           pieces=[piece(["acorn"], "SPAWNS() = 0")],
           tutorial=[drag(0, 1, 4, "A hungry boar! Two acorns and it trots off home.", "Happy", "MOVES() = 0", w, h),
                     recipe("boar", "MOVES_BETWEEN(1, 6)")])

    design(id=10, title="Gopher Trouble",
           comment="A gopher comes up through a carrot every few moves and spoils it; bug spray sends it off.",
           size=(6, 6), additions={"seed_carrot": 30, "water": 30, "fertiliser": 20, "bugspray": 20}, tiles=MIXED,
           limit=24, reward=60,
           goals={"carrot": 5, "gopher": 2},
           states=[("gopher_0", 3, 3, ""), ("carrot_1", 1, 1, ""), ("carrot_2", 4, 1, "")],
           pieces=[piece(["bugspray"], "SPAWNS() = 0")],
           vermins=[dict(warning=1, delay=2, chains=["carrot", "gopher"])],
           # The panel goes high: the carrots that the line is about grow in the lower rows.
           tutorial=[drag(0, 3, 3, "A gopher! Spray it before it spoils the carrots.", "Angry", "MOVES() = 0",
                          narrator=NARRATOR_HIGH)])

    design(id=11, title="The Dropper",
           comment="The dropper above the board gives any crop the next thing it needs.",
           size=(6, 7), additions={"seed_tomato": 25, "seed_carrot": 20, "water": 30, "fertiliser": 25},
           tiles=MIXED, limit=22, pipette=True, reward=60, goals={"tomato": 5, "carrot": 5},
           states=blanks((0, 3), (5, 3)),
           pieces=[piece(["seed_tomato"], "SPAWNS() = 0")],
           tutorial=[drag(0, 2, 3, "Short of what a crop needs? The dropper at the top gives it once.",
                          "Thinking", "MOVES() = 0", 6, 7)])

    design(id=12, title="Allotment",
           comment="No limit at all, on a small plot with a pond: the only way to lose is to leave no room.",
           size=(5, 6), additions={"seed_wheat": 25, "seed_carrot": 25, "water": 30, "fertiliser": 20},
           tiles={"1": 50, "2": 35, "3": 15}, limit=0, limitType="NONE", storage=2, reward=50,
           goals={"wheat": 8, "carrot": 8},
           states=blanks((2, 2), (2, 3)),
           tutorial=[show("No move limit on this plot! Take your time: you lose only when no piece fits.", "Happy",
                          "MOVES() = 0", 919)])

    design(id=13, diff="HARD", title="Chain Reaction",
           comment="A fuse of explosives: one sets off the next. Few moves, and every blast counts.",
           size=(7, 7), additions={"water": 40, "fertiliser": 30, "seed_wheat": 15, "seed_carrot": 15},
           tiles=SMALL, limit=16, reward=80,
           goals={"wheat": 5, "carrot": 4, "special": 3},
           states=[("firecracker_0", 1, 1, ""), ("bomb_0", 2, 2, ""), ("keg_0", 4, 4, ""),
                   ("firecracker_0", 5, 5, ""), ("wheat_1", 2, 1, ""), ("carrot_1", 1, 2, ""),
                   ("wheat_2", 3, 3, ""), ("carrot_2", 5, 4, ""), ("wheat_1", 4, 5, "")],
           pieces=[piece(["R", "R"], "MOVES_LEFT_BETWEEN(1, 3)", True)])

    design(id=14, diff="HARD", title="Market Day",
           comment="All four crops against the clock, for the market in the morning.",
           size=(7, 8), additions={"seed_wheat": 15, "seed_carrot": 15, "seed_tomato": 15, "seed_sunflower": 15,
                                   "water": 25, "fertiliser": 15},
           tiles=ONE, limit=80, limitType="TIME", spawn="DELAYED", reward=80,
           goals={"wheat": 4, "carrot": 4, "tomato": 4, "sunflower": 4},
           states=blanks((0, 7), (6, 7), (0, 0), (6, 0)) + [("seed_sack", 3, 4, "seed_tomato")],
           # Once the first piece is used its slot stays empty: that is when the tray's new rule shows.
           tutorial=[show("Busy market! The tray fills again only once it is empty, so use every piece.",
                          "Surprised", "MOVES() = 1", 920)])

    design(id=15, title="Boars in the Carrots",
           comment="Boars and gophers at once: acorns for the one, spray for the other.",
           size=(6, 7), additions={"acorn": 20, "seed_carrot": 25, "water": 25, "fertiliser": 15, "bugspray": 15},
           tiles=SMALL, limit=26, reward=70,
           goals={"boar": 2, "carrot": 5, "gopher": 1},
           states=[("boar_0", 1, 5, ""), ("boar_0", 4, 1, ""), ("carrot_1", 2, 2, ""), ("carrot_2", 3, 4, "")],
           # Only a sown carrot takes water here: a gopher that eats the young ones must not leave the tray full
           # of it.
           targets={"water": ["carrot_1"]},
           vermins=[dict(warning=1, delay=2, chains=["carrot", "gopher"])])

    design(id=16, diff="HARD", title="Harvest Home",
           comment="The farm's last field: sacks, explosives, a boar and a gopher, and little time to spare.",
           size=(7, 8), additions={"seed_wheat": 15, "seed_tomato": 15, "acorn": 10, "water": 30, "fertiliser": 20,
                                   "bugspray": 10},
           tiles=SMALL, limit=24, pipette=True, reward=90, goals={"wheat": 4, "tomato": 4, "boar": 1, "special": 1},
           states=[("seed_sack", 1, 6, "seed_wheat"), ("seed_sack", 5, 1, "seed_tomato"), ("bomb_0", 3, 4, ""),
                   ("boar_0", 1, 1, ""), ("boar_0", 5, 6, ""), ("blank", 3, 0, ""), ("blank", 3, 7, "")],
           vermins=[dict(warning=1, delay=3, chains=["tomato", "gopher"])])


# ---------------------------------------------------------------- mountain
def mountain():
    design = in_world("mountain")
    w, h = 6, 6
    design(id=17, diff="EASY", title="Pine Slopes",
           comment="Pinecones grow into pines in two lanterns' light, and leave stony ground that takes a cone again.",
           size=(w, h), additions={"pinecone": 45, "lantern": 55}, tiles=SMALL, limit=22, reward=50, goals={"pine": 6},
           pieces=[piece(["pinecone"], "SPAWNS() = 0")],
           tutorial=[drag(0, 2, 2, "Up in the hills pines grow from cones. Plant one here.", "Happy",
                          "MOVES() = 0", w, h),
                     recipe("pine", "MOVES_BETWEEN(1, 6)")])

    design(id=18, title="Boulder Field",
           comment="Boulders take two or three blows of the pickaxe; the bar shows how many are left.",
           size=(6, 6), additions={"pickaxe": 40, "pinecone": 30, "lantern": 30}, tiles=MIXED, limit=22,
           reward=55, goals={"boulder": 4, "pine": 3},
           states=[("boulder", 1, 1, '{"repeat": 2}'), ("boulder", 4, 4, '{"repeat": 3}'), ("boulder", 1, 4, "2"),
                   ("boulder", 4, 1, "2"), ("rocky_grass", 0, 0, ""), ("rocky_grass", 5, 5, "")],
           pieces=[piece(["pickaxe"], "SPAWNS() = 0")],
           tutorial=[drag(0, 1, 1, "A boulder in the way. Swing the pickaxe until the bar runs out.", "Neutral",
                          "MOVES() = 0")])

    design(id=19, diff="EASY", title="Carts by the Mine",
           comment="Carts fill only beside the mine; the mine, tapped, swings a pickaxe at every cell.",
           size=(6, 6), additions={"pickaxe": 35, "rail": 35, "pinecone": 30}, tiles=MIXED, limit=20,
           reward=55, goals={"cart": 4, "boulder": 1},
           states=[("mine", 2, 2, ""), ("cart_empty", 1, 2, ""), ("cart_empty", 3, 3, ""), ("cart_empty", 2, 1, ""),
                   ("cart_empty", 1, 1, ""), ("boulder", 3, 1, "2")],
           pieces=[piece(["rail"], "SPAWNS() = 0")],
           tutorial=[drag(0, 1, 2, "Carts fill only next to the mine. Send this one down the rails.", "Happy",
                          "MOVES() = 0"),
                     show("The mine works too! Tap it and it swings a pickaxe at every cell on the board.",
                          "Surprised", "MOVES() = 1", 922, cells=[(2, 2)])])

    design(id=20, title="Orders from the Village",
           comment="Order boards want their wares one after another, as the picture on them says.",
           size=(6, 7), additions={"lantern": 35, "pickaxe": 25, "rail": 25, "pinecone": 15}, tiles=SMALL, limit=22,
           reward=60, goals={"order": 2},
           states=[("order", 1, 4, '{"additions": ["lantern", "pickaxe", "rail"], "repeat": 3}'),
                   ("order", 4, 2, '{"additions": ["rail", "lantern"], "repeat": 2}'),
                   ("order", 2, 1, '{"additions": ["pickaxe", "rail", "lantern"], "repeat": 3}'),
                   ("blank", 0, 0, ""), ("blank", 5, 6, "")],
           pieces=[piece(["lantern"], "SPAWNS() = 0")],
           tutorial=[drag(0, 1, 4, "The village sends its orders. Give each board what its picture shows.",
                          "Thinking", "MOVES() = 0", 6, 7)])

    w, h = 6, 6
    design(id=21, title="Cannon Ridge",
           keep_weights=True,
           comment="Cannons load over the moves and, tapped, shoot pinecones along their row or column.",
           size=(w, h), additions={"lantern": 75, "pinecone": 10, "pickaxe": 15}, tiles=MIXED, limit=20,
           reward=60, goals={"pine": 6},
           states=[("cannon_row_3", 0, 2, "pinecone"), ("cannon_column_1", 3, 5, "pinecone"),
                   ("cannon_row_1", 5, 4, "pinecone")],
           tutorial=[tap(0, 2, "This cannon is loaded. Tap it to plant a whole row of pinecones!", "Surprised",
                         "MOVES() = 0", w, h)])

    w, h = 7, 7
    design(id=22, title="Dynamite",
           comment="Dynamite clears a whole row or column and helps every pine along it.",
           size=(w, h), additions={"lantern": 50, "pinecone": 30, "pickaxe": 20}, tiles=MIXED, limit=20,
           reward=60, goals={"pine": 6, "boulder": 2},
           states=[("dynamite_row", 1, 3, ""), ("dynamite_column", 5, 1, ""), ("pine_1", 3, 3, ""),
                   ("pine_2", 5, 5, ""), ("pine_1", 2, 1, ""), ("boulder", 5, 3, "2"), ("boulder", 3, 5, "2")],
           # Lanterns are most of the tray: a cone comes while the last pine is fed, so that its cutting does not
           # leave a tray of lanterns and nothing to light.
           sow_below=2,
           tutorial=[tap(1, 3, "Dynamite! Tap it and it blasts the whole row.", "Surprised", "MOVES() = 0", w, h)])

    design(id=23, title="Before the Snow",
           comment="Boulders and pines against the clock, before the pass closes.",
           size=(6, 7), additions={"pickaxe": 30, "pinecone": 30, "lantern": 40}, tiles=MIXED, limit=75,
           limitType="TIME", reward=65,
           goals={"boulder": 3, "pine": 5},
           states=[("boulder", 1, 1, "2"), ("boulder", 4, 5, "2"), ("boulder", 3, 3, "3"), ("blank", 0, 6, ""),
                   ("blank", 5, 0, "")])

    design(id=24, diff="HARD", title="The Busy Mine",
           comment="Orders that want carts' worth of rail, and carts that fill only by the mine.",
           size=(7, 7), additions={"pickaxe": 35, "rail": 35, "lantern": 30}, tiles=ONE, limit=22,
           spawn="DELAYED", reward=85,
           goals={"cart": 3, "order": 1},
           states=[("mine", 3, 3, ""), ("cart_empty", 2, 3, ""), ("cart_empty", 4, 4, ""), ("cart_empty", 3, 2, ""),
                   ("cart_empty", 2, 4, ""),
                   # The orders want rail alone: the tray sees that an order waits, not which ware it wants, and
                   # a lantern or a pickaxe dealt for a board that wants rail would have nowhere to go once the
                   # carts are full.
                   ("order", 0, 6, '{"additions": ["rail"], "repeat": 3}'),
                   ("order", 6, 0, '{"additions": ["rail"], "repeat": 3}')],
           also_at_random=["rail"])

    design(id=25, title="Rockfall",
           comment="A wall of boulders with dynamite behind it: break through and set it off.",
           size=(6, 7), additions={"lantern": 40, "pinecone": 25, "pickaxe": 35}, tiles=MIXED, limit=24,
           reward=65, goals={"boulder": 4, "pine": 7},
           states=[("dynamite_row", 0, 3, ""), ("boulder", 1, 2, "2"), ("boulder", 1, 3, "2"),
                   ("boulder", 1, 4, "2"), ("boulder", 4, 3, "3"), ("dynamite_column", 4, 6, "")],
           # As on Dynamite, a cone comes while the last pine is fed.
           sow_below=2)

    design(id=26, title="Fireworks on the Ridge",
           comment="Explosives on the mountain: every blast fills the meter, and the meter is the goal.",
           size=(7, 7), additions={"lantern": 45, "pinecone": 35, "pickaxe": 20}, tiles=MIXED, limit=20,
           reward=65, goals={"special": 4, "pine": 4},
           states=[("dynamite_row", 3, 1, ""), ("dynamite_column", 1, 4, ""), ("keg_0", 5, 5, ""),
                   ("pine_2", 3, 3, ""), ("pine_2", 4, 3, ""), ("pine_1", 2, 5, "")])

    design(id=27, diff="HARD", title="Avalanche",
           comment="Against the clock, with boulders everywhere and dynamite to clear the way.",
           size=(7, 8), additions={"lantern": 40, "pinecone": 25, "pickaxe": 35}, tiles=SMALL, limit=90,
           limitType="TIME", reward=90,
           goals={"boulder": 6, "pine": 8},
           states=[("boulder", 1, 1, "3"), ("boulder", 5, 1, "3"), ("boulder", 3, 3, "2"), ("boulder", 1, 5, "2"),
                   ("boulder", 5, 5, "2"), ("boulder", 3, 6, "3"), ("dynamite_row", 0, 4, ""),
                   ("dynamite_column", 6, 7, "")])

    design(id=28, diff="HARD", title="The Summit",
           comment="Everything the mountain knows: boulders, carts, orders, cannons and dynamite.",
           size=(7, 8), additions={"pickaxe": 30, "rail": 25, "lantern": 30, "pinecone": 15}, tiles=SMALL,
           limit=26, reward=100,
           goals={"cart": 2, "order": 1, "boulder": 2, "pine": 2},
           states=[("mine", 3, 4, ""), ("cart_empty", 2, 4, ""), ("cart_empty", 4, 4, ""), ("cart_empty", 3, 5, ""),
                   ("order", 0, 7, '{"additions": ["pickaxe", "rail"], "repeat": 2}'),
                   ("boulder", 1, 1, "2"), ("boulder", 5, 1, "2"), ("boulder", 3, 1, "2"),
                   ("dynamite_row", 0, 2, ""), ("cannon_column_2", 6, 7, "pinecone")],
           pieces=[piece(["R", "R"], "MOVES_LEFT_BETWEEN(1, 3)", True)])


# ---------------------------------------------------------------- archaeology
def dirt(cells, depth):
    return [("dirt_%d" % depth, x, y, "") for x, y in cells]


def arch():
    design = in_world("archaeology")
    w, h = 6, 6
    design(id=29, title="First Dig",
           comment="Earth comes off in layers: two of the trowel, one of the brush.",
           size=(w, h), additions={"trowel": 60, "brush": 40}, tiles=SMALL, limit=22, reward=50, goals={"dirt": 8},
           states=dirt([(1, 1), (2, 1), (3, 1), (4, 1), (1, 4), (2, 4), (3, 4), (4, 4)], 2)
           + dirt([(2, 2), (3, 3), (2, 3), (3, 2)], 3),
           pieces=[piece(["trowel"], "SPAWNS() = 0")],
           tutorial=[drag(0, 2, 2, "The dig begins! Scrape the earth off with the trowel.", "Happy", "MOVES() = 0",
                          w, h),
                     recipe("dirt", "MOVES_BETWEEN(1, 6)")])

    design(id=30, title="Buried Pots",
           comment="Treasures lie under the earth: clear every cell above one to lift it.",
           size=(6, 6), additions={"trowel": 55, "brush": 45}, tiles=MIXED, limit=20, reward=55, goals={"treasure": 3},
           states=dirt([(1, 1), (4, 4), (1, 4)], 2) + dirt([(4, 1), (4, 2)], 3) + dirt([(2, 2), (3, 3)], 1),
           treasures=[("pot", 1, 1), ("pot", 4, 4), ("amphora", 4, 1), ("pot", 1, 4)],
           pieces=[piece(["trowel"], "SPAWNS() = 0")],
           tutorial=[drag(0, 1, 1, "Something glints under this earth. Dig it out!", "Surprised", "MOVES() = 0")])

    design(id=31, title="Old Bones",
           comment="Bones brushed out of the ground come into the tray, to be buried again or fed to a volcano.",
           size=(6, 6), additions={"brush": 55, "trowel": 45}, tiles=MIXED, limit=20, reward=55,
           goals={"bone": 3, "dirt": 4},
           states=[("bone_1", 1, 1, ""), ("bone_2", 4, 3, ""), ("bone_1", 2, 4, ""), ("bone_1", 4, 0, ""),
                   ("dirt_2", 3, 1, ""), ("dirt_2", 0, 4, ""), ("dirt_3", 5, 5, ""), ("dirt_2", 2, 2, "")],
           pieces=[piece(["brush"], "SPAWNS() = 0")],
           tutorial=[drag(0, 4, 3, "A bone! Brush it clean and it comes out whole.", "Happy", "MOVES() = 0"),
                     recipe("bone", "MOVES_BETWEEN(1, 6)")])

    design(id=32, title="The Skull Ledge",
           comment="Skulls, brushed out like bones, among treasures of two sizes.",
           size=(6, 7), additions={"brush": 50, "trowel": 50}, tiles=ONE, limit=22, spawn="DELAYED", reward=60,
           goals={"skull": 2, "treasure": 2},
           states=[("skull_1", 1, 5, ""), ("skull_1", 4, 4, ""), ("skull_2", 2, 2, ""), ("dirt_2", 4, 1, ""),
                   ("dirt_2", 5, 1, ""), ("dirt_2", 0, 1, ""), ("dirt_3", 0, 2, ""), ("bone_1", 3, 5, "")],
           treasures=[("sword", 4, 1), ("amphora", 0, 1)],
           tutorial=[recipe("skull", "MOVES_BETWEEN(0, 6)")])

    design(id=33, title="The Sleeping Volcano",
           comment="A volcano that erupts when its count runs out and throws lava about; water holds it back, "
                   "and a bone calms it for good.",
           size=(6, 6), additions={"trowel": 40, "water": 35, "brush": 25}, tiles=MIXED, limit=24,
           reward=65, goals={"volcano": 1, "dirt": 4},
           states=[("volcano", 2, 3, ""), ("bone_2", 4, 4, ""), ("bone_2", 0, 1, ""), ("dirt_2", 1, 1, ""),
                   ("dirt_1", 4, 1, ""), ("dirt_2", 0, 4, ""), ("dirt_2", 5, 2, "")],
           pieces=[piece(["water"], "SPAWNS() = 0")],
           tutorial=[drag(0, 2, 3, "The volcano rumbles! Water cools it for a while. A bone calms it for good.",
                          "Surprised", "MOVES() = 0")])

    design(id=34, title="Fields of Lava",
           comment="Lava cools by itself over two moves, or faster with water; then the trowel chips it away.",
           size=(6, 7), additions={"trowel": 45, "water": 30, "brush": 25}, tiles=MIXED, limit=22,
           reward=60, goals={"dirt": 4, "treasure": 2},
           states=[("lava_hot", 1, 3, ""), ("lava_hot", 2, 3, ""), ("lava_cracked", 3, 3, ""),
                   ("lava_hot", 4, 3, ""), ("lava_cooled", 0, 3, "")]
           + dirt([(1, 1), (2, 1), (4, 5), (1, 5)], 2) + dirt([(4, 1), (3, 5)], 1),
           treasures=[("pot", 1, 1), ("sword", 3, 5)],
           tutorial=[recipe("lava", "MOVES_BETWEEN(0, 6)")])

    design(id=35, title="Before the Rain",
           comment="A timed dig: lift the treasures before the rain floods the trench.",
           size=(6, 7), additions={"trowel": 55, "brush": 45}, tiles=MIXED, limit=70, limitType="TIME",
           reward=65, goals={"treasure": 3, "dirt": 4},
           states=dirt([(1, 1), (2, 1), (1, 2), (2, 2), (4, 4), (4, 5), (0, 5)], 2) + dirt([(4, 1), (5, 1)], 1),
           treasures=[("chest", 1, 1), ("amphora", 4, 4), ("sword", 4, 1)])

    design(id=36, diff="HARD", title="The Mosaic Floor",
           comment="Two great mosaics under deep earth, and few moves to uncover them.",
           size=(7, 7), additions={"trowel": 60, "brush": 40}, tiles=SMALL, limit=20, reward=90, goals={"treasure": 2},
           states=dirt([(1, 1), (2, 1), (1, 2), (2, 2)], 3) + dirt([(4, 4), (5, 4), (4, 5), (5, 5)], 3)
           + dirt([(5, 1)], 2),
           treasures=[("mosaic", 1, 1), ("mosaic", 4, 4), ("pot", 5, 1)],
           tutorial=[show("A mosaic under deep earth! Clear all four cells over it to lift it out whole.",
                          "Surprised", "MOVES() = 0", 921, cells=[(1, 1), (2, 1), (1, 2), (2, 2)])])

    design(id=37, title="Open Trench",
           comment="No limit in the trench: dig and brush at leisure, but leave yourself room.",
           size=(5, 6), additions={"trowel": 45, "brush": 35, "water": 20}, tiles=SMALL,
           limit=0, limitType="NONE", reward=55,
           goals={"dirt": 8, "bone": 2},
           states=dirt([(0, 0), (1, 0), (3, 5), (4, 5)], 3) + [("bone_1", 2, 1, ""), ("bone_1", 2, 4, ""),
                                                              ("lava_hot", 0, 3, ""), ("lava_hot", 4, 2, "")])

    design(id=38, title="Lava and Bones",
           comment="The volcano wants bones, and the bones lie under the lava's way.",
           size=(6, 7), additions={"brush": 40, "trowel": 35, "water": 25}, tiles=MIXED, limit=24,
           reward=70, goals={"volcano": 2, "bone": 2},
           states=[("volcano", 3, 4, ""), ("bone_1", 1, 1, ""), ("bone_2", 5, 2, ""), ("bone_1", 1, 5, ""),
                   ("lava_hot", 2, 2, ""), ("lava_cracked", 4, 2, "")])

    design(id=39, diff="HARD", title="Treasure Vault",
           comment="Chests, swords and skulls behind three layers of earth; the special meter must fill too.",
           size=(7, 8), additions={"trowel": 55, "brush": 45}, tiles=SMALL, limit=24, reward=95,
           goals={"treasure": 3, "skull": 2, "special": 2},
           states=dirt([(1, 5), (2, 5), (1, 6), (2, 6)], 3) + dirt([(4, 1), (5, 1)], 2) + dirt([(3, 3)], 3)
           + [("skull_1", 5, 5, ""), ("skull_2", 0, 2, ""), ("bomb_0", 3, 4, ""), ("firecracker_0", 4, 6, "")],
           treasures=[("chest", 1, 5), ("sword", 4, 1), ("pot", 3, 3)])

    design(id=40, diff="HARD", title="The Lost Temple",
           comment="The last dig: the volcano, the lava, bones, skulls and the temple's treasure.",
           size=(7, 8), additions={"trowel": 40, "brush": 35, "water": 25}, tiles=SMALL, limit=28,
           pipette=True, reward=120,
           goals={"treasure": 2, "volcano": 1, "skull": 2, "dirt": 6},
           states=[("volcano", 3, 6, ""), ("bone_2", 1, 6, ""), ("skull_1", 5, 6, ""), ("lava_hot", 3, 4, ""),
                   ("lava_cracked", 2, 4, ""), ("skull_1", 6, 3, "")]
           + dirt([(1, 1), (2, 1), (1, 2), (2, 2)], 3) + dirt([(5, 1), (5, 2)], 2),
           treasures=[("chest", 1, 1), ("amphora", 5, 1)],
           pieces=[piece(["R", "R"], "MOVES_LEFT_BETWEEN(1, 3)", True)])


# ---------------------------------------------------------------- variants
VARIANTS = [
    # A second form of Fireworks for half the players: a larger board, one more move.
    dict(of=6, variant=1, change=dict(size=(7, 8),
                                      comment="Fireworks on a longer field, for the second group of players.")),
    dict(of=20, variant=1, change=dict(goals={"order": 3}, limit=14,
                                       comment="Orders from the Village with all three boards to fill.")),
    dict(of=33, variant=1, change=dict(spawn="DELAYED",
                                       comment="The Sleeping Volcano with a tray that refills only when empty.")),
]


def tupples(name, items):
    inner = "".join('<Tupple id="%s" value="%d"/>' % (k, v) for k, v in items.items())
    return "      <%s>%s</%s>\n" % (name, inner, name)


def write_level(out, lv, uid, variant=0, variant_uid=0):
    attrs = 'uid="%d" id="%d" world="%s" revision="1"' % (uid, lv["id"], lv["world"])
    if variant:
        attrs += ' variant="%d" variant_uid="%d"' % (variant, variant_uid)
    if lv["diff"] != "REGULAR":
        attrs += ' difficulty="%s"' % lv["diff"]
    out.append("    <!-- %d. %s -->\n" % (lv["id"], escape(lv["comment"])))
    out.append("    <Level %s>\n" % attrs)
    out.append("      <title>%s</title>\n" % escape(lv["title"]))
    out.append('      <boardSize x="%d" y="%d"/>\n' % lv["size"])
    out.append(tupples("additions", lv["additions"]))
    out.append(tupples("tiles", lv["tiles"]))
    out.append("      <limit>%d</limit>\n" % lv["limit"])
    out.append("      <limitType>%s</limitType>\n" % lv["limitType"])
    if not lv["boosters"]:
        out.append("      <useBoosters>false</useBoosters>\n")
    if lv.get("pipette"):
        out.append("      <usePippete>true</usePippete>\n")
    out.append("      <pieceSpawn>%s</pieceSpawn>\n" % lv["spawn"])
    out.append("      <storageCount>%d</storageCount>\n" % lv["storage"])
    out.append("      <reward>%d</reward>\n" % lv["reward"])
    out.append(tupples("goals", lv["goals"]))
    if lv.get("states"):
        out.append("      <states>\n")
        for sid, x, y, data in lv["states"]:
            d = " data=%s" % quoteattr(data) if data else ""
            out.append('        <TileState id="%s" amount="1" x="%d" y="%d"%s/>\n' % (sid, x, y, d))
        out.append("      </states>\n")
    if lv.get("random_states"):
        out.append(tupples("randomStates", lv["random_states"]))
    if lv.get("treasures"):
        out.append("      <treasures>\n")
        for tid, x, y in lv["treasures"]:
            out.append('        <TileState id="%s" amount="1" x="%d" y="%d"/>\n' % (tid, x, y))
        out.append("      </treasures>\n")
    if lv.get("pieces"):
        out.append("      <pieces>\n")
        for p in lv["pieces"]:
            out.append('        <AdditionMatrix randomRotation="%s">\n' % ("true" if p["rot"] else "false"))
            if p["filter"]:
                out.append("          <filter>%s</filter>\n" % escape(p["filter"]))
            out.append("          <additions>%s</additions>\n"
                       % "".join("<string>%s</string>" % a for a in p["additions"]))
            out.append("        </AdditionMatrix>\n")
        out.append("      </pieces>\n")
    if lv.get("vermins"):
        out.append("      <vermins>\n")
        for v in lv["vermins"]:
            out.append('        <vermin delayMoves="%d" warningMoves="%d"><chains>%s</chains></vermin>\n'
                       % (v["delay"], v["warning"], "".join("<chain>%s</chain>" % c for c in v["chains"])))
        out.append("      </vermins>\n")
    if lv.get("tutorial"):
        out.append("      <tutorialNodes>\n")
        for node in lv["tutorial"]:
            out.append("        <TutorialNode>\n")
            if node["filter"]:
                out.append("          <filter>%s</filter>\n" % escape(node["filter"]))
            out.append("          <content><contents>\n")
            for c in node["contents"]:
                a = 'type="%s"' % c["type"]
                if c.get("value") is not None:
                    a += ' value="%d"' % c["value"]
                if c.get("delay"):
                    a += ' delay="%g"' % c["delay"]
                if c.get("textId"):
                    a += ' textId="%d"' % c["textId"]
                pos = "".join('<Int2 x="%d" y="%d"/>' % p for p in c.get("pos", []))
                body = "<pos>%s</pos>" % pos if pos else ""
                if c.get("content"):
                    body += "<content>%s</content>" % c["content"]
                if c.get("text"):
                    body += "<text>%s</text>" % escape(c["text"])
                out.append("            <ContentNode %s>%s</ContentNode>\n" % (a, body))
            out.append("          </contents></content>\n")
            out.append("        </TutorialNode>\n")
        out.append("      </tutorialNodes>\n")
    out.append("    </Level>\n")


CROPS = {"seed_wheat": "wheat", "seed_carrot": "carrot", "seed_tomato": "tomato", "seed_sunflower": "sunflower"}


# What one of each goal asks of the tray.
NEEDS = {
    "wheat": {"seed_wheat": 1, "water": 2}, "carrot": {"seed_carrot": 1, "water": 1, "fertiliser": 1},
    "tomato": {"seed_tomato": 1, "fertiliser": 1, "water": 1},
    "sunflower": {"seed_sunflower": 1, "water": 1, "fertiliser": 1}, "boar": {"acorn": 2}, "gopher": {"bugspray": 1.5},
    "pine": {"pinecone": 1, "lantern": 2}, "cart": {"rail": 1, "pickaxe": 1},
    "order": {"lantern": 1, "pickaxe": 1, "rail": 1}, "bone": {"brush": 2}, "skull": {"brush": 2},
    "volcano": {"water": 1},
}
STATE_NEEDS = {"dirt_3": {"trowel": 2, "brush": 1}, "dirt_2": {"trowel": 1, "brush": 1}, "dirt_1": {"brush": 1},
               "bone_1": {"brush": 2}, "bone_2": {"brush": 1}, "skull_1": {"brush": 2}, "skull_2": {"brush": 1},
               "lava_hot": {"water": 1, "trowel": 1}, "lava_cracked": {"water": 0.5, "trowel": 1},
               "lava_cooled": {"trowel": 1}, "volcano": {"water": 1}, "cart_empty": {"rail": 1, "pickaxe": 1},
               "wheat_1": {"water": 2}, "wheat_2": {"water": 1}, "carrot_1": {"water": 1, "fertiliser": 1},
               "carrot_2": {"fertiliser": 1}, "pine_1": {"lantern": 2}, "pine_2": {"lantern": 1}}


def weigh_additions(lv):
    """The tray deals what the level asks for: each addition's weight follows how often the goals and the cells
    on the board need it, so that little of what is dealt has nowhere to go."""
    need = {a: 0.0 for a in lv["additions"]}
    def add(table, times):
        for a, n in table.items():
            if a in need:
                need[a] += n * times
    for goal, count in lv["goals"].items():
        add(NEEDS.get(goal, {}), count)
    for sid, x, y, data in lv.get("states", []):
        if sid == "boulder":
            add({"pickaxe": 1}, 3 if "3" in data else 2)
        elif sid == "order":
            for a in ("lantern", "pickaxe", "rail"):
                if a in data:
                    add({a: 1}, 1)
        else:
            add(STATE_NEEDS.get(sid, {}), 1)
    for sid, count in lv.get("random_states", {}).items():
        add(STATE_NEEDS.get(sid, {}), count)
    total = sum(need.values()) or 1
    lv["additions"] = {a: max(4, int(round(100 * n / total))) for a, n in need.items()}


# Additions that only some cells take, and the states that take them. The tray deals these by filter, only while
# a cell on the board wants one, so that they never fill the tray with pieces that fit nowhere.
TARGETED = {
    "fertiliser": ["carrot_2", "tomato_1", "sunflower_2"], "acorn": ["boar_0", "boar_1"], "bugspray": ["gopher_0"],
    "pickaxe": ["boulder", "cart_empty", "cart_ore"], "rail": ["cart_empty", "cart_ore"],
}
ARCH_TARGETED = {"water": ["volcano", "lava_hot", "lava_cracked"]}


def deal_by_filter(lv):
    adds = lv["additions"]
    # A design may deal more of its additions so, where they take only a few cells of its board.
    table = dict(TARGETED, **(ARCH_TARGETED if lv["world"] == "archaeology" else {}), **lv.get("targets", {}))
    # An order board takes the wares its picture names, so those are dealt while one waits as well.
    ordered = {a for sid, x, y, data in lv.get("states", []) if sid == "order" for a in table if a in data}
    table = {a: states + (["order"] if a in ordered else []) for a, states in table.items()}
    targeted = [a for a in adds if a in table]
    # A design may deal some of them at random as well, where the filters alone would deal every game alike.
    base = {a: w for a, w in adds.items() if a not in table or a in lv.get("also_at_random", ())}
    if not targeted or not base:
        return
    total = sum(adds.values())
    pieces = lv.setdefault("pieces", [])
    slot = 0
    for a in targeted:
        every = max(2, min(5, int(round(total / (1.5 * max(adds[a], 1))))))
        wanted = " + ".join('STATES("%s")' % sid for sid in table[a])
        pieces.append(piece([a], "%s > 0 AND SPAWNS() %% %d = %d" % (wanted, every, slot % every)))
        slot += 1
    lv["additions"] = base


def add_rescue(lv):
    """A tray filter that keeps a board from running dry: when little is left to feed, the next piece is one that
    always has somewhere to go."""
    pieces = lv.setdefault("pieces", [])
    # A decoy is no goal's: nothing brings it back.
    adds = [a for a in lv["additions"] if a not in lv.get("decoys", {})]
    if lv["world"] == "farm":
        # A crop that has gone from the board entirely is sown again by the next piece.
        for seed in [a for a in adds if a in CROPS]:
            pieces.append(piece([seed], 'CHAINS("%s") = 0' % CROPS[seed]))
    elif lv["world"] == "mountain":
        if "pinecone" in adds:
            # A design may sow before the last pine goes: the pine that a lantern cuts still stands while the tray
            # deals after that move.
            below = lv.get("sow_below", 1)
            pieces.append(piece(["pinecone"], 'CHAINS("pine") = 0' if below == 1 else 'CHAINS("pine") < %d' % below))
    else:
        if "trowel" in adds and "brush" in adds:
            pieces.append(piece(["trowel"], 'STATES("dirt_1") + CHAINS("bone") + CHAINS("skull") < 1'))
            pieces.append(piece(["brush"], 'STATES("dirt_3") + STATES("dirt_2") + STATES("lava_cooled") < 1'))


def main(levels_path, csv_path):
    farm()
    mountain()
    arch()
    import json, os
    tune = json.load(open(os.path.join(os.path.dirname(__file__), "tune.json"))) if os.path.exists(
        os.path.join(os.path.dirname(__file__), "tune.json")) else {}
    for lv in LEVELS:
        lv.update(tune.get(str(lv["id"]), {}))
        if lv["world"] == "archaeology" and "random_states" not in lv:
            # A dig site is mostly earth: the cells the design leaves free are covered at random.
            fill = int(lv["size"][0] * lv["size"][1] * lv.get("earth", 0.4))
            lv["random_states"] = {"dirt_3": fill // 3, "dirt_2": fill // 3, "dirt_1": fill - 2 * (fill // 3)}
        if not lv.get("keep_weights"):
            weigh_additions(lv)
        # Additions that no goal asks for but the board takes all the same: a careless hand spends its moves on them.
        lv["additions"].update(lv.get("decoys", {}))
        add_rescue(lv)
        deal_by_filter(lv)
        # A step that lifts the whole tray lifts the slots that the tuned level has.
        for node in lv.get("tutorial", []):
            node["contents"] = [c for c in node["contents"]
                                if c["type"] != "STORAGE_HIGHLIGHT" or c["value"] < lv["storage"]]
    out = ["<!-- The game's levels: sixteen on the farm, twelve in the mountains and twelve at the dig. Each "
           "mechanic is\n     taught where it first appears, by Orrin or by a recipe strip, and then mixed "
           "with the earlier ones.\n     Levels marked with a variant are a second form of a level for the "
           "players of that A/B group. -->\n<Response>\n  <Levels>\n"]
    by_id = {}
    for lv in LEVELS:
        by_id[lv["id"]] = lv
        write_level(out, lv, 100 + lv["id"])
    for var in VARIANTS:
        base = dict(by_id[var["of"]])
        base.update(var["change"])
        write_level(out, base, 500 + var["of"], var["variant"], 100 + var["of"])
    out.append("  </Levels>\n</Response>\n")
    with open(levels_path, "w") as f:
        f.write("".join(out))
    # The tutorial lines, merged into the given interface texts in id order. Only that file is written: the other
    # languages keep their own translations of the lines.
    lines = {}
    with open(csv_path) as f:
        for line in f.read().splitlines():
            if line:
                tid, rest = line.split("\t", 1)
                if not (900 <= int(tid) < 1000):
                    lines[int(tid)] = rest
    for tid, t in TEXTS.items():
        lines[tid] = t
    with open(csv_path, "w") as f:
        for tid in sorted(lines):
            f.write("%d\t%s\n" % (tid, lines[tid]))

if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
