// The level browser's touches. The list's menu swallows a touch that starts
// on a name, so its sliding layer never saw that drag; this listener comes
// before both, takes every touch while the list shows, hands the motion to
// the layer and decides itself what is a tap: a touch that never went
// farther than a few units from where it began, and ended on the name it
// began on.
#include "authoring/LevelBrowser.h"

#include "app/General.h"
#include "app/LevelEditor.h"
#include "widgets/SlidingLayer.h"

#include "engine/Menu.h"
#include "engine/Stage.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace {

// Before the list's menu (the engine's menus listen at −128) and every
// button of the game.
constexpr int browserTouchPriority = -129;
// As far as a tap may wander, as for a tap on the play field.
constexpr float tapMovementSquared = 49;

engine::MenuLabelItem* itemUnder(const LevelEditor& game, engine::Vec2 world)
{
    auto* menu = dynamic_cast<engine::Menu*>(game.fileListMenu);
    return menu ? menu->itemAt(world) : nullptr;
}

class BrowserTouches : public engine::Node {
public:
    explicit BrowserTouches(LevelEditor& game) : game_(game) {}
    ~BrowserTouches() override
    {
        dropListener();
        setPressed(nullptr);
    }

    void onEnter() override
    {
        Node::onEnter();
        dropListener();
        listener_ = engine::TouchListener::create();
        listener_->retain();
        listener_->setSwallowTouches(true);
        listener_->onTouchBegan = [this](engine::Touch* touch, engine::TouchEvent* event) {
            return began(touch, event);
        };
        listener_->onTouchMoved = [this](engine::Touch* touch, engine::TouchEvent* event) {
            if (!touch) return;
            const engine::Vec2 d = touch->getLocation() - start_;
            if (d.x * d.x + d.y * d.y > tapMovementSquared) wandered_ = true;
            if (SlidingLayer* layer = game_.fileListLayer) layer->onTouchMoved(touch, event);
        };
        listener_->onTouchEnded = [this](engine::Touch* touch, engine::TouchEvent* event) { ended(touch, event, true); };
        listener_->onTouchCancelled = [this](engine::Touch* touch, engine::TouchEvent* event) {
            ended(touch, event, false);
        };
        engine::Stage::instance().touches().addListener(listener_, browserTouchPriority);
    }

    void onExit() override
    {
        dropListener();
        Node::onExit();
    }

private:
    bool began(engine::Touch* touch, engine::TouchEvent* event)
    {
        if (!touch || !levelBrowserShown(game_)) return false;
        start_ = touch->getLocation();
        wandered_ = false;
        setPressed(itemUnder(game_, start_));
        if (SlidingLayer* layer = game_.fileListLayer) layer->onTouchBegan(touch, event);
        return true;
    }

    void ended(engine::Touch* touch, engine::TouchEvent* event, bool lifted)
    {
        if (SlidingLayer* layer = game_.fileListLayer) layer->onTouchEnded(touch, event);
        // Held until the choice has run: a list rebuilt meanwhile frees its items.
        engine::MenuLabelItem* item = pressed_;
        const engine::KeepAlive keep(item);
        setPressed(nullptr);
        if (lifted && touch && item && !wandered_ && itemUnder(game_, touch->getLocation()) == item) item->activate();
    }

    void setPressed(engine::MenuLabelItem* item)
    {
        if (item) item->retain();
        if (pressed_) pressed_->release();
        pressed_ = item;
    }

    void dropListener()
    {
        if (!listener_) return;
        engine::Stage::instance().touches().removeListener(listener_);
        listener_->release();
        listener_ = nullptr;
    }

    LevelEditor& game_;
    engine::TouchListener* listener_ = nullptr;
    engine::MenuLabelItem* pressed_ = nullptr; // retained
    engine::Vec2 start_;
    bool wandered_ = false;
};

} // namespace

engine::Node* createLevelBrowserTouches(LevelEditor& game)
{
    return engine::createNode<BrowserTouches>(game);
}
