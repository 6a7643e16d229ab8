// The head-up display along the top of the screen, built once with the
// scene. Positions follow the bar, which follows the top edge of the screen
// on every supported height.
#include "app/General.h"
#include "app/LevelEditor.h"

#include "ui/Layout.h"
#include "ui/ZOrderTable.h"
#include "widgets/TouchableSprite.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

const char* const hudFont = "acknowtt.ttf";
constexpr engine::Color3 timerGreen{57, 251, 62};

// The picture comes either from a file of its own or from a frame in the cache; everything else is
// the same for both. Lower priorities catch a touch first, so the pause and mine buttons, made
// with 9, win over the bar they stand near, made with 10, and swallowing keeps the touch from
// going further.
TouchableSprite* hudButton(const char* frameOrFile, bool fromFile, int priority)
{
    TouchableSprite* button = fromFile ? TouchableSprite::createWithFile(frameOrFile, 0, 0, 0, true, true, 10, true)
                                       : TouchableSprite::createWithFrame(frameOrFile, 0, 0, 0, true, true, 10, true);
    button->setPriority(priority);
    button->setSwallow(true);
    return button;
}

// Sets neither anchor nor alignment and does not add the label to the tree; the caller does that.
engine::Label* ttfLabel(const char* text, float size, engine::Color3 color, engine::Vec2 position)
{
    engine::Label* label = engine::Label::createWithTTF(text, hudFont, size);
    label->setColor(color);
    label->setPosition(position);
    return label;
}

} // namespace

// The bar has to be placed first, because the timer, captions, buttons and keys take their height,
// and many their x as well, from its position.
void LevelEditor::initHud()
{
    const float width = General::windowSize.width;
    const float height = General::windowSize.height;
    const engine::Vec2 centre = General::centerPoint;
    const float lift = layerLift();

    hudBar = hudButton("ingame_plashka.png", true, 10);
    // The bar's upper edge meets the top of the screen: half the height up from the centre, then
    // half the bar's own height down. The lift makes up for the layer standing that much lower.
    hudBar->setPosition(centre.x, centre.y + height / 2 - hudBar->getContentSize().height / 2 + lift);
    addChild(hudBar, zorder::hudBar);
    const engine::Vec2 bar = hudBar->getPosition();
    const float row = bar.y - 52;

    timerField = engine::Sprite::createWithFrameName("ingame_timer_field.png");
    timerField->setPosition(bar.x + 24, row + 4);
    timerField->setVisible(false);
    addChild(timerField, zorder::hudIcons);
    passIcon = engine::Sprite::createWithFrameName("pass_out.png");
    // This is 16 right of the bar's centre and so 8 left of the timer field. The two share one
    // place, and both are built hidden.
    passIcon->setPosition(bar.x - 8 + 24, row + 6);
    passIcon->setVisible(false);
    addChild(passIcon, zorder::hudIcons);

    bigCountdownLabel = ttfLabel("00:15", 250, {255, 0, 0}, {centre.x, centre.y + 150 + lift});
    bigCountdownLabel->setAnchorPoint({0.5f, 0.5f});
    bigCountdownLabel->setAlignment(engine::TextAlignment::Center);
    // Hidden by opacity and not by setVisible, so a fade is enough to bring it up.
    bigCountdownLabel->setOpacity(0);
    addChild(bigCountdownLabel, zorder::hudCountdown);
    const engine::Vec2 field = timerField->getPosition();
    // Minutes end at field.x − 3 and seconds begin at field.x + 6, with the colon at field.x + 1
    // between them. Anchored on their inner edges, the digits grow outwards and the colon stays
    // put whatever their width.
    timerMinutesLabel = ttfLabel("00", 40, timerGreen, {field.x + 2 - 5, field.y + 4});
    timerMinutesLabel->setAnchorPoint({1, 0.5f});
    timerMinutesLabel->setAlignment(engine::TextAlignment::Right);
    timerColonLabel = ttfLabel(":", 40, timerGreen, {field.x + 2 - 1, field.y + 4});
    timerSecondsLabel = ttfLabel("00", 40, timerGreen, {field.x + 6, field.y + 4});
    timerSecondsLabel->setAnchorPoint({0, 0.5f});
    timerSecondsLabel->setAlignment(engine::TextAlignment::Left);
    // The clock is three separate labels beside the field sprite, so showing or hiding it means
    // switching all four nodes.
    for (engine::Label* label : {timerMinutesLabel, timerColonLabel, timerSecondsLabel}) {
        label->setVisible(false);
        addChild(label, zorder::hudLabels);
    }

    TouchableSprite* pauseButton = hudButton("pause_button_off.png", false, 9);
    pauseButton->setLitFileTexture("pause_button_on.png");
    pauseButton->setAdditionalTouchArea(100, 100);
    // pausePressed itself refuses while play is locked or a window or tutorial is up, so the
    // button needs no state of its own.
    pauseButton->setEndedAction([this](engine::Node*) { pausePressed(); });
    pauseButton->setPosition(pauseButton->getContentSize().width / 2 + 10, row + 5);
    addChild(pauseButton, zorder::hudLabels);
    exitLabel = engine::Label::createWithSystemFont("EXIT", "Helvetica", 18);
    exitLabel->setColor(engine::colors::black);
    exitLabel->setPosition(bar.x - 59, row + 4);
    addChild(exitLabel, zorder::hudLabels);
    floorCaptionLabel = engine::Label::createWithSystemFont("FLOOR:", "Helvetica", 18);
    floorCaptionLabel->setColor(engine::colors::white);
    floorCaptionLabel->setPosition(bar.x - 210, row + 4);
    addChild(floorCaptionLabel, zorder::hudLabels);
    // Anchored on its left edge, so one-digit and two-digit floors start at the same x beside the
    // caption.
    floorNumberLabel = ttfLabel("20", 60, engine::colors::white, {bar.x - 167, row + 11});
    floorNumberLabel->setAnchorPoint({0, 0.5f});
    floorNumberLabel->setAlignment(engine::TextAlignment::Left);
    addChild(floorNumberLabel, zorder::hudLabels);

    mineButton = hudButton("tnt_out.png", false, 9);
    mineButton->setEndedAction([this](engine::Node*) { tntPressed(); });
    mineButton->setPosition(width - 67, row - 7);
    addChild(mineButton, zorder::hudIcons);
    // Placed from the button's position, so the button must be positioned before this. It stays
    // hidden until there is a count to show, as after a video reward.
    mineCountLabel = ttfLabel("20", 30, engine::colors::white,
                              {mineButton->getPositionX() - 30, mineButton->getPositionY() + 6});
    mineCountLabel->setVisible(false);
    addChild(mineCountLabel, zorder::hudIconLabels);
    // Counted from the right edge, with 46 more taken off below: the icons stand 146, 173 and 200
    // in from it, so keyIcon1 is the rightmost.
    const float keyOffsets[] = {100, 127, 154};
    engine::Sprite** keyIcons[] = {&keyIcon1, &keyIcon2, &keyIcon3};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* icon = engine::Sprite::createWithFrameName("key_out.png");
        icon->setPosition(width - keyOffsets[i] - 46, row + 5);
        addChild(icon, zorder::hudIcons);
        *keyIcons[i] = icon;
    }
}
