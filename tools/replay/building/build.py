#!/usr/bin/env python3
"""Writes the building: every floor drawn in floors.txt becomes its level file
(resources/levels/Level_NNN.xml) and its route (resources/routes/Level_NNN.route).

The drawing is the one source; the two files it writes are what the game and
the validator read, and they are committed. A floor's route is planned here as
the shortest walk with the fewest turns through the floor's waypoints to the
exit; upstairs_validate then proves it in the real game.

A level file written here carries, in its first line, a digest of what it
says. A level file saved since by the desktop program's editor (which writes
no such line), or changed by hand, no longer matches its digest: build.py
then carries the file into the drawing first (its walls, doors, objects,
zombies, darkness and clock; the floor's title, family, idea and waypoints
stay), so an editor's save is never lost, and writes the floor from there.

    tools/replay/building/build.py            write every floor (or: build.py 7 8, only those)
    tools/replay/building/build.py --check    change nothing; fail when a level file or route
                                              is not what its drawing writes
    tools/replay/building/build.py --drawing-wins 7
                                              write floor 7 from its drawing even over an
                                              editor's save (which is then lost)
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
import hashlib
import heapq
import os
import re
import sys
import xml.etree.ElementTree as ElementTree
from collections import deque

# The grid, the doors' directions (a door of direction d is reached from
# (col - DOORX[d], row - DOORY[d])) and the last floor, as the game states them.
from facts import COLS, DOORX, DOORY, LAST_FLOOR, ROWS

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
STEP = 0.2496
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
        body = self.body()
        return "<!-- Floor %d: %s (drawn in floors.txt, %s) -->\n" % (f.number, f.title, digest(body)) + body

    def body(self):
        f = self.floor
        out = ['<hero x="%d" y="%d"/>' % self.hero]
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

    def hole_ahead(self, here, d):
        ahead = (here[0] + d[0], here[1] + d[1])
        return 0 <= ahead[0] < COLS and 0 <= ahead[1] < ROWS and self.floor.at(*ahead) == "O"

    def leg(self, start, start_dir, goal):
        # Dijkstra over (cell, direction): a step costs 10, a turn 3, and a
        # turn with a hole right ahead 30 more, so the walk turns a cell
        # earlier where it can: a swipe a little late is then pulled back
        # to the turn instead of sending the hero into the hole.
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
                turn = 0
                if d is not None and nd != d:
                    turn = 33 if self.hole_ahead(here, d) else 3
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
    if floor.number == LAST_FLOOR:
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


def digest(body):
    return hashlib.sha1(body.encode("utf-8")).hexdigest()[:12]


MARK = re.compile(r"<!-- Floor \d+: .* \(drawn in floors\.txt, ([0-9a-f]{12})\) -->\n")


def changed_since_drawn(text):
    """True when a level file is not as build.py wrote it: saved by the
    editor, or changed by hand."""
    m = MARK.match(text)
    return not m or digest(text[m.end():]) != m.group(1)


FACES = {v: k for k, v in FACING.items()}
# A level file's objects, as the drawing's characters.
DOOR_CHARS = {"0": "E", "1": "I", "2": "L", "3": "S"}
PICKUP_CHARS = {"0": "k", "1": "p", "2": "m", "3": "R"}
ZOMBIE_CHARS = {"0": "g", "1": "t", "2": "h"}


def drawn_from_level(text, floor):
    """The floor as a level file says it is, in the drawing's terms; the
    title, family, idea and the route's waypoints are the drawing's own."""
    root = ElementTree.fromstring("<floor>" + re.sub(r"<\?xml[^>]*\?>", "", text) + "</floor>")
    grid = [["." for _ in range(COLS)] for _ in range(ROWS)]

    def put(node, ch, under=None):
        c, r = int(node.get("x")), int(node.get("y"))
        if not (0 <= c < COLS and 0 <= r < ROWS):
            raise FloorError("floor %d: %s at %d,%d lies outside the grid" % (floor.number, node.tag, c, r))
        if grid[r][c] not in ".#" or (grid[r][c] == "#" and ch not in "IES#"):
            raise FloorError("floor %d: %d,%d holds two things the drawing cannot show together" % (floor.number, c, r))
        grid[r][c] = ch
        return c, r

    def group(name):
        node = root.find(name)
        return list(node) if node is not None else []

    for w in group("walls"):
        put(w, "#")
    for h in group("holes"):
        put(h, "O")
    for d in group("doors"):
        put(d, DOOR_CHARS.get(d.get("type"), "#"))
    switch = root.find("switcher")
    if switch is not None:
        put(switch, "S")
    for name in ("keys", "bombs", "respawn"):
        for p in group(name):
            if grid[int(p.get("y"))][int(p.get("x"))] != PICKUP_CHARS.get(p.get("type")):
                put(p, PICKUP_CHARS.get(p.get("type"), "."))
    out = Floor(floor.number, floor.title)
    out.idea, out.family, out.via, out.taps, out.waits = floor.idea, floor.family, floor.via, floor.taps, floor.waits
    clock = root.find("time")
    out.time = int(clock.get("seconds", "0")) if clock is not None else 0
    for z in group("zombies"):
        cell = put(z, ZOMBIE_CHARS.get(z.get("type"), "t"))
        if z.get("direction", "0") != "0":
            out.faces[cell] = int(z.get("direction"))
        marks = [(int(p.get("x")), int(p.get("y"))) for path in z.findall("pathes") for p in path]
        if marks:
            out.paths.append(marks)
    # Darkness as runs along each row.
    dark = {(int(d.get("x")), int(d.get("y"))) for d in group("darkness")}
    for r in range(ROWS):
        c = 0
        while c < COLS:
            if (c, r) in dark:
                end = c
                while (end + 1, r) in dark:
                    end += 1
                out.dark_rects.append(((c, r), (end, r)))
                c = end + 1
            else:
                c += 1
    out.rows = ["".join(grid[r]) for r in range(ROWS - 1, -1, -1)]
    return out


def floor_text(floor):
    """A floor in the drawing's own words, as floors.txt holds it."""
    out = ["floor %d: %s" % (floor.number, floor.title)]
    if floor.family:
        out.append("family: " + floor.family)
    if floor.idea:
        out.append("idea: " + floor.idea)
    if floor.time:
        out.append("time %d" % floor.time)
    if floor.via:
        out.append("via " + " ".join("%d,%d" % v for v in floor.via))
    if floor.taps:
        out.append("tap " + " ".join("%d,%d" % t for t in floor.taps))
    for cell_, seconds in floor.waits.items():
        out.append("wait %d,%d %g" % (cell_ + (seconds,)))
    for p in floor.paths:
        out.append("path " + " ".join("%d,%d" % c for c in p))
    for (x0, y0), (x1, y1) in floor.dark_rects:
        out.append("dark %d,%d %d,%d" % (x0, y0, x1, y1))
    for cell_, facing in floor.faces.items():
        out.append("face %d,%d %s" % (cell_ + (FACES[facing],)))
    out += floor.rows
    return "\n".join(out) + "\n"


def replace_in_drawings(path, floor):
    """Writes one floor's text over its old one in floors.txt: from its
    "floor N:" line to its drawing's last row; comments after it stay."""
    lines = open(path, encoding="ascii").read().split("\n")
    start = next((i for i, line in enumerate(lines) if re.fullmatch(r"floor %d: .+" % floor.number, line)), None)
    if start is None:
        raise FloorError("floor %d is not in %s" % (floor.number, path))
    end, rows = start + 1, 0
    while rows < ROWS:
        if re.fullmatch(r"[#.IESLOkpmRthg]{16}", lines[end]):
            rows += 1
        end += 1
    lines[start:end] = floor_text(floor).rstrip("\n").split("\n")
    with open(path + ".new", "w", encoding="ascii") as out:
        out.write("\n".join(lines))
    os.replace(path + ".new", path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--margins", action="store_true")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--drawing-wins", action="store_true")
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
        name = "Level_%03d" % floor.number
        level_path = os.path.join(levels, name + ".xml")
        route_path = os.path.join(routes, name + ".route")
        try:
            old = open(level_path, encoding="utf-8").read() if os.path.isfile(level_path) else None
            if old is not None and changed_since_drawn(old) and not args.drawing_wins:
                if args.check:
                    print("floor %d: %s was changed since it was drawn; build.py carries it into floors.txt"
                          % (floor.number, name + ".xml"), file=sys.stderr)
                    failed = True
                    continue
                floor = drawn_from_level(old, floor)
                replace_in_drawings(args.floors, floor)
                print("floor %d: carried the change of %s into floors.txt" % (floor.number, name + ".xml"))
            layout = Layout(floor)
            path = Planner(layout).plan() if floor.number != LAST_FLOOR else [layout.hero]
            lines = route_lines(floor, layout, path)
        except (FloorError, ElementTree.ParseError, ValueError, TypeError) as e:
            print(e, file=sys.stderr)
            failed = True
            continue
        route = "\n".join(lines) + "\n"
        if args.check:
            old_route = open(route_path, encoding="utf-8").read() if os.path.isfile(route_path) else None
            for what, now, was in ((name + ".xml", layout.xml(), old), (name + ".route", route, old_route)):
                if now != was:
                    print("floor %d: %s is not what floors.txt draws" % (floor.number, what), file=sys.stderr)
                    failed = True
            continue
        with open(level_path, "w") as out:
            out.write(layout.xml())
        with open(route_path, "w") as out:
            out.write(route)
        if args.margins:
            print("floor %3d  %3d steps  %s" % (floor.number, len(path) - 1, "; ".join(margins(layout, path))))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
