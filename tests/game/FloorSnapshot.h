// Everything a load leaves in the model of a floor, as one comparable text:
// the six per-cell tables (what stands where, with its tags and picture),
// the object lists, the zombies with their groups and speeds, the hero's
// start, the special cells, the countdown and the grid. Two loads that give
// the same text built the same floor.
#pragma once

#include "app/LevelEditor.h"
#include "world/Grid.h"

#include "engine/SpriteFrame.h"

#include <sstream>
#include <string>
#include <vector>

inline std::string floorSnapshot(const LevelEditor& game)
{
    std::ostringstream out;
    auto sprite = [&](const TaggedSprite* s) {
        if (s == game.emptyCellSprite) return;
        out << (s->getSpriteFrame() ? s->getSpriteFrame()->getName() : std::string("-")) << '@' << s->getPositionX()
            << ',' << s->getPositionY() << (s->isShown() ? "" : " hidden") << " d" << s->doorKind << '/'
            << s->doorDirection << " p" << s->pickupKind << " r" << s->respawnCol << ',' << s->respawnRow << " z"
            << s->zombieKind << '/' << s->zombieStartDirection << ';';
    };
    const engine::CountedList<TaggedSprite>* tables[] = {&game.wallSprites,       &game.holeSprites,
                                                         &game.doorSprites,       &game.zombieCellSprites,
                                                         &game.pickupSprites,     &game.darkSprites};
    for (const auto* table : tables) {
        out << "\ntable " << table->size() << ':';
        for (std::size_t cell = 0; cell < table->size(); ++cell)
            if ((*table)[cell] != game.emptyCellSprite) {
                out << ' ' << cell << '=';
                sprite((*table)[cell]);
            }
    }
    auto list = [&](const char* name, const std::vector<int>& values) {
        out << '\n' << name << ':';
        for (int v : values) out << ' ' << v;
    };
    list("keys", game.keyCells);
    list("lattices", game.latticeCells);
    list("darkness", game.darkCells);
    list("mines", game.floorMineCells);
    out << "\nrespawn:";
    for (const TaggedSprite* point : game.respawnPoints) out << ' ' << point->respawnCol << ',' << point->respawnRow;
    out << "\nzombies:";
    for (std::size_t i = 0; i < game.zombieGroups.size(); ++i) {
        out << "\n  " << game.zombieCols[i] << ',' << game.zombieRows[i] << " home " << game.zombieHomeCols[i] << ','
            << game.zombieHomeRows[i] << " speed " << game.zombieSpeeds[i] << ' ';
        for (const TaggedSprite* member : game.zombieGroups[i]) sprite(member);
    }
    out << "\nhero " << game.heroStartCol << ',' << game.heroStartRow << " exit " << game.exitCol << ','
        << game.exitRow << " card " << game.passCardCell << ' ' << game.hasPassCard << " switch "
        << game.switchStandCol << ',' << game.switchStandRow << " time " << game.timeLimit << "\ngrid:";
    for (int code : grid) out << (code == gridBlocked ? '#' : '.');
    return out.str();
}

// The first line where two snapshots differ, both versions; empty when alike.
inline std::string snapshotDifference(const std::string& a, const std::string& b)
{
    std::istringstream left(a), right(b);
    std::string x, y;
    while (true) {
        const bool more = static_cast<bool>(std::getline(left, x));
        const bool moreRight = static_cast<bool>(std::getline(right, y));
        if (!more && !moreRight) return {};
        if (!more || !moreRight || x != y) return "first difference:\n  " + x.substr(0, 400) + "\n  " + y.substr(0, 400);
    }
}

