// The maker's other apps shown as icons in the about window: the icon's
// frame in the atlas and the app's id in the store. Ids are fixed here and
// nowhere else, so the store address can only ever name one of these apps.
#pragma once

#include <array>

struct PromotionApp {
    const char* iconFrame;
    // The last part of the store id "com.quillmoss.<appId>"; empty: the icon leads nowhere.
    const char* appId;
};

inline constexpr std::array<PromotionApp, 4> promotionApps{{
    {"about_app_01.png", "rooftoprun"},
    {"about_app_02.png", "nightshift"},
    {"about_app_03.png", "lastelevator"},
    {"about_app_04.png", "basementescape"},
}};

// The app-details page of the store; the query key `id` takes the store id.
inline constexpr const char* storePageAddress = "https://play.google.com/store/apps/details?id=";
