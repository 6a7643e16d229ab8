/*
 * Returns the stored read while the text stays equal, and otherwise parses and sorts the new text.
 */
#include "world/LastFloorRead.h"

const LastFloorRead::Read& LastFloorRead::of(const std::string& text)
{
    if (read_ && text == text_) return *read_;
    // Emptied before parsing, so an exception there cannot leave the old read paired with the new
    // text.
    read_.reset();
    text_ = text;
    Read read{readFloorFile(text), std::nullopt};
    if (read.file.plan) read.used = usedFloor(*read.file.plan);
    return read_.emplace(std::move(read));
}
