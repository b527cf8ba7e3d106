#pragma once
// The console's view of one serial port: open, non-blocking transfers, queue
// queries, purge, close. Nothing here waits for the line but drainOutput,
// which is meant for the moment before closing.
//
// Error contract (every call):
// - InvalidArgument: the caller's mistake (a closed port, an unknown COM index,
//   line settings the port layer does not offer). Nothing was changed.
// - SystemError: the operating system refused; `osError` is its errno value and
//   `reason` says what failed followed by the system's own text.
// - Unsupported: the device cannot do what was asked.
// A read or write that transfers fewer bytes than asked, or none, is not an
// error: the rest waits for a later call.
//
// Ownership: an opener returns a port owned by the caller; destroying the port
// closes it. Buffers passed in stay the caller's.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace lumicast {

enum class SerialParity : std::uint8_t { None, Odd, Even };

struct SerialLineSettings {
    std::uint32_t baudRate = 38400;
    std::uint8_t dataBits = 7;  // 5..8
    SerialParity parity = SerialParity::Even;
    std::uint8_t stopBits = 1;  // 1 or 2
};

// The console port's settings from its format byte: bit 0 odd (else even)
// parity, bit 1 eight (else seven) data bits, bit 2 38400 (else 9600) baud;
// always one stop bit. Bits 3..7 are ignored.
SerialLineSettings LineSettingsFromConsoleFormat(std::uint8_t consoleLineFormat);

enum class SerialAccess : std::uint8_t { ReadWrite, WriteOnly };

enum class SerialPurge : std::uint8_t { Input = 1, Output = 2, Both = 3 };

enum class SerialErrorKind : std::uint8_t { None, InvalidArgument, SystemError, Unsupported };

struct SerialError {
    SerialErrorKind kind = SerialErrorKind::None;
    int osError = 0;
    std::string reason;

    [[nodiscard]] bool ok() const { return kind == SerialErrorKind::None; }
};

// A byte count or an error; `count` is 0 whenever `error` is set.
struct SerialCount {
    std::size_t count = 0;
    SerialError error;

    [[nodiscard]] bool ok() const { return error.ok(); }
};

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // The device path the port was opened on.
    [[nodiscard]] virtual const std::string& device() const = 0;
    [[nodiscard]] virtual bool isOpen() const = 0;
    // False for a terminal without a real line behind it (a pseudo-terminal):
    // it has no DTR or RTS to hold inactive, and its kernel always carries
    // 8-bit bytes without parity, so data bits and parity do not apply there.
    // The baud rate, stop bits and raw mode are still set.
    [[nodiscard]] virtual bool modemControlApplicable() const = 0;

    // Takes at most buffer.size() bytes of what the driver already holds.
    virtual SerialCount read(std::span<std::uint8_t> buffer) = 0;
    // Hands bytes to the driver; the count says how many it took.
    virtual SerialCount write(std::span<const std::uint8_t> bytes) = 0;
    // Bytes received and not yet read / written and not yet on the line.
    virtual SerialCount bytesWaitingIn() = 0;
    virtual SerialCount bytesWaitingOut() = 0;
    // Discards pending data in the chosen directions.
    virtual SerialError purge(SerialPurge which) = 0;
    // Waits until the output queue is empty or the timeout has passed, and
    // returns what is still waiting (0: everything is on the line). What a
    // UART holds in its own FIFO is not counted; a close without a purge lets
    // it out. This one polls bytesWaitingOut().
    virtual SerialCount drainOutput(std::chrono::milliseconds timeout);
    // Releases the device; further calls report InvalidArgument. Idempotent.
    virtual void close() = 0;
};

class SerialPortOpener {
public:
    virtual ~SerialPortOpener() = default;
    // Opens the device for exclusive use, raw, with the given settings, no
    // flow control, DTR and RTS inactive, both directions purged. Returns null
    // and fills `error` when the device is missing or cannot be configured.
    virtual std::unique_ptr<SerialPort> open(const std::string& device, const SerialLineSettings& settings,
                                             SerialAccess access, SerialError& error) = 0;
};

}  // namespace lumicast
