#include "lumicast/model/change_serial.h"

#include <atomic>

namespace lumicast {

std::uint64_t NewChangeSerial() {
    // Each thread hands out numbers from a block of its own, taken from the
    // shared count only when its block runs out: lists change thousands of
    // times while a file opens, and a locked instruction for each would show.
    constexpr std::uint64_t kBlock = std::uint64_t{1} << 16;
    static std::atomic<std::uint64_t> taken{0};
    thread_local std::uint64_t next = 0;
    thread_local std::uint64_t end = 0;
    if (next == end) {
        next = taken.fetch_add(kBlock, std::memory_order_relaxed) + 1;
        end = next + kBlock;
    }
    return next++;
}

}  // namespace lumicast
