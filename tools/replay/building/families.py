"""The layout families of floors 21 to 99: each draws the walls of a floor in
a shape of its own that a player tells apart at a glance, and says which
cells suit a door. A layout is a grid of "#" and "." (row 0 at the bottom,
as in draft.py); every open cell of it is connected to every other.

    maze     the corridor maze: one-cell corridors, dead ends everywhere (carved by draft.py)
    rooms    rooms and halls: boxes of two to four cells joined by doorways
    hall     an open hall cut into lanes by long walls with gaps, guards on patrol
    vault    a spine with teeth: keys in the side teeth, the exit behind lattices
    pits     an open field with holes in the floor, a few walls
    dark     rooms whose far wing lies dark until its switch is pressed
    arena    a great open room with pillars, fed by respawn points
"""

from facts import COLS, ROWS

SIDES = ((1, 0), (-1, 0), (0, 1), (0, -1))


def walls():
    return [["#"] * COLS for _ in range(ROWS)]


def open_cells(grid):
    return [(c, r) for r in range(ROWS) for c in range(COLS) if grid[r][c] == "."]


def split(rng, lo, hi, widths):
    """Spans of lo..hi of the given widths, one wall between each."""
    spans = []
    start = lo
    while start <= hi:
        end = min(start + rng.choice(widths) - 1, hi)
        if hi - end < 3:
            end = hi
        spans.append((start, end))
        start = end + 2
    return spans


def rooms(rng, level):
    grid = walls()
    xs = split(rng, 1, 14, (2, 3, 4))
    ys = split(rng, 1, 18, (2, 3, 3, 4))
    for x0, x1 in xs:
        for y0, y1 in ys:
            for r in range(y0, y1 + 1):
                for c in range(x0, x1 + 1):
                    grid[r][c] = "."
    nodes = [(i, j) for i in range(len(xs)) for j in range(len(ys))]
    seen = {rng.choice(nodes)}
    edges = []
    stack = [next(iter(seen))]
    while stack:
        i, j = stack[-1]
        near = [(i + a, j + b) for a, b in SIDES if (i + a, j + b) in nodes and (i + a, j + b) not in seen]
        if not near:
            stack.pop()
            continue
        n = rng.choice(near)
        edges.append(((i, j), n))
        seen.add(n)
        stack.append(n)
    # A few more doorways make loops; more of them higher up.
    for a in nodes:
        for b in ((a[0] + 1, a[1]), (a[0], a[1] + 1)):
            if b in nodes and (a, b) not in edges and (b, a) not in edges and rng.random() < 0.08 + 0.1 * level:
                edges.append((a, b))
    for (i, j), (k, l) in edges:
        if i != k:  # side by side: a doorway in the wall column between
            c = xs[min(i, k)][1] + 1
            r = rng.randint(ys[j][0], ys[j][1])
            grid[r][c] = "."
        else:
            r = ys[min(j, l)][1] + 1
            c = rng.randint(xs[i][0], xs[i][1])
            grid[r][c] = "."
    return grid


def hall(rng, level):
    grid = walls()
    # Halls differ in their walls' footprint, a corner walled off, which
    # way their lanes run and how wide.
    x0, x1, y0, y1 = rng.randint(1, 3), rng.randint(12, 14), rng.randint(1, 3), rng.randint(16, 18)
    for r in range(y0, y1 + 1):
        for c in range(x0, x1 + 1):
            grid[r][c] = "."
    cx, cy = rng.choice((x0, x1 - 3)), rng.choice((y0, y1 - 4))
    for r in range(cy, cy + rng.randint(2, 5)):
        for c in range(cx, cx + rng.randint(2, 4)):
            grid[r][c] = "#"
    # Long walls across the hall (or along it), two to five cells apart, with gaps.
    across = rng.random() < 0.6
    lo, hi = (x0, x1) if across else (y0, y1)
    k = (y0 if across else x0) + rng.randint(1, 3)
    end = y1 if across else x1
    while k <= end - 2:
        gaps = rng.sample(range(lo, hi + 1), rng.choice((1, 2, 2, 3)))
        for t in range(lo, hi + 1):
            if t not in gaps:
                c, r = (t, k) if across else (k, t)
                grid[r][c] = "#"
        k += rng.choice((3, 3, 4, 5))
    # Pillars in the lanes.
    for _ in range(4 + int(6 * level)):
        c, r = rng.randint(2, 13), rng.randint(2, 17)
        if grid[r][c] == "." and all(grid[r + b][c + a] == "." for a, b in SIDES):
            grid[r][c] = "#"
    return grid


