#pragma once
// Test peers for the interface messages:
// - QueueTap: the send step against a link without a line; each pass's
//   queued messages are read back from the transmit slots and the slots
//   freed, as if every frame had been acknowledged at once.
// - InterfaceSimulator: the interface unit's side of the protocol over a
//   pseudo-terminal pair. It acknowledges frames, answers section contents
//   with section reports and the clock and identity queries with their
//   reports, and can stay silent, drop acknowledgements, corrupt its frames,
//   inject garbage and line noise, or restart.
// - CountingOpener: opens real ports and counts what the console wrote, so
//   the simulator knows how many bytes to wait for (no timing guesses).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lumicast/link/interface_link.h"
#include "lumicast/link/link_state.h"
#include "lumicast/link/send_step.h"
#include "lumicast/platform/serial_port.h"

namespace lumicast::testing {

struct QueueTap {
    SystemConfig config;
    ConsoleLink console;
    NoLinkHooks hooks;
    InterfaceSendState state;
    FixedConsoleView view;

    QueueTap();
    InterfaceSender sender() { return InterfaceSender{config, console, hooks, state, view}; }
    // One send pass; the messages it queued, in slot order.
    std::vector<std::string> pass();
    // Passes until one queues nothing (at most maxPasses); every message.
    std::vector<std::string> drain(int maxPasses = 200);
    // Makes n transmit slots busy with a placeholder frame.
    void occupy(int n);
};

// The payload of a frame in a transmit slot, unescaped.
std::string SlotPayload(const TxSlot& slot);
// The keyword of each message (its first two characters).
std::vector<std::string> Keywords(const std::vector<std::string>& messages);

class CountingOpener final : public SerialPortOpener {
public:
    std::unique_ptr<SerialPort> open(const std::string& device, const SerialLineSettings& settings, SerialAccess access,
                                     SerialError& error) override;
    [[nodiscard]] std::uint64_t written() const { return *written_; }

private:
    std::shared_ptr<std::uint64_t> written_ = std::make_shared<std::uint64_t>(0);
};

class InterfaceSimulator {
public:
    InterfaceSimulator();
    ~InterfaceSimulator();
    InterfaceSimulator(const InterfaceSimulator&) = delete;
    InterfaceSimulator& operator=(const InterfaceSimulator&) = delete;

    [[nodiscard]] const std::string& devicePath() const { return path_; }
    [[nodiscard]] bool ready() const { return master_ >= 0; }

    // Reads what the console wrote until `consoleWritten` bytes came in all
    // (the count of a CountingOpener), and answers every frame.
    void pump(std::uint64_t consoleWritten);
    // For a console in another process: reads and answers whatever arrives
    // within waitMs.
    void pumpAvailable(int waitMs);

    // Sends a framed message (or raw bytes) to the console and waits until
    // the console's side of the terminal holds them.
    void send(std::string_view message);
    void sendRaw(std::string_view bytes);
    // Line noise: pseudo-random bytes from a seed.
    void sendNoise(std::size_t count, std::uint32_t seed);
    // A power cycle: what was half received is lost, nothing is answered
    // until the unit speaks again; then it announces itself with "DI".
    void restart();

    // Behaviour.
    bool silent = false;           // reads, but never answers
    int dropAcknowledgements = 0;  // leave out this many acknowledgements
    int corruptFrames = 0;         // flip a byte in this many outgoing frames
    bool reportSections = true;    // answer "SC" with "SR"
    // Wait after each send until the console's side holds the bytes: for a
    // console in this process, which reads only between pumps. A console in
    // another process reads them as they come, so there is nothing to wait for.
    bool awaitDelivery = true;
    std::string reportPrefix = "LIVE ";  // put before a reported section text
    int number = 1;                      // its interface number 0..55
    std::uint32_t address = 0x0A000001;

    // What came from the console.
    std::vector<std::string> messages;  // data frames, payload unescaped
    int acknowledgements = 0;           // acknowledgement frames
    std::uint64_t bytesRead = 0;
    std::string lastRaw;  // the bytes of the last pump

private:
    void answer(const std::string& payload, std::uint16_t crc);
    void take(const std::uint8_t* bytes, std::size_t n);
    void writeAll(const LinkBytes& bytes);

    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    ReceiverState receiver_;
    std::array<RxSlot, kRxSlotCount> slots_{};
};

}  // namespace lumicast::testing
