// The firmware check, offer and transfer against a scripted interface unit
// on the fake line, on a stepped clock: every pump moves the clock by what
// the transfer said it would wait, lets the unit answer, and runs the link
// tick as the console's timer would.
#include "lumicast/link/firmware_transfer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "link_test_support.h"
#include "lumicast/link/crc16.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"
#include "scripted_prompt.h"
#include "test_files.h"

namespace lumicast {
namespace {

using test_support::ScriptedPrompt;
using test_support::TempDir;
using test_support::WriteFile;
using testing::LinkRig;
using testing::Text;

const std::string kReady = "Ready for file transfer.";
const std::string kComplete = "00 File transfer complete.";
const std::string kSucceeded(str::Text(str::kFirmwareUpgradeSucceeded));
const std::string kFailed(str::Text(str::kFirmwareUpgradeFailed));

// Byte i of a test image.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return bytes;
}

// What the console wrote, cut along the transfer's records.
struct Transcript {
    int wakes = 0;  // carriage returns before the header
    std::string header;
    std::vector<std::string> records;
    bool endMark = false;
    std::string rest;
};

Transcript Parse(const std::string& s) {
    Transcript t;
    std::size_t i = 0;
    for (; i < s.size() && s[i] == '\r'; ++i) ++t.wakes;
    if (i < s.size() && s[i] == ';') {
        const std::size_t end = s.find("\n\r", i);
        if (end == std::string::npos) {
            t.rest = s.substr(i);
            return t;
        }
        t.header = s.substr(i, end + 2 - i);
        i = end + 2;
    }
    while (i + kFirmwareRecordLineBytes <= s.size() && s[i] == ':' && s.compare(i + 65, 2, "\n\r") == 0) {
        t.records.push_back(s.substr(i, kFirmwareRecordLineBytes));
        i += kFirmwareRecordLineBytes;
    }
    if (i < s.size() && s[i] == ':') {
        t.endMark = true;
        ++i;
    }
    t.rest = s.substr(i);
    return t;
}

// An interface unit waiting for firmware, as scripted by the test.
struct FirmwarePeer {
    struct Wake {
        std::optional<std::int64_t> delayMs = 0;  // none: no answer
        std::string answer = kReady;
    };
    std::vector<Wake> wakes;  // per carriage return; past the list the ready text at once
    std::optional<std::size_t> replyAfterRecords;
    std::string reply;
    bool markInPassOne = false;
    std::optional<std::int64_t> completionDelayMs = 0;  // after the end mark (or the reply); none: never
    bool completeAfterReply = false;
    bool stallAfterHeader = false;

    std::string seen;  // every byte the console wrote

    void step(std::int64_t now, FirmwarePhase phase, testing::FakeLine& line) {
        seen += Text(line.takeWritten());
        const Transcript t = Parse(seen);
        for (; answeredWakes < t.wakes; ++answeredWakes) {
            const Wake w = answeredWakes < static_cast<int>(wakes.size()) ? wakes[answeredWakes] : Wake{};
            if (w.delayMs) later(now + *w.delayMs, w.answer);
        }
        if (stallAfterHeader && !t.header.empty()) line.writeBudget = 0;
        if (markInPassOne && !markSent && phase == FirmwarePhase::PassOne) {
            markSent = true;
            later(now, "#");
        }
        if (replyAfterRecords && !replySent && t.records.size() >= *replyAfterRecords) {
            replySent = true;
            later(now, reply);
            if (completeAfterReply && completionDelayMs) later(now + *completionDelayMs, kComplete);
        }
        if (t.endMark && !completionScheduled) {
            completionScheduled = true;
            if (completionDelayMs) later(now + *completionDelayMs, kComplete);
        }
    }

    void deliver(std::int64_t now, testing::FakeLine& line) {
        std::stable_sort(pending.begin(), pending.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->first <= now) {
                line.send(it->second);
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
    }

    void later(std::int64_t at, const std::string& bytes) { pending.emplace_back(at, bytes); }

    std::vector<std::pair<std::int64_t, std::string>> pending;
    int answeredWakes = 0;
    bool markSent = false;
    bool replySent = false;
    bool completionScheduled = false;
};

class RecordingProgress final : public FirmwareProgress {
public:
    void open() override { ++opened; }
    void show(unsigned percent) override { shown.push_back(percent); }
    bool cancelled() override { return cancelAtCall && ++cancelCalls >= *cancelAtCall; }
    void close() override { ++closed; }

