// The tiny floor the replay tools' tests play on: a corridor along row 1
// from the entrance (0, 1) to the exit door (9, 1), and a side corridor up
// column 4 to its dead end at (4, 5). `corridorDoors` leaves its group open
// so that a test can add doors of its own before closing it.
#pragma once

#include <string>

namespace corridorfloor {

inline const std::string corridor = R"(<hero x="1" y="1"/>
<walls>
  <w x="0" y="1"/><w x="9" y="1"/><w x="4" y="6"/>
  <w x="1" y="0"/><w x="2" y="0"/><w x="3" y="0"/><w x="4" y="0"/><w x="5" y="0"/><w x="6" y="0"/><w x="7" y="0"/><w x="8" y="0"/>
  <w x="1" y="2"/><w x="2" y="2"/><w x="3" y="2"/><w x="5" y="2"/><w x="6" y="2"/><w x="7" y="2"/><w x="8" y="2"/>
  <w x="3" y="3"/><w x="5" y="3"/><w x="3" y="4"/><w x="5" y="4"/><w x="3" y="5"/><w x="5" y="5"/>
</walls>
<exit x="8" y="1"/>
)";
inline const std::string corridorDoors = R"(<doors><d x="0" y="1" type="1" direction="2"/><d x="9" y="1" type="0" direction="0"/>)";

} // namespace corridorfloor
