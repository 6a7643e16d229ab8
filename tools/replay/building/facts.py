"""The building's facts for the drafting scripts, read from the one header
the game and its C++ tools share (Classes/world/BuildingFacts.h), so a
script can never disagree with the game it drafts floors for: the grid's
size, the doors' direction table, the tutorial floors and the last floor."""

import os
import re

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "Classes", "world",
                      "BuildingFacts.h")


def _read():
    with open(HEADER, encoding="utf-8") as f:
        text = f.read()

    def number(name):
        m = re.search(r"inline constexpr int %s = (\d+);" % name, text)
        if not m:
            raise RuntimeError("%s: no %s" % (HEADER, name))
        return int(m.group(1))

    def table(name):
        m = re.search(r"inline constexpr int %s\[\w+\] = \{([-\d,\s]+)\};" % name, text)
        if not m:
            raise RuntimeError("%s: no %s" % (HEADER, name))
        return tuple(int(n) for n in m.group(1).split(","))

    return (number("gridCols"), number("gridRows"), table("doorx"), table("doory"), table("tutorialFloors"),
            number("lastFloor"))


COLS, ROWS, DOORX, DOORY, TUTORIAL_FLOORS, LAST_FLOOR = _read()
