// Names built from a pattern and one or two numbers: level files
// ("Level_%03d.xml"), tile sets ("tileset%d_down_1.png", with a variant
// "tileset%d_up_7_%d.png"), animation frames ("%02d"), labels.
#pragma once

#include <string>

// Each "%d" or "%0Nd" (N one digit) in `pattern` takes the next number, "%%"
// is a percent sign; a conversion beyond the numbers given, or any other,
// stays as it stands.
std::string numberedName(const char* pattern, int number);
std::string numberedName(const char* pattern, int first, int second);
