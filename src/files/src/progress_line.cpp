/*
 * Turns a step count and a phase into one line of progress text, with the percentage kept between
 * 0 and 100.
 */
#include "lumicast/files/file_context.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::files {

// A negative phase means saving: -5 shows phase 5 with the save verb.
std::string ProgressLine(int phase, int n, int total) {
    return ProgressText(phase < 0 ? str::kProgressSave : str::kProgressOpen, phase < 0 ? -phase : phase, n, total);
}

std::string ProgressText(int verbId, int phaseId, int n, int total) {
    unsigned percent = 100;
    if (total >= 2) {
        // n counts from 0, so the last step gives 100: step 2 of 5 is 200 / 4 = 50.
        const long long p = static_cast<long long>(n) * 100 / (total - 1);
        percent = static_cast<unsigned>(p < 0 ? 0 : (p > 100 ? 100 : p));
    }
    return PrintfDynamic(str::Text(str::kProgressFormat).data(), str::Text(verbId).data(), percent,
                         str::Text(phaseId).data());
}

}  // namespace lumicast::files
