#!/usr/bin/env python3
"""Drafts floors for floors.txt from recipes: a maze carved from a seed (or,
for floors 21 to 99, the layout of the floor's family, families.py), then
the recipe's elements placed around the planned route where they make their
point (a card down a side branch, a lattice across the way with its key off
it, holes straight ahead of turns (on a field of holes beyond a cell of
run-out), a dark stretch after its switch, zombies
as close to the route as their speed allows without a sure catch). A draft
is kept only when upstairs_replay wins it on 30 seeds (16 for a family's
floor, which the measure below then plays again), more than the building is
validated on; otherwise the next seed is tried.

    tools/replay/building/draft.py BUILD_DIR FLOOR... [--score LO-HI | --ramp W] [--gentle S] [--no-fallback]
                                              print the drafts

Floors 21 to 99 are also measured as the difficulty table measures them
(upstairs_difficulty, with fewer random players) and kept only when they
fit the ramp: solved, an idle hero spared long enough, a late player still
winning, nine jittered players of ten winning, every element needed, and with --score a difficulty score between
LO and HI (with --ramp W: within W of the ramp's line, ramp_target). The
drafts below floor 21 must spare the idle hero and forgive the late player
too. Every draft lies more than 30 walkable cells from every other floor of
floors.txt (mirrored and flipped too), a pits floor's route turns before
a hole at least three times, each time a cell of run-out before it, and
never right before one, and a recipe's `open_turns` asks that many turns on
open floor of its route. A recipe with a fallback (recipes.py: a floor
whose mix of elements no draft survives) tries its family's plain recipe,
unless --no-fallback.

The recipes live in recipes.py. Hand-drawn floors (the tutorials, the
ending) are not drafted.
"""

import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build  # noqa: E402
import families  # noqa: E402
from recipes import RECIPES  # noqa: E402

COLS, ROWS = build.COLS, build.ROWS


def carve(rng, w, h, braid, rooms):
    """A maze of w x h lattice cells at odd coordinates from (1, 1), as rows of
    characters (row 0 first)."""
    grid = [["#"] * COLS for _ in range(ROWS)]
    # Smaller mazes stand anywhere on the floor, so that no two of them
    # share one footprint; offsets stay even so the lattice keeps to odd cells.
    ox = 2 * rng.randint(0, 7 - w) if w < 7 else 0
    oy = 2 * rng.randint(0, 9 - h) if h < 9 else 0
    cells = [(1 + ox + 2 * i, 1 + oy + 2 * j) for i in range(w) for j in range(h)]
    start = rng.choice(cells)
    seen = {start}
    stack = [start]
    grid[start[1]][start[0]] = "."
    while stack:
        c, r = stack[-1]
        options = [(c + dx, r + dy) for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)) if (c + dx, r + dy) in cells and (c + dx, r + dy) not in seen]
        if not options:
            stack.pop()
            continue
        n = rng.choice(options)
        grid[(r + n[1]) // 2][(c + n[0]) // 2] = "."
        grid[n[1]][n[0]] = "."
        seen.add(n)
        stack.append(n)
    # Braiding: open a wall at some dead ends, so the maze has loops.
    for c, r in cells:
        exits = [(dx, dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)) if grid[r + dy][c + dx] == "."]
        if len(exits) == 1 and rng.random() < braid:
            walls = [(dx, dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)) if (c + 2 * dx, r + 2 * dy) in cells and grid[r + dy][c + dx] == "#"]
            if walls:
                dx, dy = rng.choice(walls)
                grid[r + dy][c + dx] = "."
    for _ in range(rooms):
        c0 = 1 + ox + 2 * rng.randrange(max(1, w - 1))
        r0 = 1 + oy + 2 * rng.randrange(max(1, h - 1))
        for r in range(r0, r0 + 3):
            for c in range(c0, c0 + 3):
                grid[r][c] = "."
    return grid, cells


