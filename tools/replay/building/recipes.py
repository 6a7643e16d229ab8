"""The recipes of the drafted floors: how big the maze is, how many loops and
rooms it has, and which elements it holds, floor by floor. Floors 3 to 20
are small mazes, forgiving (zombies kept seconds away from the route).
Floors 21 to 99 (but the tutorials 28, 50 and 60) come from ramp(): each
has a layout family (families.py), taken in turn so that no two floors in
a row share one, and everything grows with the floor: the walk, the zombies
and how close they stand, the keys, holes and nests.

A zombie entry is (kind, margin): the zombie stands as close to the route as
it can while it still reaches every cell of the route at least `margin`
seconds after the hero has left it, running flat out ("g" guards patrol a
short straight beat three to five steps off the route instead). `time` is the
slack of the exit's countdown over the route's walking time.
"""

from facts import LAST_FLOOR, TUTORIAL_FLOORS


def recipe(floor, title, idea, size, zombies=(), **more):
    # The top third of the building keeps its zombies closer.
    if floor > 60:
        zombies = [(kind, max(0.9, margin - 0.4)) for kind, margin in zombies]
    # Zombies start far enough for an idle hero to read the floor first.
    out = {"floor": floor, "title": title, "idea": idea, "size": size, "zombies": list(zombies), "grace": 4.5}
    out.update(more)
    return out


T, H, G = "t", "h", "g"

RECIPES = [
    recipe(3, "Down and round", "the tracker starts across the maze; keep walking and it never closes in",
           (5, 4), [(T, 3.0)]),
    recipe(6, "The card in the corner", "the pass card waits at the end of a side branch", (5, 5), [(T, 3.0)],
           card=True),
    recipe(7, "Wait for it", "reach the exit early and wait out the clock in its dead end", (5, 6), [(T, 3.0)],
           time=4),
    recipe(8, "Two shadows", "two trackers come from two sides of a maze with a loop", (5, 6),
           [(T, 2.5), (T, 2.5)], braid=0.15),
    recipe(10, "Footsteps and teeth", "a hunter and a tracker: one takes the short way, one your way", (5, 6),
           [(H, 2.5), (T, 2.5)]),
    recipe(11, "Card under pressure", "fetch the card with a hunter on the other side of the maze", (6, 6),
           [(H, 2.5)], card=True),
    recipe(12, "The long clock", "the card first, then the exit opens when the time is up", (6, 7), [(T, 2.0)],
           card=True, time=3),
    recipe(14, "Two keys", "two lattices cross the way; each key lies down a branch before its door", (6, 7),
           [(T, 2.0)], lattices=2),
    recipe(16, "Past the patrol", "a guard walks his beat beside the way to the lattice", (6, 8), [(G, 0)],
           lattices=1),
    recipe(17, "Guarded card", "a guard patrols beside the way, the card lies down a branch, a tracker follows", (7, 8), [(G, 0), (T, 2.0)],
           card=True),
    recipe(19, "Mines for the hunter", "pick up the mines, drop one behind you in a corridor", (7, 8), [(H, 1.5)],
           mines=2, taps=1),
    recipe(20, "The loop", "loops let a hunter cut corners: keep the long way short", (7, 8),
           [(T, 2.0), (H, 2.0)], braid=0.35),
]


