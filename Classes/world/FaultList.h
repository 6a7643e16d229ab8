// A list of faults that a hostile file cannot make long: past maxFaults
// lines it only counts, and finish() ends it with one line saying how many
// more there were. Text taken from the file goes in through quoted(), cut to
// maxQuotedText characters, so no line is long either.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t maxFaults = 30;
inline constexpr std::size_t maxQuotedText = 40;

class FaultList {
public:
    explicit FaultList(std::vector<std::string>& into, const char* more = "faults") : into_(into), more_(more) {}
    void add(std::string line)
    {
        if (into_.size() < maxFaults) into_.push_back(std::move(line));
        else ++left_;
    }
    // The closing line, once, when lines were left out.
    void finish()
    {
        if (left_ > 0) into_.push_back("... and " + std::to_string(left_) + " more " + more_);
        left_ = 0;
    }

private:
    std::vector<std::string>& into_;
    const char* more_;
    std::size_t left_ = 0;
};

// The text as it may stand in a fault: at most maxQuotedText characters,
// control characters shown as '?'.
std::string quoted(std::string_view text);
