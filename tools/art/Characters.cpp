// The hero and the three zombies: eight walk frames in each of three
// facings (front = walking down the screen, back = up, side = right; the
// game mirrors the side frames for left), the hero's two dead poses and
// the shadow every character carries.
//
// A character frame is 40 × 64 with the feet on row 60 (top down): the game
// stands characters 20 units above their cell's centre, so the feet land in
// the lower half of the cell and the shadow, placed 5 units above the
// frame's bottom, lies right under them.
#include "art/Draw.h"
#include "art/Families.h"
#include "art/Pack.h"
#include "art/Palette.h"

#include <cmath>

namespace art {
namespace {

// Draws every figure from one parameterised body, with the colours and features of each character
// taken from a table. addCharacters gives the pack a name, a size and a drawing callback per
// frame; the callbacks run drawFront, drawSide or drawDead, which build the body from limb, torso,
// headTop, eye and mouth. Nothing here has depth: later shapes cover earlier ones, so the order of
// the calls is the layering. The walk comes from a single sine of the phase, which moves legs,
// arms and body together.
constexpr int frameWidth = 40;
constexpr int frameHeight = 64;
constexpr int walkFrames = 8;
// Rows count downwards. A front shoe at rest is centred on footY - 1 = 58 with a half height of
// 2.4, so its fill ends at 60.4.
constexpr double hipY = 45, footY = 59, outline = 1.6;

// Selects the shape headTop paints. Bald is drawn in a darker skin tone, the others in the hair
// colour, the brain included.
enum class Head { Hair, Brain, Tufts, Bald };

// The flags steer the drawing beyond colour: zombie changes arms, eyes and mouth, shirtless bares
// torso and sleeves, and badge also keeps the shirt's hem whole.
struct Being {
    const char* prefix;
    Colour skin, hair, shirt, trousers, shoes, eye;
    bool zombie;
    Head head;
    bool shirtless;
    bool badge;
};

// The hero must stay first, since the dead poses take entry 0. The table outlives the callbacks
// that refer to its entries.
const Being beings[] = {
    {"pers_h", hex(0xf1c27d), hex(0x4a2f1f), hex(0xe8772e), hex(0x3a5a8c), hex(0x2a2a2a), hex(0x2b2b2b), false,
     Head::Hair, false, false},
    {"brain_z", hex(0x9bb08a), hex(0xe88fa0), hex(0x2f4470), hex(0x22304f), hex(0x1c1c1c), hex(0xd62828), true,
     Head::Brain, false, true},
    {"green_z", hex(0x7cc35a), hex(0x2f5a1f), hex(0x8a5a3b), hex(0x4a5f8a), hex(0x3a2a1a), hex(0xffdd33), true,
     Head::Tufts, false, false},
    {"naked_z", hex(0xc9b2a6), hex(0x8d7a70), hex(0xc9b2a6), hex(0xa33a3a), hex(0xa8918a), hex(0xff3030), true,
     Head::Bald, true, false},
};

// Paints the path the caller has just built, so the shape must come directly before this call.
void part(cairo_t* cr, Colour c) { fillAndStroke(cr, c, palette::ink, outline); }

// A limb is a stroke, not a filled shape, so its outline is a wider ink stroke laid underneath: a
// width of 5.5 becomes 8.7, leaving 1.6 of ink on either side.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Colour c)
{
    line(cr, x0, y0, x1, y1, palette::ink, width + 2 * outline);
    line(cr, x0, y0, x1, y1, c, width);
}

void torso(cairo_t* cr, const Being& b, double x, double y, double w, double h)
{
    roundedRect(cr, x, y, w, h, 5);
    part(cr, b.shirtless ? b.skin : b.shirt);
    if (b.shirtless) {
        // The ribs lie at y + 5, 8 and 11. With the height of 19 that both views pass, the trouser
        // band starts at y + 13 and leaves them clear.
        for (int rib = 0; rib < 3; ++rib)
            line(cr, x + 4, y + 5 + rib * 3, x + w - 4, y + 5 + rib * 3, shade(b.skin, 0.8), 1);
        cairo_rectangle(cr, x, y + h - 6, w, 6);
        part(cr, b.trousers);
    } else if (b.zombie && !b.badge) {
        // A torn hem.
        cairo_move_to(cr, x + 3, y + h);
        // The limit applies to where a tooth starts, not where it ends. For w = 20 the teeth start
        // at 3, 7, 11 and 15 and the last ends at 19, still inside the shirt.
        for (double px = x + 3; px < x + w - 3; px += 4) {
            cairo_line_to(cr, px + 2, y + h - 4);
            cairo_line_to(cr, px + 4, y + h);
        }
        stroke(cr, shade(b.shirt, 0.6), 1.2);
    }
    if (b.badge) {
        ellipse(cr, x + w * 0.7, y + 6, 2.2, 2.2);
        part(cr, palette::gold);
    }
}

// Goes on top of the head circle already painted by the caller. Only Hair looks at back; the other
// heads have the same top from both sides.
void headTop(cairo_t* cr, const Being& b, double cx, double cy, double r, bool back)
{
    switch (b.head) {
    case Head::Hair:
        cairo_new_path(cr);
        if (back) {
            cairo_arc(cr, cx, cy, r, 0, 2 * pi);
        } else {
            // With y pointing down, the angles from pi to 2 pi run over the crown from left to
            // right. The curve then returns along the forehead, leaving the face free.
            cairo_arc(cr, cx, cy, r, pi, 2 * pi);
            cairo_line_to(cr, cx + r, cy - 2);
            cairo_curve_to(cr, cx + 4, cy - 5, cx - 4, cy - 5, cx - r, cy - 1);
            cairo_close_path(cr);
        }
        part(cr, b.hair);
        break;
    case Head::Brain:
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy - 1, r * 0.92, pi * 1.05, pi * 1.95);
        cairo_close_path(cr);
        part(cr, b.hair);
        for (double dx : {-4.0, 0.0, 4.0}) {
            // cairo_arc draws a line from the current point to its start if there is one; a new
            // path keeps the folds separate.
            cairo_new_path(cr);
            cairo_arc(cr, cx + dx, cy - 6, 2.2, pi, 2 * pi);
            stroke(cr, shade(b.hair, 0.7), 1);
        }
        break;
    case Head::Tufts:
        for (double dx : {-5.0, 0.0, 5.0}) {
            cairo_move_to(cr, cx + dx - 2.5, cy - r + 2);
            cairo_line_to(cr, cx + dx, cy - r - 3);
            cairo_line_to(cr, cx + dx + 2.5, cy - r + 2);
            part(cr, b.hair);
        }
        break;
    case Head::Bald:
        line(cr, cx - 5, cy - 6, cx + 3, cy - 8, shade(b.skin, 0.6), 1);
        // Three short stitches, at cx - 4, cx - 1.5 and cx + 1, across the scar drawn just before.
        for (double x = cx - 4; x < cx + 3; x += 2.5) line(cr, x, cy - 8, x + 0.5, cy - 5, shade(b.skin, 0.6), 1);
        break;
    }
}

void eye(cairo_t* cr, const Being& b, double x, double y, double size)
{
    ellipse(cr, x, y, size, size * 1.15);
    part(cr, palette::white);
    // A living eye looks slightly to the right, which is forwards in the side frames; a zombie's
    // pupil stays centred for a blank stare.
    ellipse(cr, x + (b.zombie ? 0 : 0.3), y + 0.5, size * 0.55, size * 0.6);
    fill(cr, b.eye);
}

void mouth(cairo_t* cr, const Being& b, double cx, double cy, double width)
{
    if (!b.zombie) {
        line(cr, cx - width / 2, cy, cx + width / 2, cy, shade(b.skin, 0.5), 1.3);
        return;
    }
    roundedRect(cr, cx - width / 2, cy - 1.5, width, 3.5, 1);
    part(cr, hex(0x3a0d10));
    // The teeth stop short of the right corner: a mouth 7 wide gets three, one 5 wide gets two.
    for (double x = cx - width / 2 + 1; x < cx + width / 2 - 1; x += 2)
        line(cr, x, cy - 1.4, x + 1, cy, palette::white, 0.8);
}

void drawFront(cairo_t* cr, const Being& b, double phase, bool back)
{
    // The body sinks twice per cycle, as drop ignores the sign of s. Frames 0 and 4 have s near 0
    // and stand upright; frames 2 and 6 have s = 1 and -1 and both sink by 1.2.
    const double s = std::sin(2 * pi * phase), drop = 1.2 * std::fabs(s);
    const double step = back ? -1.6 * s : 1.6 * s;
    for (int side = 0; side < 2; ++side) {
        const double x = side ? 24.5 : 15.5, off = side ? -step : step;
        // Only the hip end follows drop. The foot moves by its own step, so the bobbing body does
        // not lift the shoes off the ground.
        limb(cr, x, hipY - 2 + drop, x, footY - 2 + off, 5.5, b.trousers);
        ellipse(cr, x, footY - 1 + off, 4.2, 2.4);
        part(cr, b.shoes);
    }
    const double swing = 1.5 * s;
    // These arms are painted before the torso, so that it covers their inner edge. A zombie seen
    // from the front gets its arms after the torso instead.
    if (!b.zombie || back) {
        for (int side = 0; side < 2; ++side) {
            const double x = side ? 31 : 9, dy = side ? swing : -swing;
            const double reach = b.zombie ? 33 : 40; // a zombie's arms point away from us, seen from behind
            limb(cr, x, 30 + drop, x + (side ? 1 : -1), reach + drop + dy, 4.5, b.shirtless ? b.skin : b.shirt);
            ellipse(cr, x + (side ? 1 : -1), reach + 1.5 + drop + dy, 2.6, 2.6);
            part(cr, b.skin);
        }
    }
    torso(cr, b, 10, 27 + drop, 20, 19);
    if (b.zombie && !back) {
        // Arms reaching out towards the viewer: sleeves foreshortened, hands in front.
        for (int side = 0; side < 2; ++side) {
            const double x = side ? 27 : 13, dy = side ? swing : -swing;
            limb(cr, side ? 30 : 10, 30 + drop, x, 35 + drop + dy, 5, b.shirtless ? b.skin : b.shirt);
            ellipse(cr, x, 37 + drop + dy, 3.3, 3.1);
            part(cr, b.skin);
        }
    }
    // The head's lower edge, 16 + 11 = 27, meets the top of the torso at 27. Both add drop, so no
    // gap opens as the body bobs.
    const double hy = 16 + drop;
    ellipse(cr, 20, hy, 11, 11);
    part(cr, b.skin);
    headTop(cr, b, 20, hy, 11, back && b.head == Head::Hair);
    if (back) return;
    // The zombie's eyes differ in size on purpose of its look, 2.6 against 2.1; the hero's match.
    eye(cr, b, 16, hy + 1, b.zombie ? 2.6 : 2.3);
    eye(cr, b, 24, hy + 1, b.zombie ? 2.1 : 2.3);
    mouth(cr, b, 20, hy + 6.5, b.zombie ? 7 : 4);
}

void drawSide(cairo_t* cr, const Being& b, double phase)
{
    const double s = std::sin(2 * pi * phase), drop = 1.2 * std::fabs(s);
    // The feet swing up to 6 either side of x = 20: in frame 2 the far foot is at 26 and the near
    // one at 14, and in frame 6 they have changed places.
    const double stride = 6 * s;
    // Far leg first, in shadow; then the near one.
    for (int leg = 0; leg < 2; ++leg) {
        const double fx = 20 + (leg ? -stride : stride);
        const Colour trousers = leg ? b.trousers : shade(b.trousers, 0.75);
        limb(cr, 20, hipY - 2 + drop, fx, footY - 2, 5.5, trousers);
        ellipse(cr, fx + 1.5, footY - 1, 4.2, 2.3);
        part(cr, leg ? b.shoes : shade(b.shoes, 0.75));
    }
    const Colour sleeve = b.shirtless ? b.skin : b.shirt;
    // The far arm, darkened like the far leg, has to precede the torso, and the near arm has to
    // follow it. A zombie holds both out ahead, bobbing in opposite directions, while the hero's
    // swing from the shoulder.
    if (b.zombie) {
        limb(cr, 21, 30 + drop, 34, 31 + drop + 0.8 * s, 4.5, shade(sleeve, 0.75));
        ellipse(cr, 35, 31 + drop + 0.8 * s, 2.6, 2.6);
        part(cr, shade(b.skin, 0.8));
    } else {
        limb(cr, 20, 30 + drop, 20 + 5 * s, 41 + drop, 4.5, shade(sleeve, 0.75));
    }
    torso(cr, b, 14, 27 + drop, 13, 19);
    if (b.zombie) {
        limb(cr, 20, 32 + drop, 35, 33 + drop - 0.8 * s, 4.5, sleeve);
        // The hand's fill reaches 36 + 2.8 = 38.8 in a frame 40 wide, so the arm has hardly any
        // room to grow longer.
        ellipse(cr, 36, 33 + drop - 0.8 * s, 2.8, 2.8);
        part(cr, b.skin);
    } else {
        limb(cr, 20, 30 + drop, 20 - 5 * s, 41 + drop, 4.5, sleeve);
        ellipse(cr, 20 - 5 * s, 42 + drop, 2.6, 2.6);
        part(cr, b.skin);
    }
    const double hy = 16 + drop;
    ellipse(cr, 21, hy, 11, 11);
    part(cr, b.skin);
    if (b.head == Head::Hair) {
        // Hair over the crown and the back of the head, the face left free.
        cairo_new_path(cr);
        // Runs from just behind the chin, up the back of the head on the left and over the crown
        // to the upper right; the curve then comes back down behind the face.
        cairo_arc(cr, 21, hy, 11, pi * 0.55, pi * 1.75);
        cairo_curve_to(cr, 24, hy - 7, 18, hy - 3, 16, hy + 4);
        cairo_close_path(cr);
        part(cr, b.hair);
    } else {
        headTop(cr, b, 21, hy, 11, false);
    }
    // Centred just inside the head's edge at x = 32, so that the nose sticks out of the profile.
    ellipse(cr, 31.5, hy + 2, 1.6, 1.8);
    part(cr, b.skin);
    eye(cr, b, 26.5, hy, 2.2);
    mouth(cr, b, 27.5, hy + 6.5, b.zombie ? 5 : 3);
}

// The hero lying on his back, seen from above: along the frame, or across
// a wider frame with the body low in it (where the cell's centre lies).
void drawDead(cairo_t* cr, const Being& b, bool across)
{
    const Colour skin = shade(b.skin, 0.85);
    cairo_save(cr);
    if (across) {
        // Together these send a point (x, y) to (y, 64 - x): the head's centre (20, 14) lands at
        // (14, 44). The 40 columns of the upright pose become rows 24 to 64, which is why this
        // pose needs a frame 64 wide.
        cairo_translate(cr, 0, 64);
        cairo_rotate(cr, -pi / 2); // head to the left, body across the frame's lower half
    }
    limb(cr, 16, 44, 12, 59, 5.5, b.trousers);
    limb(cr, 24, 44, 29, 58, 5.5, b.trousers);
    limb(cr, 12, 28, 4, 36, 4.5, b.shirt);
    limb(cr, 28, 28, 36, 21, 4.5, b.shirt);
    roundedRect(cr, 11, 24, 18, 21, 5);
    part(cr, shade(b.shirt, 0.9));
    ellipse(cr, 20, 14, 10, 10);
    part(cr, skin);
    // A plain half disc serves as hair here, without the fringe that headTop gives the walking
    // hero.
    cairo_new_path(cr);
    cairo_arc(cr, 20, 14, 10, pi, 2 * pi);
    cairo_close_path(cr);
    part(cr, b.hair);
    for (double x : {16.5, 23.5}) {
        line(cr, x - 1.6, 15, x + 1.6, 18, palette::ink, 1.2);
        line(cr, x - 1.6, 18, x + 1.6, 15, palette::ink, 1.2);
    }
    cairo_restore(cr);
}

// Two translucent ellipses make a soft edge. Where they overlap the opacity is 0.22 + 0.14 × 0.78,
// about 0.33, and the rim keeps 0.14.
void drawShadow(cairo_t* cr, double w, double h)
{
    ellipse(cr, w / 2, h / 2, w / 2, h / 2);
    fill(cr, hex(0x000000, 0.14));
    ellipse(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 2);
    fill(cr, hex(0x000000, 0.22));
}

} // namespace

