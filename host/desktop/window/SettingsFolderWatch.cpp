// The look is a stat of one path a second: nothing a frame would notice.
#include "SettingsFolderWatch.h"

#include "host/Notice.h"

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

#include <filesystem>
#include <utility>

namespace desktop {
namespace {

constexpr double lookEvery = 1.0;

} // namespace

SettingsFolderWatch::SettingsFolderWatch(std::string folder, std::string settingsFile)
    : folder_(std::move(folder)), settingsFile_(std::move(settingsFile))
{
    // Only a file that is there can go missing: a folder that could not be
    // written from the start is the start's own notice.
    std::error_code error;
    if (!settingsFile_.empty() && !std::filesystem::exists(settingsFile_, error)) settingsFile_.clear();
}

void SettingsFolderWatch::check(double now)
{
    if (settingsFile_.empty() || lost_ || (lastLook_ >= 0 && now - lastLook_ < lookEvery)) return;
    lastLook_ = now;
    std::error_code error;
    if (std::filesystem::exists(settingsFile_, error) || error) return;
    restore();
}

void SettingsFolderWatch::restore()
{
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    std::string why;
    std::optional<InstanceLock> taken = InstanceLock::take(folder_, why);
    const bool locked = taken && taken->holdsFolder() && !taken->unsaved();
    if (taken) {
        lock_.reset();
        lock_.emplace(std::move(*taken));
    }
    if (locked && engine::KeyValueStore::instance().startAgainAtPath()) {
        desktophost::showNotice("The settings folder was deleted while you played. It is made again and your "
                                "progress is saved there: " + folder_);
        return;
    }
    // Another program took the new folder, or it cannot be made or written.
    lost_ = true;
    engine::KeyValueStore::instance().close();
    engine::log("settings: %s was deleted and cannot be used again (%s); this run's progress is not saved",
                folder_.c_str(), locked ? "the new settings file refuses writes" : why.empty() ? "it cannot be made" : why.c_str());
    desktophost::showNotice("The settings folder was deleted while you played and cannot be made again: this "
                            "run's progress will not be saved. " + folder_);
}

} // namespace desktop
