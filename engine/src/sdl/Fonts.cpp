// The opened fonts, by file and size; font names go to files through the
// engine's resolver, shared with the other backends.
#include "engine/sdl/Fonts.h"

#include "FileStream.h"

#include "engine/FontFiles.h"
#include "engine/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace engine::sdl {
namespace {

// Never destroyed, like the decoded images: fonts are closed by closeAll.
std::map<std::pair<std::string, int>, TTF_Font*>& openFonts()
{
    static auto* fonts = new std::map<std::pair<std::string, int>, TTF_Font*>; // null: failed once
    return *fonts;
}

} // namespace

std::string resolveFont(const std::string& name) { return resolveFontFile(name); }

FontLibrary& FontLibrary::instance()
{
    static FontLibrary library;
    return library;
}

TTF_Font* FontLibrary::font(const std::string& path, float size)
{
    if (path.empty()) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        static bool reported = false;
        if (!reported) log("fonts unavailable: %s", TTF_GetError());
        reported = true;
        return nullptr;
    }
    const int points = std::clamp(static_cast<int>(std::lround(std::isfinite(size) ? size : 1.0f)), 1, 1000);
    auto& fonts = openFonts();
    const auto key = std::make_pair(path, points);
    if (auto found = fonts.find(key); found != fonts.end()) return found->second;
    // The font reads its file for as long as it is open.
    SDL_RWops* stream = openFileStream(path);
    TTF_Font* opened = stream ? TTF_OpenFontRW(stream, 1, points) : nullptr;
    if (!opened) {
        bool failedBefore = false;
        for (const auto& [other, font] : fonts)
            if (other.first == path && !font) failedBefore = true;
        if (!failedBefore) log("font could not be opened: %s (%s)", path.c_str(), TTF_GetError());
    }
    fonts[key] = opened;
    return opened;
}

// Has to run before SDL_ttf is shut down. Clearing the map also drops the remembered failures, so
// those fonts are tried again.
void FontLibrary::closeAll()
{
    for (auto& [key, font] : openFonts())
        if (font) TTF_CloseFont(font);
    openFonts().clear();
    forgetFontFiles();
}

Size FontLibrary::measure(const std::string& text, const std::string& fontName, float size, bool)
{
    if (text.empty() || !std::isfinite(size) || size <= 0) return {};
    TTF_Font* opened = font(resolveFont(fontName), size);
    if (!opened) return estimateTextSize(text, size);
    // The font is opened at a whole point size; scale back to the asked one.
    const float points = static_cast<float>(std::clamp(static_cast<int>(std::lround(size)), 1, 1000));
    const float ratio = size / points;
    int widest = 0;
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further newline, find gives npos and min turns it into the text's length,
        // which ends the loop after this line. Empty lines add height but no width, so "a\n"
        // counts as two lines.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        int width = 0, height = 0;
        if (end > start && TTF_SizeUTF8(opened, text.substr(start, end - start).c_str(), &width, &height) == 0)
            widest = std::max(widest, width);
        ++lines;
        start = end + 1;
    }
    // The first line takes the font's height and each further one the line skip: height 20 and
    // skip 24 give 68 for three lines.
    const int height = TTF_FontHeight(opened) + (lines - 1) * TTF_FontLineSkip(opened);
    return {static_cast<float>(widest) * ratio, static_cast<float>(height) * ratio};
}

void installFontMetrics() { FontMetrics::install(&FontLibrary::instance()); }

} // namespace engine::sdl
