/*
 * Opens a named serial device and hands it back as a SerialPort, either through libserialport or,
 * for terminals without modem-control lines, through the termios port. An open runs in a fixed
 * order: check the name and settings, probe the device, resolve links, then open, lock, configure
 * and purge. The library port owns its handle from lookup onward, so a step that fails only has to
 * return and the destructor undoes the rest. Library result codes become SerialError values in one
 * place, LibraryError.
 */
#include "lumicast/platform/serial_port_system.h"

#include <fcntl.h>
#include <libserialport.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "serial_port_posix.h"

namespace lumicast {
namespace {

using serial_posix::InvalidArgument;
using serial_posix::SystemError;

// libserialport reports errno-based failures through sp_last_error_*.
SerialError LibraryError(const std::string& what, sp_return code) {
    // The code comes from errno, so this must run before another system call can overwrite it. A
    // zero falls through to the generic "failed" text below.
    if (code == SP_ERR_FAIL) {
        const int err = sp_last_error_code();
        if (err != 0) return SystemError(what, err);
    }
    SerialError error;
    error.kind = code == SP_ERR_SUPP  ? SerialErrorKind::Unsupported
                 : code == SP_ERR_ARG ? SerialErrorKind::InvalidArgument
                                      : SerialErrorKind::SystemError;
    error.reason = what + ": " + (code == SP_ERR_SUPP ? "not supported by the device" : "failed");
    return error;
}

class LibSerialPort final : public SerialPort {
public:
    LibSerialPort(std::string device, sp_port* port) : device_(std::move(device)), port_(port) {}
    // Closing comes before freeing because sp_close needs the structure that sp_free_port
    // releases. The early returns in OpenWithLibrary rely on this to release the device.
    ~LibSerialPort() override {
        close();
        if (port_ != nullptr) sp_free_port(port_);
    }
    LibSerialPort(const LibSerialPort&) = delete;
    LibSerialPort& operator=(const LibSerialPort&) = delete;

    [[nodiscard]] const std::string& device() const override { return device_; }
    [[nodiscard]] bool isOpen() const override { return open_; }
    [[nodiscard]] bool modemControlApplicable() const override { return true; }
    void markOpen() { open_ = true; }
    // Changes only the name used in messages and returned by device(); the handle keeps pointing
    // at the port it was looked up with.
    void setDevice(std::string device) { device_ = std::move(device); }
    [[nodiscard]] sp_port* handle() const { return port_; }

    // Does not wait: a count of 0 without an error means that nothing had arrived yet, or that the
    // buffer was empty.
    SerialCount read(std::span<std::uint8_t> buffer) override {
        if (!open_) return Closed();
        if (buffer.empty()) return {};
        return Count(sp_nonblocking_read(port_, buffer.data(), buffer.size()), "Reading ");
    }
    // May accept fewer bytes than given. If 100 are passed and the count is 40, the caller still
    // has to send the last 60.
    SerialCount write(std::span<const std::uint8_t> bytes) override {
        if (!open_) return Closed();
        if (bytes.empty()) return {};
        return Count(sp_nonblocking_write(port_, bytes.data(), bytes.size()), "Writing ");
    }
    SerialCount bytesWaitingIn() override {
        if (!open_) return Closed();
        return Count(sp_input_waiting(port_), "Querying the input queue of ");
    }
    SerialCount bytesWaitingOut() override {
        if (!open_) return Closed();
        return Count(sp_output_waiting(port_), "Querying the output queue of ");
    }
    SerialError purge(SerialPurge which) override {
        if (!open_) return InvalidArgument("The port is not open");
        const sp_buffer buffers = which == SerialPurge::Input    ? SP_BUF_INPUT
                                  : which == SerialPurge::Output ? SP_BUF_OUTPUT
                                                                 : SP_BUF_BOTH;
        const sp_return r = sp_flush(port_, buffers);
        if (r != SP_OK) return LibraryError("Purging " + device_, r);
        return {};
    }
    // Can be called repeatedly. The handle stays allocated until destruction, while open_ makes
    // later reads, writes, queries and purges report a closed port.
    void close() override {
        if (!open_) return;
        sp_close(port_);
        open_ = false;
    }

private:
    static SerialCount Closed() {
        SerialCount result;
        result.error = InvalidArgument("The port is not open");
        return result;
    }
    // The library returns a byte count and an error code in the same integer: 12 becomes a count
    // of 12, while -1 (SP_ERR_ARG) becomes an InvalidArgument error and leaves the count at its
    // default.
    SerialCount Count(int r, const char* what) const {
        SerialCount result;
        if (r >= 0)
            result.count = static_cast<std::size_t>(r);
        else
            result.error = LibraryError(what + device_, static_cast<sp_return>(r));
        return result;
    }

