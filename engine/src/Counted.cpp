// Reference counting and the pending-release pool.
#include "engine/Counted.h"

#include <vector>

namespace engine {
namespace {
std::vector<Counted*>& pool()
{
    static std::vector<Counted*> objects;
    return objects;
}
} // namespace

void Counted::release()
{
    if (--references_ == 0) delete this;
}

Counted* Counted::autorelease()
{
    PendingReleases::add(this);
    return this;
}

void PendingReleases::add(Counted* object)
{
    pool().push_back(object);
}

void PendingReleases::drain()
{
    // Releasing may destroy objects whose destructors autorelease others;
    // keep draining until the pool stays empty.
    while (!pool().empty()) {
        std::vector<Counted*> batch;
        batch.swap(pool());
        for (Counted* object : batch) object->release();
    }
}

std::size_t PendingReleases::size()
{
    return pool().size();
}

} // namespace engine
