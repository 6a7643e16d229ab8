// Text layout and rasterising with stb_truetype. A line's height and the
// gap between lines follow the font's own ascent, descent and line gap,
// rounded up to whole pixels, so a text is as tall as the desktop's; pens
// advance by whole pixels (with kerning), as hinted fonts do, so lines are
// as wide as the desktop's too; glyph coverage is combined by the larger
// value where glyphs overlap.
#include "engine/gles/TrueTypeFonts.h"

#include "engine/FontFiles.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <map>
#include <memory>

namespace engine::gles {
namespace {

// The font info keeps a pointer into bytes, so bytes must not change or be freed while info is in
// use. The three metrics are in unscaled font units; descent is normally negative.
struct Face {
    std::vector<unsigned char> bytes; // stb_truetype reads the file's bytes in place
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

// Null: the file could not be read as a font (logged once).
std::map<std::string, std::unique_ptr<Face>>& faces()
{
    // Allocated once and never destroyed, so the map can still be reached while other static
    // objects are torn down at exit.
    static auto* opened = new std::map<std::string, std::unique_ptr<Face>>;
    return *opened;
}

// The cache keeps ownership and the pointer lasts until closeAll. An empty path gives null without
// an entry or a message.
Face* faceFor(const std::string& path)
{
    if (path.empty()) return nullptr;
    auto& opened = faces();
    if (auto found = opened.find(path); found != opened.end()) return found->second.get();
    auto face = std::make_unique<Face>();
    if (const std::optional<std::string> bytes = Files::instance().readAll(path))
        face->bytes.assign(bytes->begin(), bytes->end());
    // Index 0 is the font itself, or the first one in a collection. A missing or empty file takes
    // the same failure path as bytes that are no font.
    const int offset = face->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
        log("font could not be opened: %s", path.c_str());
        face.reset();
    } else {
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    }
    // Stores null after a failure as well, which keeps a bad path from being read and logged on
    // every text.
    return (opened[path] = std::move(face)).get();
}

// Rounds to the nearest whole size from 1 to 1000: 12.4 gives 12, 0.2 gives 1, and NaN or infinity
// also gives 1.
int wholePoints(float size) { return std::clamp(static_cast<int>(std::lround(std::isfinite(size) ? size : 1.0f)), 1, 1000); }

// Decodes UTF-8. The bytes C3 A9 have a two-byte lead that leaves 3, and (3 << 6) | 0x29 is 233,
// the code point of é.
std::vector<int> codePoints(const std::string& text)
{
    std::vector<int> points;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        int point = length == 1 ? lead : length == 2 ? lead & 0x1f : length == 3 ? lead & 0x0f : lead & 0x07;
        // The length test keeps a sequence cut off at the end of the text from being read past it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xc0) == 0x80;
            point = (point << 6) | (next & 0x3f);
        }
        points.push_back(valid ? point : 0xfffd);
        // After a bad sequence only one byte is skipped, so decoding picks up again at the next
        // valid character instead of swallowing it.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return points;
}

// Scaled metrics of one face at one size.
struct Metrics {
    float scale = 1;
    int ascent = 0;   // pixels above the baseline
    int height = 0;   // of one line
    int lineSkip = 0; // baseline to baseline
};

// Each value is rounded up by itself. At a scale of 1/128, an ascent of 1900, a descent of -500
// and a line gap of 100 give an ascent of 15 (14.84), a height of 19 (18.75) and a line skip of 20
// (19.53).
Metrics metricsFor(const Face& face, int points)
{
    Metrics m;
    m.scale = stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(points));
    m.ascent = static_cast<int>(std::ceil(static_cast<float>(face.ascent) * m.scale));
    m.height = static_cast<int>(std::ceil(static_cast<float>(face.ascent - face.descent) * m.scale));
    m.lineSkip = static_cast<int>(std::ceil(static_cast<float>(face.ascent - face.descent + face.lineGap) * m.scale));
    return m;
}