    int opened = 0;
    int closed = 0;
    std::vector<unsigned> shown;
    std::optional<int> cancelAtCall;
    int cancelCalls = 0;
};

// Files on disk whose n-th read (counted over both passes) fails.
class FailingFiles final : public FirmwareFiles {
public:
    std::optional<FirmwareFileInfo> inspect(const std::string& path) override { return disk.inspect(path); }
    std::unique_ptr<FirmwareStream> open(const std::string& path) override {
        std::unique_ptr<FirmwareStream> inner = disk.open(path);
        if (inner == nullptr) return nullptr;
        return std::make_unique<Stream>(std::move(inner), *this);
    }

    DiskFirmwareFiles disk;
    int failAtRead = 0;
    int reads = 0;

private:
    class Stream final : public FirmwareStream {
    public:
        Stream(std::unique_ptr<FirmwareStream> inner, FailingFiles& owner) : inner_(std::move(inner)), owner_(owner) {}
        std::optional<std::size_t> read(std::span<std::uint8_t> buffer) override {
            if (++owner_.reads == owner_.failAtRead) return std::nullopt;
            return inner_->read(buffer);
        }
        bool rewind() override { return inner_->rewind(); }

    private:
        std::unique_ptr<FirmwareStream> inner_;
        FailingFiles& owner_;
    };
};

// The console's side: the link on a fake line, the firmware beside it, and
// the pump that stands for the console's message loop.
struct FirmwareRig final : MessagePump {
    void pumpOne(int maxWaitMs) override {
        held = held && rig.link().FirmwareTransferActive;
        const FirmwarePhase phase = upgrade->phase();
        if (phases.empty() || phases.back() != phase) phases.push_back(phase);
        peer.step(clock.nowMs(), phase, *rig.line);
        clock.advanceMs(maxWaitMs);
        peer.deliver(clock.nowMs(), *rig.line);
        rig.line->advance();
        LinkTick(rig.console, rig.runtime, rig.hooks);  // the console's tick runs under the transfer
    }

    void placeFirmware(const std::string& name, const std::string& content, std::time_t modified = 1709647629,
                       mode_t mode = 0644) {
        const std::string path = dir.file(name);
        WriteFile(path, content);
        EXPECT_EQ(chmod(path.c_str(), mode), 0);
        const timespec times[2] = {{modified, 0}, {modified, 0}};
        EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    FirmwareUpgrade& make() {
        if (!upgrade)
            upgrade = std::make_unique<FirmwareUpgrade>(rig.console, rig.runtime, *files,
                                                        FirmwareSource::Folder(dir.path().string()), clock, *this,
                                                        prompt, progress);
        return *upgrade;
    }

    // The check as start-up runs it; what the console wrote.
    Transcript check() {
        rig.link().StartupCheckPending = true;
        make().checkInterfaceFirmware();
        peer.seen += Text(rig.line->takeWritten());
        return Parse(peer.seen);
    }

    // Every box shown, as "Caption: text".
    [[nodiscard]] std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const auto& q : prompt.asked()) out.push_back(std::string(CaptionText(q.caption)) + ": " + q.text);
        return out;
    }

