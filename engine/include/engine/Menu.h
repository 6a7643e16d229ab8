// A simple menu: label items stacked vertically that call back when tapped.
// The menu listens to touches at a fixed priority while it is on stage and
// swallows the touches that start on one of its items.
#pragma once

#include "engine/Label.h"
#include "engine/Node.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

class TouchListener;

class MenuLabelItem : public Node {
public:
    // The item holds the label as its child; its content size is the label's.
    static MenuLabelItem* create(Label* label, std::function<void(MenuLabelItem*)> onActivate);
    MenuLabelItem(Label* label, std::function<void(MenuLabelItem*)> onActivate);
    bool init() override;

    Label* getLabel() const { return label_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Called when a touch that began on the item ends on it.
    void activate();

private:
    Label* label_;
    std::function<void(MenuLabelItem*)> onActivate_;
    bool enabled_ = true;
};

class Menu : public Node {
public:
    static Menu* create(std::initializer_list<MenuLabelItem*> items);
    static Menu* create(const std::vector<MenuLabelItem*>& items);
    ~Menu() override;

    void addItem(MenuLabelItem* item);
    // Centres the items on the menu's origin, top to bottom, `padding` apart.
    void alignItemsVertically(float padding = 5);
    void setTouchPriority(int priority) { priority_ = priority; }
    int getTouchPriority() const { return priority_; }

    void onEnter() override;
    void onExit() override;

    // The topmost enabled, visible item under the point (world space), or null.
    MenuLabelItem* itemAt(Vec2 world) const;

private:

    TouchListener* listener_ = nullptr;
    MenuLabelItem* pressed_ = nullptr;
    int priority_ = -128;
};

} // namespace engine
