#include "lumicast/files/file_context.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::files {

std::string ProgressLine(int phase, int n, int total) {
    const int verb = phase < 0 ? str::kProgressSave : str::kProgressOpen;
    const int id = phase < 0 ? -phase : phase;
    unsigned percent = 100;
    if (total >= 2) {
        const long long p = static_cast<long long>(n) * 100 / (total - 1);
        percent = static_cast<unsigned>(p < 0 ? 0 : (p > 100 ? 100 : p));
    }
    return PrintfDynamic(str::Text(str::kProgressFormat).data(), str::Text(verb).data(), percent,
                         str::Text(id).data());
}

}  // namespace lumicast::files
