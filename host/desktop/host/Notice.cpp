// The notice: a label on a dark band near the bottom of the screen, added
// to the running scene at a z-order above the game's own nodes. The text is
// wrapped in the label's own font (engine/TextWrap.h), so that the band and
// every line stay inside the screen's width whatever the text.
#include "Notice.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/TextWrap.h"

#include <algorithm>

namespace desktophost {
namespace {

constexpr int kNoticeZOrder = 1 << 30;
const char* const kNoticeName = "desktop notice";
constexpr float kFontSize = 30;
constexpr float kPadding = 16;
const char* const kFont = "Helvetica";

} // namespace

engine::Label* currentNotice()
{
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    engine::Node* notice = scene ? scene->getChildByName(kNoticeName) : nullptr;
    if (!notice) return nullptr;
    // The band is a child as well, so the cast picks out the label.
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
    engine::Label* label = engine::Label::createWithSystemFont(engine::wrapText(text, {kFont, kFontSize, true}, win.width - 4 * kPadding), kFont, kFontSize);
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