# The tutorial floors among those the ramp drafts.
TUTORIALS = tuple(f for f in TUTORIAL_FLOORS if f > 20)
# The first floor each family may stand on: after the tutorial of its element.
FIRST = {"maze": 21, "rooms": 21, "hall": 21, "vault": 21, "pits": 29, "dark": 51, "arena": 61}
NAMES = {
    "maze": ["Corridors", "Back passages", "The long way", "Turnings", "Service ducts", "Blind alleys",
             "The warren", "Side streets", "Threads", "Loose ends", "Crossings", "The knot", "Lost ways"],
    "rooms": ["Suites", "Offices", "Door to door", "Waiting rooms", "Wards", "The annex", "Cubicles",
              "Room service", "Open plan", "The lodge", "Back rooms", "Store rooms", "Halls of doors"],
    "hall": ["The gallery", "Night watch", "Lanes", "Parade", "The concourse", "Shift change", "Rounds",
             "The corridor guard", "Patrol lines", "Checkpoints", "The wide hall", "Sentries", "Last watch"],
    "vault": ["The vault", "Strongroom", "Lock and key", "Deposit boxes", "The safe", "Combination", "Teeth",
              "Double lock", "The comb", "Bolts", "Key ring", "Treasury", "Locksmith"],
    "pits": ["Broken floor", "Stepping stones", "Sinkholes", "The minefield", "Gaps", "Cave-in", "Loose tiles",
             "Potholes", "Collapse", "Crumbling", "Fault lines", "The pit", "Rubble"],
    "dark": ["Power cut", "The dark wing", "Blackout", "Fuse box", "Lights out", "Night shift", "The switch",
             "Shadows", "After hours", "Dim wing", "Dead bulbs", "Unlit", "Candle"],
    "arena": ["The arena", "The nest", "Hatchery", "Swarm", "The ring", "Spawning hall", "Brood", "Breeding pit",
              "The pit fight", "Colony", "The hive", "Hordes", "Infestation"],
}
# Each family says its idea in turn in a few ways, so that no two floors
# far apart read alike.
IDEAS = {
    "maze": ["one-cell corridors and dead ends: find the one way through",
             "a warren of corridors: every wrong turn is a dead end with a zombie behind you",
             "corridors that double back: keep the way in your head, not your feet",
             "narrow passages and blind ends: the short way is never the obvious one"],
    "rooms": ["rooms joined by narrow doorways: the zombies cut across the rooms",
              "door after door: a room crossed diagonally is a room a zombie crosses faster",
              "a suite of small rooms: choose the doorway before you enter",
              "rooms that open on rooms: the zombies take the straight line, you take the doors"],
    "hall": ["a wide hall cut into lanes: slip through the gaps past the patrols",
             "lanes and gaps: time your crossing between the guards' beats",
             "long walls with narrow gaps: wait for the patrol to turn, then go",
             "a hall of patrols: the gaps open and close as the guards walk"],
    "vault": ["the exit lies behind lattices in series: fetch a key from a side tooth for each",
              "a spine with teeth: every lattice has its key down a side tooth",
              "locked in series: one key, one lattice, and back to the spine",
              "the comb: read which tooth holds the next key before you walk in"],
    "pits": ["the floor has given way: turn before every hole straight ahead",
             "broken floor: every turn has a hole waiting beyond it",
             "stepping stones: a late turn is a fall",
             "holes at the ends of the straights: swipe before the edge, not at it"],
    "dark": ["the far wing is dark: press its switch before you go in",
             "lights out in the far rooms: the switch first, the wing second",
             "a dark wing kills who walks in blind: find the switch on the way",
             "the power is off beyond the switch: light it, then cross"],
    "arena": ["an open arena fed by respawn points: cross it before the nests fill it",
              "nests in the open: the longer you stay, the more come",
              "a great room that breeds zombies: cross it early and straight",
              "respawn points by the walls: keep away from the nests and keep moving"],
}
# Floors drawn in another family than their turn gives: no draft of their
# own family's recipe survived the checks. The turns after them stay.
INSTEAD = {27: "maze", 69: "vault"}
# Floors whose lattice and dark stretch survived no draft with a hunter.
TRACKED_COMBINATIONS = (51, 53, 55, 57, 62, 63, 64, 65, 70, 72, 79, 80, 81, 83, 88, 93, 96, 99)
# The floor that teaches steering on open floor, before any floor tests it
# under pressure: a turn on a cell open to the side lands only while the
# hero crosses that cell, so it is learnt with nothing on his heels.
OPEN_ROOM_LESSON = 22
# Floors where the exit keeps its clock: reach it early and wait it out in
# the dead end before it (mazes have them).
CLOCKS = (21, 25, 42, 68)
# Floors where a z-mine is the way through: a zombie follows the hero into
# a dead end and only a mine dropped behind him clears the way back.
# On a field of holes the tracker keeps to the hero's trail into the detour
# to the card, and the mine goes down on the trail.
MINES = (37, 41, 45, 47, 52, 54, 56, 67, 78, 87, 94)
# Those of them above the first blocks where a lattice bars the way out
# too, its key down a branch (a vault's keys lie in its teeth): the key
# and the mine both needed.
KEYED_MINES = (45, 47, 52, 87, 94)
# Floors from 51 (darkness is taught on 50) that combine a lattice and a dark wing (or, on a family
# that has one of them, add the other): both needed for the win. Every
# floor from there tries, but the mines' floors, the breathers and the
# fields of holes.
COMBINE_FROM = 51


def schedule():
    """The family of every floor from 21 to 99: the least used of those
    allowed so far, never the family of the floor before, and none more than
    three times in any ten floors in a row."""
    used = {f: 0 for f in FIRST}
    out = {}
    previous = None
    for floor in range(21, LAST_FLOOR):
        if floor in TUTORIALS:
            out[floor] = "tutorial"
            previous = "tutorial"
            continue
        recent = [out[f] for f in range(floor - 9, floor) if f in out]
        allowed = [f for f in FIRST if FIRST[f] <= floor and f != previous and recent.count(f) < 3]
        pick = min(allowed, key=lambda f: (used[f], list(FIRST).index(f)))
        used[pick] += 1
        out[floor] = pick
        previous = pick
    return out


