#pragma once
// A console link on a fake line, with hooks that record what they were told.

#include <functional>
#include <string>
#include <vector>

#include "fake_serial_port.h"
#include "lumicast/link/console_port.h"
#include "lumicast/link/interface_link.h"

namespace lumicast::testing {

struct RecordingHooks : NoLinkHooks {
    std::vector<std::string> dispatched;
    int firmwareChecks = 0;
    int fullDownloads = 0;
    int undone = 0;
    int queued = 0;
    int downloadsComplete = 0;
    std::vector<bool> linkChanges;
    // Called from dispatchFrame, e.g. to queue a reply.
    std::function<void(const std::string&)> onDispatch;

    void dispatchFrame(std::span<const std::uint8_t> payload) override {
        dispatched.emplace_back(payload.begin(), payload.end());
        if (onDispatch) onDispatch(dispatched.back());
    }
    void checkFirmware() override { ++firmwareChecks; }
    void markFullDownload() override { ++fullDownloads; }
    void undoDownload() override { ++undone; }
    void messageQueued() override { ++queued; }
    void downloadComplete() override { ++downloadsComplete; }
    void linkUpChanged(bool up) override { linkChanges.push_back(up); }
};

// COM1 stands for a fake line; the console works online.
struct LinkRig {
    FakeSerialOpener opener;
    SerialPortNames names;
    std::shared_ptr<FakeLine> line;
    ConsoleLink console;
    RuntimeState runtime;
    RecordingHooks hooks;

    LinkRig();
    bool queue(std::string_view message);
    // One link tick: the line moves on by one pass, then the link runs.
    void pass();
    void passes(int n);
    InterfaceLink& link() { return console.link; }
    // The frame the console would write for a message.
    static std::string FrameText(std::string_view message);
    // The peer acknowledges a frame by its CRC.
    void peerAcknowledges(std::uint16_t crc, int delayPasses = 0);
    void peerSends(std::string_view message, int delayPasses = 0);
};

}  // namespace lumicast::testing