class Draft:
    def __init__(self, recipe, seed):
        self.recipe = recipe
        self.rng = random.Random(recipe["floor"] * 1000 + seed)
        w, h = recipe["size"]
        family = recipe.get("family", "maze")
        if family == "maze":
            self.grid, self.cells = carve(self.rng, w, h, recipe.get("braid", 0.0), recipe.get("rooms", 0))
        else:
            self.grid = families.LAYOUTS[family](self.rng, recipe.get("level", 0.5))
            while not families.connected(self.grid):
                self.grid = families.LAYOUTS[family](self.rng, recipe.get("level", 0.5))
            self.cells = families.open_cells(self.grid)
        self.w, self.h = w, h
        self.lines = {}

    def open(self, c, r):
        return 0 <= c < COLS and 0 <= r < ROWS and self.grid[r][c] not in "#IESLO"

    def at(self, c, r):
        return self.grid[r][c]

    def neighbours(self, c, r):
        return [n for n in build.neighbours(c, r) if self.open(*n)]

    def distances(self, start, blocked=(), through_lattices=False):
        dist = {start: 0}
        queue = [start]
        for here in queue:
            near = [n for n in build.neighbours(*here) if self.open(*n) or (through_lattices and self.at(*n) == "L")]
            for n in near:
                if n not in dist and n not in blocked:
                    dist[n] = dist[here] + 1
                    queue.append(n)
        return dist

    def distances_from(self, cells):
        """Steps from the nearest of the cells, through open floor."""
        dist = {c: 0 for c in cells}
        queue = list(cells)
        for here in queue:
            for n in self.neighbours(*here):
                if n not in dist:
                    dist[n] = dist[here] + 1
                    queue.append(n)
        return dist

    def door_spots(self):
        """(door, front cell, step) for every wall on the maze's rim that touches one open cell only."""
        spots = []
        for c, r in self.cells:
            for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
                door = (c + dx, r + dy)
                if (c + 2 * dx, r + 2 * dy) in self.cells:
                    continue
                if not (0 <= door[0] < COLS and 0 <= door[1] < ROWS):
                    continue
                # The door's other neighbours must be walls or outside.
                others = [n for n in build.neighbours(*door) if n != (c, r)]
                if any(self.open(*n) for n in others):
                    continue
                spots.append((door, (c, r), (dx, dy)))
        return spots

    def place_doors(self):
        spots = self.door_spots()
        self.rng.shuffle(spots)
        entrance = spots[0]
        self.grid[entrance[0][1]][entrance[0][0]] = "I"
        self.hero = entrance[1]
        dist = self.distances(self.hero)
        # The farthest door, preferring a dead end that faces it (the hero
        # then waits there while the exit is shut); a countdown needs one.
        options = []
        for door, front, (dx, dy) in spots[1:]:
            if front == self.hero or front not in dist:
                continue
            dead_end = len(self.neighbours(*front)) == 1 and self.neighbours(*front)[0] == (front[0] - dx, front[1] - dy)
            if dead_end or not self.recipe.get("time"):
                options.append((dist[front], dead_end, door, front))
        if not options:
            return False
        far = max(o[0] for o in options)
        near_far = [o for o in options if o[0] >= 0.7 * far]
        best = max(near_far, key=lambda o: (o[1], o[0]))
        best = (best[0], best[2], best[3])
        self.grid[best[1][1]][best[1][0]] = "E"
        self.exit = best[2]
        return True

    def route(self, via):
        floor = self.as_floor(via=via)
        layout = build.Layout(floor)
        return build.Planner(layout).plan(), layout, floor

    def as_floor(self, via=(), taps=(), waits=None, paths=(), dark=(), time=0):
        floor = build.Floor(self.recipe["floor"], self.recipe["title"])
        floor.idea = self.recipe["idea"]
        floor.family = self.recipe.get("family", "")
        floor.rows = ["".join(self.grid[r]) for r in range(ROWS - 1, -1, -1)]
        floor.via = list(via)
        floor.taps = list(taps)
        floor.waits = dict(waits or {})
        floor.paths = [list(p) for p in paths]
        floor.dark_rects = list(dark)
        floor.time = time
        return floor

    def side_dead_ends(self, path, blocked=()):
        on = set(path)
        out = []
        for c in self.cells:
            if c in on or self.at(*c) != ".":
                continue
            if len(self.neighbours(*c)) == 1:
                dist = self.distances(c, blocked)
                depth = min((dist[p] for p in path if p in dist), default=None)
                if depth is not None:
                    out.append((depth, c))
        out.sort(reverse=True)
        if out or self.recipe.get("family", "maze") == "maze":
            return out
        # Open layouts have few dead ends: any cell well off the route will do.
        dist = {p: 0 for p in path}
        queue = list(path)
        for here in queue:
            for n in self.neighbours(*here):
                if n not in dist and n not in blocked:
                    dist[n] = dist[here] + 1
                    queue.append(n)
        out = [(depth, c) for c, depth in dist.items() if depth >= 2 and self.at(*c) == "."]
        out.sort(reverse=True)
        return out


