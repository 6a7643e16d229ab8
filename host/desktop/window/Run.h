// The desktop program's three ways to run the game: in a window, headless
// for a number of seconds, or headless to a moment that is saved as a PNG.
// Each returns the program's exit code.
#pragma once

#include "Options.h"

namespace desktop {

int playInWindow(const Options& options);
int playHeadless(const Options& options);
int saveScreenshot(const Options& options);

} // namespace desktop