    std::string device_;
    sp_port* port_;
    bool open_ = false;
};

// Owns a libserialport configuration for the length of one open.
struct ConfigHolder {
    sp_port_config* config = nullptr;
    ~ConfigHolder() {
        if (config != nullptr) sp_free_config(config);
    }
};

sp_return Configure(sp_port* port, const SerialLineSettings& settings) {
    ConfigHolder holder;
    // A new configuration starts with its fields unset, and sp_set_config leaves unset fields of
    // the port as they are, so each setting that matters has to be filled in below.
    sp_return r = sp_new_config(&holder.config);
    if (r != SP_OK) return r;
    sp_port_config* c = holder.config;
    const sp_parity parity = settings.parity == SerialParity::Odd    ? SP_PARITY_ODD
                             : settings.parity == SerialParity::Even ? SP_PARITY_EVEN
                                                                     : SP_PARITY_NONE;
    // Flow control first: it also chooses DTR and RTS, which are then forced off.
    if ((r = sp_set_config_baudrate(c, static_cast<int>(settings.baudRate))) != SP_OK) return r;
    if ((r = sp_set_config_bits(c, settings.dataBits)) != SP_OK) return r;
    if ((r = sp_set_config_parity(c, parity)) != SP_OK) return r;
    if ((r = sp_set_config_stopbits(c, settings.stopBits)) != SP_OK) return r;
    if ((r = sp_set_config_flowcontrol(c, SP_FLOWCONTROL_NONE)) != SP_OK) return r;
    if ((r = sp_set_config_xon_xoff(c, SP_XONXOFF_DISABLED)) != SP_OK) return r;
    if ((r = sp_set_config_cts(c, SP_CTS_IGNORE)) != SP_OK) return r;
    if ((r = sp_set_config_dsr(c, SP_DSR_IGNORE)) != SP_OK) return r;
    if ((r = sp_set_config_dtr(c, SP_DTR_OFF)) != SP_OK) return r;
    if ((r = sp_set_config_rts(c, SP_RTS_OFF)) != SP_OK) return r;
    // The setters above only fill the structure; the device changes here, so an earlier failure
    // leaves its line settings untouched.
    return sp_set_config(port, c);
}

std::unique_ptr<LibSerialPort> OpenWithLibrary(const std::string& device, const SerialLineSettings& settings,
                                               SerialAccess access, SerialError& error) {
    sp_port* raw = nullptr;
    sp_return r = sp_get_port_by_name(device.c_str(), &raw);
    if (r != SP_OK) {
        error = LibraryError("Looking up " + device, r);
        return nullptr;
    }
    // Takes ownership at once, so the returns below free the handle.
    auto port = std::make_unique<LibSerialPort>(device, raw);
    r = sp_open(raw, access == SerialAccess::WriteOnly ? SP_MODE_WRITE : SP_MODE_READ_WRITE);
    if (r != SP_OK) {
        error = LibraryError("Opening " + device, r);
        return nullptr;
    }
    // Has to follow a successful sp_open directly: without it, close() would do nothing and the
    // failure paths below would leave the descriptor open.
    port->markOpen();
    int fd = -1;
    // The lock comes before Configure, so a port that another holder has locked is not
    // reconfigured or purged under it. The descriptor is only borrowed; the port still closes it.
    if (sp_get_port_handle(raw, &fd) != SP_OK || !serial_posix::LockExclusive(fd, device, error)) {
        // An error still clear here means the handle lookup failed before LockExclusive ran;
        // otherwise the lock's own error is kept.
        if (error.ok()) error = InvalidArgument("No handle for " + device);
        return nullptr;
    }
    r = Configure(raw, settings);
    if (r != SP_OK) {
        error = LibraryError("Applying the line settings of " + device, r);
        return nullptr;
    }
    // Drops bytes queued before the new line settings took effect.
    error = port->purge(SerialPurge::Both);
    if (!error.ok()) return nullptr;
    return port;
}

// True when the path is a terminal without modem-control lines, such as a
// pseudo-terminal: libserialport refuses those outright (it looks every port
// up under /sys/class/tty and requires TIOCMGET), yet they carry bytes fine.
bool IsTerminalWithoutModemControl(const std::string& device) {
    // O_NONBLOCK keeps the probe from waiting for a carrier, and O_NOCTTY keeps the device from
    // becoming the controlling terminal.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // A device that cannot be opened counts as an ordinary port, so the library path makes the
    // real attempt and reports the reason.
    if (fd < 0) return false;
    const bool result = isatty(fd) && !serial_posix::HasModemControl(fd);
    ::close(fd);
    return result;
}

}  // namespace

std::unique_ptr<SerialPort> SystemSerialPortOpener::open(const std::string& device, const SerialLineSettings& settings,
                                                         SerialAccess access, SerialError& error) {
    error = {};
    if (device.empty()) {
        error = InvalidArgument("No device named");
        return nullptr;
    }
    error = serial_posix::CheckSettings(settings);
    if (!error.ok()) return nullptr;
    // A missing device is reported in the system's words, before libserialport
    // turns it into a generic lookup failure.
    struct stat info {};
    if (::stat(device.c_str(), &info) != 0) {
        error = SystemError("Opening " + device, errno);
        return nullptr;
    }
    if (IsTerminalWithoutModemControl(device)) return serial_posix::OpenTermiosPort(device, settings, access, error);
    // libserialport finds a port by its name under /dev; a link such as
    // /dev/serial/by-id/... is followed to the device first.
    std::string real = device;
    // If resolving fails, the name is used as given. The returned string is allocated by realpath
    // and has to be freed here.
    if (char* resolved = ::realpath(device.c_str(), nullptr)) {
        real = resolved;
        std::free(resolved);
    }
    auto port = OpenWithLibrary(real, settings, access, error);
    // Restores the caller's name: a by-id link that resolved to /dev/ttyUSB0 is again reported as
    // the link, though errors during the open itself name the resolved path.
    if (port != nullptr) port->setDevice(device);
    return port;
}

}  // namespace lumicast
