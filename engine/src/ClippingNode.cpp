// Clipping nodes. The stencil is not a child: it shares the clipping node's
// transform and life on stage (it enters, leaves and is cleaned up with it)
// and is drawn first, between beginClip and clipContent; the node itself and
// its children follow, between clipContent and endClip.
//
// Without a visible stencil nothing is marked, so a plain clip shows nothing
// and an inverted one shows everything, unclipped.
#include "engine/ClippingNode.h"

#include "engine/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() { return createNode<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil)
{
    ClippingNode* node = create();
    node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode()
{
    if (stencil_) stencil_->release();
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == stencil_) return;
    if (stencil) stencil->retain();
    Node* old = stencil_;
    stencil_ = stencil;
    if (old) {
        // A replaced stencil leaves like a removed child.
        if (isRunning()) old->onExit();
        old->cleanup();
        old->release();
    }
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit()
{
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    Node::cleanup();
    if (stencil_) stencil_->cleanup();
}

void ClippingNode::visit(Renderer& renderer, const Transform2& parentToWorld, std::uint8_t parentOpacity)
{
    if (!isShown()) return;
    if (!stencil_ || !stencil_->isShown()) {
        if (inverted_) Node::visit(renderer, parentToWorld, parentOpacity);
        return;
    }
    renderer.beginClip(alphaThreshold_, inverted_);
    // The stencil marks by the shape of its pictures: a stencil kept
    // transparent as a node of its own (the tutorial's spotlight hole) still
    // cuts its hole. Only its own opacity is lifted, and only while it marks.
    const std::uint8_t stencilOpacity = stencil_->getOpacity();
    stencil_->setOpacity(255);
    stencil_->visit(renderer, getNodeToParentTransform().then(parentToWorld), 255);
    stencil_->setOpacity(stencilOpacity);
    renderer.clipContent();
    Node::visit(renderer, parentToWorld, parentOpacity);
    renderer.endClip();
}

} // namespace engine
