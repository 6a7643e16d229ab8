// The scene-graph node. Children are sorted lazily, by local z-order and
// then by order of arrival; every change of the child list goes through
// detachChild or addChild so that parent links, stage entry and clean-up
// stay consistent. A detached child's entry becomes a hole that the next
// read of the list (or a list half made of holes) squeezes out, keeping the
// order of the others; so removing any number of children one by one costs
// one pass over the list, not one per child. Nothing outside sees a hole:
// getChildren hands out a squeezed copy.
#include "engine/Node.h"

#include "engine/ActionRunner.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/Stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
// One counter serves all nodes. addChild and setLocalZOrder both take the next value, so among
// siblings of equal z-order the one added or re-ordered last sorts last.
std::uint64_t nextArrival = 0;
}

Node* Node::create()
{
    return createNode<Node>();
}

Node::~Node()
{
    // A child may outlive this node through a reference held elsewhere, so its link back is
    // cleared here. Holes in the list are null and are skipped.
    for (Node* child : children_)
        if (child) child->parent_ = nullptr;
}

void Node::setPosition(Vec2 position)
{
    position_ = position;
}

std::uint8_t Node::getDisplayedOpacity() const
{
    // Recurses upwards until a parent does not cascade. An opacity of 128 under a cascading parent
    // shown at 128 gives 128 * 128 / 255, cut to 64.
    if (parent_ && parent_->cascadeOpacity_)
        return static_cast<std::uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
    return opacity_;
}

void Node::setLocalZOrder(int z)
{
    localZOrder_ = z;
    // Setting the same z again still takes a new arrival, which moves the node after its siblings
    // of that z.
    arrival_ = ++nextArrival;
    if (parent_) parent_->childrenSorted_ = false;
}

void Node::addChild(Node* child)
{
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder)
{
    addChild(child, localZOrder, child ? child->tag_ : -1);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) {
        log("addChild: no child given");
        return;
    }
    // A node that has a parent is refused, not moved: it must be removed from the old parent
    // first.
    if (child->parent_ || child == this) {
        log("addChild: the node already has a parent");
        return;
    }
    // Taken before the push, the size is the slot the child is about to fill. Holes count too,
    // since the index is a position in the raw list.
    child->indexInParent_ = children_.size();
    children_.pushBack(child);
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    child->arrival_ = ++nextArrival;
    childrenSorted_ = false;
    // Entering comes last because onEnter may look at the parent or remove the child again, and
    // both need the links complete. Under a parent that is not running, the child enters later,
    // with the parent's own onEnter.
    if (running_) child->onEnter();
}

// Rebuilds the list without its holes and renumbers the rest: A, hole, B becomes A, B, and B's
// index goes from 2 to 1. It is const because reading the list triggers it.
void Node::compactChildren() const
{
    if (holes_ == 0) return;
    CountedList<Node> kept;
    for (Node* child : children_)
        if (child) {
            child->indexInParent_ = kept.size();
            kept.pushBack(child);
        }
    children_.swap(kept);
    holes_ = 0;
}

void Node::sortChildren() const
{
    // This must come before the early return, since a list still in order may have holes, and
    // before the sort, whose comparison reads through every pointer.
    compactChildren();
    if (childrenSorted_) return;
    // This copy keeps its hold on the children while children_ is emptied and refilled; `order`
    // has only bare pointers.
    CountedList<Node> sorted = children_;
    std::vector<Node*> order(sorted.begin(), sorted.end());
    // Pairs of z and arrival (1, 4), (0, 9), (1, 2) come out as (0, 9), (1, 2), (1, 4).
    std::stable_sort(order.begin(), order.end(), [](const Node* l, const Node* r) {
        if (l->localZOrder_ != r->localZOrder_) return l->localZOrder_ < r->localZOrder_;
        return l->arrival_ < r->arrival_;
    });
    children_.clear();
    for (Node* child : order) {
        child->indexInParent_ = children_.size();
        children_.pushBack(child);
    }
    childrenSorted_ = true;
}

// Hands out the live list without copying it, so adding or removing children changes what the
// caller is walking. Code that calls handlers takes getChildren's copy instead.
const CountedList<Node>& Node::sortedChildren() const
{
    sortChildren();
    return children_;
}

CountedList<Node> Node::getChildren() const
{
    return sortedChildren();
}

