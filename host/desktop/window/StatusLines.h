// Status lines for scripts (--status): the screen and the hero's heading,
// each printed on stdout when it changes; on the level browser, how many
// names it lists and which are in view once the list stands still, and the
// name the keyboard's highlight is on; in the authors' editor, when the
// solver starts and the first sentence of its verdict. Tests drive the
// window program by these lines.
#pragma once

#include "app/GameFace.h"

#include <string>

class LevelEditor;

namespace desktop {

class Keyboard;

class StatusLines {
public:
    // Once a frame: prints what changed since the last call.
    void update(const Keyboard& keys);
    // Prints the line as it is.
    void say(const std::string& line);

private:
    void browser(const LevelEditor& game, const Keyboard& keys);
    void editor();

    Screen screen_ = Screen::Launch;
    int floor_ = -1;
    int dirX_ = 0, dirY_ = 0;
    std::string browserView_, highlight_;
    float lastY_ = -1;
    bool solving_ = false;
};

} // namespace desktop
