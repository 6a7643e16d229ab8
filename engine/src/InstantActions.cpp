// Actions that happen at once: visibility, removal and call-backs.
#include "engine/Actions.h"
#include "engine/Node.h"

#include <functional>
#include <utility>

namespace engine::act {
namespace {

// Each factory below packs its work into a function object that runs only when perform() is
// called. Work on a node goes through made() into a Perform, which passes it the target_ held at
// that moment, so no node is needed at creation; call() builds a Call instead.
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

// Holds the call-back itself, not wrapped in a second function object: a
// zombie makes one on every step.
class Call : public InstantAction {
public:
    explicit Call(std::function<void()> callBack) : callBack_(std::move(callBack)) {}

protected:
    void perform() override
    {
        // Calling an empty std::function would throw, so an empty call-back makes the action do
        // nothing.
        if (callBack_) callBack_();
    }

private:
    std::function<void()> callBack_;
};

Action* autoreleased(Action* action)
{
    action->autorelease();
    return action;
}

Action* made(std::function<void(Node*)> body) { return autoreleased(new Perform(std::move(body))); }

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
    return autoreleased(new Call(std::move(callBack)));
}

Action* callWithNode(std::function<void(Node*)> callBack)
{
    return made(std::move(callBack));
}

Action* callWithValues(std::function<void(Node*, const ValueList&)> callBack, ValueList values)
{
    return made([callBack = std::move(callBack), values = std::move(values)](Node* target) {
        // The lambda fills body_ even when callBack is empty, so the test in Perform cannot catch
        // that case and it is checked here.
        if (callBack) callBack(target, values);
    });
}

} // namespace engine::act
