/*
 * Stands in for serial ports so that tests can run the direct mode in memory. The rig names every
 * port, but opening one fails until a test adds its line. An opened port shares that line with the
 * test, which reads what was written and can limit, refuse or break later writes.
 */
#include "direct_test_support.h"
#include "lumicast/model/create.h"
#include "lumicast/model/text_format.h"

namespace lumicast::testing {

SerialCount DirectFakePort::read(std::span<std::uint8_t>) {
    SerialCount r;
    r.error.kind = SerialErrorKind::InvalidArgument;
    r.error.reason = "write-only";
    return r;
}

SerialCount DirectFakePort::write(std::span<const std::uint8_t> bytes) {
    // Counted before any failure check, so broken and refused calls also use up a number in
    // `refuse`.
    ++line_->writeCalls;
    SerialCount r;
    if (line_->broken) {
        r.error.kind = SerialErrorKind::SystemError;
        r.error.osError = 5;
        r.error.reason = "broken line";
        return r;
    }
    // A refused call takes zero bytes but sets no error, unlike a broken line.
    if (line_->refuse.count(line_->writeCalls) != 0) return r;
    const std::size_t n = std::min(bytes.size(), line_->room);
    // SIZE_MAX means unlimited and is never counted down. With room 10, a 16-byte write takes 10
    // and the next takes 0.
    if (line_->room != SIZE_MAX) line_->room -= n;
    line_->received.append(reinterpret_cast<const char*>(bytes.data()), n);
    r.count = n;
    return r;
}

std::shared_ptr<DirectLine> DirectFakeOpener::addDevice(const std::string& device) {
    auto line = std::make_shared<DirectLine>();
    // Adding a device again replaces its line for later opens; ports already open keep the old
    // one.
    lines_[device] = line;
    return line;
}

std::unique_ptr<SerialPort> DirectFakeOpener::open(const std::string& device, const SerialLineSettings& settings,
                                                   SerialAccess access, SerialError& error) {
    tried.push_back(device);
    lastSettings = settings;
    lastAccess = access;
    const auto it = lines_.find(device);
    if (it == lines_.end()) {
        error.kind = SerialErrorKind::SystemError;
        error.reason = "no such device";
        return nullptr;
    }
    return std::make_unique<DirectFakePort>(device, it->second);
}

DirectRig::DirectRig()
    : context{config, console, state, shown, opener, names, prompt, [](const std::string&) { return true; }} {
    ResetSystemConfig(config);
    config.runtime.WorkOffline = 0;
    for (int i = 0; i < kSerialPortCount; ++i) names.setDevice(i, Printf("fake:COM%d", i + 1));
    CreateLayout(config);
}

int DirectRig::addUnit(int width, int sections) {
    const int u = CreateDisplayUnit(config, width, sections, 0);
    config.units[static_cast<std::size_t>(u)].PendingMask = 0;
    return u;
}

std::shared_ptr<DirectLine> DirectRig::addPort(int index) {
    return opener.addDevice(Printf("fake:COM%d", index + 1));
}

std::string Visible(const std::string& bytes) {
    std::string out;
    // Unsigned, so that byte 0x80 prints as "<80>" and is not sign-extended.
    for (unsigned char c : bytes) {
        if (c == 0x1B)
            out += "<ESC>";
        else if (c < 32 || c >= 127)
            out += Printf("<%02X>", static_cast<unsigned>(c));
        else
            out += static_cast<char>(c);
    }
    return out;
}

}  // namespace lumicast::testing
