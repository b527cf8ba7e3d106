#pragma once
// The fixed pieces of the generated section formats, shared by generation
// and read-back: what one writes, the other must recognise exactly.

#include <string_view>

namespace lumicast::app::section_template {

inline constexpr int kSingleColourType = 2;  // shows its tally on lamps at both ends
inline constexpr unsigned kRed = 85;
inline constexpr unsigned kGreen = 170;
inline constexpr unsigned kAmber = 255;

// The tally lamps of a single-colour unit: before the text, and the ending
// after it; the "ByClass" forms colour them by the source's class (!C).
inline constexpr std::string_view kLampPrefix = "AC(84)AF(19)\"  \"AF(2)I";
inline constexpr std::string_view kLampPrefixByClass = "AC(ON(V(!C),85,255,0))AF(19)\"  \"AF(2)I";
inline constexpr std::string_view kLampEnding = "AC(84)AF(19)AJ(2)\"  \"AF(2)I";
inline constexpr std::string_view kLampEndingByClass = "AC(ON(V(!C),85,255,0))AF(19)AJ(2)\"  \"AF(2)I";

// Tri-colour units coloured by the source's class: red, amber, green.
inline constexpr std::string_view kColourByClass = "AC(ON(V(!C),85,255,170))";
inline constexpr std::string_view kSourceOfDestination = "SV(!S,SRC(V(!R)::V(!D),0))";
inline constexpr std::string_view kStyleAOfSource = "S(V(!S),A)";

// The message pick of the selected-message formats.
inline constexpr std::string_view kPickByOperator = "ON(V(*$1)";
inline constexpr std::string_view kPickByTallyOpen = "SV(!T,SUB(POS(1,";
inline constexpr std::string_view kPickByTallyClose = ",1),1))ON(V(!T)";

// The destination that stands for the unit's own name.
inline constexpr std::string_view kUnitName = "NAME()";

// The section's own messages behind the selected-message formats (stored
// without the "*" the message language writes).
inline constexpr std::string_view kMessageCount = "#1#0";
inline constexpr std::string_view kSelection = "$1";

}  // namespace lumicast::app::section_template
