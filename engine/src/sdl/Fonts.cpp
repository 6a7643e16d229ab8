// Font names to files, and the opened fonts. The game's own TTF names come
// from the resources when the art pack ships them; otherwise, like the
// system names, they fall back to Liberation or DejaVu at the paths Debian
// and other distributions install them to (no fontconfig: the answer must
// not depend on the desktop's configuration).
#include "engine/sdl/Fonts.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace engine::sdl {
namespace {

constexpr std::array<const char*, 6> kFallbackDirectories{
    "/usr/share/fonts/truetype/liberation/", "/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/",
    "/usr/share/fonts/liberation-sans/", "/usr/share/fonts/dejavu/", "/usr/share/fonts/dejavu-sans-fonts/"};

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool isFile(const std::string& path)
{
    const Files& files = Files::instance();
    return files.exists(path) && !files.isDirectory(path);
}

std::string fromSearchPaths(const std::string& name)
{
    std::vector<std::string> candidates{name};
    if (name.find('.') == std::string::npos) candidates = {name + ".ttf", name + ".otf", name};
    for (const std::string& candidate : candidates) {
        const std::string path = Files::instance().fullPathForName(candidate);
        if (isFile(path)) return path;
    }
    return {};
}

// Font files to try, best first. The game's TTF is a narrow display face:
// the narrow bold keeps its lines about as wide. System names keep their
// weight, in the Helvetica-like Liberation Sans where it is installed.
std::vector<std::string> fallbackFiles(const std::string& name)
{
    const std::string lower = lowered(name);
    if (lower.size() > 4 && lower.ends_with(".ttf"))
        return {"LiberationSansNarrow-Bold.ttf", "DejaVuSansCondensed-Bold.ttf", "DejaVuSans.ttf"};
    if (lower.find("bold") != std::string::npos)
        return {"LiberationSans-Bold.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans.ttf"};
    return {"LiberationSans-Regular.ttf", "DejaVuSans.ttf"};
}

std::string fromFallbacks(const std::string& name)
{
    for (const std::string& file : fallbackFiles(name))
        for (const char* directory : kFallbackDirectories)
            if (isFile(directory + file)) return directory + file;
    return {};
}

Size estimate(const std::string& text, float size)
{
    std::size_t lines = 1, longest = 0, current = 0;
    for (unsigned char byte : text) {
        if (byte == '\n') {
            ++lines;
            current = 0;
        } else if ((byte & 0xC0) != 0x80) {
            longest = std::max(longest, ++current);
        }
    }
    return {0.55f * size * static_cast<float>(longest), 1.2f * size * static_cast<float>(lines)};
}

std::map<std::string, std::string>& resolvedNames()
{
    static std::map<std::string, std::string> names;
    return names;
}

std::map<std::pair<std::string, int>, TTF_Font*>& openFonts()
{
    static std::map<std::pair<std::string, int>, TTF_Font*> fonts; // null: failed once
    return fonts;
}

} // namespace

std::string resolveFont(const std::string& name)
{
    auto& resolved = resolvedNames();
    if (auto found = resolved.find(name); found != resolved.end()) return found->second;
    std::string path = name.empty() ? std::string() : fromSearchPaths(name);
    if (path.empty()) path = fromFallbacks(name);
    if (path.empty()) log("font not found: %s (and no fallback font is installed)", name.c_str());
    resolved[name] = path;
    return path;
}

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
    TTF_Font* opened = TTF_OpenFont(path.c_str(), points);
    if (!opened) {
        bool failedBefore = false;
        for (const auto& [other, font] : fonts)
            if (other.first == path && !font) failedBefore = true;
        if (!failedBefore) log("font could not be opened: %s (%s)", path.c_str(), TTF_GetError());
    }
    fonts[key] = opened;
    return opened;
}

void FontLibrary::closeAll()
{
    for (auto& [key, font] : openFonts())
        if (font) TTF_CloseFont(font);
    openFonts().clear();
    resolvedNames().clear();
}

Size FontLibrary::measure(const std::string& text, const std::string& fontName, float size, bool)
{
    if (text.empty() || !std::isfinite(size) || size <= 0) return {};
    TTF_Font* opened = font(resolveFont(fontName), size);
    if (!opened) return estimate(text, size);
    // The font is opened at a whole point size; scale back to the asked one.
    const float points = static_cast<float>(std::clamp(static_cast<int>(std::lround(size)), 1, 1000));
    const float ratio = size / points;
    int widest = 0;
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        int width = 0, height = 0;
        if (end > start && TTF_SizeUTF8(opened, text.substr(start, end - start).c_str(), &width, &height) == 0)
            widest = std::max(widest, width);
        ++lines;
        start = end + 1;
    }
    const int height = TTF_FontHeight(opened) + (lines - 1) * TTF_FontLineSkip(opened);
    return {static_cast<float>(widest) * ratio, static_cast<float>(height) * ratio};
}

void installFontMetrics() { FontMetrics::install(&FontLibrary::instance()); }

} // namespace engine::sdl
