#!/usr/bin/env python3
"""Writes the building: every floor drawn in floors.txt becomes its level file
(resources/levels/Level_NNN.xml) and its route (resources/routes/Level_NNN.route).

The drawing is the source; the two files it writes are what the game and the
validator read, and they are committed. A floor's route is planned here as the
shortest walk with the fewest turns through the floor's waypoints to the exit;
upstairs_validate then proves it in the real game.

    tools/replay/building/build.py            write every floor (or: build.py 7 8, only those)
    tools/replay/building/build.py --margins  also print how close each zombie
                                              can come to the route, in seconds

A floor in floors.txt:

    floor 7: The long way round
    family: maze                    the layout family (floors 21 to 99; see families.py)
    idea: the tracker in the middle room never catches a hero who keeps moving
    time 0                          countdown of the exit in seconds (0: none)
    via 3,4 9,9                     cells the route visits in order before the exit
    tap 5,5                         cells where the hero drops a mine on the way
    wait 9,9 2.5                    stand 2.5 s on a cell (a dead end) before going on;
                                    on a tap cell, wait there before the tap (a window opens)
    path 6,5 6,9 10,9               a guard's patrol markers; the guard stands on one
    dark 2,3 6,8                    a dark room: every open cell of the rectangle
    face 13,2 up                    a zombie's first look (down when not given)
    ################                twenty rows of sixteen cells, the top row first
    ...

Lines starting with ";" are comments. Cells: # wall, . floor, I entrance door, E exit door, S wall switch (the three
stand on walls and face their one open neighbour), L lattice door, O hole,
k key, p pass card, m z-mine, R respawn point, t tracker, h hunter, g guard.
"""

import argparse
import heapq
import os
import re
import sys
from collections import deque

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
# The grid and the door directions restate the game's facts
# (Classes/world/BuildingFacts.h) on purpose, as Python cannot read that
# header; upstairs_validate checks every floor this writes against the game.
COLS, ROWS = 16, 20
STEP = 0.2496
# The game's door direction table: a door of direction d is reached from
# (col - DOORX[d], row - DOORY[d]).
DOORX = [1, 0, -1, 0]
DOORY = [0, -1, 0, 1]
DIRS = {"up": (0, 1), "down": (0, -1), "left": (-1, 0), "right": (1, 0)}
NAMES = {v: k for k, v in DIRS.items()}
FACING = {"down": 0, "left": 1, "up": 2, "right": 3}
# The slowest a zombie of each kind can be (seconds per step).
FASTEST = {"t": 0.2896, "h": 0.2696, "g": 0.4344}


class FloorError(Exception):
    pass


def cell(text):
    m = re.fullmatch(r"(\d+),(\d+)", text)
    if not m:
        raise FloorError("not a cell: " + text)
    return int(m.group(1)), int(m.group(2))


class Floor:
    def __init__(self, number, title):
        self.number = number
        self.title = title
        self.idea = ""
        self.family = ""
        self.time = 0
        self.via = []
        self.taps = []
        self.waits = {}
        self.paths = []
        self.dark_rects = []
        self.faces = {}
        self.rows = []

    def at(self, c, r):
        return self.rows[ROWS - 1 - r][c]

    def cells(self, chars):
        out = []
        for r in range(ROWS - 1, -1, -1):
            for c in range(COLS):
                if self.at(c, r) in chars:
                    out.append((c, r))
        return out


def read_floors(path):
    floors = []
    current = None
    for lineno, raw in enumerate(open(path, encoding="ascii"), 1):
        line = raw.rstrip("\n")
        try:
            if not line.strip() or line.startswith(";"):
                continue
            m = re.fullmatch(r"floor (\d+): (.+)", line)
            if m:
                current = Floor(int(m.group(1)), m.group(2).strip())
                floors.append(current)
                continue
            if current is None:
                raise FloorError("text before the first floor")
            if re.fullmatch(r"[#.IESLOkpmRthg]{16}", line):
                current.rows.append(line)
                continue
            word, _, rest = line.partition(" ")
            args = rest.split()
            if word == "idea:":
                current.idea = rest.strip()
            elif word == "family:":
                current.family = rest.strip()
            elif word == "time":
                current.time = int(args[0])
            elif word == "via":
                current.via += [cell(a) for a in args]
            elif word == "tap":
                current.taps += [cell(a) for a in args]
            elif word == "wait":
                current.waits[cell(args[0])] = float(args[1])
            elif word == "path":
                current.paths.append([cell(a) for a in args])
            elif word == "dark":
                current.dark_rects.append((cell(args[0]), cell(args[1])))
            elif word == "face":
                current.faces[cell(args[0])] = FACING[args[1]]
            else:
                raise FloorError("unknown line: " + line)
        except (FloorError, IndexError, ValueError, KeyError) as e:
            raise FloorError("%s:%d: %s" % (path, lineno, e))
    for f in floors:
        if len(f.rows) != ROWS:
            raise FloorError("floor %d has %d rows instead of 20" % (f.number, len(f.rows)))
    return floors


