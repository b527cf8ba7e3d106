/*
 * Opens a terminal device through termios and wraps its descriptor in a non-blocking SerialPort.
 * OpenTermiosPort() checks the settings, opens and reserves the device, makes it raw, drops the
 * modem lines where there are any, and purges both queues before handing the port over. The port
 * object owns the descriptor from the moment it exists, so an early return closes it. Operating
 * system failures are turned into SerialError values through SystemError(), and nothing is thrown
 * for them.
 */
#include "serial_port_posix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lumicast::serial_posix {
namespace {

// B0 marks a rate that is not offered. Set on a real line it would mean hang up, so
// CheckSettings() has to reject such a rate before MakeRaw() runs.
speed_t SpeedConstant(std::uint32_t baudRate) {
    switch (baudRate) {
        case 1200: return B1200;
        case 2400: return B2400;
        case 4800: return B4800;
        case 9600: return B9600;
        case 19200: return B19200;
        case 38400: return B38400;
        case 57600: return B57600;
        case 115200: return B115200;
        default: return B0;
    }
}

// Spelled out rather than cfmakeraw(), so that what "raw" means is visible:
// every byte value passes both ways, nothing is echoed or interpreted, and a
// read returns at once with whatever the driver holds.
// A pseudo-terminal always carries 8-bit bytes without parity: the kernel
// resets the character size and parity bits, and the C library then reports
// the unchanged bits as an error. There the settings ask for what it keeps.
void MakeRaw(termios& t, const SerialLineSettings& settings, bool characterFraming) {
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                                        IXANY | INPCK | IUCLC | IMAXBEL);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ECHOE | ECHOK | ICANON | ISIG | IEXTEN);
    // Clears the whole framing group first, because the bits below are only added and the device's
    // earlier settings would otherwise mix in. Without HUPCL, closing the port does not change the
    // modem lines.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | HUPCL);
    switch (characterFraming ? settings.dataBits : 8) {
        case 5: t.c_cflag |= CS5; break;
        case 6: t.c_cflag |= CS6; break;
        case 7: t.c_cflag |= CS7; break;
        default: t.c_cflag |= CS8; break;
    }
    // PARENB alone means even parity, and PARODD added to it means odd. The default 7 data bits,
    // even, 1 stop bit thus becomes CS7 with PARENB.
    if (characterFraming && settings.parity != SerialParity::None) t.c_cflag |= PARENB;
    if (characterFraming && settings.parity == SerialParity::Odd) t.c_cflag |= PARODD;
    if (settings.stopBits == 2) t.c_cflag |= CSTOPB;
    // CLOCAL ignores the carrier line, so a device that does not raise it still works; CREAD turns
    // the receiver on.
    t.c_cflag |= CLOCAL | CREAD;
    // With both at 0, a read never waits for a first byte or a timer; an empty queue simply yields
    // 0 bytes.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    const speed_t speed = SpeedConstant(settings.baudRate);
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
}

class TermiosSerialPort final : public SerialPort {
public:
    // Takes ownership of fd, which must be open; the caller must not close it.
    TermiosSerialPort(std::string device, int fd, bool modemControl)
        : device_(std::move(device)), fd_(fd), modemControl_(modemControl) {}
    ~TermiosSerialPort() override { close(); }
    TermiosSerialPort(const TermiosSerialPort&) = delete;
    TermiosSerialPort& operator=(const TermiosSerialPort&) = delete;

    [[nodiscard]] const std::string& device() const override { return device_; }
    [[nodiscard]] bool isOpen() const override { return fd_ >= 0; }
    [[nodiscard]] bool modemControlApplicable() const override { return modemControl_; }

    SerialCount read(std::span<std::uint8_t> buffer) override {
        SerialCount result;
        if (fd_ < 0) return Closed();
        // Nothing to fill is a success with count 0, without a system call.
        if (buffer.empty()) return result;
        for (;;) {
            const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
            if (n >= 0) {
                result.count = static_cast<std::size_t>(n);
                return result;
            }
            // A signal arrived before any byte was transferred, so repeating the call loses
            // nothing.
            if (errno == EINTR) continue;
            // No data yet is an ordinary result here: count 0 and no error.
            if (errno == EAGAIN || errno == EWOULDBLOCK) return result;
            result.error = SystemError("Reading " + device_, errno);
            return result;
        }
    }

    // May take only part of the bytes when the driver's queue is nearly full: with 100 given and
    // 60 taken, count is 60 and the caller offers the other 40 later.
    SerialCount write(std::span<const std::uint8_t> bytes) override {
        SerialCount result;
        if (fd_ < 0) return Closed();
        if (bytes.empty()) return result;
        for (;;) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n >= 0) {
                result.count = static_cast<std::size_t>(n);
                return result;
            }
            if (errno == EINTR) continue;
            // A full output queue is reported as 0 bytes taken, not as an error.
            if (errno == EAGAIN || errno == EWOULDBLOCK) return result;
            result.error = SystemError("Writing " + device_, errno);
            return result;
        }
    }

    SerialCount bytesWaitingIn() override { return QueueSize(TIOCINQ, "input"); }
    SerialCount bytesWaitingOut() override { return QueueSize(TIOCOUTQ, "output"); }

    SerialError purge(SerialPurge which) override {
        if (fd_ < 0) return InvalidArgument("The port is not open");
        const int queue = which == SerialPurge::Input ? TCIFLUSH : which == SerialPurge::Output ? TCOFLUSH : TCIOFLUSH;
        if (tcflush(fd_, queue) != 0) return SystemError("Purging " + device_, errno);
        return {};
    }

    // Also runs from the destructor. Closing the descriptor gives up the flock reservation with
    // it.
    void close() override {
        if (fd_ < 0) return;
        ::close(fd_);
        // The negative value is what isOpen() and the transfer calls test, and it keeps a second
        // close() from hitting a descriptor number reused elsewhere.
        fd_ = -1;
    }