def draft(recipe, seed):
    d = Draft(recipe, seed)
    if not d.place_doors():
        return None
    via, taps, paths, dark, waits = [], [], [], [], {}
    path, layout, floor = d.route(via)
    rng = d.rng

    # A lattice across the second half of the way, its key down a branch before it.
    for _ in range(recipe.get("lattices", 0)):
        candidates = []
        for i in range(len(path) // 3, len(path) - 2):
            c, r = path[i]
            if d.at(c, r) != ".":
                continue
            a, b = path[i - 1], path[i + 1]
            if a[0] != b[0] and a[1] != b[1]:
                continue
            # A lattice is approached from open floor on both sides, never from another lattice.
            if d.at(*a) == "L" or d.at(*b) == "L":
                continue
            # A doorway: walls on both of its other sides.
            sides = ((c, r + 1), (c, r - 1)) if a[1] == b[1] else ((c + 1, r), (c - 1, r))
            if any(d.open(*n) for n in sides):
                continue
            candidates.append((i, (c, r)))
        rng.shuffle(candidates)
        for i, gate in candidates:
            d.grid[gate[1]][gate[0]] = "L"
            before = d.distances(d.hero)
            # The lattice must bar every way to the exit, or its key is spare.
            keys = [c for depth, c in d.side_dead_ends(path[:i]) if c in before and depth >= 1 and d.at(*c) == "."]
            if keys and all(bars_the_exit(d, lattice) for lattice in d_lattices(d)):
                break
            d.grid[gate[1]][gate[0]] = "."
        else:
            return None
        key = rng.choice(keys[:3])
        d.grid[key[1]][key[0]] = "k"
        via.append(key)
        order_via(d, via, path)
        path, layout, floor = d.route(via)

    if recipe.get("card"):
        deep = 4 if recipe.get("mine_chaser") else 2
        spots = [c for depth, c in d.side_dead_ends(path) if depth >= deep and d.at(*c) == "."]
        if not spots:
            return None
        card = rng.choice(spots[:3])
        d.grid[card[1]][card[0]] = "p"
        # Take the card on the way: visit it where the route passes closest.
        via.append(card)
        order_via(d, via, path)
        path, layout, floor = d.route(via)

    if recipe.get("dark"):
        n = len(path)
        if recipe.get("family") == "dark":
            # A whole wing: every cell the later part of the way crosses.
            wing = path[int(n * 0.45):int(n * 0.85)]
            x0, x1 = min(p[0] for p in wing), max(p[0] for p in wing)
            y0, y1 = min(p[1] for p in wing), max(p[1] for p in wing)
        else:
            a, b = path[n // 2], path[min(n - 3, n // 2 + 6)]
            x0, x1 = sorted((a[0], b[0]))
            y0, y1 = sorted((a[1], b[1]))
        rect = ((max(1, x0 - 1), max(1, y0 - 1)), (min(COLS - 2, x1 + 1), min(ROWS - 2, y1 + 1)))
        cells_in = {(c, r) for r in range(rect[0][1], rect[1][1] + 1) for c in range(rect[0][0], rect[1][0] + 1)}
        # The switch: a wall beside the route before the dark, reached from one cell.
        spots = []
        for p in path[1:n // 2 - 1]:
            if p in cells_in:
                continue
            for w in build.neighbours(*p):
                if d.at(*w) == "#" and w not in cells_in and sum(1 for q in build.neighbours(*w) if d.open(*q)) == 1:
                    spots.append((w, p))
        if not spots or layout.exit in cells_in or d.hero in cells_in:
            return None
        switch, front = rng.choice(spots)
        d.grid[switch[1]][switch[0]] = "S"
        dark.append(rect)
        via.append(front)
        order_via(d, via, path)
        floor = d.as_floor(via=via, dark=dark)
        try:
            path = build.Planner(build.Layout(floor)).plan()
        except build.FloorError:
            return None
        # Without the lights there must be no way out, or the switch is spare.
        try:
            build.Planner(build.Layout(d.as_floor(via=[v for v in via if v != front], dark=dark))).plan()
            return None
        except build.FloorError:
            pass

    if recipe.get("holes") and recipe.get("family") == "pits":
        # Fault lines: short bars of holes across the straights. The way
        # bends round the end of each a cell before it, so a hole stands
        # ahead of the turn beyond a cell of run-out.
        wanted = 3 + int(2 * recipe.get("level", 0))
        bends = 0
        for _ in range(30):
            if bends >= wanted:
                break
            runs = [i for i in range(3, len(path) - 3)
                    if path[i + 1][0] - path[i][0] == path[i][0] - path[i - 1][0] == path[i - 1][0] - path[i - 2][0]
                    and path[i + 1][1] - path[i][1] == path[i][1] - path[i - 1][1] == path[i - 1][1] - path[i - 2][1]]
            if not runs:
                break
            i = rng.choice(runs)
            dx, dy = path[i][0] - path[i - 1][0], path[i][1] - path[i - 1][1]
            px, py = dy, dx
            bar = [(path[i][0] + t * px, path[i][1] + t * py) for t in range(-rng.randint(1, 3), rng.randint(1, 3) + 1)]
            bar = [b for b in bar if d.open(*b) and d.at(*b) == "." and b not in via and b != d.hero and b != layout.exit]
            for b in bar:
                d.grid[b[1]][b[0]] = "O"
            try:
                bent = turns_before_holes(d.as_floor(via=via, dark=dark))
                if turns_into_holes(d.as_floor(via=via, dark=dark)):
                    bent = -1
            except build.FloorError:
                bent = -1
            if bent > bends:
                bends = bent
                path = build.Planner(build.Layout(d.as_floor(via=via, dark=dark))).plan()
            else:
                for b in bar:
                    d.grid[b[1]][b[0]] = "."
        if bends < 3:
            return None

    if recipe.get("holes"):
        on = set(path)
        spots = []
        # Beyond a cell of run-out on a field of holes (a late swipe is
        # then pulled back to the turn), right ahead of it in corridors.
        reach = 2 if recipe.get("family") == "pits" else 1
        for i in range(1, len(path) - 1):
            dx, dy = path[i][0] - path[i - 1][0], path[i][1] - path[i - 1][1]
            ahead = (path[i][0] + reach * dx, path[i][1] + reach * dy)
            run_out = [(path[i][0] + k * dx, path[i][1] + k * dy) for k in range(1, reach)]
            if path[i + 1] != (path[i][0] + dx, path[i][1] + dy) and d.open(*ahead) and ahead not in on and \
                    d.at(*ahead) == "." and all(d.open(*c) and c not in on for c in run_out):
                spots.append(ahead)
        rng.shuffle(spots)
        # Then the first cells of side branches: holes the hero passes by.
        branches = [n for p in path for n in d.neighbours(*p) if n not in on and d.at(*n) == "." and n not in spots]
        rng.shuffle(branches)
        if recipe.get("family") == "pits":
            field = [c for c in d.cells if c not in on and d.at(*c) == "."]
            rng.shuffle(field)
            branches += field
        placed = sum(1 for c in d.cells if d.at(*c) == "O")
        for h in dict.fromkeys(spots + branches):
            if placed == recipe["holes"]:
                break
            # A hole must not cut the way to a waypoint.
            d.grid[h[1]][h[0]] = "O"
            try:
                build.Planner(build.Layout(d.as_floor(via=via, dark=dark))).plan()
                placed += 1
            except build.FloorError:
                d.grid[h[1]][h[0]] = "."
        if placed < recipe["holes"]:
            return None
        if recipe.get("family") == "pits" and turns_into_holes(d.as_floor(via=via, dark=dark)):
            return None

    if recipe.get("mine_chaser"):
        # The card's dead end: a mine dropped one step into it stops the
        # tracker that follows the hero in, before he comes back out.
        mouth, _ = dead_end_mouth(d, path)
        if mouth < 3:
            return None
        early = [p for p in path[1:mouth - 1] if d.at(*p) == "."]
        if len(early) < recipe["mines"]:
            return None
        for m in rng.sample(early, recipe["mines"]):
            d.grid[m[1]][m[0]] = "m"
        taps.append(path[mouth + 1])
        recipe = dict(recipe, zombies=[z for z in recipe["zombies"] if z[0] == "g"])
    elif recipe.get("mines"):
        early = [p for p in path[2:len(path) // 3] if d.at(*p) == "."]
        if len(early) < recipe["mines"]:
            return None
        for m in sorted(rng.sample(early, recipe["mines"]), key=path.index):
            d.grid[m[1]][m[0]] = "m"
        last_mine = max(path.index(p) for p in path if d.at(*p) == "m")
        # Early enough that a zombie on the hero's heels reaches it before he is out.
        corridor = [p for p in path[last_mine + 2:-14] if d.at(*p) == "." and len(d.neighbours(*p)) == 2]
        if len(corridor) < recipe.get("taps", 0):
            return None
        for t in sorted(rng.sample(corridor, min(recipe.get("taps", 0), len(corridor))), key=path.index):
            taps.append(t)

    if recipe.get("respawn"):
        timed = build.timed_path(d.as_floor(), path)
        unlit = set(build.Layout(d.as_floor(dark=dark)).dark)
        spots = []
        for c in d.cells:
            if d.at(*c) != "." or c in path or c in unlit:
                continue
            dist = d.distances(c, through_lattices=True)
            worst = min(min(build.margin_at("t", dist, timed, 5.0)), min(build.margin_at("h", dist, timed, 15.0)))
            if worst >= 1.0:
                spots.append((worst, c))
        spots.sort()
        if len(spots) < recipe["respawn"]:
            return None
        for _, s in rng.sample(spots[: recipe["respawn"] + 3], recipe["respawn"]):
            d.grid[s[1]][s[0]] = "R"

    time = 0
    if recipe.get("time"):
        time = int(len(path) * build.STEP + 0.999) + recipe["time"]

    floor = d.as_floor(via=via, taps=taps, paths=paths, dark=dark, time=time)
    layout = build.Layout(floor)
    path = build.Planner(layout).plan()
    # Higher floors are longer walks.
    w, h = recipe["size"]
    if len(path) - 1 < recipe.get("min_steps", max(2.0 * (w + h), 15 + 0.6 * recipe["floor"])):
        return None

    # Zombies: each as near the route as its kind allows with a margin.
    timed = build.timed_path(floor, path)
    if recipe.get("mine_chaser"):
        # The tracker behind the hero: on his heels at the dead end's mouth,
        # never near him on the way there.
        mouth, card_at = dead_end_mouth(d, path)
        mouth_cell = path[mouth]
        going_in, coming_out = timed[mouth][1], timed[2 * card_at - mouth][1]
        spots = []
        for c in d.distances(d.hero):
            if d.at(*c) != "." or c in set(path) or c in set(layout.dark):
                continue
            dist = d.distances(c, through_lattices=True)
            if dist.get(d.hero, 999) < max(6, recipe.get("grace", 0) / build.FASTEST["t"]) or mouth_cell not in dist:
                continue
            arrive = max(0, dist[mouth_cell] - 1) * build.FASTEST["t"]
            before = min(build.margin_at("t", dist, timed[:mouth]))
            if before >= 1.0 and going_in + 0.8 <= arrive <= coming_out - 0.8:
                spots.append((before, c))
        if not spots:
            return None
        cell = rng.choice(sorted(spots)[:3])[1]
        d.grid[cell[1]][cell[0]] = "t"
    if time:
        timed[-1] = (timed[-1][0], max(timed[-1][1], time + 0.5))
    on = set(path)
    # A zombie starts where the player can see it.
    unlit = set(layout.dark)
    for kind, margin in recipe.get("zombies", []):
        if kind == "g":
            placed = place_guard(d, path, rng, recipe.get("guard_off", 3), paths, unlit)
            if not placed:
                return None
            cell, segment = placed
            d.grid[cell[1]][cell[0]] = "g"
            paths.append(segment)
            continue
        best, near = [], []
        from_route = d.distances_from(path)
        for c in d.distances(d.hero):
            if d.at(*c) != "." or c in on or c in unlit:
                continue
            dist = d.distances(c, through_lattices=True)
            # A hero who stands still at the start lives the floor's idle grace.
            if dist.get(d.hero, 999) < max(6, recipe.get("grace", 0) / build.FASTEST[kind]):
                continue
            if kind == "t" and recipe.get("family", "maze") not in ("maze", "vault"):
                # In open layouts a tracker keeps to the hero's trail unless
                # he passes within its notice: out of it, anywhere will do.
                if from_route.get(c, 0) >= 5:
                    best.append((from_route[c], c))
                continue
            worst = min(build.margin_at(kind, dist, timed))
            if worst >= margin:
                best.append((worst, c))
            else:
                near.append((worst, c))
        if not best and recipe.get("family", "maze") != "maze":
            # The bound assumes a run at every cell at once, which open
            # layouts never allow: the least bad cells go to the replays.
            best = sorted(near)[-3:]
        if not best:
            return None
        best.sort()
        cell = rng.choice(best[:3])[1]
        d.grid[cell[1]][cell[0]] = kind

    return d.as_floor(via=via, taps=taps, paths=paths, dark=dark, time=time)


def dead_end_mouth(d, path):
    """Where the route turns into the card's dead end, as indexes of the
    path: (the mouth on the way in, the card)."""
    i = next(k for k, c in enumerate(path) if d.at(*c) == "p")
    j = i - 1
    while j > 0 and 2 * i - j + 1 < len(path) and path[j - 1] == path[2 * i - j + 1]:
        j -= 1
    return j, i


def d_lattices(d):
    return [(c, r) for r in range(ROWS) for c in range(COLS) if d.at(c, r) == "L"]


def bars_the_exit(d, lattice):
    """With every other lattice open, this one alone still bars the way out."""
    dist = {d.hero: 0}
    queue = [d.hero]
    for here in queue:
        for n in build.neighbours(*here):
            if n not in dist and n != lattice and (d.open(*n) or d.at(*n) == "L"):
                dist[n] = 0
                queue.append(n)
    return d.exit not in dist


def order_via(d, via, path):
    """Waypoints in the order the route passes nearest to them."""
    def where(v):
        dist = d.distances(v, through_lattices=True)
        return min(range(len(path)), key=lambda i: (dist.get(path[i], 999), i))
    via.sort(key=where)


def place_guard(d, path, rng, off=3, taken_paths=(), unlit=()):
    """A straight patrol of three to five cells, `off` to five steps off the route."""
    on = set(path)
    from_route = {}
    queue = list(path)
    for p in path:
        from_route[p] = 0
    for here in queue:
        for n in d.neighbours(*here):
            if n not in from_route:
                from_route[n] = from_route[here] + 1
                queue.append(n)
    options = []
    # Another guard's markers stay his alone.
    taken = {p for marks in taken_paths for p in marks}
    for c, r in d.distances(d.hero):
        for dx, dy in ((1, 0), (0, 1)):
            seg = [(c + i * dx, r + i * dy) for i in range(5)]
            while len(seg) >= 3:
                if all(d.open(*s) and d.at(*s) == "." and s not in on and s not in taken and s not in unlit and
                       off <= from_route.get(s, 0) for s in seg):
                    if min(from_route[s] for s in seg) <= 5:
                        options.append(seg)
                        break
                seg = seg[:-1]
    if not options:
        return None
    seg = rng.choice(options)
    return seg[0], [seg[0], seg[-1]]


def validate(floor, build_dir, seeds):
    """Writes the draft as its floor into a scratch building and replays it."""
    layout = build.Layout(floor)
    path = build.Planner(layout).plan()
    lines = build.route_lines(floor, layout, path)
    scratch = tempfile.mkdtemp()
    try:
        name = "Level_%03d" % floor.number
        with open(os.path.join(scratch, name + ".xml"), "w") as out:
            out.write(layout.xml())
        with open(os.path.join(scratch, name + ".route"), "w") as out:
            out.write("\n".join(lines) + "\n")
        replay = os.path.join(build_dir, "tools", "replay", "upstairs_replay")
        for seed in range(1, seeds + 1):
            result = subprocess.run([replay, str(floor.number), "--seed", str(seed), "--levels", scratch, "--route",
                                     os.path.join(scratch, name + ".route")], capture_output=True, text=True)
            if result.returncode != 0:
                return False, result.stdout.strip()
            if floor.taps and "went off" not in result.stdout:
                return False, "no zombie walked onto a mine: " + result.stdout.strip()
        return True, "%d steps" % (len(path) - 1)
    finally:
        shutil.rmtree(scratch)


def measure(floor, build_dir):
    """The floor's row of the difficulty table, measured quickly, as a dict
    (solved, grace, elements [(element, needed)], late and late_start (seeds
    won of ten, every command 0.1 s late, the start 0.25 s late), jittered,
    score), or None when it cannot be read."""
    layout = build.Layout(floor)
    scratch = tempfile.mkdtemp()
    try:
        name = "Level_%03d" % floor.number
        with open(os.path.join(scratch, name + ".xml"), "w") as out:
            out.write(layout.xml())
        with open(os.path.join(scratch, name + ".route"), "w") as out:
            out.write("\n".join(build.route_lines(floor, layout, build.Planner(layout).plan())) + "\n")
        tool = os.path.join(build_dir, "tools", "replay", "upstairs_difficulty")
        result = subprocess.run([tool, "--floors", str(floor.number), "--levels", scratch, "--players", "300",
                                 "--jobs", "1"], capture_output=True, text=True)
        lines = result.stdout.splitlines()
        rows = [line for line in lines if line.startswith("| %d |" % floor.number)]
        heads = [line for line in lines if line.startswith("| Floor |")]
        if not rows or not heads:
            return None
        # Columns by their headings, so a column added to the table moves none.
        row = dict(zip([c.strip() for c in heads[-1].strip("|").split("|")],
                       [c.strip() for c in rows[-1].strip("|").split("|")]))
        elements = []
        if row["Elements"] != "-":
            for part in row["Elements"].split(";"):
                name, _, verdict = part.strip().rpartition(" ")
                elements.append((name, verdict == "needed"))
        return {"solved": row["Decisions"] != "unsolved", "grace": float(row["Idle grace (s)"]), "elements": elements,
                "late": row["Late 0.1 s"], "late_start": row["Start 0.25 s late"],
                "jittered": float(row["Jittered win share"]), "score": float(row["Score"])}
    finally:
        shutil.rmtree(scratch)


def first_sight_grace(number):
    """The least time an idle hero must live: long on the first thirty
    floors, while the player still reads each floor before moving."""
    return 5.5 if 21 <= number < 30 else 4.0 if number <= 30 else 2.5


def fair_first_sight(floor, build_dir):
    """A floor below the ramp must spare an idle hero long enough and
    forgive a late player."""
    row = measure(floor, build_dir)
    if row is None:
        return False, "not measured"
    if row["grace"] < first_sight_grace(floor.number):
        return False, "an idle hero is caught after %.1f s" % row["grace"]
    if row["late"] != "10/10" or row["late_start"] != "10/10":
        return False, "late by 0.1 s at each command: %s, started 0.25 s late: %s" % (row["late"], row["late_start"])
    return True, "score %.1f, idle grace %.1f s, jittered %.2f" % (row["score"], row["grace"], row["jittered"])


# The share of jittered players (each command up to 0.2 s late) a drafted
# floor lets win: a floor only frame-exact play wins is not for people.
JITTERED_WINS = 0.9


def fits_the_ramp(floor, build_dir, score_range=None):
    """A drafted floor of 21 to 99 must be solved, spare an idle hero long
    enough, forgive a late player, and need every element it holds."""
    row = measure(floor, build_dir)
    if row is None:
        return False, "not measured"
    spare = [name for name, needed in row["elements"] if not needed]
    if not row["solved"]:
        return False, "the solver found no route"
    if row["grace"] < first_sight_grace(floor.number):
        return False, "an idle hero is caught after %.1f s" % row["grace"]
    if row["late"] != "10/10" or row["late_start"] != "10/10":
        return False, "late by 0.1 s at each command: %s, started 0.25 s late: %s" % (row["late"], row["late_start"])
    if spare:
        return False, "spare: " + ", ".join(spare)
    if row["jittered"] < JITTERED_WINS:
        return False, "jittered players win %.2f" % row["jittered"]
    score = row["score"]
    if score_range and not score_range[0] <= score <= score_range[1]:
        return False, "score %.1f" % score
    return True, "score %.1f, idle grace %.1f s, jittered %.2f" % (score, row["grace"], row["jittered"])


def walkable_cells(rows):
    """The cells a hero may stand on, of a drawing's rows (top row first)."""
    return {(c, build.ROWS - 1 - k) for k, line in enumerate(rows) for c, ch in enumerate(line) if ch not in "#IESO"}


def cells_apart(a, b):
    """How many walkable cells two drawings differ in, the nearer of the
    second as drawn, mirrored, flipped, or both."""
    cells = walkable_cells(b)
    return min(len(walkable_cells(a) ^ {(mc(c), mr(r)) for c, r in cells})
               for mc in (lambda c: c, lambda c: COLS - 1 - c) for mr in (lambda r: r, lambda r: ROWS - 1 - r))


# Two floors closer than this look like one floor twice.
MIN_APART = 31


def nearest_floor(floor, others):
    """(cells apart, floor number) of the drawing nearest this one."""
    return min(((cells_apart(floor.rows, o.rows), o.number) for o in others if o.number != floor.number),
               default=(999, 0))


def route_turns(floor):
    """(turn cell, heading before the turn, heading after it) of every turn
    of the floor's route."""
    path = build.Planner(build.Layout(floor)).plan()
    for i in range(1, len(path) - 1):
        dx, dy = path[i][0] - path[i - 1][0], path[i][1] - path[i - 1][1]
        if path[i + 1] != (path[i][0] + dx, path[i][1] + dy):
            yield path[i], (dx, dy), (path[i + 1][0] - path[i][0], path[i + 1][1] - path[i][1])


def hole_at(floor, c, r):
    return 0 <= c < COLS and 0 <= r < ROWS and floor.at(c, r) == "O"


def turns_before_holes(floor):
    """The route's turns with a hole straight ahead beyond one open cell of
    run-out: a swipe a little late is pulled back to the turn, a much later
    one is a fall."""
    return sum(1 for (c, r), (dx, dy), _ in route_turns(floor)
               if hole_at(floor, c + 2 * dx, r + 2 * dy) and build.walkable(floor, c + dx, r + dy))


def open_room_turns(floor):
    """The route's turns on a cell open to the side: open on the far side
    of the turn cell (a late swipe carries the hero on) and beside the cell
    before it (an early one turns him there)."""
    def open_at(c, r):
        return 0 <= c < COLS and 0 <= r < ROWS and floor.at(c, r) not in "#IESL"
    return sum(1 for (c, r), (dx, dy), (tx, ty) in route_turns(floor)
               if open_at(c + dx, r + dy) and open_at(c - dx + tx, r - dy + ty))


def turns_into_holes(floor):
    """The route's turns with a hole right ahead: a swipe a frame late is a fall."""
    return sum(1 for (c, r), (dx, dy), _ in route_turns(floor) if hole_at(floor, c + dx, r + dy))



def ramp_target(number):
    """The score the ramp asks of a floor of 21 to 99: rising evenly from
    the first block to the top."""
    return 40 + 48 * (number - 21) / 78


def survivor(recipe, build_dir, others, score_range, seeds):
    """The first draft of the recipe that every check keeps, or None."""
    for seed in range(1, seeds + 1):
        try:
            floor = draft(recipe, seed)
        except build.FloorError:
            floor = None
        if floor is None:
            continue
        apart, twin = nearest_floor(floor, others)
        if apart < MIN_APART:
            print("; floor %d seed %d: %d cells from floor %d" % (recipe["floor"], seed, apart, twin), file=sys.stderr)
            continue
        if recipe.get("family") == "pits" and (turns_before_holes(floor) < 3 or turns_into_holes(floor)):
            print("; floor %d seed %d: fewer than 3 turns before a hole past a run-out, or one right before it" %
                  (recipe["floor"], seed), file=sys.stderr)
            continue
        if open_room_turns(floor) < recipe.get("open_turns", 0):
            print("; floor %d seed %d: fewer than %d turns on open floor" % (recipe["floor"], seed, recipe["open_turns"]),
                  file=sys.stderr)
            continue
        try:
            ok, note = validate(floor, build_dir, 16 if recipe.get("family") else 30)
        except build.FloorError as e:
            ok, note = False, str(e)
        if ok and recipe.get("family"):
            ok, note = fits_the_ramp(floor, build_dir, score_range)
        elif ok:
            ok, note = fair_first_sight(floor, build_dir)
        print("; floor %d seed %d: %s" % (recipe["floor"], seed, note), file=sys.stderr)
        if ok:
            return floor
    return None


def eased(recipe, seconds):
    out = dict(recipe, zombies=[(kind, margin + seconds if kind != "g" else margin) for kind, margin in recipe["zombies"]])
    if recipe.get("fallback"):
        out["fallback"] = eased(recipe["fallback"], seconds)
    return out


def main():
    build_dir = sys.argv[1]
    args = sys.argv[2:]
    score_range = None
    ramp_width = None
    if "--score" in args:
        at = args.index("--score")
        score_range = tuple(float(x) for x in args[at + 1].split("-"))
        del args[at:at + 2]
    if "--ramp" in args:
        at = args.index("--ramp")
        ramp_width = float(args[at + 1])
        del args[at:at + 2]
    # --gentle S: every zombie keeps S seconds more from the route, for a
    # floor on which no draft of the recipe forgives a late player.
    gentle = 0.0
    if "--gentle" in args:
        at = args.index("--gentle")
        gentle = float(args[at + 1])
        del args[at:at + 2]
    # --no-fallback: a recipe whose own mix no draft survives is left undrafted.
    no_fallback = "--no-fallback" in args
    args = [a for a in args if a != "--no-fallback"]
    wanted = [int(a) for a in args]
    others = build.read_floors(os.path.join(os.path.dirname(os.path.abspath(__file__)), "floors.txt"))
    for recipe in RECIPES:
        if wanted and recipe["floor"] not in wanted:
            continue
        window = score_range
        if ramp_width is not None:
            target = ramp_target(recipe["floor"])
            window = (target - ramp_width, target + ramp_width)
            if recipe.get("time"):
                # Waiting out a clock at the exit is a breather: it may lie well below the line.
                window = (window[0] - 25, window[1])
        floor = None
        if gentle:
            recipe = eased(recipe, gentle)
        for choice in (recipe, None if no_fallback else recipe.get("fallback")):
            if choice and floor is None:
                floor = survivor(choice, build_dir, others, window, 150)
        if floor is None:
            print("; floor %d: no draft survived" % recipe["floor"], file=sys.stderr)
            continue
        print(build.floor_text(floor))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
