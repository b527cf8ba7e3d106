#pragma once
// The interface unit's firmware upgrade: the check for a unit waiting for
// firmware, the offer to the operator, and the transfer over the console
// port in the records of firmware_records.h.
//
// It runs on the console's one thread and loops in place, as a modal dialog
// does: while it waits (for the ready text, for the line to take a record,
// for the completion text) and after every block it hands the console one
// message through the MessagePump, so the window, Cancel and the 50 ms tick
// stay alive. Time is the injected Clock: on a stepped clock nothing waits.
//
// From the first carriage return of the check to the result message,
// FirmwareTransferActive is set: the link service neither reads nor writes
// the console port and the send step sends nothing, so no frame of the
// normal link reaches a unit that is waiting for firmware.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lumicast/link/firmware_file.h"
#include "lumicast/link/firmware_records.h"
#include "lumicast/link/interface_link.h"
#include "lumicast/model/prompt.h"
#include "lumicast/platform/clock.h"

namespace lumicast {

// The console's message loop, one message at a time.
class MessagePump {
public:
    virtual ~MessagePump() = default;
    // Handles at most one pending message (a window message, the timer and
    // with it the tick). With none pending it may wait up to maxWaitMs for
    // one; 0 returns at once.
    virtual void pumpOne(int maxWaitMs) = 0;
};

// The progress window of a transfer (the console's modeless window, the
// command-line tool's text bar).
class FirmwareProgress {
public:
    virtual ~FirmwareProgress() = default;
    // Shown with the bar at 0 and Cancel ready.
    virtual void open() = 0;
    // The bar at percent (0..100) and the line FirmwareProgressText(percent).
    virtual void show(unsigned percent) = 0;
    // Whether the operator has pressed Cancel.
    [[nodiscard]] virtual bool cancelled() = 0;
    virtual void close() = 0;
};

// Ready text, reply mark, error reply, completion text: 60 bytes is enough
// for every reply the interface unit gives.
inline constexpr std::size_t kFirmwareReplyBuffer = 60;
// A unit waiting for firmware answers the carriage return within this.
inline constexpr std::int64_t kReadyWaitMs = 500;
// Waited after the end mark for the port to put it on the line.
inline constexpr std::int64_t kOutputDrainWaitMs = 5000;
// A port that takes nothing of a record for this long has stopped: the
// transfer fails.
inline constexpr std::int64_t kWriteStallMs = 5000;
// How long one pump may wait while the transfer waits for the line.
inline constexpr int kFirmwareWaitSliceMs = 1;

enum class FirmwarePhase : std::uint8_t {
    Idle,
    Checking,            // the carriage return is out, the ready text awaited
    Asking,              // the operator is asked
    Starting,            // the transfer's own carriage return and ready text
    PassOne,             // size and CRC, nothing sent
    PassTwo,             // the header is out, the records go
    Ending,              // the end mark is out, the port drains
    AwaitingCompletion,  // the completion text awaited
};

enum class FirmwareOutcome : std::uint8_t {
    None,        // nothing ran yet
    NoFile,      // no firmware file (or it cannot be opened)
    NoPort,      // the console port is not open
    NotWaiting,  // no ready text within 500 ms of the check's carriage return
    Declined,    // the operator answered No
    NotStarted,  // the transfer could not start (no message)
    Succeeded,   // message 116 shown
    Failed,      // message 117 shown (after the unit's error reply, if any)
    Cancelled,   // Cancel: no message
};

// What the link service runs when the start-up firmware check is due.
class FirmwareCheck {
public:
    virtual ~FirmwareCheck() = default;
    virtual void checkInterfaceFirmware() = 0;
};

// For a link that never arms the start-up check (lumicast-cli link).
class NoFirmwareCheck final : public FirmwareCheck {
public:
    void checkInterfaceFirmware() override {}
};

class FirmwareUpgrade final : public FirmwareCheck {
public:
    // Everything is the caller's and must outlive this object. runtime gives
    // the console port of console; source says where the firmware lies.
    FirmwareUpgrade(ConsoleLink& console, const RuntimeState& runtime, FirmwareFiles& files, FirmwareSource source,
                    const Clock& clock, MessagePump& pump, Prompt& prompt, FirmwareProgress& progress);

    // The firmware check: clears StartupCheckPending; with a firmware file
    // and an open console port, writes a carriage return and, when the ready
    // text comes within 500 ms, runs the offer. Otherwise nothing is shown
    // and the normal link carries on. Does nothing while already running.
    void checkInterfaceFirmware() override;

    // Estimate, ask ("Confirm", Yes/No), and on Yes transfer the file.
    void offerFirmwareUpgrade();

    // The transfer with its progress, Cancel and result message. False when
    // it failed or did not start, true when it succeeded or was cancelled.
    bool transferFirmware(const std::string& path);

    [[nodiscard]] FirmwarePhase phase() const { return phase_; }
    // What the last check, offer or transfer came to.
    [[nodiscard]] FirmwareOutcome outcome() const { return outcome_; }
    // The interface unit's reply that ended the last transfer (the reply mark
    // included), empty when none came.
    [[nodiscard]] const std::string& reply() const { return reply_; }

private:
    enum class PassEnd { EndOfFile, Replied, Cancelled, ReadError, WriteError };

    // Reads what the port holds into the reply buffer, at most what fits,
    // and searches the buffered bytes (never past the fill count) for text.
    // Not found: all but its last length - 1 bytes are dropped. Returns
    // false as soon as a read brings no new byte. Without text it only
    // fills the buffer.
    bool waitForText(std::optional<std::string_view> text);
    // The carriage return, then up to 500 ms for the ready text.
    bool wakeUnit();
    // Waits up to ms, pumping, for text.
    bool waitForTextFor(std::string_view text, std::int64_t ms);
    // The reply mark in what the port holds; the buffer is emptied when it
    // is not there, and holds the reply when it is.
    bool replyMarkSeen();
    // Writes every byte, pumping while the port takes nothing; false on a
    // write error or a port that stopped taking bytes.
    bool writeAll(std::span<const std::uint8_t> bytes);
    void drainOutput();
    // Fills block from the file, padding with zero bytes; the count of file
    // bytes, or none on a read error.
    std::optional<std::size_t> readBlock(FirmwareStream& stream, FirmwareBlock& block);
    PassEnd passOne(FirmwareStream& stream, std::uint64_t& size, std::uint16_t& crc);
    PassEnd passTwo(FirmwareStream& stream, std::uint64_t fileSize);
    bool awaitResult(std::uint64_t fileSize);
    bool finish(bool succeeded);

    SerialPort* port();

    ConsoleLink& console_;
    const RuntimeState& runtime_;
    FirmwareFiles& files_;
    FirmwareSource source_;
    const Clock& clock_;
    MessagePump& pump_;
    Prompt& prompt_;
    FirmwareProgress& progress_;

    FirmwarePhase phase_ = FirmwarePhase::Idle;
    FirmwareOutcome outcome_ = FirmwareOutcome::None;
    std::array<std::uint8_t, kFirmwareReplyBuffer> buffer_{};
    std::size_t fill_ = 0;
    std::string reply_;
    bool progressOpen_ = false;
};

}  // namespace lumicast
