/*
 * Replaces a GPI output's control text and zeroes the run-time fields beside it.
 */
#include "lumicast/model/gpi.h"

namespace lumicast {

void SetGPIControl(GPIOutput& output, std::string_view control) {
    output.Control = control;
    for (std::size_t i = 0; i < 3; ++i) output.textArea.setRawByte(i, 0);
    output.runtimeWord = 0;
}

}  // namespace lumicast
