// The scene-graph node: transform, look, children and life on stage.
//
// Ownership: a parent holds one reference to each child; `removeFromParent`
// drops it (and, with clean-up, stops the child's actions and scheduled
// calls first). Plain pointers to a node stay valid while it is in the graph.
// Children are kept in local z-order, then in order of arrival; changing a
// child's z-order makes it the latest arrival of its new z-order. Removing a
// child costs the same however many siblings it has: a floor change removes
// hundreds of sprites from one layer.
//
// Actions and scheduled calls of a node advance only while the node is on
// stage (between onEnter and onExit) and not paused.
#pragma once

#include "engine/Counted.h"
#include "engine/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Action;
class Renderer;

class Node : public Counted {
public:
    static Node* create();
    Node() = default;
    ~Node() override;

    // Second construction step of the create pattern; false means the object
    // is unusable and `create` must destroy it.
    virtual bool init() { return true; }

    // --- transform (position and anchor in the parent's space, y up) ---
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // (0, 0) is the lower-left corner of the content, (1, 1) the upper right.
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size) { contentSize_ = size; }
    Size getContentSize() const { return contentSize_; }

    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise on screen.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // Mirroring of the node's own picture; children are not mirrored.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // --- look ---
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    // With cascading on, children are drawn with their opacity multiplied by
    // this node's displayed opacity. Off by default.
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(Color3 color) { color_ = color; }
    Color3 getColor() const { return color_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    // Subclasses may add rules of their own (a faint button counts as
    // invisible to touches); drawing only ever asks isShown().
    virtual bool isVisible() const { return visible_; }
    bool isShown() const { return visible_; }

    // --- identity and order ---
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    // --- children ---
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    // Sorted by local z-order, then order of arrival. A copy of the list
    // (it holds a reference per child), so a walk over it may add or remove
    // children: the walk meets every child that was there when it began, and
    // one removed meanwhile lives on until the walk ends.
    CountedList<Node> getChildren() const;
    std::size_t getChildrenCount() const { return children_.size() - holes_; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Node* getParent() const { return parent_; }

    // May destroy this node when the parent held the last reference; safe to
    // call from the node's own action call-back (the action runner keeps the
    // node alive until its call-back returns).
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);

    // --- life on stage ---
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops every action and scheduled call of this node and its children.
    virtual void cleanup();

    // --- actions (see Actions.h for the kinds) ---
    // The node keeps the action until it is done or stopped; returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduled calls, one per key ---
    // `call` runs every `interval` seconds of virtual time (every tick when
    // the interval is 0) with the interval (or the tick) as argument.
    // Scheduling a key again replaces its entry.
    void schedule(std::function<void(float)> call, float interval, const std::string& key);
    // Runs once, `delay` seconds from now.
    void scheduleOnce(std::function<void(float)> call, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // Pausing stops the node's actions and scheduled calls where they stand;
    // resuming lets them go on. Children are not affected.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- coordinates ---
    Transform2 getNodeToParentTransform() const;
    Transform2 getNodeToWorldTransform() const;
    Transform2 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The same, measured from the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    // The content rectangle in world space.
    Rect getWorldBoundingBox() const;

    // --- drawing ---
    // Draws this node's own picture.
    virtual void draw(Renderer& renderer, const Transform2& toWorld, std::uint8_t opacity);
    // Draws the subtree of a shown node: children below z-order 0 behind it,
    // then the node, then the other children. Clipping nodes draw their way.
    virtual void visit(Renderer& renderer, const Transform2& parentToWorld, std::uint8_t parentOpacity);

private:
    void sortChildren() const;
    void compactChildren() const;
    // The list itself, sorted, for walks that change no child list.
    const CountedList<Node>& sortedChildren() const;
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool flippedX_ = false;
    bool flippedY_ = false;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3 color_;
    bool visible_ = true;
    int tag_ = -1;
    std::string name_;
    int localZOrder_ = 0;
    std::uint64_t arrival_ = 0;

    // A removed child leaves a null entry (a hole) until the list is next
    // read or holes are half of it; each child knows its entry, or holds
    // `leavingAll` while removeAllChildren takes it out with its siblings.
    mutable CountedList<Node> children_;
    mutable std::size_t holes_ = 0;
    static constexpr std::size_t leavingAll = static_cast<std::size_t>(-1);
    std::size_t indexInParent_ = 0;
    mutable bool childrenSorted_ = true;
    Node* parent_ = nullptr;
    bool running_ = false;
    bool paused_ = false;
};

// Creation pattern shared by every node type: new, init, autorelease.
template <class T, class... Args>
T* createNode(Args&&... args)
{
    T* node = new T(std::forward<Args>(args)...);
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

} // namespace engine
