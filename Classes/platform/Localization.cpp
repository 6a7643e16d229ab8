// A thin layer over the host's localized strings; see Localization.h.
#include "platform/Localization.h"

#include "engine/Log.h"
#include "platform/HostServices.h"

#include <cstring>

const char* Localization::getString(const char* key)
{
    if (!key) {
        engine::log("Localization::getString: null key");
        return "";
    }
    const char* text = jni_getLocalizationStr(key);
    // A null answer becomes empty text, which lets the language tests below hand the result
    // straight to strcmp.
    return text ? text : "";
}

// Nothing is cached: each test asks the host again, and strcmp gives 0 only for equal text.
bool Localization::isEnglishLanguage() { return std::strcmp(getString("LANGUAGE_ISO"), "EN") == 0; }
bool Localization::isRussianLanguage() { return std::strcmp(getString("LANGUAGE_ISO"), "RU") == 0; }
bool Localization::isIphone4() { return false; }
