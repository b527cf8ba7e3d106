#pragma once
// Small helpers the open and save runs share.

#include <string>

#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::files {

// A text of the string table used as a printf format.
template <typename... Args>
std::string Format(int id, Args... args) {
    return PrintfDynamic(str::Text(id).data(), args...);
}

}  // namespace lumicast::files
