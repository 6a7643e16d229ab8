// Actions that happen at once: visibility, removal and call-backs.
#include "engine/Actions.h"
#include "engine/Node.h"

namespace engine::act {
namespace {

// Wraps a function of the target node in an action. The factories below differ only in the
// function they pass to made(), and perform() later runs it with target_.
class Perform : public InstantAction {
public:
    explicit Perform(std::function<void(Node*)> body) : body_(std::move(body)) {}

protected:
    void perform() override
    {
        if (body_) body_(target_);
    }

private:
    std::function<void(Node*)> body_;
};

Action* made(std::function<void(Node*)> body)
{
    Action* action = new Perform(std::move(body));
    action->autorelease();
    return action;
}

} // namespace

Action* show()
{
    return made([](Node* target) { target->setVisible(true); });
}

Action* hide()
{
    return made([](Node* target) { target->setVisible(false); });
}

Action* removeSelf()
{
    return made([](Node* target) { target->removeFromParentAndCleanup(true); });
}

Action* call(std::function<void()> callBack)
{
    // This lambda is never empty itself, so the test in perform() cannot catch an empty callBack;
    // it needs its own.
    return made([callBack = std::move(callBack)](Node*) {
        if (callBack) callBack();
    });
}

Action* callWithNode(std::function<void(Node*)> callBack)
{
    // The function is passed on unwrapped, so an empty one is caught by perform().
    return made(std::move(callBack));
}

Action* callWithValues(std::function<void(Node*, const ValueList&)> callBack, ValueList values)
{
    return made([callBack = std::move(callBack), values = std::move(values)](Node* target) {
        if (callBack) callBack(target, values);
    });
}

} // namespace engine::act
