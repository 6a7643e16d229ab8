// The engine's log: printf-style lines to stderr, and to a capture buffer that
// tests read. The platform log (a tag and a priority, as phones keep it) goes
// through the same sink with the tag in front.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class LogPriority { Debug, Info, Warning, Error };

// One formatted line; a trailing newline is added when missing.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void platformLog(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

namespace logcapture {
// While capturing, every line is also kept (without its newline) in order.
void start();
void stop();
const std::vector<std::string>& lines();
bool contains(const std::string& fragment);
// Lines are still written to stderr unless muted; tests mute noisy cases.
void setMuted(bool muted);
} // namespace logcapture

} // namespace engine