// Must round each advance and kerning exactly as drawLine moves its pen, or the bitmap would not
// fit the line drawn into it. The result is a whole number of pixels.
float lineWidth(const Face& face, float scale, const std::vector<int>& line)
{
    float width = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face.info, line[i], &advance, &bearing);
        width += std::round(static_cast<float>(advance) * scale);
        if (i + 1 < line.size())
            width += std::round(static_cast<float>(stbtt_GetCodepointKernAdvance(&face.info, line[i], line[i + 1])) *
                                scale);
    }
    return width;
}

// Starts with one line, so the result is never empty and callers may subtract 1 from its size.
// Text ending in a newline gets an empty last line; carriage returns are dropped.
std::vector<std::vector<int>> lineBreaks(const std::vector<int>& text)
{
    std::vector<std::vector<int>> lines(1);
    for (int point : text) {
        if (point == '\n')
            lines.emplace_back();
        else if (point != '\r')
            lines.back().push_back(point);
    }
    return lines;
}

// Each line broken between words where it would pass `wrapWidth` pixels; a
// word wider than that keeps a line of its own.
std::vector<std::vector<int>> wrapped(const Face& face, float scale, const std::vector<int>& text, int wrapWidth)
{
    std::vector<std::vector<int>> lines;
    for (const std::vector<int>& paragraph : lineBreaks(text)) {
        if (wrapWidth <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        std::vector<int> line;
        std::size_t start = 0;
        // The <= lets an empty paragraph through once, so a blank line stays a line.
        while (start <= paragraph.size()) {
            std::size_t end = start;
            while (end < paragraph.size() && paragraph[end] != ' ') ++end;
            std::vector<int> candidate = line;
            if (!candidate.empty()) candidate.push_back(' ');
            candidate.insert(candidate.end(), paragraph.begin() + static_cast<long>(start),
                             paragraph.begin() + static_cast<long>(end));
            // With "aa bb", the line "aa" is tried as "aa bb"; if that is too wide, "aa" is
            // finished and "bb" starts the next line. An empty line takes any word, however wide.
            if (!line.empty() && lineWidth(face, scale, candidate) > static_cast<float>(wrapWidth)) {
                lines.push_back(line);
                line.assign(paragraph.begin() + static_cast<long>(start), paragraph.begin() + static_cast<long>(end));
            } else {
                line = std::move(candidate);
            }
            // Steps over the space. When the word ended the paragraph, start becomes size() + 1
            // and the loop stops.
            start = end + 1;
        }
        lines.push_back(line);
    }
    return lines;
}

void drawLine(const Face& face, const Metrics& m, const std::vector<int>& line, float left, int baseline,
              TextBitmap& bitmap)
{
    float pen = left;
    std::vector<unsigned char> glyph;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int point = line[i];
        const float whole = std::floor(pen);
        // The only caller starts the pen on a whole pixel and every step is rounded, so shift
        // comes out as 0.
        const float shift = pen - whole;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&face.info, point, m.scale, m.scale, shift, 0, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        // A space has an empty box: nothing is drawn, but the pen below still moves.
        if (w > 0 && h > 0) {
            glyph.assign(static_cast<std::size_t>(w * h), 0);
            stbtt_MakeCodepointBitmapSubpixel(&face.info, glyph.data(), w, h, w, m.scale, m.scale, shift, 0, point);
            // The box is relative to the pen and the baseline, with y downwards. A baseline of 15
            // and a y0 of -11 put the glyph's top in row 4.
            const int originX = static_cast<int>(whole) + x0, originY = baseline + y0;
            for (int y = 0; y < h; ++y) {
                const int row = originY + y;
                if (row < 0 || row >= bitmap.height) continue;
                for (int x = 0; x < w; ++x) {
                    const int column = originX + x;
                    // Glyphs may reach outside their advance. Without this test a column of -1
                    // would land on the last pixel of the row above.
                    if (column < 0 || column >= bitmap.width) continue;
                    std::uint8_t& out = bitmap.coverage[static_cast<std::size_t>(row * bitmap.width + column)];
                    out = std::max<std::uint8_t>(out, glyph[static_cast<std::size_t>(y * w + x)]);
                }
            }
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face.info, point, &advance, &bearing);
        pen += std::round(static_cast<float>(advance) * m.scale);
        if (i + 1 < line.size())
            pen += std::round(static_cast<float>(stbtt_GetCodepointKernAdvance(&face.info, point, line[i + 1])) *
                              m.scale);
    }
}

} // namespace

