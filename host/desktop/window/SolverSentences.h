// The solve program's verdict told as an author reads it: plain sentences,
// with none of the search's own figures that mean nothing at the window (a
// count of tries past the budget, -1 for "no way").
#pragma once

#include "SolverTrial.h"

#include <string>
#include <vector>

namespace desktop {

// The verdict's sentences; `route` holds the first steps of the route in
// the words of a route file when the floor was solved.
std::vector<std::string> verdictSentences(int floor, const SolverVerdict& verdict);

} // namespace desktop
