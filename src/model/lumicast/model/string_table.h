#pragma once
// Every user-visible text, file key and type list of the console, by id.

#include <string_view>

namespace lumicast::str {

enum Id : int {
#define LMC_STRING(id, name, text) name = (id),
#include "lumicast/model/strings.def"
#undef LMC_STRING
};

// The text of an id; empty for an id the table does not hold.
std::string_view Text(int id);

// Long and short name of a display type, format name of a section.
std::string_view DisplayTypeLongName(int type);
std::string_view DisplayTypeShortName(int type);
std::string_view SectionFormatName(int format);

}  // namespace lumicast::str