def neighbours(c, r):
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        nc, nr = c + dx, r + dy
        if 0 <= nc < COLS and 0 <= nr < ROWS:
            yield nc, nr


def walkable(floor, c, r):
    return floor.at(c, r) not in "#IESLO"


def front_of(floor, door):
    fronts = [n for n in neighbours(*door) if walkable(floor, *n)]
    if len(fronts) != 1:
        raise FloorError("floor %d: the door at %d,%d has %d open neighbours" % (floor.number, door[0], door[1], len(fronts)))
    f = fronts[0]
    d = [i for i in range(4) if (DOORX[i], DOORY[i]) == (door[0] - f[0], door[1] - f[1])][0]
    return f, d


class Layout:
    """The objects of a floor as the level file holds them."""

    def __init__(self, floor):
        self.floor = floor
        self.walls = floor.cells("#IES")
        self.holes = floor.cells("O")
        entrances = floor.cells("I")
        exits = floor.cells("E")
        switches = floor.cells("S")
        if len(entrances) != 1:
            raise FloorError("floor %d needs one entrance door" % floor.number)
        self.hero, self.entrance_dir = front_of(floor, entrances[0])
        self.entrance = entrances[0]
        self.exit_door = exits[0] if exits else None
        self.exit, self.exit_dir = front_of(floor, exits[0]) if exits else (None, None)
        self.switch = switches[0] if switches else None
        self.switch_front, self.switch_dir = front_of(floor, self.switch) if self.switch else (None, None)
        self.lattices = []
        for c, r in floor.cells("L"):
            vertical = all(0 <= r + dy < ROWS and walkable(floor, c, r + dy) for dy in (-1, 1))
            self.lattices.append(((c, r), 0 if vertical else 1))
        self.keys = floor.cells("k")
        self.cards = floor.cells("p")
        self.mines = floor.cells("m")
        self.respawns = floor.cells("R")
        self.dark = []
        for (x0, y0), (x1, y1) in floor.dark_rects:
            for r in range(min(y0, y1), max(y0, y1) + 1):
                for c in range(min(x0, x1), max(x0, x1) + 1):
                    if walkable(floor, c, r) and (c, r) not in self.dark:
                        self.dark.append((c, r))
        self.zombies = []
        kinds = {"g": 0, "t": 1, "h": 2}
        for c, r in floor.cells("gth"):
            kind = kinds[floor.at(c, r)]
            path = []
            if kind == 0:
                mine = [p for p in floor.paths if (c, r) in p]
                if len(mine) != 1:
                    raise FloorError("floor %d: the guard at %d,%d needs one path through its cell" % (floor.number, c, r))
                path = mine[0]
            self.zombies.append(((c, r), kind, floor.faces.get((c, r), 0), path))

    def xml(self):
        f = self.floor
        out = ["<!-- Floor %d: %s -->" % (f.number, f.title)]
        out.append('<hero x="%d" y="%d"/>' % self.hero)
        out.append('<time seconds="%d"/>' % f.time)
        out.append("<walls>")
        out += ['  <wall x="%d" y="%d"/>' % w for w in self.walls]
        out.append("</walls>")
        if self.holes:
            out.append("<holes>")
            out += ['  <hole x="%d" y="%d"/>' % h for h in self.holes]
            out.append("</holes>")
        if self.dark:
            out.append("<darkness>")
            out += ['  <dark x="%d" y="%d"/>' % d for d in self.dark]
            out.append("</darkness>")
        out.append("<doors>")
        out.append('  <door x="%d" y="%d" type="1" direction="%d"/>' % (self.entrance + (self.entrance_dir,)))
        if self.exit_door:
            out.append('  <door x="%d" y="%d" type="0" direction="%d"/>' % (self.exit_door + (self.exit_dir,)))
        for (c, r), d in self.lattices:
            out.append('  <door x="%d" y="%d" type="2" direction="%d"/>' % (c, r, d))
        out.append("</doors>")
        if self.switch:
            out.append('<switcher x="%d" y="%d" type="3" direction="%d"/>' % (self.switch + (self.switch_dir,)))
        if self.exit:
            out.append('<exit x="%d" y="%d"/>' % self.exit)
        if self.cards:
            out.append('<passcard x="%d" y="%d"/>' % self.cards[0])
        if self.keys or self.cards:
            out.append("<keys>")
            out += ['  <key x="%d" y="%d" type="0"/>' % k for k in self.keys]
            out += ['  <card x="%d" y="%d" type="1"/>' % p for p in self.cards]
            out.append("</keys>")
        if self.mines:
            out.append("<bombs>")
            out += ['  <bomb x="%d" y="%d" type="2"/>' % m for m in self.mines]
            out.append("</bombs>")
        if self.respawns:
            out.append("<respawn>")
            out += ['  <point x="%d" y="%d" type="3"/>' % p for p in self.respawns]
            out.append("</respawn>")
        if self.zombies:
            out.append("<zombies>")
            for (c, r), kind, facing, path in self.zombies:
                if path:
                    out.append('  <zombie x="%d" y="%d" type="%d" direction="%d">' % (c, r, kind, facing))
                    out.append("    <pathes>")
                    out += ['      <point x="%d" y="%d"/>' % p for p in path]
                    out.append("    </pathes>")
                    out.append("  </zombie>")
                else:
                    out.append('  <zombie x="%d" y="%d" type="%d" direction="%d"/>' % (c, r, kind, facing))
            out.append("</zombies>")
        return "\n".join(out) + "\n"


