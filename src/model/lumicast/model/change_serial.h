#pragma once
// Numbers that tell one state of a record from every other: each change takes
// a number no other change of the process has taken, so a reader that kept
// the number can tell, without reading the record, that it is still the
// state it saw (a copy keeps the number; a change to either takes a new one).

#include <cstdint>

namespace lumicast {

// A number never handed out before; never 0, which stands for "no state".
std::uint64_t NewChangeSerial();

}  // namespace lumicast
