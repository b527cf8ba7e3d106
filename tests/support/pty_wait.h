#pragma once
// Bytes written to one side of a pseudo-terminal reach the other through a
// kernel work queue, a moment later: a test waits for them. It sleeps while
// it waits for a count to be there, since poll returns at once while part of
// them, or older bytes, sit unread.

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

namespace lumicast::test_support {

// True once fd holds at least count unread bytes; false after timeoutMs.
inline bool WaitForPtyBytes(int fd, std::size_t count, int timeoutMs = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int waiting = 0;
        if (ioctl(fd, FIONREAD, &waiting) == 0 && static_cast<std::size_t>(waiting) >= count) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Reads from a non-blocking fd until count bytes came or timeoutMs passed.
inline std::string ReadPtyBytes(int fd, std::size_t count, int timeoutMs = 20000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string got;
    while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
        char buffer[512];
        const std::size_t want = count - got.size() < sizeof buffer ? count - got.size() : sizeof buffer;
        const ssize_t n = read(fd, buffer, want);
        if (n > 0) {
            got.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 100);  // nothing unread, so poll does wait
    }
    return got;
}

}  // namespace lumicast::test_support
