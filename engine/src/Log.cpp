// The log sink: every line is formatted once, written to stderr in a single
// write (so lines from one program never interleave mid-line) and, while a
// capture runs, kept without its newline for tests to read. A line longer
// than longestLine bytes (a host's string of megabytes) is cut there, at a
// character boundary, and says how many bytes were left out; it is never
// formatted whole. Host callbacks may log from any thread, so a line is
// kept and written under one lock.
#include "engine/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t longestLine = 16384;

struct Capture {
    std::mutex lock;
    bool active = false;
    bool muted = false;
    std::vector<std::string> lines;
};

Capture& capture()
{
    static Capture state;
    return state;
}

// A formatted line, of which only the first bytes past the bound are made;
// `unformatted` counts the rest.
struct Line {
    std::string text;
    std::size_t unformatted = 0;
};

Line formatLine(const char* format, std::va_list args)
{
    if (!format)
        return {"(null log format)"};
    std::va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0)
        return {std::string("(bad log format) ") + format};
    const std::size_t total = static_cast<std::size_t>(length);
    // One byte over the bound, so that emit knows the line is long.
    const std::size_t made = std::min(total, longestLine + 1);
    Line line{std::string(made, '\0'), total - made};
    std::vsnprintf(line.text.data(), made + 1, format, args);
    return line;
}

void emit(Line line)
{
    std::string& text = line.text;
    if (line.unformatted == 0 && !text.empty() && text.back() == '\n')
        text.pop_back();
    if (text.size() > longestLine) {
        // Never inside a UTF-8 sequence.
        std::size_t cut = longestLine;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80)
            --cut;
        const std::size_t left = text.size() - cut + line.unformatted;
        text.resize(cut);
        text += " [... " + std::to_string(left) + " more bytes]";
    }
    Capture& state = capture();
    const std::lock_guard<std::mutex> hold(state.lock);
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
    Line line = formatLine(format, args);
    va_end(args);
    emit(std::move(line));
}

void platformLog(LogPriority priority, const char* tag, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    Line line = formatLine(format, args);
    va_end(args);
    line.text = std::string(1, priorityLetter(priority)) + "/" + (tag ? tag : "") + ": " + line.text;
    emit(std::move(line));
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
