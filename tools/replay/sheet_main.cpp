// upstairs_contact_sheet: every floor of the building as it looks when play
// begins (started through its buttons, the tutorial window dismissed),
// drawn offscreen and shrunk into one PNG of ten rows of ten floors.
//
//   upstairs_contact_sheet OUT.png [--levels DIR]
#include "Building.h"
#include "Replayer.h"

#include "world/BuildingFacts.h"

#include "engine/sdl/Canvas.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Libraries.h"

#include "engine/Stage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

namespace {

constexpr int width = designWidth, height = designHeight;
constexpr int shrink = 4; // each floor becomes 160 x 284
constexpr int perRow = 10;

// One floor's picture, averaged down into the sheet at its place.
void paste(const engine::sdl::Canvas& canvas, SDL_Surface* sheet, int slot)
{
    const int ox = (slot % perRow) * (width / shrink), oy = (slot / perRow) * (height / shrink);
    SDL_LockSurface(sheet);
    for (int y = 0; y < height / shrink; ++y)
        for (int x = 0; x < width / shrink; ++x) {
            unsigned r = 0, g = 0, b = 0;
            for (int j = 0; j < shrink; ++j)
                for (int i = 0; i < shrink; ++i) {
                    const engine::sdl::Rgba p = canvas.pixel(x * shrink + i, y * shrink + j);
                    r += p.r;
                    g += p.g;
                    b += p.b;
                }
            const unsigned n = shrink * shrink;
            auto* row = static_cast<Uint8*>(sheet->pixels) + (oy + y) * sheet->pitch;
            Uint32* pixel = reinterpret_cast<Uint32*>(row) + ox + x;
            *pixel = SDL_MapRGBA(sheet->format, static_cast<Uint8>(r / n), static_cast<Uint8>(g / n),
                                 static_cast<Uint8>(b / n), 255);
        }
    SDL_UnlockSurface(sheet);
}

} // namespace

int main(int argc, char** argv)
{
    replay::BuildingPaths paths = replay::defaultPaths();
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--levels")) {
        std::fprintf(stderr, "usage: upstairs_contact_sheet OUT.png [--levels DIR]\n");
        return 2;
    }
    if (argc == 4) paths.levels = argv[3];

    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, perRow * width / shrink, 10 * height / shrink, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        std::fprintf(stderr, "upstairs_contact_sheet: no surface (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 0, 0, 0, 255));
    const replay::Route nothing{{{replay::RouteCommand::Action::Wait, replay::Direction::Up, 1, {}, 1}}};
    int drawn = 0;
    for (int floor = 1; floor <= lastFloor; ++floor) {
        replay::ReplayOptions options;
        options.floor = floor;
        options.searchPaths = replay::searchPaths(paths);
        engine::sdl::Canvas canvas(width, height);
        options.atStart = [&] {
            engine::sdl::installFontMetrics();
            // The tutorial's fade and the countdown's flight to the HUD are
            // over after a second; the ending blacks out only from 1.5 s.
            for (int i = 0; i < 66; ++i) engine::Stage::instance().tick(1.0 / 60);
            canvas.renderStage();
            return false;
        };
        replay::replayFloor(nothing, options);
        if (canvas.isValid()) {
            paste(canvas, sheet, floor - 1);
            ++drawn;
        }
    }
    const bool saved = IMG_SavePNG(sheet, argv[1]) == 0;
    SDL_FreeSurface(sheet);
    engine::sdl::shutdown();
    if (!saved) {
        std::fprintf(stderr, "upstairs_contact_sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("drew %d floors into %s\n", drawn, argv[1]);
    return drawn == lastFloor ? 0 : 1;
}