class Planner:
    """The hero's walk: legs of fewest steps, then fewest turns, between the
    waypoints, opening lattices with the keys picked up on the way."""

    def __init__(self, layout):
        self.layout = layout
        self.floor = layout.floor
        self.keys_held = 0
        self.keys_left = set(layout.keys)
        self.open_lattices = set()
        self.lit = not layout.dark

    def passable(self, c, r):
        if not walkable(self.floor, c, r):
            lattice = self.floor.at(c, r) == "L"
            return lattice and ((c, r) in self.open_lattices or self.keys_held > 0)
        if (c, r) in self.layout.dark and not self.lit:
            return False
        return True

    def leg(self, start, start_dir, goal):
        # Dijkstra over (cell, direction): a step costs 10, a turn 3.
        best = {}
        queue = [(0, start, start_dir, [start])]
        while queue:
            cost, here, d, path = heapq.heappop(queue)
            if here == goal:
                return path
            if best.get((here, d), 1e9) <= cost:
                continue
            best[(here, d)] = cost
            for n in neighbours(*here):
                if not self.passable(*n):
                    continue
                nd = (n[0] - here[0], n[1] - here[1])
                turn = 3 if d is not None and nd != d else 0
                heapq.heappush(queue, (cost + 10 + turn, n, nd, path + [n]))
        raise FloorError("floor %d: no way from %s to %s" % (self.floor.number, start, goal))

    def walk(self, path):
        for c in path[1:]:
            if c in self.keys_left:
                self.keys_left.discard(c)
                self.keys_held += 1
            if self.floor.at(*c) == "L" and c not in self.open_lattices:
                if self.keys_held == 0:
                    raise FloorError("floor %d: the lattice at %s needs a key" % (self.floor.number, c))
                self.keys_held -= 1
                self.open_lattices.add(c)
            if c == self.layout.switch_front:
                self.lit = True

    def plan(self):
        layout = self.layout
        goals = list(self.floor.via) + ([layout.exit] if layout.exit else [])
        path = [layout.hero]
        d = None
        for goal in goals:
            leg = self.leg(path[-1], d, goal)
            self.walk(leg)
            path += leg[1:]
            if len(path) > 1:
                d = (path[-1][0] - path[-2][0], path[-1][1] - path[-2][1])
        return path


