// The zombies' random choice of direction: a Fisher-Yates shuffle of the
// rdx/rdy pair tables in place. Every order is equally likely, and the tables
// always hold each unit step exactly once; each call starts from the order
// the previous one left.
#include "app/LevelEditor.h"

#include "world/Grid.h"

#include "engine/Random.h"

void LevelEditor::shuffle()
{
    for (int i = 3; i >= 0; --i) {
        const int j = static_cast<int>(engine::random32() % static_cast<unsigned>(i + 1));
        if (j != i) swap(rdx[j], rdx[i]);
        swap(rdy[j], rdy[i]);
    }
}

void LevelEditor::swap(int& a, int& b)
{
    const int kept = a;
    a = b;
    b = kept;
}
