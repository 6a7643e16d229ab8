// The desktop program's resource folders, fixed when it is built.
#include "SearchPaths.h"

namespace desktop {

std::vector<std::string> resourceSearchPaths()
{
    return {UPSTAIRS_GENERATED_RESOURCES, UPSTAIRS_RESOURCES, std::string(UPSTAIRS_RESOURCES) + "/levels"};
}

} // namespace desktop
