// The sprite-frame cache and its plist atlas loader. An atlas is read and
// checked whole before any of its frames enters the cache: a broken file
// adds nothing and leaves the frames already loaded as they were.
//
// The texture an atlas names must lie in the atlas's folder (or below it):
// an absolute name, one that climbs out with "..", or one whose symbolic
// links lead out of the folder refuses the atlas.
//
// A parsed atlas is kept with what identified its file when it was read, so
// that every game a process builds loads the atlas without touching it again;
// an atlas file rewritten in place (a new size, time or inode) is read anew.
//
// Atlases are property lists in the dict formats texture packers write:
//   0: x, y, width, height, offsetX, offsetY, originalWidth, originalHeight
//   1, 2: frame "{{x,y},{w,h}}", offset "{x,y}", sourceSize "{w,h}", rotated
//   3: textureRect, spriteOffset, spriteSourceSize, textureRotated, aliases
#include "engine/FrameCache.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

#include <pugixml.hpp>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// The value element that follows <key>name</key> in a plist dict.
pugi::xml_node dictValue(pugi::xml_node dict, const char* name)
{
    // Only direct children are searched, and the first matching key wins. An absent name gives a
    // null node, as does a null dict; pugixml's null nodes have an empty name and value, so
    // callers can chain look-ups and test just the end result.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
        if (std::string(key.child_value()) == name) return key.next_sibling();
    return {};
}

