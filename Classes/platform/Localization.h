// Localized text, asked of the host by key. The host answers the key
// "LANGUAGE_ISO" with the player's language as an upper-case code ("EN",
// "RU", ...); the comparisons are exact, so a lower-case answer matches no
// language.
#pragma once

class Localization {
public:
    Localization() = delete;

    // The host's text for `key`; "" when there is none. Valid for the rest
    // of the run.
    static const char* getString(const char* key);
    static bool isEnglishLanguage();
    static bool isRussianLanguage();
    // The game runs on no such device.
    static bool isIphone4();
};