def ramp():
    out = []
    seen = {}
    for floor, family in schedule().items():
        if family == "tutorial":
            continue
        family = INSTEAD.get(floor, family)
        level = (floor - 21) / 78
        n = seen.get(family, 0)
        seen[family] = n + 1
        margin = round(2.2 - 0.9 * level, 2)
        # The top of the building adds chasers faster.
        chasers = 1 + round(2.2 * level) if floor <= 60 else 1 + round(3.2 * level)
        # Hunters run straight at an idle hero: none on the open floors of the first block.
        kinds = [H if (floor + i) % 2 and (floor >= 30 or family == "maze") else T for i in range(chasers)]
        more = {"family": family, "level": level, "grace": 6.0 if floor < 30 else 3.0}
        elements = []
        if family == "maze":
            more["braid"] = 0.05 + 0.2 * level if floor <= 60 else 0.05
            more["min_steps"] = 22 + 0.45 * (floor - 21)
            if n % 3 == 1 or (floor > 60 and n % 3 == 0):
                more["card"] = True
                elements.append("the card down a branch")
            if n % 3 == 2:
                more["lattices"] = 1
                elements.append("a key for the lattice")
        elif family == "rooms":
            more["min_steps"] = 18 + 0.3 * (floor - 21)
            if n % 2 == 0:
                more["card"] = True
                elements.append("the card in a far room")
            else:
                more["lattices"] = 1
                elements.append("a lattice in a doorway and its key")
        elif family == "hall":
            more["min_steps"] = 16 + 0.25 * (floor - 21)
            kinds = [G] * (2 + round(2 * level)) + kinds[:max(1, chasers - 1)]
            if n % 2 == 1:
                more["card"] = True
                elements.append("the card at the far end of a lane")
        elif family == "vault":
            more["min_steps"] = 18 + 0.3 * (floor - 21)
            more["lattices"] = 1 + min(2, round(2.4 * level + (n % 2) * 0.5))
            elements.append("%d keys for %d lattices" % (more["lattices"], more["lattices"]))
            # Its teeth are dead ends: guards keep to them, a chaser would wait at the mouth.
            kinds = [G] * (1 + round(1.5 * level))
            more["guard_off"] = 4
        elif family == "pits":
            # A field of holes is hard enough with trackers alone: a hunter's
            # straight run across the open field leaves no time to turn.
            kinds = [T] * len(kinds)
            more["min_steps"] = 14 + 0.15 * (floor - 21)
            more["holes"] = 10 + round(18 * level)
            elements.append("%d holes" % more["holes"])
            # The card's errand bends the way across the field.
            more["card"] = True
            elements.append("the card beyond the holes")
        elif family == "dark":
            more["min_steps"] = 16 + 0.25 * (floor - 21)
            more["dark"] = True
            if n % 2 == 1:
                more["card"] = True
                elements.append("the card")
        elif family == "arena":
            more["min_steps"] = 16 + 0.2 * (floor - 21)
            more["respawn"] = 1 + round(1.5 * level)
            elements.append("%d respawn point%s" % (more["respawn"], "s" if more["respawn"] > 1 else ""))
            more["card"] = True
            elements.append("the card across the arena")
        plain = (dict(more), list(elements), list(kinds))
        if floor >= COMBINE_FROM and floor not in MINES + CLOCKS and family != "pits":
            if not more.get("lattices"):
                more["lattices"] = 1
                elements.append("a key for the lattice")
            if not more.get("dark"):
                more["dark"] = True
                elements.append("a dark stretch behind its switch")
            more["card"] = False
            elements = [e for e in elements if "card" not in e]
            # Two mechanics to reckon with: one chaser fewer, and on the
            # higher floors trackers, not hunters, behind the hero.
            kinds = kinds[:max(1, len(kinds) - 1)]
            if floor in TRACKED_COMBINATIONS:
                kinds = [T if k == H else k for k in kinds]
        if floor in CLOCKS:
            more["time"] = 4
            elements.append("a breather: reach the exit early and wait out its clock")
        if floor in MINES:
            more.update(mines=2, taps=1, card=True, lattices=1 if floor in KEYED_MINES else 0, dark=False,
                        mine_chaser=True)
            elements = ["the card down a dead end", "2 mines: drop one as you turn into the dead end"]
            if floor in KEYED_MINES:
                elements.append("a key for the lattice on the way out")
            kinds = [T] + [k for k in kinds if k == G]
        if floor == OPEN_ROOM_LESSON:
            more.update(card=False, lattices=0, open_turns=4)
            elements, kinds = ["no zombie: learn to turn on open floor first"], []
            idea = ("empty rooms teach steering on open floor: swipe as you reach the cell you turn on, "
                    "for a late swipe carries you a cell on")
            out.append(finished(floor, "Open floor", idea, margin, more, elements, kinds))
            continue
        title = NAMES[family][n % len(NAMES[family])]
        wanted = finished(floor, title, IDEAS[family][n % len(IDEAS[family])], margin, more, elements, kinds)
        if (more, elements, kinds) != plain:
            # When no draft of the floor's own mix survives, its family's plain recipe.
            wanted["fallback"] = finished(floor, title, IDEAS[family][n % len(IDEAS[family])], margin, *plain)
        out.append(wanted)
    return out


def finished(floor, title, idea, margin, more, elements, kinds):
    zombies = [(k, 0 if k == G else margin) for k in kinds]
    names = {T: "tracker", H: "hunter", G: "guard"}
    counted = {}
    for k in kinds:
        counted[names[k]] = counted.get(names[k], 0) + 1
    elements = elements + ["%d %s%s" % (c, k, "s" if c > 1 else "") for k, c in counted.items()]
    return {"floor": floor, "title": title, "idea": idea + "; " + ", ".join(elements), "size": (7, 9),
            "zombies": zombies, **more}


RECIPES += ramp()