Node* Node::getChildByTag(int tag) const
{
    // Looks at direct children only. When several share the tag, the first in drawing order wins.
    for (Node* child : sortedChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : sortedChildren())
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::detachChild(Node* child, bool cleanupChild)
{
    // The parent's list may hold the last reference, and the child is still used after its exit
    // code has run.
    KeepAlive keep(child);
    // Not again for a child whose own onExit is removing it.
    if (child->running_) child->onExit();
    // Without clean-up the child keeps its actions and scheduled calls, ready to be added again.
    if (cleanupChild) child->cleanup();
    // onExit may have run code that removed the child already.
    if (child->parent_ != this) return;
    child->parent_ = nullptr;
    // One of a batch that removeAllChildren holds: it is in no list here.
    if (child->indexInParent_ == leavingAll) return;
    // Nulling the slot instead of erasing it keeps the siblings' stored indices right.
    children_.set(child->indexInParent_, nullptr);
    // With five slots the first two removals leave holes (2 and 4 are not above 5); the third
    // gives 6 and squeezes the list.
    if (++holes_ * 2 > children_.size()) compactChildren();
}

void Node::removeChild(Node* child, bool cleanupChild)
{
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild)
{
    // An unknown tag yields null, which removeChild ignores.
    removeChild(getChildByTag(tag), cleanupChild);
}

void Node::removeAllChildrenWithCleanup(bool cleanupChildren)
{
    CountedList<Node> leaving;
    // The swap empties children_ before any handler runs, so children added meanwhile go into a
    // fresh list. The old holes leave with the batch, hence the reset count.
    leaving.swap(children_);
    holes_ = 0;
    childrenSorted_ = true;
    // Their onExit may remove a sibling of the batch (detachChild then only
    // lets it go) or add new children, which stay.
    for (Node* child : leaving)
        if (child) child->indexInParent_ = leavingAll;
    for (Node* child : leaving) {
        // Skips holes, children a sibling's exit has already let go, and those added again since,
        // whose index is an ordinary one.
        if (!child || child->parent_ != this || child->indexInParent_ != leavingAll) continue;
        if (child->running_) child->onExit();
        if (cleanupChildren) child->cleanup();
        // Checked again because the exit or clean-up just run may have moved the child elsewhere.
        if (child->parent_ == this && child->indexInParent_ == leavingAll) child->parent_ = nullptr;
    }
}

void Node::onEnter()
{
    // Set before the children enter: a child added by one of their handlers is entered by
    // addChild, and the copy below, taken earlier, does not enter it twice.
    running_ = true;
    const CountedList<Node> entering = getChildren();
    for (Node* child : entering)
        if (child->parent_ == this) child->onEnter();
}

void Node::onExit()
{
    const CountedList<Node> leaving = getChildren();
    // Children leave before this node stops running; one that a sibling's exit has removed is
    // passed over.
    for (Node* child : leaving)
        if (child->parent_ == this) child->onExit();
    running_ = false;
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAll();
    const CountedList<Node> all = getChildren();
    for (Node* child : all) child->cleanup();
}

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    Stage::instance().actions().add(action, this);
    return action;
}

void Node::stopAllActions()
{
    Stage::instance().actions().stopAll(this);
}

void Node::stopAction(Action* action)
{
    // Goes by the action alone; this node plays no part in the choice.
    Stage::instance().actions().stop(action);
}

void Node::stopActionByTag(int tag)
{
    Stage::instance().actions().stopByTag(this, tag);
}

Action* Node::getActionByTag(int tag) const
{
    return Stage::instance().actions().findByTag(this, tag);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return Stage::instance().actions().countFor(this);
}

void Node::schedule(std::function<void(float)> call, float interval, const std::string& key)
{
    Stage::instance().scheduler().schedule(this, key, std::move(call), interval, false);
}

void Node::scheduleOnce(std::function<void(float)> call, float delay, const std::string& key)
{
    Stage::instance().scheduler().schedule(this, key, std::move(call), delay, true);
}

void Node::unschedule(const std::string& key)
{
    Stage::instance().scheduler().unschedule(this, key);
}

void Node::unscheduleAll()
{
    Stage::instance().scheduler().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const
{
    return Stage::instance().scheduler().isScheduled(this, key);
}

void Node::pause()
{
    paused_ = true;
}

void Node::resume()
{
    paused_ = false;
}

Transform2 Node::getNodeToParentTransform() const
{
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    Transform2 t;
    // Clockwise on screen with y pointing up.
    t.a = cosine * scaleX_;
    // At 90 degrees and scale 1, b is -1 and c is 1, so the point (1, 0) turns to (0, -1).
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    // Shifts the content so that its anchor lands on position_. An unrotated 100 by 50 node
    // anchored at its middle and placed at (200, 100) gets the offset (150, 75).
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Transform2 Node::getNodeToWorldTransform() const
{
    Transform2 t = getNodeToParentTransform();
    // Order matters: the node's own transform applies first, then each parent's, going outwards.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->getNodeToParentTransform());
    return t;
}

Transform2 Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const
{
    const Vec2 p = convertToNodeSpace(worldPoint);
    // Measures from the anchor, not the content's corner: in a 100 by 50 node anchored at its
    // middle, (60, 25) becomes (10, 0).
    return {p.x - anchor_.x * contentSize_.width, p.y - anchor_.y * contentSize_.height};
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const
{
    return convertToWorldSpace({nodePoint.x + anchor_.x * contentSize_.width,
                                nodePoint.y + anchor_.y * contentSize_.height});
}

Rect Node::getBoundingBox() const
{
    // In the parent's coordinates, and from this node's own content size; children that stick out
    // are not counted.
    return getNodeToParentTransform().bounds(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getWorldBoundingBox() const
{
    return getNodeToWorldTransform().bounds(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::draw(Renderer&, const Transform2&, std::uint8_t) {}

// The opacity passed in is unused, as getDisplayedOpacity works it out from the parents. A node
// not shown hides its whole subtree.
void Node::visit(Renderer& renderer, const Transform2& parentToWorld, std::uint8_t)
{
    if (!isShown()) return;
    const Transform2 toWorld = getNodeToParentTransform().then(parentToWorld);
    const std::uint8_t shown = getDisplayedOpacity();
    const CountedList<Node>& children = sortedChildren();
    std::size_t i = 0;
    // Children below z-order 0 are drawn behind their parent.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        children[i]->visit(renderer, toWorld, shown);
    draw(renderer, toWorld, shown);
    // Carries on from the same index: z-orders -1, 0, 2 draw as the first child, this node, then
    // the other two.
    for (; i < children.size(); ++i) children[i]->visit(renderer, toWorld, shown);
}

} // namespace engine
