// Menus of label items. While on stage the menu has one swallowing touch
// listener; a touch is claimed only when it begins on an enabled, visible
// item of a menu that shows, and the item is activated when that touch ends
// on it again. The menu holds a reference to the pressed item until the
// touch is over, so an item removed meanwhile is never activated.
//
// Item call-backs run inside the touch dispatch and may remove the menu or
// the item: both are kept alive until the handler has returned.
#include "engine/Menu.h"

#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace engine {

MenuLabelItem* MenuLabelItem::create(Label* label, std::function<void(MenuLabelItem*)> onActivate)
{
    return createNode<MenuLabelItem>(label, std::move(onActivate));
}

MenuLabelItem::MenuLabelItem(Label* label, std::function<void(MenuLabelItem*)> onActivate)
    : label_(label), onActivate_(std::move(onActivate))
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

// The label covers the item exactly: the item's content is the label's box.
bool MenuLabelItem::init()
{
    if (!label_) {
        log("menu item: no label given");
        return false;
    }
    label_->setAnchorPoint(Vec2());
    label_->setPosition(Vec2());
    addChild(label_);
    setContentSize(label_->getContentSize());
    return Node::init();
}

void MenuLabelItem::activate()
{
    if (!enabled_ || !onActivate_) return;
    KeepAlive keep(this);
    onActivate_(this);
}

Menu* Menu::create(std::initializer_list<MenuLabelItem*> items)
{
    return create(std::vector<MenuLabelItem*>(items));
}

Menu* Menu::create(const std::vector<MenuLabelItem*>& items)
{
    Menu* menu = createNode<Menu>();
    for (MenuLabelItem* item : items) menu->addItem(item);
    return menu;
}

Menu::~Menu()
{
    if (pressed_) pressed_->release();
    if (listener_) {
        Stage::instance().touches().removeListener(listener_);
        listener_->release();
    }
}

void Menu::addItem(MenuLabelItem* item)
{
    if (!item) {
        log("menu: no item given");
        return;
    }
    addChild(item);
}

void Menu::alignItemsVertically(float padding)
{
    std::vector<MenuLabelItem*> items;
    float total = 0;
    for (Node* child : getChildren())
        if (auto* item = dynamic_cast<MenuLabelItem*>(child)) {
            items.push_back(item);
            total += item->getContentSize().height * item->getScaleY();
        }
    if (items.empty()) return;
    total += padding * static_cast<float>(items.size() - 1);
    float top = total / 2;
    for (MenuLabelItem* item : items) {
        const float height = item->getContentSize().height * item->getScaleY();
        item->setPosition(0, top - height / 2);
        top -= height + padding;
    }
}

void Menu::onEnter()
{
    Node::onEnter();
    if (!listener_) {
        listener_ = TouchListener::create();
        listener_->retain();
        listener_->setSwallowTouches(true);
        // The listener is unregistered before the menu goes (onExit, destructor),
        // so the handlers never outlive `this`.
        listener_->onTouchBegan = [this](Touch* touch, TouchEvent*) {
            if (pressed_) return false; // one touch at a time
            for (const Node* node = this; node; node = node->getParent())
                if (!node->isVisible()) return false;
            pressed_ = itemAt(touch->getLocation());
            if (pressed_) pressed_->retain();
            return pressed_ != nullptr;
        };
        listener_->onTouchEnded = [this](Touch* touch, TouchEvent*) {
            KeepAlive keepMenu(this);
            MenuLabelItem* item = pressed_;
            pressed_ = nullptr;
            if (!item) return;
            if (itemAt(touch->getLocation()) == item) item->activate();
            item->release();
        };
        listener_->onTouchCancelled = [this](Touch*, TouchEvent*) {
            if (pressed_) pressed_->release();
            pressed_ = nullptr;
        };
    }
    Stage::instance().touches().addListener(listener_, priority_);
}

void Menu::onExit()
{
    if (listener_) Stage::instance().touches().removeListener(listener_);
    if (pressed_) pressed_->release();
    pressed_ = nullptr;
    Node::onExit();
}

MenuLabelItem* Menu::itemAt(Vec2 world) const
{
    const CountedList<Node>& children = getChildren();
    for (std::size_t i = children.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuLabelItem*>(children[i]);
        if (!item || !item->isEnabled() || !item->isVisible()) continue;
        const Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).contains(item->convertToNodeSpace(world))) return item;
    }
    return nullptr;
}

} // namespace engine
