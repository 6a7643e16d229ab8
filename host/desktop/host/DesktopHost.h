// The desktop's answers to the host services (platform/HostServices.h):
// background music through the engine's audio engine, web pages through
// the desktop's URL opener, strings in the language of the environment, and
// no advertisements, leaderboard or Facebook.
//
// Every service call is also written to a journal, in order, with its
// arguments as text, so tests can see what the game asked of the host. The
// answers of the yes/no services are settable; they start as "no".
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace desktophost {

struct Call {
    std::string name; // the jni_ function's name
    std::vector<std::string> args;
    bool operator==(const Call&) const = default;
};

const std::vector<Call>& calls();
void clearCalls();

struct Answers {
    bool showFlurry = false;
    bool isRewardedVideoAvailable = false;
    bool showRewardedVideo = false;
    bool isAdcolonyVideoAvailable = false;
    bool showAdcolonyVideo = false;
    bool isPromoVersion = false;
    bool isLoggedIn = false;
    // Localized strings that stand in for the desktop's own answer.
    std::map<std::string, std::string> strings;
};
Answers& answers();

// How the notices name the host, and what they say when a page is opened:
// the desktop's words, unless a host that answers the services the same way
// (the browser's) sets its own.
struct Wording {
    // Ends "No videos ...", "Sharing is not available ...".
    std::string place = "on the desktop";
    std::string opening = "Opening the page in your web browser";
    std::string cannotOpen = "No web browser could open the page";
};
Wording& wording();

// Opens a web page; returns whether it could be started. The default is
// the platform's own opener (openWithSystem in DesktopUrl.h).
// Only http and https URLs ever reach the opener. Null restores the default.
using UrlOpener = std::function<bool(const std::string& url)>;
void setUrlOpener(UrlOpener opener);

// "EN", "RU", ...: the language of LC_ALL, else LC_MESSAGES, else LANG,
// upper-cased; "EN" when none of them names a language (unset, "C", "POSIX").
std::string languageIso();

} // namespace desktophost
