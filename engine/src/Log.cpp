// The log sink: every line is formatted once, written to stderr in a single
// write (so lines from one program never interleave mid-line) and, while a
// capture runs, kept without its newline for tests to read.
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

namespace {

struct Capture {
    bool active = false;
    bool muted = false;
    std::vector<std::string> lines;
};

Capture& capture()
{
    static Capture state;
    return state;
}

std::string formatLine(const char* format, std::va_list args)
{
    if (!format)
        return "(null log format)";
    std::va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0)
        return std::string("(bad log format) ") + format;
    std::string text(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

void emit(std::string text)
{
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    Capture& state = capture();
    if (state.active)
        state.lines.push_back(text);
    if (!state.muted) {
        text.push_back('\n');
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
}

char priorityLetter(LogPriority priority)
{
    switch (priority) {
    case LogPriority::Debug: return 'D';
    case LogPriority::Info: return 'I';
    case LogPriority::Warning: return 'W';
    case LogPriority::Error: return 'E';
    }
    return '?';
}

} // namespace

void log(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string text = formatLine(format, args);
    va_end(args);
    emit(std::move(text));
}

void platformLog(LogPriority priority, const char* tag, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string text = formatLine(format, args);
    va_end(args);
    emit(std::string(1, priorityLetter(priority)) + "/" + (tag ? tag : "") + ": " + text);
}

namespace logcapture {

void start()
{
    capture().lines.clear();
    capture().active = true;
}

void stop() { capture().active = false; }

const std::vector<std::string>& lines() { return capture().lines; }

bool contains(const std::string& fragment)
{
    for (const std::string& line : capture().lines)
        if (line.find(fragment) != std::string::npos)
            return true;
    return false;
}

void setMuted(bool muted) { capture().muted = muted; }

} // namespace logcapture

} // namespace engine
