// The pieces the menus, windows and HUD share: window panels, pressable
// plates with labels, round icon buttons and the close cross, so every
// screen presses, frames and closes the same way.
#pragma once

#include "art/Draw.h"
#include "art/Palette.h"

#include <string>

namespace art {

// Round icon buttons (sound, music, pause-window switches) are this size;
// the game's invisible hot-spots are made from one of them, so a window's
// close cross fills a corner square of exactly this size.
inline constexpr int iconButtonSize = 70;

// A window panel filling the w × h picture, with a title band when the
// title is not empty.
void windowPanel(cairo_t* cr, double w, double h, const std::string& title);
// A pressable plate centred on (cx, cy) with its label.
void plate(cairo_t* cr, double cx, double cy, double w, double h, const std::string& label, double textSize,
           Colour face = palette::buttonFace);
// The round face of an icon button of the given diameter, centred.
void roundButton(cairo_t* cr, double cx, double cy, double diameter, Colour face);
// The close cross in the top-right corner square of a w-wide picture.
void closeCross(cairo_t* cr, double w);
// A label in the menu style: bold, light, with a dark outline.
void menuText(cairo_t* cr, const std::string& label, double cx, double cy, double size,
              Colour fill = palette::white);

// Icon glyphs, drawn in `c` inside a box of side s centred on (cx, cy).
void speakerGlyph(cairo_t* cr, double cx, double cy, double s, Colour c);
void noteGlyph(cairo_t* cr, double cx, double cy, double s, Colour c);
void strikeGlyph(cairo_t* cr, double cx, double cy, double s);
void playGlyph(cairo_t* cr, double cx, double cy, double s, Colour c);

} // namespace art