def vault(rng, level):
    """A spine along one row, teeth up and down from its odd columns; or,
    on some floors, a spine down one column with teeth to both sides."""
    if rng.random() < 0.4:
        return upright_vault(rng, level)
    grid = walls()
    spine = rng.randint(8, 11)
    for c in range(1, 15):
        grid[spine][c] = "."
    for c in range(1, 15, 2):
        for way in (1, -1):
            if rng.random() < 0.85:
                length = rng.randint(3, 7 if way > 0 else spine - 2)
                for k in range(1, length + 1):
                    r = spine + way * k
                    if 1 <= r <= 18:
                        grid[r][c] = "."
    # Some teeth meet at their ends: loops outside the vault.
    for r in (1, 18):
        for c in range(1, 13, 2):
            if grid[r][c] == "." and grid[r][c + 2] == "." and rng.random() < 0.15 + 0.2 * level:
                grid[r][c + 1] = "."
    return grid


def upright_vault(rng, level):
    grid = walls()
    spine = rng.randint(5, 10)
    for r in range(1, 19):
        grid[r][spine] = "."
    for r in range(1, 19, 2):
        for way in (1, -1):
            if rng.random() < 0.85:
                room = (14 - spine) if way > 0 else (spine - 1)
                length = rng.randint(min(2, room), max(min(2, room), room))
                for k in range(1, length + 1):
                    c = spine + way * k
                    if 1 <= c <= 14:
                        grid[r][c] = "."
    for c in (1, 14):
        for r in range(1, 17, 2):
            if grid[r][c] == "." and grid[r + 2][c] == "." and rng.random() < 0.15 + 0.2 * level:
                grid[r + 1][c] = "."
    return grid


def pits(rng, level):
    grid = walls()
    for r in range(1, 19):
        for c in range(1, 15):
            grid[r][c] = "."
    for _ in range(6):
        c, r = rng.randint(2, 12), rng.randint(2, 17)
        for k in range(rng.randint(2, 4)):
            if rng.random() < 0.5 and c + k <= 14:
                grid[r][c + k] = "#"
            elif r + k <= 18:
                grid[r + k][c] = "#"
    return grid


def arena(rng, level):
    grid = walls()
    x0, x1 = rng.randint(1, 4), rng.randint(11, 14)
    y0, y1 = rng.randint(3, 7), rng.randint(12, 16)
    for r in range(y0, y1 + 1):
        for c in range(x0, x1 + 1):
            grid[r][c] = "."
    # Pillars on a grid of its own pitch, some missing, some doubled.
    step = rng.choice((2, 3, 3, 4))
    dx, dy = rng.randint(1, step), rng.randint(1, step)
    for r in range(y0 + dy, y1, step):
        for c in range(x0 + dx, x1, step):
            if rng.random() < 0.65:
                grid[r][c] = "#"
                if rng.random() < 0.3 and c + 1 < x1:
                    grid[r][c + 1] = "#"
    # Corridors in and out: from the bottom and to the top.
    for r0, r1, edge in ((1, y0 - 1, 1), (y1 + 1, 18, 18)):
        c = rng.randint(x0 + 1, x1 - 1)
        for r in range(r0, r1 + 1):
            grid[r][c] = "."
        d = rng.choice((-1, 1))
        for k in range(1, rng.randint(2, 5)):
            if 1 <= c + d * k <= 14:
                grid[edge][c + d * k] = "."
    return grid


LAYOUTS = {"rooms": rooms, "hall": hall, "vault": vault, "pits": pits, "dark": rooms, "arena": arena}


def connected(grid):
    cells = open_cells(grid)
    if not cells:
        return False
    seen = {cells[0]}
    queue = [cells[0]]
    for c, r in queue:
        for a, b in SIDES:
            n = (c + a, r + b)
            if 0 <= n[0] < COLS and 0 <= n[1] < ROWS and grid[n[1]][n[0]] == "." and n not in seen:
                seen.add(n)
                queue.append(n)
    return len(seen) == len(cells)
