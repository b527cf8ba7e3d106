#pragma once
// The interface unit's end of a pseudo-terminal while it waits for firmware,
// played by a test: the ready text for each carriage return before the
// header; what it does with the rest is the test's. Also the counting
// firmware file and what its transfer puts on the line.

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>

#include "pty_wait.h"
#include "test_files.h"

namespace lumicast::test_support {

inline const std::string kFirmwareReady = "Ready for file transfer.";
inline const std::string kFirmwareComplete = "00 File transfer complete.";

// The 100 bytes 0..99 as XLINKFWC.EXE (the letter after the built-in one),
// last written 2024-03-05 14:07:09 UTC: two carriage returns (the check's
// and the transfer's), the header, three records, the end mark.
inline const std::string kCountingStream =
    "\r\r"
    ";00000001000010000020240305140709DFEA012XLINKFWC.EXE40\n\r"
    ":??????O?AK?@DWo@Gc_AJoOBM{?CPGpCSS`DV_PEYk@F\\wpF_CaGbOQHe[AIhgq`\n\r"
    ":j????kAJlwqJoCbKrORLu[BMxgrM{sbN~?SOALCPDXsPGdcQJpSRM|CSPHtSSTty\n\r"
    ":U@???WtTWddUZpTV]|DW`HuW??????????????????????????????????????OX\n\r"
    ":";

// Writes the 100 bytes 0..99 to path, last written at the fixed time of
// kCountingStream; the path.
inline std::string PlaceCounting100(const std::string& path) {
    std::string bytes(100, '\0');
    std::iota(bytes.begin(), bytes.end(), '\0');
    WriteFile(path, bytes);
    const timespec times[2] = {{1709647629, 0}, {1709647629, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
    return path;
}

class FirmwarePeer {
public:
    // Whether say waits until the other side of the terminal holds the text:
    // a peer stepped from the reader's own loop must, or the reader may look
    // before the bytes are there; one whose reader runs beside it must not,
    // since the reader takes them meanwhile.
    enum class Delivery { Write, WaitUntilHeld };

    explicit FirmwarePeer(Delivery delivery = Delivery::Write) : delivery_(delivery) {
        char name[128] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
        termios t{};
        tcgetattr(slave, &t);
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        path = name;
    }
    ~FirmwarePeer() {
        if (slave >= 0) close(slave);
        if (master >= 0) close(master);
    }
    FirmwarePeer(const FirmwarePeer&) = delete;
    FirmwarePeer& operator=(const FirmwarePeer&) = delete;

    void say(const std::string& text) const {
        int before = 0;
        if (delivery_ == Delivery::WaitUntilHeld) ioctl(slave, FIONREAD, &before);
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = write(master, text.data() + done, text.size() - done);
            if (n > 0) done += static_cast<std::size_t>(n);
        }
        if (delivery_ == Delivery::WaitUntilHeld)
            WaitForPtyBytes(slave, static_cast<std::size_t>(before) + text.size(), 5000);
    }

    // Appends one read's bytes to seen; false when none were there.
    bool readSome() {
        char buffer[4096];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) return false;
        seen.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    // Answers each carriage return seen before the header not answered yet
    // (unless answerWakes is off); where the header starts, or npos.
    std::size_t answerWakeUps() {
        const std::size_t header = seen.find(';');
        const auto wakes = static_cast<std::size_t>(
            std::count(seen.begin(), header == std::string::npos ? seen.end() : seen.begin() + header, '\r'));
        for (; answered < wakes; ++answered)
            if (answerWakes) say(kFirmwareReady);
        return header;
    }

    int master = -1;
    int slave = -1;
    std::string path;
    bool answerWakes = true;
    std::string seen;
    std::size_t answered = 0;

private:
    Delivery delivery_;
};

}  // namespace lumicast::test_support