// strtof stops at the first character it cannot use, so once trailing blanks are passed the
// pointer must stand at the terminating zero: "12 " gives 12, while "12px" gives nothing. Text
// that strtof turns into infinity or NaN fails the finite test, which keeps such values out of the
// frame geometry.
std::optional<float> parseFloat(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const float value = std::strtof(begin, &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
    if (end == begin || !end || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A number counts only inside an integer or real element. An absent key arrives as a null node
// with an empty name and gives nothing too.
std::optional<float> numberValue(pugi::xml_node node)
{
    const std::string kind = node.name();
    if (kind != "integer" && kind != "real") return std::nullopt;
    return parseFloat(node.child_value());
}

// A plist writes a boolean as an empty true or false element, so the element's name is its value.
// An absent key reads as false.
bool boolValue(pugi::xml_node node) { return std::string(node.name()) == "true"; }

// An empty string element gives an empty string, while an absent key or another element type gives
// nothing; callers that need text test for both.
std::optional<std::string> stringValue(pugi::xml_node node)
{
    if (std::string(node.name()) != "string") return std::nullopt;
    return std::string(node.child_value());
}

// The numbers of "{{x,y},{w,h}}" or "{x,y}", exactly `count` of them.
std::optional<std::vector<float>> numberList(pugi::xml_node node, std::size_t count)
{
    const auto text = stringValue(node);
    if (!text) return std::nullopt;
    std::vector<float> values;
    std::string piece;
    // The loop runs one step past the end and sees a comma there, so a last piece with no brace
    // after it is still taken. In "{{1,2},{3,4}}" each brace or comma ends a piece, which yields
    // 1, 2, 3, 4.
    for (std::size_t i = 0; i <= text->size(); ++i) {
        const char ch = i < text->size() ? (*text)[i] : ',';
        if (ch != '{' && ch != '}' && ch != ',') {
            piece += ch;
            continue;
        }
        // Neighbouring separators, as in "},{", leave empty pieces between them; those carry no
        // number and are skipped.
        if (piece.find_first_not_of(" \t") != std::string::npos) {
            const auto value = parseFloat(piece);
            if (!value) return std::nullopt;
            values.push_back(*value);
        }
        piece.clear();
    }
    // Callers index the result without looking at its size, so a list of any other length must be
    // refused here.
    if (values.size() != count) return std::nullopt;
    return values;
}

// One frame as read from the plist, before a texture or SpriteFrame is involved. The formats that
// have no rotation or aliases leave those two members at their defaults.
struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

bool parseFormat0(pugi::xml_node dict, ParsedFrame& frame)
{
    const auto x = numberValue(dictValue(dict, "x"));
    const auto y = numberValue(dictValue(dict, "y"));
    const auto w = numberValue(dictValue(dict, "width"));
    const auto h = numberValue(dictValue(dict, "height"));
    // The rectangle is required and its size may not be negative. The offset and original size
    // below are optional: they fall back to zero and to the rectangle's own size.
    if (!x || !y || !w || !h || *w < 0 || *h < 0) return false;
    frame.rect = Rect(*x, *y, *w, *h);
    frame.offset = Vec2(numberValue(dictValue(dict, "offsetX")).value_or(0),
                        numberValue(dictValue(dict, "offsetY")).value_or(0));
    // Some writers store the original size negated.
    frame.originalSize = Size(std::fabs(numberValue(dictValue(dict, "originalWidth")).value_or(*w)),
                              std::fabs(numberValue(dictValue(dict, "originalHeight")).value_or(*h)));
    return true;
}

// Formats 1 to 3 share this layout and differ in their key names, which the caller passes in. Only
// the rectangle is required, but an optional entry that is present has to parse, or the frame is
// refused.
bool parseBraced(pugi::xml_node dict, ParsedFrame& frame, const char* rectKey, const char* offsetKey,
                 const char* sourceKey, const char* rotatedKey)
{
    const auto rect = numberList(dictValue(dict, rectKey), 4);
    if (!rect || (*rect)[2] < 0 || (*rect)[3] < 0) return false;
    frame.rect = Rect((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]);
    frame.rotated = boolValue(dictValue(dict, rotatedKey));
    frame.offset = Vec2();
    // Testing the node first tells an absent offset, which means zero, from a malformed one, which
    // is an error.
    if (pugi::xml_node node = dictValue(dict, offsetKey)) {
        const auto offset = numberList(node, 2);
        if (!offset) return false;
        frame.offset = Vec2((*offset)[0], (*offset)[1]);
    }
    // Without a source size the frame counts as untrimmed, so its original size is that of its
    // rectangle.
    frame.originalSize = frame.rect.size;
    if (pugi::xml_node node = dictValue(dict, sourceKey)) {
        const auto source = numberList(node, 2);
        if (!source || (*source)[0] < 0 || (*source)[1] < 0) return false;
        frame.originalSize = Size((*source)[0], (*source)[1]);
    }
    return true;
}

bool parseFrame(pugi::xml_node dict, int format, ParsedFrame& frame)
{
    switch (format) {
    case 0:
        return parseFormat0(dict, frame);
    case 1:
    case 2:
        return parseBraced(dict, frame, "frame", "offset", "sourceSize", "rotated");
    case 3:
        if (!parseBraced(dict, frame, "textureRect", "spriteOffset", "spriteSourceSize", "textureRotated"))
            return false;
        // Without an aliases entry dictValue gives a null node, whose child range is empty, so no
        // alias is added.
        for (pugi::xml_node alias : dictValue(dict, "aliases").children("string"))
            frame.aliases.emplace_back(alias.child_value());
        return true;
    default:
        return false;
    }
}

struct ParsedAtlas {
    std::vector<ParsedFrame> frames;
    std::string textureName; // empty: the plist's own name with .png
};

// Returns the reason when the document is not an atlas.
std::optional<std::string> parseAtlas(const std::string& text, ParsedAtlas& atlas)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed)
        return std::string("XML error at offset ") + std::to_string(parsed.offset) + ": " + parsed.description();
    const pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) return std::string("not a property list with a dict");
    const pugi::xml_node frames = dictValue(root, "frames");
    if (std::string(frames.name()) != "dict") return std::string("no frames dict");

    const pugi::xml_node metadata = dictValue(root, "metadata");
    // Format 0 applies when the metadata dict or its format key is absent.
    int format = 0;
    if (pugi::xml_node node = dictValue(metadata, "format")) {
        const auto value = numberValue(node);
        // The floor test refuses fractions such as 2.5, which the cast below would otherwise turn
        // into format 2.
        if (!value || *value < 0 || *value > 3 || *value != std::floor(*value))
            return "unsupported format " + std::string(node.child_value());
        format = static_cast<int>(*value);
    }
    if (auto name = stringValue(dictValue(metadata, "textureFileName")); name && !name->empty())
        atlas.textureName = *name;
    else if (auto real = stringValue(dictValue(metadata, "realTextureFileName")); real && !real->empty())
        atlas.textureName = *real;

    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        ParsedFrame frame;
        frame.name = key.child_value();
        const pugi::xml_node dict = key.next_sibling();
        // The first bad frame ends the parse. The atlas then still holds the frames read before
        // it, so the caller must discard it whenever a reason is returned.
        if (frame.name.empty() || std::string(dict.name()) != "dict" || !parseFrame(dict, format, frame))
            return "frame '" + frame.name + "' is malformed";
        atlas.frames.push_back(std::move(frame));
    }
    return std::nullopt;
}

// The texture name as a path below the atlas's folder; nothing when it is
// absolute or leaves the folder.
std::optional<std::string> nameInFolder(const std::string& name)
{
    // Normalizing works on the text alone, without touching the disk: "sub/../a.png" becomes
    // "a.png", and "sub/../../a.png" becomes "../a.png". In a relative path any ".." that cannot
    // be resolved ends up at the front, so looking at the first component is enough.
    const std::filesystem::path path = std::filesystem::path(name).lexically_normal();
    // The empty test must come first, because an empty path has no first component to dereference.
    if (path.empty() || path.has_root_path() || *path.begin() == "..") return std::nullopt;
    return path.string();
}

// Whether `texture` still lies in `folder` once every link on the way is
// followed: a link inside the folder may point anywhere. A texture not
// there yet is judged by the part of its path that exists.
bool staysInFolder(const std::string& folder, const std::string& texture)
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder.empty() ? "." : folder, error);
    if (error) return false;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(texture, error);
    if (error) return false;
    const std::filesystem::path inside = resolved.lexically_relative(base);
    return !inside.empty() && *inside.begin() != "..";
}

// The trailing slash is kept so that a file name can be appended directly; a path without a slash
// gives an empty string.
std::string directoryOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path)
{
    // A dot counts as an extension only after the last slash: "ui/hero.plist" becomes
    // "ui/hero.png", but "ui.v2/hero" becomes "ui.v2/hero.png".
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

// What tells one version of a file from another without reading it.
struct FileIdentity {
    long long size = -1;
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;
    unsigned long long inode = 0;
    unsigned long long device = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{static_cast<long long>(status.st_size), static_cast<long long>(status.st_mtim.tv_sec),
                        static_cast<long long>(status.st_mtim.tv_nsec), static_cast<unsigned long long>(status.st_ino),
                        static_cast<unsigned long long>(status.st_dev)};
}

} // namespace

struct FrameCache::KnownAtlas {
    std::size_t searchPathsVersion = 0;
    FileIdentity identity;
    ParsedAtlas atlas;
    std::string texturePath;
};

FrameCache::FrameCache() = default;
FrameCache::~FrameCache() = default;

FrameCache& FrameCache::instance()
{
    // Never destroyed: frames may be released by other objects' destructors at exit.
    static FrameCache* cache = new FrameCache;
    return *cache;
}

bool FrameCache::addAtlas(const std::string& plistFile)
{
    const std::string path = Files::instance().fullPathForName(plistFile);
    const std::size_t version = Files::instance().searchPathsVersion();
    const std::optional<FileIdentity> identity = identityOf(path);
    if (const auto known = atlases_.find(path); known != atlases_.end()) {
        if (identity && known->second->identity == *identity && known->second->searchPathsVersion == version)
            return addParsed(plistFile, path, *known->second);
        atlases_.erase(known);
    }

    const std::optional<std::string> text = Files::instance().readAll(path);
    if (!text) {
        log("cannot read atlas: %s", plistFile.c_str());
        return false;
    }
    ++parsed_;
    auto known = std::make_unique<KnownAtlas>();
    if (auto error = parseAtlas(*text, known->atlas)) {
        log("broken atlas %s: %s", plistFile.c_str(), error->c_str());
        return false;
    }

    // The texture lies beside the plist.
    known->texturePath = withPngExtension(path);
    if (!known->atlas.textureName.empty()) {
        const std::optional<std::string> name = nameInFolder(known->atlas.textureName);
        if (!name) {
            log("broken atlas %s: its texture \"%.200s\" lies outside the atlas's folder; refused", plistFile.c_str(),
                known->atlas.textureName.c_str());
            return false;
        }
        known->texturePath = directoryOf(path) + *name;
    }
    if (!addParsed(plistFile, path, *known)) return false;
    if (identity) {
        known->identity = *identity;
        known->searchPathsVersion = version;
        atlases_[path] = std::move(known);
    }
    return true;
}

