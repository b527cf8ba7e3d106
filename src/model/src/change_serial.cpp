#include "lumicast/model/change_serial.h"

#include <atomic>

namespace lumicast {

std::uint64_t NewChangeSerial() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace lumicast
