// Opening and saving a configuration file of a system at every collection
// limit: 1024 display units of three sections with messages, 20 layouts,
// 128 unit windows, 200 devices, 3000 items, 3000 outputs, 9000
// interconnection records, 2048 GPI outputs, every GPI input, 24 timers.
// The goal is under 100 ms for each of open and save. The opens also run at
// a quarter and a half of every limit: an open that grows faster than its
// file shows there first.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "lumicast/files/config_reader.h"
#include "lumicast/files/config_writer.h"
#include "lumicast/files/open_config.h"
#include "lumicast/files/save_config.h"
#include "lumicast/model/create.h"
#include "lumicast/model/text_format.h"

namespace lumicast {
namespace {

// Every question answered Yes, nothing shown.
class SilentPrompt final : public Prompt {
public:
    // Boxes with an Ok button but no Yes, Ok alone or OkCancel, get Ok. Every other button set
    // gets Yes, so no question can stop a timed run to wait for a person.
    Answer ask(Caption, std::string_view, Buttons buttons) override {
        return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
};

// The file subsystem is timed alone: nothing recompiled, no link, no
// windows, no dialogs.
files::NoCompiler noCompiler;
files::NoLink noLink;
files::NoWindows noWindows;
files::NoDialogs noDialogs;

files::FileContext Alone(Prompt& prompt) {
    return files::FileContext(prompt, noCompiler, noLink, noWindows, noDialogs);
}

MessageEntry Entry(const std::string& name, const std::string& text) {
    MessageEntry e;
    e.Name = name;
    e.text = text;
    e.flags = 1;
    return e;
}

// Every collection at limit / divisor records.
void BuildSystem(SystemConfig& c, int divisor) {
    // Integer division drops any remainder: 3000 items at divisor 4 give 750, and 24 timers give
    // 6.
    const auto part = [divisor](int limit) { return static_cast<unsigned>(limit / divisor); };
    const unsigned units = part(limits::kDisplayUnits);
    // The reset comes first because the loops below only add records. Anything left in c would
    // push the counts past limit / divisor.
    ResetSystemConfig(c);
    for (unsigned l = 0; l < part(limits::kLayouts); ++l) CreateLayout(c);
    c.globalMessages.push_back(Entry("Station", "LUMICAST TV"));
    c.globalMessages.push_back(Entry("GG1", "057f4141417f03081c08"));
    for (unsigned i = 1; i <= 40; ++i) c.globalMessages.push_back(Entry(Printf("$%u", i), Printf("Global text %u", i)));

    for (unsigned u = 0; u < units; ++u) {
        // The last argument steps up every 400 units: 0 for units 0 to 399, 1 for 400 to 799, 2
        // for 800 to 1023.
        const int unit = CreateDisplayUnit(c, 160, 3, static_cast<int>(u / 400));
        // A negative result is no index. Cast to std::size_t below it would become a huge number,
        // so the run ends here instead.
        if (unit < 0) std::abort();
        DisplayUnit& d = c.units[static_cast<std::size_t>(unit)];
        d.Name = Printf("Studio Unit %04u", u);
        d.Serial = Printf("S%05u", u);
        for (unsigned s = 0; s < 3; ++s) {
            DisplaySection& section = d.sections[s];
            // The names follow the devices and items built further down. At full size unit 217
            // gives Router 017::CAM007, and item 262, named CAM007, has Resource 17.
            SetSectionControl(section,
                              Printf("IF(PGM(Router %03u::CAM%03u),AC(85),AC(170))AJ(1)CAM %u", u % 200, u % 15, u));
            section.messages.push_back(Entry("$", Printf("CAM %u", u)));
            section.messages.push_back(Entry("Operator", Printf("Operator %u.%u", u, s)));
        }
    }
    for (unsigned w = 0; w < part(limits::kUnitWindows); ++w) {
        const int window = CreateUnitWindow(c, w % 3, w);
        if (window < 0) std::abort();
        UnitWindow& win = c.windows[static_cast<std::size_t>(window)];
        win.unitCount = limits::kUnitsPerWindow;
        // Each window starts nine units after the one before, and the modulo wraps it back into
        // the units that exist. With 1024 units window 127 starts at 1143 % 1024 = 119.
        for (unsigned k = 0; k < win.unitCount; ++k) win.units[k] = (w * 9 + k) % units;
        // Windows are laid out 50 to a row, 10 apart both ways: window 127 lands at PosH 270, PosV
        // 20.
        win.PosH = static_cast<std::int32_t>(10 * (w % 50));
        win.PosV = static_cast<std::int32_t>(10 * (w / 50));
    }
    for (unsigned r = 0; r < part(limits::kResourceDevices); ++r) {
        ResourceDevice d;
        d.Name = Printf("Router %03u", r);
        d.Type = static_cast<std::uint8_t>(r % 40);
        d.Address = r;
        c.devices.push_back(d);
    }
    for (unsigned i = 0; i < part(limits::kResourceItems); ++i) {
        ResourceItem item;
        item.Name = Printf("CAM%03u", i % 15);
        item.Short = Printf("CAM %u", i % 15);
        item.Long = Printf("Camera %u of %u", i % 15, i / 15);
        // Fifteen items go to each device, which uses up both limits together: 3000 / 15 = 200,
        // and at divisor 4, 750 / 15 = 50. Item 37 is CAM007 of device 2.
        item.Resource = i / 15;
        item.Type = static_cast<std::uint8_t>(1 + i % 2);
        c.items.push_back(item);
    }
    for (unsigned o = 0; o < part(limits::kResourceOutputs); ++o) {
        ResourceOutput out;
        out.Resource = o / 15;
        out.Name = Printf("Tally %03u", o % 15);
        // An output watches an item of its own device, by the same split into fifteens: output 37
        // has Resource 2 and asks for Router 002::CAM007.
        out.Control = Printf("IF(PGM(Router %03u::CAM%03u),1,0)", o / 15, o % 15);
        out.messages.push_back(Entry("Mode", "AUTO"));
        out.flags = 2;
        c.outputs.push_back(out);
    }
    // 3000 interconnections of a head and two ends each.
    for (unsigned s = 0; s < part(limits::kInterconnections) / 3; ++s) {
        Interconnection head;
        head.Name = Printf("Link %04u", s);
        // The kHead bit marks the first record of a group; the low part cycles through 0, 1 and 2.
        head.Type = static_cast<std::uint8_t>(interconnection_type::kHead | (s % 3));
        head.Connect = Printf("Router %03u::CAM%03u", s % 200, s % 15);
        c.interconnections.push_back(head);
        for (unsigned e = 1; e <= 2; ++e) {
            // Copying the head gives both ends its Name. Type is then set again without the kHead
            // bit, and Connect moves on by e: Link 0199 has its head on Router 199 and its ends on
            // Router 000 and Router 001.
            Interconnection end = head;
            end.Type = static_cast<std::uint8_t>(s % 3);
            end.Connect = Printf("Router %03u::CAM%03u", (s + e) % 200, (s + e) % 15);
            c.interconnections.push_back(end);
        }
    }
    for (unsigned g = 0; g < part(limits::kGPIOutputs); ++g) {
        GPIOutput out;
        out.Name = Printf("Lamp %04u", g);
        SetGPIControl(out, Printf("IF(PGM(Router %03u::CAM%03u),1,0)", g % 200, g % 15));
        // Base is the record's own index, so no two outputs share one, whatever Interface and Port
        // they cycle to.
        out.Base = g;
        out.Interface = static_cast<std::uint8_t>(g % limits::kGPIInterfaces);
        out.Port = static_cast<std::uint8_t>(g % limits::kGPIPorts);
        out.messages.push_back(Entry("$", "ON AIR"));
        c.gpiOutputs.push_back(out);
    }
    // The inputs are a table that already has its size, not a list to append to. A smaller system
    // fills only the first rows and leaves the others as the reset set them.
    for (std::size_t i = 0; i < c.gpiInputs.entries.size() / static_cast<std::size_t>(divisor); ++i) {
        // The values run from 1 to 2048 and then wrap, so a filled entry is not 0: row 2, column 3
        // gets 1 + 27 = 28.
        for (std::size_t p = 0; p < c.gpiInputs.entries[i].size(); ++p)
            c.gpiInputs.entries[i][p] = static_cast<std::uint16_t>(1 + (i * 12 + p) % 2048);
    }
    for (unsigned t = 0; t < part(limits::kTimerCounters); ++t) {
        TimerCounter timer;
        timer.Name = Printf("Timer %02u", t);
        timer.Mode = static_cast<std::uint8_t>(t % 3);
        timer.ResetControl = Printf("IF(PGM(Router %03u::CAM001),1,0)", t);
        c.timers.push_back(timer);
    }
}

void WriteText(const std::string& path, const std::string& text) {
    // Binary mode writes the bytes unchanged, so the file is exactly as long as the text that the
    // byte rates are worked out from.
    FILE* f = std::fopen(path.c_str(), "wb");
    // The null test must stay first, as it keeps fwrite from being called without a file. A short
    // write also ends the run, since a cut-off file would spoil every open.
    if (f == nullptr || std::fwrite(text.data(), 1, text.size(), f) != text.size()) std::abort();
    std::fclose(f);
}

// The system at limit / divisor, its text, and that text in a file; built
// once. LUMICAST_BENCH_KEEP names a path that keeps a copy of the full
// file, for measuring the command-line tools on it.
struct Fixture {
    explicit Fixture(int divisor) {
        BuildSystem(config, divisor);
        // This text serves three ends: the input of BM_OpenFromText, the contents of the file, and
        // the length BM_BuildConfigText expects.
        text = files::BuildConfigText(config, item_selection::kAll, true);
        // The divisor is part of the name because all three fixtures exist at once and would
        // otherwise overwrite each other's files.
        const std::string stem = Printf("lumicast-files-bench-%d", divisor);
        path = (std::filesystem::temp_directory_path() / (stem + ".lmf")).string();
        WriteText(path, text);
        // Saves go to a path of their own, so the file that the opens read stays as it was
        // written.
        savePath = (std::filesystem::temp_directory_path() / (stem + "-save.lmf")).string();
        const char* keep = std::getenv("LUMICAST_BENCH_KEEP");
        if (divisor == 1 && keep != nullptr && *keep != '\0') WriteText(keep, text);
    }
    ~Fixture() {
        // With an error code, remove does not throw for a missing file. The save file is missing
        // when BM_WriteConfigFile was not run.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        std::filesystem::remove(savePath, ignored);
    }
    SystemConfig config;
    std::string text;
    std::string path;
    std::string savePath;
};

// divisor 1, 2 or 4.
Fixture& At(int divisor) {
    // The first call builds all three, whichever divisor it asks for. The benchmarks call this
    // before their loops, so the building is not timed. The files go when the statics are
    // destroyed at exit.
    static Fixture full(1);
    static Fixture half(2);
    static Fixture quarter(4);
    return divisor == 4 ? quarter : (divisor == 2 ? half : full);
}

Fixture& Full() {
    return At(1);
}

// The open must give back every record, or the figures mean nothing.
bool OpenedEverything(const SystemConfig& c, const Fixture& fixture, benchmark::State& state) {
    const SystemConfig& want = fixture.config;
    // Only the record counts are compared, not the contents, which keeps the check cheap enough
    // for BM_MergeIdentical to run it with the clock going.
    const bool same = c.units.size() == want.units.size() && c.layouts.size() == want.layouts.size() &&
                      c.windows.size() == want.windows.size() && c.devices.size() == want.devices.size() &&
                      c.items.size() == want.items.size() && c.outputs.size() == want.outputs.size() &&
                      c.interconnections.size() == want.interconnections.size() &&
                      c.gpiOutputs.size() == want.gpiOutputs.size() && c.timers.size() == want.timers.size();
    if (!same) state.SkipWithError("the open did not read every record");
    // The caller has to leave its loop on false, as SkipWithError only marks the run as failed.
    return same;
}

void Label(benchmark::State& state, const Fixture& fixture = Full()) {
    state.SetLabel(Printf("%zu bytes", fixture.text.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.text.size()));
}

// The argument is the divisor of the limits.
void BM_OpenFromText(benchmark::State& state) {
    Fixture& full = At(static_cast<int>(state.range(0)));
    SilentPrompt prompt;
    for (auto _ : state) {
        state.PauseTiming();
        SystemConfig config;
        ResetSystemConfig(config);
        // The reader takes its text by move, so each pass needs a new copy, made while the clock
        // is stopped.
        std::string text = full.text;
        state.ResumeTiming();
        files::ConfigReader reader = files::ConfigReader::FromText(std::move(text));
        files::FileContext context = Alone(prompt);
        files::OpenConfigReader(config, OpenMode::Open, item_selection::kAll, reader, full.path, true, context);
        state.PauseTiming();
        if (!OpenedEverything(config, full, state)) break;
        // Releasing the old system is not part of the open.
        config = SystemConfig{};
        // The config destroyed at the end of the pass is empty by now. The reader and the context
        // are destroyed after this line, so their release is counted.
        state.ResumeTiming();
    }
    Label(state, full);
}
BENCHMARK(BM_OpenFromText)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenFromFile(benchmark::State& state) {
    Fixture& full = At(static_cast<int>(state.range(0)));
    SilentPrompt prompt;
    for (auto _ : state) {
        state.PauseTiming();
        SystemConfig config;
        ResetSystemConfig(config);
        state.ResumeTiming();
        files::FileContext context = Alone(prompt);
        // Unlike BM_OpenFromText, this time includes reading the file from disk.
        files::OpenConfigFile(config, OpenMode::Open, full.path, context);
        state.PauseTiming();
        if (!OpenedEverything(config, full, state)) break;
        config = SystemConfig{};
        state.ResumeTiming();
    }
    Label(state, full);
}
BENCHMARK(BM_OpenFromFile)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

// Merging the file into the system it came from: every record is looked up
// and compared, nothing changes. The argument is the divisor of the limits.
void BM_MergeIdentical(benchmark::State& state) {
    Fixture& full = At(static_cast<int>(state.range(0)));
    SilentPrompt prompt;
    // One system serves all the passes, unlike in the open benchmarks. That works because merging
    // identical records adds none, which the count check confirms after each merge.
    SystemConfig config;
    ResetSystemConfig(config);
    {
        // This first open fills the system before the loop, outside the measured time.
        files::FileContext context = Alone(prompt);
        files::OpenConfigFile(config, OpenMode::Open, full.path, context);
    }
    for (auto _ : state) {
        files::FileContext context = Alone(prompt);
        files::OpenConfigFile(config, OpenMode::MergeAll, full.path, context);
        if (!OpenedEverything(config, full, state)) break;
    }
    Label(state, full);
}
BENCHMARK(BM_MergeIdentical)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BuildConfigText(benchmark::State& state) {
    Fixture& full = Full();
    for (auto _ : state) {
        std::string text = files::BuildConfigText(full.config, item_selection::kAll, true);
        benchmark::DoNotOptimize(text);
        // The config does not change between passes, so a different length means the output is not
        // repeatable and the times are not comparable.
        if (text.size() != full.text.size()) {
            state.SkipWithError("the text changed");
            break;
        }
    }
    Label(state);
}
BENCHMARK(BM_BuildConfigText)->Unit(benchmark::kMillisecond);

// The whole save: text, temporary file, flush, fsync, rename.
void BM_WriteConfigFile(benchmark::State& state) {
    Fixture& full = Full();
    SilentPrompt prompt;
    for (auto _ : state) {
        files::FileContext context = Alone(prompt);
        // Only a result of 1 counts as saved. Every pass writes to the same path, so from the
        // second on the save replaces an existing file.
        if (files::WriteConfigFile(full.config, full.savePath, item_selection::kAll, true, false, context) != 1) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    Label(state);
}
BENCHMARK(BM_WriteConfigFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumicast
