// Figures drawn in more than one picture: the night skyline, the rescue
// helicopter, dynamite, and the small people of the story pictures.
#pragma once

#include "art/Draw.h"

namespace art {

// Buildings standing on groundY across the width, windows lit at random.
void skyline(cairo_t* cr, double width, double groundY, Rng& rng);
// The helicopter, nose left, in a 240 × 120 box at the origin; `turn`
// (radians) sets the rotor, which repeats every half turn.
void helicopter(cairo_t* cr, double turn);
// Three sticks of dynamite tied together, filling the rectangle.
void dynamite(cairo_t* cr, double x, double y, double w, double h, Colour stick);
// A walking figure standing on (x, groundY), `height` tall; zombies reach forward.
void figure(cairo_t* cr, double x, double groundY, double height, Colour body, Colour head, bool zombie);

} // namespace art
