// The one application object of the program.
#include "engine/AppBase.h"

namespace engine {
namespace {
AppBase* currentApp = nullptr;
}

AppBase::AppBase()
{
    currentApp = this;
}

AppBase::~AppBase()
{
    if (currentApp == this) currentApp = nullptr;
}

AppBase* AppBase::current()
{
    return currentApp;
}

} // namespace engine
