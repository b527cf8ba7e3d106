/*
 * Maps each caption kind to its text in the string table.
 */
#include "lumicast/model/prompt.h"

#include "lumicast/model/string_table.h"

namespace lumicast {

std::string_view CaptionText(Caption caption) {
    switch (caption) {
        case Caption::Error: return str::Text(str::kCaptionError);
        case Caption::Confirm: return str::Text(str::kCaptionConfirm);
        case Caption::Warning: return str::Text(str::kCaptionWarning);
        case Caption::Notice: return str::Text(str::kCaptionNotice);
        case Caption::Product: return str::Text(str::kProductName);
        case Caption::ConfigurationWarning: return str::Text(str::kCaptionConfigWarning);
    }
    // Reached only for a value outside the cases above; without a default label the compiler can
    // warn about an enumerator that has no case.
    return {};
}

}  // namespace lumicast
