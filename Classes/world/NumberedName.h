// Names built from a pattern and one number: level files ("Level_%03d.xml"),
// tile sets ("tileset%d_down_1.png"), animation frames ("%02d"), labels.
#pragma once

#include <string>

// `pattern` takes at most one int conversion; one without any is returned
// as it stands.
std::string numberedName(const char* pattern, int number);
