#include "lumicast/model/gpi.h"

namespace lumicast {

void SetGPIControl(GPIOutput& output, std::string_view control) {
    output.Control = control;
    for (std::size_t i = 0; i < 3; ++i) output.textArea.setRawByte(i, 0);
    output.runtimeWord = 0;
}

bool GPIOutputsConflict(const GPIOutput& a, const GPIOutput& b) {
    if (a.Interface != b.Interface || a.Port != b.Port) return false;
    const std::uint64_t aEnd = std::uint64_t{a.Base} + a.Size;
    const std::uint64_t bEnd = std::uint64_t{b.Base} + b.Size;
    return a.Base < bEnd && b.Base < aEnd;
}

}  // namespace lumicast
