// A small tagged value (int, float or text) for call-backs that carry bound
// data, such as a sound's name and pitch.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value {
public:
    Value() = default;
    Value(int v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(static_cast<float>(v)) {}
    Value(const char* v) : data_(std::string(v ? v : "")) {}
    Value(std::string v) : data_(std::move(v)) {}

    // Conversions never fail: text that is not a number reads as 0, and a
    // number reads as its decimal text.
    int asInt() const;
    float asFloat() const;
    std::string asString() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, int, float, std::string> data_;
};

using ValueList = std::vector<Value>;

} // namespace engine
