// The settings folder deleted while the program runs (by hand, by a
// cleaning tool): the settings file and the folder's lock go with it, and
// SQLite would go on writing to the deleted file. Once a second the window
// looks for the settings file at its path; when it is gone the folder is
// made again, locked again (so a second program still cannot start on it)
// and the store starts a new file there with every value of the run. The
// player is told on screen what happened, and, when the folder cannot be
// made again, that progress is kept only until the program ends.
#pragma once

#include "InstanceLock.h"

#include <optional>
#include <string>

namespace desktop {

class SettingsFolderWatch {
public:
    // After the store has opened `settingsFile`; empty, or a file that is
    // not there, leaves nothing to watch.
    SettingsFolderWatch(std::string folder, std::string settingsFile);

    // Once a frame, with the stage's time.
    void check(double now);

private:
    void restore();

    std::string folder_;
    std::string settingsFile_;
    double lastLook_ = -1;
    bool lost_ = false;
    std::optional<InstanceLock> lock_;
};

} // namespace desktop
