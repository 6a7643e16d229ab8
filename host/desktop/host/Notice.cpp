// The notice: a label on a dark band near the bottom of the screen, added
// to the running scene at a z-order above the game's own nodes. The text is
// broken into lines between words, each measured in the label's own font,
// so that the band and every line stay inside the screen's width whatever
// the text (a word too long for a line is broken where it must).
#include "Notice.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Stage.h"

#include <algorithm>
#include <vector>

namespace desktophost {
namespace {

constexpr int kNoticeZOrder = 1 << 30;
const char* const kNoticeName = "desktop notice";
constexpr float kFontSize = 30;
constexpr float kPadding = 16;
const char* const kFont = "Helvetica";

float widthOf(const std::string& line)
{
    engine::Label* probe = engine::Label::createWithSystemFont(line, kFont, kFontSize);
    return probe->getContentSize().width;
}

// The longest start of `word` that fits, at least one character.
std::size_t fittingPart(const std::string& word, float width)
{
    std::size_t n = word.size();
    while (n > 1 && widthOf(word.substr(0, n)) > width) --n;
    return n;
}

std::string wrapped(const std::string& text, float width)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? text.size() : space + 1;
        if (word.empty()) continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (widthOf(longer) <= width) {
            line = longer;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        while (widthOf(word) > width) {
            const std::size_t part = fittingPart(word, width);
            lines.push_back(word.substr(0, part));
            word.erase(0, part);
        }
        line = word;
    }
    if (!line.empty()) lines.push_back(line);
    std::string result;
    for (const std::string& l : lines) result += (result.empty() ? "" : "\n") + l;
    return result;
}

} // namespace

engine::Label* currentNotice()
{
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    engine::Node* notice = scene ? scene->getChildByName(kNoticeName) : nullptr;
    if (!notice) return nullptr;
    for (engine::Node* child : notice->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
    return nullptr;
}

void showNotice(const std::string& text)
{
    engine::log("notice: %s", text.c_str());
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    if (!scene) return;
    if (engine::Node* old = scene->getChildByName(kNoticeName)) old->removeFromParent();

    const engine::Size win = engine::Stage::instance().getWinSize();
    engine::Label* label = engine::Label::createWithSystemFont(wrapped(text, win.width - 4 * kPadding), kFont, kFontSize);
    label->setColor({255, 255, 255});
    label->setAlignment(engine::TextAlignment::Center);
    const engine::Size size = label->getContentSize();
    const engine::Size band(std::min(win.width, size.width + 2 * kPadding), size.height + 2 * kPadding);
    engine::ColorLayer* background = engine::ColorLayer::create({0, 0, 0}, 210, band);
    background->setPosition((win.width - band.width) / 2, win.height * 0.18f - band.height / 2);
    label->setPosition(win.width / 2, win.height * 0.18f);

    engine::Node* notice = engine::Node::create();
    notice->setName(kNoticeName);
    notice->addChild(background);
    notice->addChild(label);
    scene->addChild(notice, kNoticeZOrder);
    for (engine::Node* part : {static_cast<engine::Node*>(background), static_cast<engine::Node*>(label)})
        part->runAction(engine::act::sequence({engine::act::delay(kNoticeSeconds), engine::act::fadeTo(0.5, 0)}));
    notice->runAction(engine::act::sequence({engine::act::delay(kNoticeSeconds + 0.5), engine::act::removeSelf()}));
}

} // namespace desktophost