def route_lines(floor, layout, path):
    lines = ["# Floor %d: %s" % (floor.number, floor.title)]
    if floor.idea:
        lines.append("# " + floor.idea)
    if floor.number == 100:
        lines.append("# The ending: the hero walks down by himself; nothing to steer.")
        lines.append("wait 12")
        return lines
    taps = list(floor.taps)
    d = None
    for i in range(1, len(path)):
        here = path[i - 1]
        nd = (path[i][0] - here[0], path[i][1] - here[1])
        if here in floor.waits and here not in floor.taps:
            # He stands here against a wall until the turn below.
            lines.append("at %d,%d wait %g" % (here[0], here[1], floor.waits[here]))
        if d is None:
            lines.append(("go " if here in floor.waits else "start ") + NAMES[nd])
        elif nd != d:
            lines.append("at %d,%d go %s" % (here[0], here[1], NAMES[nd]))
        if taps and path[i] == taps[0]:
            if path[i] in floor.waits:
                # A window opens here: let it come before the tap.
                lines.append("at %d,%d wait %g" % (path[i] + (floor.waits[path[i]],)))
                lines.append("tap")
            else:
                lines.append("at %d,%d tap" % path[i])
            taps.pop(0)
        d = nd
    if taps:
        raise FloorError("floor %d: the route never reaches the tap cells %s" % (floor.number, taps))
    return lines


def timed_path(floor, path):
    """Time at which the hero leaves each cell of the path."""
    out = []
    t = 0.0
    for i, c in enumerate(path):
        t += STEP
        if c in floor.waits and i > 0:
            t += floor.waits[c]
        out.append((c, t))
    return out


def distances(layout, start, blocked_lattices=True):
    floor = layout.floor
    dist = {start: 0}
    queue = deque([start])
    while queue:
        here = queue.popleft()
        for n in neighbours(*here):
            if n in dist:
                continue
            ch = floor.at(*n)
            if ch in "#IESO" or (ch == "L" and blocked_lattices):
                continue
            dist[n] = dist[here] + 1
            queue.append(n)
    return dist


def margin_at(kind, dist, timed, delay=0.0):
    """For each cell of the timed route, how much later than the hero a zombie
    of this kind arrives there at the earliest (seconds; below 0: it may be
    there first)."""
    out = []
    for c, leave in timed:
        if c in dist:
            out.append(delay + max(0, dist[c] - 1) * FASTEST[kind] - leave)
    return out or [99.0]


def margins(layout, path):
    """For each zombie, the least time by which it misses the hero anywhere on
    the route if it ran straight at every cell: a bound, not a forecast."""
    floor = layout.floor
    timed = timed_path(floor, path)
    report = []
    sources = [(z[0], "gth"[z[1]], 0.0) for z in layout.zombies]
    for r in layout.respawns:
        sources.append((r, "t", 5.0))
        sources.append((r, "h", 15.0))
    for start, kind, delay in sources:
        if kind == "g":
            continue
        worst = min(margin_at(kind, distances(layout, start, blocked_lattices=False), timed, delay))
        report.append("%s at %d,%d: %+.2f s" % (kind, start[0], start[1], worst))
    return report


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--margins", action="store_true")
    parser.add_argument("--floors", default=os.path.join(HERE, "floors.txt"))
    parser.add_argument("only", nargs="*", type=int)
    args = parser.parse_args()
    floors = read_floors(args.floors)
    levels = os.path.join(ROOT, "resources", "levels")
    routes = os.path.join(ROOT, "resources", "routes")
    os.makedirs(levels, exist_ok=True)
    os.makedirs(routes, exist_ok=True)
    failed = False
    for floor in floors:
        if args.only and floor.number not in args.only:
            continue
        try:
            layout = Layout(floor)
            path = Planner(layout).plan() if floor.number != 100 else [layout.hero]
            lines = route_lines(floor, layout, path)
        except FloorError as e:
            print(e, file=sys.stderr)
            failed = True
            continue
        name = "Level_%03d" % floor.number
        with open(os.path.join(levels, name + ".xml"), "w") as out:
            out.write(layout.xml())
        with open(os.path.join(routes, name + ".route"), "w") as out:
            out.write("\n".join(lines) + "\n")
        if args.margins:
            print("floor %3d  %3d steps  %s" % (floor.number, len(path) - 1, "; ".join(margins(layout, path))))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
