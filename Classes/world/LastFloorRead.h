// The last level text read and what the game uses of it. Playing a floor
// reads its file again, since an author may have saved it in the meantime,
// but an unchanged text is not parsed again: the floors' solver plays one
// floor thousands of times.
#pragma once

#include "world/FloorPlan.h"
#include "world/FloorUse.h"

#include <optional>
#include <string>

class LastFloorRead {
public:
    struct Read {
        FloorRead file;
        // What the game uses of the file's plan, when it has one.
        std::optional<UsedFloor> used;
    };

    // What `text` reads as, kept until a different text comes.
    const Read& of(const std::string& text);

private:
    std::string text_;
    std::optional<Read> read_;
};
