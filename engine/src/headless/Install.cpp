// Installing the headless backend: a fresh view on the stage and a fresh
// recorder in the audio engine. The recorder is owned by the audio engine and
// lives until another output replaces it.
#include "engine/Headless.h"

#include "engine/Stage.h"
#include "engine/View.h"

#include <memory>

namespace engine::headless {

RecordingAudio& install(Size frameSize, const std::string& title)
{
    Stage::instance().setView(std::make_unique<View>(title, frameSize));
    auto audio = std::make_unique<RecordingAudio>();
    RecordingAudio& installed = *audio;
    AudioEngine::instance().setOutput(std::move(audio));
    return installed;
}

RecordingAudio* recorder() { return dynamic_cast<RecordingAudio*>(&AudioEngine::instance().output()); }

} // namespace engine::headless
