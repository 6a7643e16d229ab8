// The font-file resolver, and the size guess for text without a font.
// Answers, found or not, are kept by name so a missing font is logged once
// and no frame repeats the file look-ups.
#include "engine/FontFiles.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <vector>

namespace engine {
namespace {

constexpr std::array<const char*, 6> kFallbackDirectories{
    "/usr/share/fonts/truetype/liberation/", "/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/",
    "/usr/share/fonts/liberation-sans/", "/usr/share/fonts/dejavu/", "/usr/share/fonts/dejavu-sans-fonts/"};

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A FIFO or device named like a font is passed over as a missing one.
bool isFile(const std::string& path) { return Files::instance().isRegularFile(path); }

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

std::map<std::string, std::string>& resolvedNames()
{
    static std::map<std::string, std::string> names;
    return names;
}

} // namespace

std::string resolveFontFile(const std::string& name)
{
    auto& resolved = resolvedNames();
    if (auto found = resolved.find(name); found != resolved.end()) return found->second;
    std::string path = name.empty() ? std::string() : fromSearchPaths(name);
    if (path.empty()) path = fromFallbacks(name);
    if (path.empty()) log("font not found: %s (and no fallback font is installed)", name.c_str());
    resolved[name] = path;
    return path;
}

void forgetFontFiles() { resolvedNames().clear(); }

Size estimateTextSize(const std::string& text, float size)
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

} // namespace engine
