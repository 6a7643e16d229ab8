// The story: the intro shown when the game first opens on floor 1 (a
// picture, then its text over it), the ending of floor 100 (likewise) and
// the helipad painted on the last floor. The pictures fill the tallest
// screen and are shown at its centre; the texts keep clear of the logo,
// which the intro shows above them, 300 units over the centre.
#include "art/Draw.h"
#include "art/Families.h"
#include "art/Figures.h"
#include "art/Pack.h"
#include "art/Palette.h"

#include <string>
#include <vector>

namespace art {
namespace {

using namespace palette;

// Rows 900 to 1136 are ground, so the sky and everything standing on the horizon use groundY as
// their base.
constexpr int screenWidth = 768, screenHeight = 1136;
constexpr double groundY = 900;

void tower(cairo_t* cr, Rng& rng)
{
    // Centred on x = 384 (214 + 340 / 2). It starts 10 above the picture so that the top outline
    // falls outside and the tower seems to go on upwards.
    cairo_rectangle(cr, 214, -10, 340, groundY + 10);
    fillAndStroke(cr, hex(0x3b4256), ink, 5);
    // Gives 17 rows of 7 windows. The last row starts at y = 756 and ends at 786, just above the
    // door frame at 790, so a change to either step or limit must keep that gap.
    for (double y = 20; y < groundY - 120; y += 46)
        for (double x = 236; x < 530; x += 42) {
            cairo_rectangle(cr, x, y, 26, 30);
            // Drawn once per window so that both thresholds test the same number: 0.15 gives
            // yellow, 0.25 green and 0.6 a dark pane.
            const double r = rng.uniform();
            fill(cr, r < 0.2 ? hex(0xe8c86a) : r < 0.3 ? hex(0x74d23a, 0.8) : hex(0x1a1d28));
        }
    cairo_rectangle(cr, 334, groundY - 110, 100, 110);
    fillAndStroke(cr, hex(0xe8c86a), ink, 5);
    cairo_rectangle(cr, 350, groundY - 96, 68, 96);
    fill(cr, hex(0x8fa3b5));
}

void intro(cairo_t* cr)
{
    // The fixed seed keeps the picture the same from run to run. Stars, skyline and tower share
    // this generator, so reordering them or drawing more numbers in one can change the later ones.
    Rng rng(1);
    verticalGradient(cr, 0, 0, screenWidth, groundY, hex(0x0b0a24), hex(0x3d2448));
    speckle(cr, 0, 0, screenWidth, 500, 120, 2.2, hex(0xffffff, 0.7), rng);
    ellipse(cr, 640, 150, 44, 44);
    fill(cr, hex(0xf4ecd0));
    skyline(cr, screenWidth, groundY, rng);
    tower(cr, rng);
    verticalGradient(cr, 0, groundY, screenWidth, screenHeight - groundY, hex(0x2a2c33), hex(0x121317));
    // Seven dashes, from x = 20 to x = 740; the last would end at 800 and is cut by the picture's
    // edge.
    for (double x = 20; x < screenWidth; x += 120) line(cr, x, 1020, x + 60, 1020, hex(0xd8d2b0, 0.6), 6);
    figure(cr, 400, groundY + 40, 70, hex(0xe8772e), hex(0xf1c27d), false);
    const double zombies[] = {60, 140, 210, 580, 660, 720};
    // The remainder staggers the row in depth: x = 60 gives y = 960, 580 gives 980 and 140 gives
    // 1000. The cast is needed because % takes no doubles.
    for (double x : zombies)
        figure(cr, x, groundY + 60 + (static_cast<int>(x) % 3) * 20, 80, hex(0x4f7a3a), hex(0x9bb08a), true);
}

void ending(cairo_t* cr)
{
    Rng rng(2);
    verticalGradient(cr, 0, 0, screenWidth, groundY, hex(0x2b3a6e), hex(0xf0a060));
    // Centred on the horizon; the roof painted below covers its lower half.
    radialGlow(cr, 384, groundY, 300, hex(0xffe0a0, 0.8), hex(0xffe0a0, 0));
    skyline(cr, screenWidth, groundY, rng);
    cairo_rectangle(cr, 0, groundY, screenWidth, screenHeight - groundY);
    fillAndStroke(cr, hex(0x5a5e68), ink, 5);
    ellipse(cr, 384, 1010, 220, 60);
    stroke(cr, gold, 8);
    cairo_save(cr);
    // Translating first keeps (150, 130) in picture pixels; after the scale it would land at (285,
    // 247).
    cairo_translate(cr, 150, 130);
    cairo_scale(cr, 1.9, 1.9);
    cairo_rotate(cr, -0.12);
    helicopter(cr, 0.6);
    cairo_restore(cr);
}

// A story text, on a dark plate low in the middle of the screen.
void storyText(cairo_t* cr, const std::vector<std::string>& lines)
{
    // Empty strings count as lines. The top stays at 430 and the plate grows downwards: nine lines
    // make it 420 high, ending at 850, and more than 16 would run past the bottom of the picture.
    constexpr double lineHeight = 40;
    const double height = lineHeight * static_cast<double>(lines.size()) + 60, top = 430;
    roundedRect(cr, 44, top, screenWidth - 88, height, 26);
    fillAndStroke(cr, hex(0x10121a, 0.86), ink, 4);
    textBlock(cr, lines, screenWidth / 2.0, top + height / 2, lineHeight, {29, paper, {}, 0, false});
}

void helipad(cairo_t* cr, double size)
{
    // The insets, stroke widths and letter size are fixed pixels, so only the circles follow size.
    // At 480 the disc has radius 236 and the gold ring covers radii 192 to 208.
    const double c = size / 2;
    ellipse(cr, c, c, c - 4, c - 4);
    fillAndStroke(cr, hex(0x3a3d44), ink, 6);
    ellipse(cr, c, c, c - 40, c - 40);
    stroke(cr, gold, 16);
    text(cr, "H", c, c, {220, hex(0xf2eee3), ink, 6, true});
}

} // namespace

void addStory(Pack& pack)
{
    pack.file("intro.png", screenWidth, screenHeight, intro);
    // A picture of its own, the same size as the intro, so that both line up when centred.
    pack.file("intro_text.png", screenWidth, screenHeight, [](cairo_t* cr) {
        storyText(cr, {"The city fell in a single night.", "You ran into the nearest tower,",
                       "and its door locked behind you.", "", "A hundred floors of the dead",
                       "stand between you and the roof,", "where a helicopter may still wait.", "",
                       "There is only one way out: UP."});
    });
    pack.file("final.png", screenWidth, screenHeight, ending);
    pack.file("final_text.png", screenWidth, screenHeight, [](cairo_t* cr) {
        storyText(cr, {"Floor one hundred. The roof.", "The rotor wind hits your face",
                       "as the helicopter lifts you away.", "", "Below you: a hundred floors",
                       "of broken doors and shuffling feet.", "", "You made it. Thanks for playing!"});
    });
    // The size given to the pack and the one given to helipad must match, or the pad is cut or off
    // centre.
    pack.file("H.png", 480, 480, [](cairo_t* cr) { helipad(cr, 480); });
}

} // namespace art