    LinkRig rig;
    ManualClock clock;
    ScriptedPrompt prompt;
    RecordingProgress progress;
    TempDir dir;
    DiskFirmwareFiles disk;
    FirmwareFiles* files = &disk;
    FirmwarePeer peer;
    std::unique_ptr<FirmwareUpgrade> upgrade;
    bool held = true;  // FirmwareTransferActive at every pump
    std::vector<FirmwarePhase> phases;
};

const std::string kQuestion2 = "Confirm: " + UpgradeQuestionText(1000);

TEST(FirmwareTransfer, TransfersTheFileByteForByte) {
    struct Case {
        const char* what;
        std::string name;
        std::string content;
        std::time_t modified;
        mode_t mode;
        std::string header;
        std::vector<std::string> records;
        std::vector<unsigned> shown;
    };
    std::string counting(100, '\0');
    std::iota(counting.begin(), counting.end(), '\0');
    const Case cases[] = {
        {"100 bytes in three records, the last padded",
         "XLINKFWC.EXE",
         counting,
         1709647629,
         0644,
         ";00000001000010000020240305140709DFEA012XLINKFWC.EXE40\n\r",
         {":??????O?AK?@DWo@Gc_AJoOBM{?CPGpCSS`DV_PEYk@F\\wpF_CaGbOQHe[AIhgq`\n\r",
          ":j????kAJlwqJoCbKrORLu[BMxgrM{sbN~?SOALCPDXsPGdcQJpSRM|CSPHtSSTty\n\r",
          ":U@???WtTWddUZpTV]|DW`HuW??????????????????????????????????????OX\n\r"},
         {43, 86, 100}},
        {"an empty read-only file: the header, then the end mark",
         "XLINKFWB.EXE",
         "",
         946684798,
         0444,
         ";000000000000100001199912312359580000012XLINKFWB.EXE0D\n\r",
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirmwareRig r;
        r.placeFirmware(c.name, c.content, c.modified, c.mode);
        // A frame waits for the link while the start-up check is pending.
        r.rig.link().StartupCheckPending = true;
        ASSERT_TRUE(r.rig.queue("HELLO"));

        const Transcript t = r.check();
        EXPECT_EQ(t.wakes, 2);  // the check's, and the transfer's own
        EXPECT_EQ(t.header, c.header);
        EXPECT_EQ(t.records, c.records);
        EXPECT_TRUE(t.endMark);
        EXPECT_EQ(t.rest, "");  // the waiting frame stayed off the line throughout
        EXPECT_TRUE(r.held);
        EXPECT_EQ(r.boxes(), (std::vector<std::string>{kQuestion2, "Notice: " + kSucceeded}));
        EXPECT_EQ(r.prompt.asked()[0].buttons, Buttons::YesNo);
        EXPECT_EQ(r.progress.opened, 1);
        EXPECT_EQ(r.progress.shown, c.shown);
        EXPECT_EQ(r.progress.closed, 1);
        EXPECT_EQ(r.upgrade->outcome(), FirmwareOutcome::Succeeded);
        EXPECT_EQ(r.upgrade->phase(), FirmwarePhase::Idle);
        EXPECT_FALSE(r.rig.link().FirmwareTransferActive);
        EXPECT_FALSE(r.rig.link().StartupCheckPending);

        // Released: the next tick sends the waiting frame.
        r.rig.pass();
        EXPECT_EQ(Text(r.rig.line->takeWritten()), LinkRig::FrameText("HELLO"));
    }
}

TEST(FirmwareTransfer, RunsThroughItsPhasesInOrder) {
    FirmwareRig r;
    r.placeFirmware("XLINKFWB.EXE", Pattern(100));
    r.check();
    EXPECT_EQ(r.phases,
              (std::vector<FirmwarePhase>{FirmwarePhase::Checking, FirmwarePhase::Starting, FirmwarePhase::PassOne,
                                          FirmwarePhase::PassTwo, FirmwarePhase::AwaitingCompletion}));
}

TEST(FirmwareTransfer, OnlyAUnitAnsweringWithinHalfASecondIsOffered) {
    struct Case {
        std::optional<std::int64_t> delayMs;
        bool offered;
    };
    const Case cases[] = {{0, true}, {499, true}, {500, true}, {501, false}, {std::nullopt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delayMs ? *c.delayMs : -1);
        FirmwareRig r;
        r.prompt = ScriptedPrompt(Answer::No);
        r.peer.wakes = {{c.delayMs, kReady}};
        r.placeFirmware("XLINKFWB.EXE", Pattern(100));

        const Transcript t = r.check();
        EXPECT_EQ(t.wakes, 1);
        EXPECT_EQ(t.header, "");
        EXPECT_EQ(r.prompt.questions(), c.offered ? 1 : 0);
        EXPECT_EQ(r.upgrade->outcome(), c.offered ? FirmwareOutcome::Declined : FirmwareOutcome::NotWaiting);
        if (!c.offered) {
            EXPECT_EQ(r.clock.nowMs(), kReadyWaitMs);
        }
        EXPECT_EQ(r.progress.opened, 0);
        EXPECT_TRUE(r.held);
        EXPECT_FALSE(r.rig.link().FirmwareTransferActive);
        EXPECT_FALSE(r.rig.link().StartupCheckPending);
    }
}

TEST(FirmwareTransfer, TheReadyTextIsFoundAcrossReadsAndBehindNoise) {
    struct Case {
        std::size_t noise;
        std::size_t splitAt;  // the text arrives in two parts, read apart
    };
    // Noise of 36 bytes puts the text's end at the end of the 60-byte
    // buffer; of 37 to 59 it straddles it; of 100 or more the buffer fills
    // and is cut back more than once.
    const Case cases[] = {{0, 24}, {0, 1}, {36, 24}, {37, 24}, {50, 24}, {59, 10}, {60, 0}, {100, 23}, {300, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.noise << " noise, split at " << c.splitAt);
        FirmwareRig r;
        r.prompt = ScriptedPrompt(Answer::No);
        // Repeats of the text's first letter: never the text itself.
        r.peer.wakes = {{0, std::string(c.noise, 'R') + kReady.substr(0, c.splitAt)}};
        r.peer.later(2, kReady.substr(c.splitAt));
        r.placeFirmware("XLINKFWB.EXE", Pattern(100));
        r.check();
        EXPECT_EQ(r.upgrade->outcome(), FirmwareOutcome::Declined);
    }
}

TEST(FirmwareTransfer, WithoutTheSecondReadyTextTheTransferFails) {
    struct Case {
        const char* what;
        FirmwarePeer::Wake second;
    };
    const Case cases[] = {
        {"no answer", {std::nullopt, ""}},
        {"too late", {501, kReady}},
        // The check's ready text still lies in the buffer beyond the fill
        // count: only bytes that really came may be searched.
        {"an answer that is not the ready text", {0, "\r\n>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirmwareRig r;
        r.peer.wakes = {{0, std::string(20, '.') + kReady}, c.second};
        r.placeFirmware("XLINKFWB.EXE", Pattern(100));
        const Transcript t = r.check();
        EXPECT_EQ(t.wakes, 2);
        EXPECT_EQ(t.header, "");
        EXPECT_EQ(r.boxes(), (std::vector<std::string>{kQuestion2, "Error: " + kFailed}));
        EXPECT_EQ(r.progress.opened, 0);
        EXPECT_EQ(r.upgrade->outcome(), FirmwareOutcome::Failed);
        EXPECT_FALSE(r.rig.link().FirmwareTransferActive);
    }
}

TEST(FirmwareTransfer, AReplyMarkEndsTheDataAndAnErrorReplyIsShownFirst) {
    struct Case {
        std::string reply;
        std::optional<std::int64_t> completionMs;  // after the reply; none: never
        std::string taken;                         // what the console took as the reply
        std::vector<std::string> boxes;
        FirmwareOutcome outcome;
    };
    const Case cases[] = {
        {"12 Checksum error\r\n#",
         std::nullopt,
         "12 Checksum error\r\n#",
         {kQuestion2, "Error: Checksum error", "Error: " + kFailed},
         FirmwareOutcome::Failed},
        {"19 \r\n#", std::nullopt, "19 \r\n#", {kQuestion2, "Error: " + kFailed}, FirmwareOutcome::Failed},
        // Not error reports: the completion text decides, in the same read
        // as the mark or after it.
        {"#", 5, "#", {kQuestion2, "Notice: " + kSucceeded}, FirmwareOutcome::Succeeded},
        {"#", 0, "#" + kComplete, {kQuestion2, "Notice: " + kSucceeded}, FirmwareOutcome::Succeeded},
        {"05 Resent#", std::nullopt, "05 Resent#", {kQuestion2, "Error: " + kFailed}, FirmwareOutcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taken);
        FirmwareRig r;
        r.peer.replyAfterRecords = 2;
        r.peer.reply = c.reply;
        r.peer.completeAfterReply = true;
        r.peer.completionDelayMs = c.completionMs;
        r.placeFirmware("XLINKFWB.EXE", Pattern(5 * kFirmwareBlockBytes));
        const Transcript t = r.check();
        EXPECT_EQ(t.records.size(), 2u);
        EXPECT_FALSE(t.endMark);
        EXPECT_EQ(r.upgrade->reply(), c.taken);
        EXPECT_EQ(r.boxes(), c.boxes);
        EXPECT_EQ(r.upgrade->outcome(), c.outcome);
        EXPECT_EQ(r.progress.closed, 1);
    }
}

TEST(FirmwareTransfer, TheCompletionTextMustComeWithinTheWait) {
    const std::int64_t wait = CompletionWaitMs(100);
    ASSERT_EQ(wait, 500);
    struct Case {
        std::optional<std::int64_t> delayMs;
        bool succeeded;
    };
    const Case cases[] = {{0, true}, {wait, true}, {wait + 1, false}, {std::nullopt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delayMs ? *c.delayMs : -1);
        FirmwareRig r;
        r.peer.completionDelayMs = c.delayMs;
        r.placeFirmware("XLINKFWB.EXE", Pattern(100));
        const Transcript t = r.check();
        EXPECT_TRUE(t.endMark);
        EXPECT_EQ(r.boxes().back(), c.succeeded ? "Notice: " + kSucceeded : "Error: " + kFailed);
        EXPECT_EQ(r.upgrade->outcome(), c.succeeded ? FirmwareOutcome::Succeeded : FirmwareOutcome::Failed);
    }
}

TEST(FirmwareTransfer, CancelStopsAfterTheCurrentBlockWithoutAMessage) {
    struct Case {
        int cancelAtCall;  // asked once after each block: five times in the first pass
        std::string sizeField;
        std::size_t records;
    };
    const Case cases[] = {
        {1, "0000000043", 0},  // in the first pass the header still goes, with what was counted
        {5, "0000000215", 0},
        {6, "0000000215", 1},
        {10, "0000000215", 5},  // after the last record: no end mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancelAtCall);
        FirmwareRig r;
        r.progress.cancelAtCall = c.cancelAtCall;
        r.placeFirmware("XLINKFWB.EXE", Pattern(5 * kFirmwareBlockBytes));
        const Transcript t = r.check();
        ASSERT_FALSE(t.header.empty());
        EXPECT_EQ(t.header.substr(1, 10), c.sizeField);
        EXPECT_EQ(t.records.size(), c.records);
        EXPECT_FALSE(t.endMark);
        EXPECT_EQ(r.boxes(), std::vector<std::string>{kQuestion2});
        EXPECT_EQ(r.progress.closed, 1);
        EXPECT_EQ(r.upgrade->outcome(), FirmwareOutcome::Cancelled);
        EXPECT_FALSE(r.rig.link().FirmwareTransferActive);
    }
}

TEST(FirmwareTransfer, AFailingFileOrLineIsAFailureWithTheMessage) {
    struct Case {
        const char* what;
        int failAtRead;
        bool stall;
        bool header;
        std::size_t records;
    };
    const Case cases[] = {
        {"read error in the first pass", 3, false, false, 0},
        {"read error in the second pass", 9, false, true, 2},  // six reads in the first pass
        {"the line stops taking bytes", 0, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirmwareRig r;
        FailingFiles failing;
        failing.failAtRead = c.failAtRead;
        r.files = &failing;
        r.peer.stallAfterHeader = c.stall;
        r.placeFirmware("XLINKFWB.EXE", Pattern(5 * kFirmwareBlockBytes));
        const Transcript t = r.check();
        EXPECT_EQ(!t.header.empty(), c.header);
        EXPECT_EQ(t.records.size(), c.records);
        EXPECT_FALSE(t.endMark);
        EXPECT_EQ(r.boxes(), (std::vector<std::string>{kQuestion2, "Error: " + kFailed}));
        EXPECT_EQ(r.progress.opened, 1);
        EXPECT_EQ(r.progress.closed, 1);
        EXPECT_EQ(r.upgrade->outcome(), FirmwareOutcome::Failed);
        EXPECT_FALSE(r.rig.link().FirmwareTransferActive);
        if (c.stall) {
            EXPECT_GE(r.clock.nowMs(), kWriteStallMs);
        }
    }
}

TEST(FirmwareTransfer, AMarkInTheFirstPassShortensTheHeaderNotTheDataOrTheProgress) {
    FirmwareRig r;
    const std::string image = Pattern(5 * kFirmwareBlockBytes);
    r.placeFirmware("XLINKFWB.EXE", image);
    r.peer.markInPassOne = true;
    const Transcript t = r.check();
    const auto firstBlock = std::span(reinterpret_cast<const std::uint8_t*>(image.data()), kFirmwareBlockBytes);
    EXPECT_EQ(t.header.substr(1, 10), "0000000043");
    EXPECT_EQ(t.header.substr(33, 4), Printf("%04X", Crc16Arc(firstBlock)));
    EXPECT_EQ(t.records.size(), 5u);
    EXPECT_TRUE(t.endMark);
    // By the file's real size: by the 43 bytes counted it would pass 100.
    EXPECT_EQ(r.progress.shown, (std::vector<unsigned>{20, 40, 60, 80, 100}));
    EXPECT_EQ(r.upgrade->outcome(), FirmwareOutcome::Succeeded);
}

TEST(FirmwareTransfer, NothingIsCheckedWithoutAFileOrAPortOrWhenDeclined) {
    struct Case {
        const char* what;
        bool file;
        bool port;
        FirmwareOutcome outcome;
        int wakes;
    };
    const Case cases[] = {
        {"no firmware file", false, true, FirmwareOutcome::NoFile, 0},
        {"no console port", true, false, FirmwareOutcome::NoPort, 0},
        {"declined", true, true, FirmwareOutcome::Declined, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirmwareRig r;
        r.prompt = ScriptedPrompt(Answer::No);
        if (c.file) r.placeFirmware("XLINKFWB.EXE", Pattern(10));
        r.rig.line->open = c.port;
        const Transcript t = r.check();
        EXPECT_EQ(t.wakes, c.wakes);
        EXPECT_EQ(t.header, "");
        EXPECT_EQ(r.prompt.questions(), c.outcome == FirmwareOutcome::Declined ? 1 : 0);
        EXPECT_EQ(r.upgrade->outcome(), c.outcome);
        EXPECT_FALSE(r.rig.link().StartupCheckPending);
        EXPECT_FALSE(r.rig.link().FirmwareTransferActive);
    }
}

// The link service runs the check when the link is down and a download is
// wanted; the transfer's own ticks leave that pass alone.
TEST(FirmwareTransfer, TheLinkServiceRunsTheCheckAndSendsOnlyAfterIt) {
    struct CheckingHooks : NoLinkHooks {
        FirmwareUpgrade* upgrade = nullptr;
        int checks = 0;
        void checkFirmware() override {
            ++checks;
            upgrade->checkInterfaceFirmware();
        }
    } hooks;
    FirmwareRig r;
    r.placeFirmware("XLINKFWB.EXE", Pattern(100));
    hooks.upgrade = &r.make();
    r.rig.link().StartupCheckPending = true;
    ASSERT_TRUE(QueueInterfaceMessage(r.rig.console, r.rig.runtime, hooks, testing::Bytes("HELLO")));
    EXPECT_EQ(Text(r.rig.line->takeWritten()), "");
    r.rig.link().FullDownloadRequest = true;

    LinkTick(r.rig.console, r.rig.runtime, hooks);
    r.peer.seen += Text(r.rig.line->takeWritten());
    const Transcript t = Parse(r.peer.seen);
    EXPECT_EQ(hooks.checks, 1);
    EXPECT_EQ(t.records.size(), 3u);
    EXPECT_TRUE(t.endMark);
    EXPECT_EQ(r.upgrade->outcome(), FirmwareOutcome::Succeeded);
    EXPECT_FALSE(r.rig.link().FullDownloadRequest);
    EXPECT_TRUE(r.held);
    // The same pass goes on to send the frame that waited.
    EXPECT_EQ(t.rest, LinkRig::FrameText("HELLO"));
}

}  // namespace
}  // namespace lumicast