TrueTypeFonts& TrueTypeFonts::instance()
{
    static TrueTypeFonts fonts;
    return fonts;
}

// Returns an empty bitmap when the font cannot be used or the text is empty. Otherwise the lines
// are measured first, because the widest one sets the bitmap's width and the room for aligning the
// others.
TextBitmap TrueTypeFonts::rasterise(const std::string& text, const std::string& fontPath, float pixelSize,
                                    int alignment, int wrapWidth)
{
    const Face* face = faceFor(fontPath);
    if (!face || text.empty()) return {};
    const Metrics m = metricsFor(*face, wholePoints(pixelSize));
    const std::vector<std::vector<int>> lines = wrapped(*face, m.scale, codePoints(text), wrapWidth);
    std::vector<float> widths;
    float widest = 0;
    for (const auto& line : lines) {
        widths.push_back(lineWidth(*face, m.scale, line));
        widest = std::max(widest, widths.back());
    }
    TextBitmap bitmap;
    bitmap.width = std::max(1, static_cast<int>(std::ceil(widest)));
    // The last line adds its height and not a full skip: three lines with a height of 19 and a
    // skip of 20 take 19 + 2 * 20 = 59 rows.
    bitmap.height = std::max(1, m.height + static_cast<int>(lines.size() - 1) * m.lineSkip);
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width * bitmap.height), 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float room = static_cast<float>(bitmap.width) - widths[i];
        // 0 aligns left, 2 right, and any other value centres. Flooring keeps the pen on a whole
        // pixel: a room of 7 starts at 3.
        const float left = alignment == 0 ? 0 : alignment == 2 ? room : std::floor(room / 2);
        drawLine(*face, m, lines[i], left, m.ascent + static_cast<int>(i) * m.lineSkip, bitmap);
    }
    return bitmap;
}

// Breaks only at newlines, without wrapping. Unlike rasterise, it falls back to an estimate when
// there is no usable font.
Size TrueTypeFonts::measure(const std::string& text, const std::string& fontName, float size, bool)
{
    if (text.empty() || !std::isfinite(size) || size <= 0) return {};
    const Face* face = faceFor(resolveFontFile(fontName));
    if (!face) return estimateTextSize(text, size);
    const int points = wholePoints(size);
    const Metrics m = metricsFor(*face, points);
    // Layout is done at a whole size and scaled back to the one asked for: 12.4 is laid out at 12
    // and multiplied by about 1.033, and 2000 is laid out at 1000 and doubled.
    const float ratio = size / static_cast<float>(points);
    const std::vector<std::vector<int>> lines = lineBreaks(codePoints(text));
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, std::ceil(lineWidth(*face, m.scale, line)));
    const int height = m.height + static_cast<int>(lines.size() - 1) * m.lineSkip;
    return {widest * ratio, static_cast<float>(height) * ratio};
}

// Ends the life of every Face, so no pointer from faceFor may be kept across this call. Failed
// paths are dropped too and will be tried again.
void TrueTypeFonts::closeAll()
{
    faces().clear();
    forgetFontFiles();
}

// Hands over the address of the function-local static in instance(), which stays valid until
// static objects are destroyed at exit.
void installTrueTypeMetrics() { FontMetrics::install(&TrueTypeFonts::instance()); }

} // namespace engine::gles