// The links on the texture's way are looked at on every load: one may have
// been changed since the atlas was read.
bool FrameCache::addParsed(const std::string& plistFile, const std::string& path, const KnownAtlas& known)
{
    if (!known.atlas.textureName.empty() && !staysInFolder(directoryOf(path), known.texturePath)) {
        log("broken atlas %s: its texture \"%.200s\" leads out of the atlas's folder through a link; refused",
            plistFile.c_str(), known.atlas.textureName.c_str());
        return false;
    }
    Texture* texture = TextureCache::instance().get(known.texturePath);
    for (const ParsedFrame& parsed : known.atlas.frames) {
        SpriteFrame* frame = SpriteFrame::create(texture, parsed.rect, parsed.rotated, parsed.offset,
                                                 parsed.originalSize, parsed.name);
        addFrame(frame, parsed.name);
        for (const std::string& alias : parsed.aliases) addFrame(frame, alias);
    }
    return true;
}

// Each entry of frames_ owns one reference to its frame, so a frame stored under a name and two
// aliases is retained three times. Refusing null here lets the other methods release entries
// without a test.
void FrameCache::addFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) {
        log("frame cache: no frame given for %s", name.c_str());
        return;
    }
    // Retaining before the old frame is released matters when the same frame is added again under
    // its name: the reverse order could destroy it in between.
    frame->retain();
    auto [entry, inserted] = frames_.try_emplace(name, frame);
    if (!inserted) {
        SpriteFrame* old = entry->second;
        entry->second = frame;
        old->release();
    }
}

SpriteFrame* FrameCache::getFrame(const std::string& name)
{
    if (SpriteFrame* frame = findFrame(name)) return frame;
    // The insertion succeeds only for a name not seen before, so a sprite asking in every frame
    // logs once. The name stays recorded until clear().
    if (reportedMissing_.insert(name).second) log("sprite frame not found: %s", name.c_str());
    return nullptr;
}

// The silent look-up, for callers to whom a missing frame is no error. The pointer is borrowed:
// the cache keeps its reference and the caller gets none.
SpriteFrame* FrameCache::findFrame(const std::string& name) const
{
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second;
}

// The file name doubles as the cache key, so a second call returns the stored frame without asking
// for the texture again.
SpriteFrame* FrameCache::addFrameFromFile(const std::string& fileName)
{
    if (SpriteFrame* frame = findFrame(fileName)) return frame;
    SpriteFrame* frame = SpriteFrame::createFromTexture(TextureCache::instance().get(fileName), fileName);
    addFrame(frame, fileName);
    return frame;
}

void FrameCache::removeFrame(const std::string& name)
{
    auto found = frames_.find(name);
    if (found == frames_.end()) return;
    SpriteFrame* frame = found->second;
    // The entry goes before the reference, so the map never holds a pointer to a frame that the
    // release may have destroyed.
    frames_.erase(found);
    frame->release();
}

void FrameCache::clear()
{
    std::unordered_map<std::string, SpriteFrame*> old;
    // The entries move to a local map first, so code run by a frame's destructor finds the cache
    // already empty rather than half released.
    old.swap(frames_);
    reportedMissing_.clear();
    for (auto& [name, frame] : old) frame->release();
}

} // namespace engine