void addCharacters(Pack& pack)
{
    for (const Being& being : beings) {
        const std::string prefix = being.prefix;
        for (int i = 0; i < walkFrames; ++i) {
            // Runs from 0 to 7/8 and never reaches 1, which would repeat frame 0 and make the
            // looping walk stall.
            const double phase = static_cast<double>(i) / walkFrames;
            // The phase is captured by value because it ends with this pass of the loop; the being
            // may be a reference, since the table is static. The prefix becomes part of the number
            // format, so it must not contain a percent sign.
            pack.frame(numbered((prefix + "_front%02d.png").c_str(), i), frameWidth, frameHeight,
                       [&being, phase](cairo_t* cr) { drawFront(cr, being, phase, false); });
            pack.frame(numbered((prefix + "_back%02d.png").c_str(), i), frameWidth, frameHeight,
                       [&being, phase](cairo_t* cr) { drawFront(cr, being, phase, true); });
            pack.frame(numbered((prefix + "_side%02d.png").c_str(), i), frameWidth, frameHeight,
                       [&being, phase](cairo_t* cr) { drawSide(cr, being, phase); });
        }
    }
    const Being& hero = beings[0];
    pack.frame("pers_h_dead_ver.png", frameWidth, frameHeight, [&hero](cairo_t* cr) { drawDead(cr, hero, false); });
    pack.frame("pers_h_dead_gor.png", frameHeight, frameHeight, [&hero](cairo_t* cr) { drawDead(cr, hero, true); });
    // The size is given twice, to the pack and to the drawing, and both must agree for the ellipse
    // to fill its frame.
    pack.frame("personage_shadow.png", 34, 14, [](cairo_t* cr) { drawShadow(cr, 34, 14); });
}

} // namespace art
