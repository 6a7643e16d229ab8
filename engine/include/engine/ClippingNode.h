// Shows its children only where its stencil node is drawn (or, inverted,
// only where it is not). Stencil pixels count when the alpha of the
// stencil's pictures is above the alpha threshold, whatever the stencil
// node's own opacity; the tutorial spotlight is an inverted clip with a soft
// round stencil that is transparent as a node.
#pragma once

#include "engine/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    // The clipping node holds a reference to the stencil; the stencil is not
    // one of its children but follows the clipping node's transform.
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Transform2& parentToWorld, std::uint8_t parentOpacity) override;

private:
    Node* stencil_ = nullptr;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

} // namespace engine
