#pragma once
// The user's graphic characters and their text form, the global message GG1.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lumicast/model/limits.h"
#include "lumicast/model/message_list.h"

namespace lumicast {

inline constexpr std::uint8_t kUndefinedGraphic = 0xFF;  // width of a removed character

struct GraphicCharacterSet {
    std::uint8_t count = 0;
    std::array<std::uint8_t, limits::kGraphicCharacters> widths{};
    std::array<std::array<std::uint8_t, limits::kGraphicColumns>, limits::kGraphicCharacters> columns{};
};

inline constexpr std::string_view kGraphicsMessageName = "GG1";
inline constexpr std::size_t kGraphicsTextLimit = 476;  // what a reload decodes

// Hex pairs: per character its width, then one pair per column (none for an
// undefined character). Stops before a character that would take the text
// past kGraphicsTextLimit, so a reload always gets whole characters back.
std::string EncodeGraphicCharacters(const GraphicCharacterSet& set);

// Reads at most the first kGraphicsTextLimit characters; a width of 0 or the
// 31st character ends the set. Any non-hex character counts as digit 0.
// Widths above the 80 columns of a character are clamped to 80.
GraphicCharacterSet DecodeGraphicCharacters(std::string_view text);

// Character k (0-based) is in the set and not removed.
inline bool GraphicDefined(const GraphicCharacterSet& set, int k) {
    return k >= 0 && k < set.count && k < limits::kGraphicCharacters &&
           set.widths[static_cast<std::size_t>(k)] != kUndefinedGraphic;
}

// The set the global message GG1 holds (none without that message).
GraphicCharacterSet GraphicsFromGlobalMessages(const MessageList& globals);

}  // namespace lumicast