private:
    static SerialCount Closed() {
        SerialCount result;
        result.error = InvalidArgument("The port is not open");
        return result;
    }

    // Shared by both queue queries; the text in which serves only the error message.
    SerialCount QueueSize(unsigned long request, const char* which) {
        SerialCount result;
        if (fd_ < 0) return Closed();
        int bytes = 0;
        if (ioctl(fd_, request, &bytes) != 0) {
            result.error = SystemError(std::string("Querying the ") + which + " queue of " + device_, errno);
            return result;
        }
        // A negative answer becomes 0, since converting it to size_t would give a huge count.
        result.count = bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
        return result;
    }

    std::string device_;
    // Negative once the port is closed.
    int fd_;
    bool modemControl_;
};

}  // namespace

// The error number is passed in rather than read here, so callers can also report a fixed code
// such as ENOTTY.
SerialError SystemError(const std::string& what, int err) {
    SerialError error;
    error.kind = SerialErrorKind::SystemError;
    error.osError = err;
    error.reason = what + ": " + std::strerror(err);
    return error;
}

SerialError InvalidArgument(const std::string& what) {
    SerialError error;
    error.kind = SerialErrorKind::InvalidArgument;
    error.reason = what;
    return error;
}

// Reserves the device in two ways. TIOCEXCL makes later opens fail, but not for privileged
// processes; flock also catches another program that takes the same lock, whatever its rights.
// LOCK_NB reports a port in use at once instead of waiting for it.
bool LockExclusive(int fd, const std::string& device, SerialError& error) {
    if (ioctl(fd, TIOCEXCL) != 0) {
        error = SystemError("Reserving " + device, errno);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = SystemError("Reserving " + device + " (already in use)", errno);
        return false;
    }
    return true;
}

bool HasModemControl(int fd) {
    int bits = 0;
    if (ioctl(fd, TIOCMGET, &bits) == 0) return true;
    // Only these two codes say that the device has no such lines. Any other failure counts as
    // having them, so a real port in trouble is not treated as a pseudo-terminal.
    return !(errno == ENOTTY || errno == EINVAL);
}

bool IsSupportedBaudRate(std::uint32_t baudRate) {
    return SpeedConstant(baudRate) != B0;
}

// Runs before the device is opened, so a refused setting leaves it untouched.
SerialError CheckSettings(const SerialLineSettings& settings) {
    if (!IsSupportedBaudRate(settings.baudRate))
        return InvalidArgument("Unsupported baud rate " + std::to_string(settings.baudRate));
    if (settings.dataBits < 5 || settings.dataBits > 8)
        return InvalidArgument("Unsupported number of data bits " + std::to_string(settings.dataBits));
    if (settings.stopBits != 1 && settings.stopBits != 2)
        return InvalidArgument("Unsupported number of stop bits " + std::to_string(settings.stopBits));
    return {};
}

std::unique_ptr<SerialPort> OpenTermiosPort(const std::string& device, const SerialLineSettings& settings,
                                            SerialAccess access, SerialError& error) {
    error = CheckSettings(settings);
    if (!error.ok()) return nullptr;
    const int mode = access == SerialAccess::WriteOnly ? O_WRONLY : O_RDWR;
    // O_NOCTTY keeps the device from becoming the process's controlling terminal, O_NONBLOCK keeps
    // the open from waiting for a carrier, and O_CLOEXEC keeps child processes from inheriting the
    // port.
    const int fd = ::open(device.c_str(), mode | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = SystemError("Opening " + device, errno);
        return nullptr;
    }
    // The port object owns the descriptor from here on, so every failure
    // below releases it.
    const bool modemControl = isatty(fd) && HasModemControl(fd);
    auto port = std::make_unique<TermiosSerialPort>(device, fd, modemControl);
    // A regular file or a pipe can be opened too, but takes no line settings. ENOTTY is given
    // directly, as errno may have changed since the test.
    if (!isatty(fd)) {
        error = SystemError("Opening " + device + " as a serial port", ENOTTY);
        return nullptr;
    }
    if (!LockExclusive(fd, device, error)) return nullptr;
    termios t{};
    // Starts from the current settings, so fields MakeRaw() does not touch keep the device's
    // values.
    if (tcgetattr(fd, &t) != 0) {
        error = SystemError("Reading the line settings of " + device, errno);
        return nullptr;
    }
    MakeRaw(t, settings, modemControl);
    // TCSANOW applies the settings at once, without waiting for output still queued.
    if (tcsetattr(fd, TCSANOW, &t) != 0) {
        error = SystemError("Applying the line settings of " + device, errno);
        return nullptr;
    }
    if (modemControl) {
        const int lines = TIOCM_DTR | TIOCM_RTS;
        // Opening a serial device normally raises both lines. TIOCMBIC clears just the bits named
        // and leaves the other modem lines alone.
        if (ioctl(fd, TIOCMBIC, &lines) != 0) {
            error = SystemError("Dropping DTR and RTS on " + device, errno);
            return nullptr;
        }
    }
    // Comes after the settings are applied, so bytes received under the old speed or framing are
    // not read as data.
    if (tcflush(fd, TCIOFLUSH) != 0) {
        error = SystemError("Purging " + device, errno);
        return nullptr;
    }
    error = {};
    return port;
}

}  // namespace lumicast::serial_posix
