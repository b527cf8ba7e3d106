/*
 * Loads a configuration file into the running system, either replacing what is there or merging
 * chosen parts into it. OpenConfigFile settles the selection and the path, asking where the caller
 * gave none, and hands a reader to OpenConfigReader, which carries one OpenRun through all steps.
 * For most kinds of record the file's records are read first, then compared with the retired ones,
 * and last moved into the collection by Fold. Devices have to be in memory before items and
 * outputs, which refer to them by index.
 */
#include "lumicast/files/open_config.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "lumicast/files/value_parse.h"
#include "lumicast/model/create.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/retire.h"
#include "lumicast/model/serial_settings.h"
#include "merge_index.h"
#include "open_run.h"
#include "record_equal.h"

namespace lumicast::files {
namespace {

namespace sel = item_selection;

// Reads records 1..count of one kind; stops at the first without its name.
template <typename Record, typename ReadFn>
std::vector<Record> ReadRecords(OpenRun& run, int phase, int count, ReadFn read) {
    run.phase(phase);
    std::vector<Record> records;
    // Records are large: grow once, by what the file can hold at most.
    records.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), run.reader.sectionCount()));
    // A dropped record leaves a gap and reading goes on with the next number, while an end mark
    // stops the loop. A count of zero or less reads nothing.
    for (int n = 1; n <= count; ++n) {
        run.step(static_cast<std::size_t>(n - 1), static_cast<std::size_t>(count));
        RecordRead<Record> r = read(n);
        if (r.end) break;
        if (r.dropped) continue;
        records.push_back(std::move(r.record));
    }
    return records;
}

// How one kind of record is folded into its collection.
template <typename Record>
struct Kind {
    std::vector<Record>& collection;
    // Checked only when a record is appended; replacing one does not change the size.
    int limit;
    Change change;
    std::function<std::string(const Record&)> replaceQuestion;
    std::function<std::string(const Record&)> tooMany;
};

// Takes the file's records by moving them out, so whatever else needs them, such as UnmarkKept,
// has to run before.
template <typename Record>
void Fold(OpenRun& run, Kind<Record> kind, std::vector<Record>&& file) {
    // An empty collection takes the file's records as they stand, without a question, even if two
    // of them share a key.
    if (kind.collection.empty()) {
        kind.collection = std::move(file);
        if (!kind.collection.empty()) run.used(kind.change);
        return;
    }
    // A file record matches the first record in memory with its key, records
    // appended by this fold included.
    FirstByKey<Record> index(kind.collection);
    // With B in memory and two differing records A in the file, the first A is appended and the
    // second then matches it, so the user is asked whether to replace the first.
    for (Record& record : file) {
        const int at = index.find(record);
        if (at >= 0) {
            Record& current = kind.collection[static_cast<std::size_t>(at)];
            // An identical record is passed over without a question and does not count as used. A
            // merge that brings only such records therefore ends with the NothingUsed warning.
            if (SameRecord(current, record)) continue;
            if (!run.confirm(kind.replaceQuestion(record))) continue;
            // The new record has the same key as the one it overwrites, which is what lets the
            // index stay valid without a rebuild.
            current = std::move(record);
            run.used(kind.change);
        } else if (static_cast<int>(kind.collection.size()) >= kind.limit) {
            // The loop goes on after the warning, because later records may still match and
            // replace ones in memory.
            run.warn(kind.tooMany(record));
        } else {
            kind.collection.push_back(std::move(record));
            run.used(kind.change);
        }
    }
}

// Replacing the system: a replaced record keeps its removal mark only when
// the file holds no record with the same key. Keys are hashed, so replacing
// a system at its limits by another stays linear.
template <typename Record, typename KeyOf, typename FileKeyOf>
void UnmarkKept(bool slotHoldsReplaced, std::vector<Record>& retired, const std::vector<Record>& file, KeyOf key,
                FileKeyOf fileKey) {
    // A slot that held records before this open is left alone: its marks belong to earlier
    // removals as well, not just to the records replaced now.
    if (!slotHoldsReplaced || retired.empty()) return;
    std::unordered_set<std::string> keys;
    for (const Record& f : file) keys.insert(fileKey(f));
    // The flags are set as a whole, not bit by bit: 0 for a record whose key the file also has,
    // the removal mark for the others.
    for (Record& r : retired) r.flags = keys.count(key(r)) != 0 ? 0 : record_mark::kRemoval;
}

// For kinds whose key can be computed the same way on both sides. Items and outputs need two
// functions, because their device index refers to different device lists.
template <typename Record, typename KeyOf>
void UnmarkKept(bool slotHoldsReplaced, std::vector<Record>& retired, const std::vector<Record>& file, KeyOf key) {
    UnmarkKept(slotHoldsReplaced, retired, file, key, key);
}

// Notes which slots are empty and copies the device names before RetireAllCollections runs;
// afterwards neither could be told from the configuration. UnmarkKept relies on both later in the
// run.
void RetireForReplace(OpenRun& run) {
    SystemConfig& c = run.config;
    auto& r = run.retired;
    r.units = c.retired.units.empty();
    r.devices = c.retired.devices.empty();
    r.items = c.retired.items.empty();
    r.interconnections = c.retired.interconnections.empty();
    r.gpiOutputs = c.retired.gpiOutputs.empty();
    r.outputs = c.retired.outputs.empty();
    r.timers = c.retired.timers.empty();
    r.globals = c.retired.globalMessages.empty();
    for (const ResourceDevice& d : c.devices) r.deviceNames.push_back(d.Name.str());
    RetireAllCollections(c, false);
    run.context.windows.destroyUnitWindows();
}

void ReadGlobalMessages(OpenRun& run) {
    SystemConfig& c = run.config;
    MessageList file =
        run.reader.readMessageList(str::Text(str::kKeyTotal), str::Text(str::kKeyVar), message_flags::kKeptInStep);
    // Has to come before the merge below, which moves the file's list away. Retired messages whose
    // name is in the file lose their mark; the others are set to pending removal.
    if (run.replacing() && run.retired.globals) {
        for (MessageEntry& e : c.retired.globalMessages)
            e.flags = FindMessageIn(file, e.Name.view()) >= 0 ? 0 : message_flags::kRemovalPending;
    }
    if (!file.empty()) run.used(Change::GlobalMessages);
    MergeMessageLists(c.globalMessages, std::move(file));
    // Derived from the merged list, so graphics from messages already in memory count too. The
    // flag below makes the run end with a full recompile instead of one for the units noted
    // singly.
    c.graphics = GraphicsFromGlobalMessages(c.globalMessages);
    run.graphicsReread = true;
}

void ReadInterface(OpenRun& run) {
    SystemConfig& c = run.config;
    run.phase(2042);
    const std::string sec(str::Text(str::kKeyInterface));
    const std::string ip(str::Text(str::kKeyIPAddress));
    // Number 0 is the console's address and numbers from 1 up go to entries[n - 1], hence one pass
    // more than there are entries.
    for (int n = 0; n <= limits::kInterfaceEntries; ++n) {
        run.step(static_cast<std::size_t>(n), limits::kInterfaceEntries + 1);
        // Stays 0 when the key is missing or holds no hexadecimal number, and that 0 then replaces
        // the address in memory.
        std::uint32_t address = 0;
        if (const auto value = run.reader.find(sec, Printf("%s%u", ip.c_str(), static_cast<unsigned>(n)))) {
            const auto v = ParseHexNumbers(*value, 1);
            if (!v.empty()) address = v[0];
        }
        if (n == 0) {
            c.interfaces.consoleAddress = address;
            continue;
        }
        InterfaceEntry& e = c.interfaces.entries[static_cast<std::size_t>(n - 1)];
        e.currentAddress = address;
        // The number starts again at 0 after every kGPIInterfaces entries.
        e.currentNumber = static_cast<std::uint8_t>((n - 1) % limits::kGPIInterfaces);
        e.pending |= interface_pending::kAnnounce;
    }
    c.interfaces.entries[0].pending |= interface_pending::kIdentityQuery;

    const std::int64_t port = run.reader.readNumber(sec, str::Text(str::kKeyPort), kNoConsolePort);
    // The range is checked on the 64-bit value, before narrowing: 256 cast to eight bits would
    // otherwise pass as port 0. A value outside 0 to 15 counts as no port.
    const std::uint8_t filePort = (port >= 0 && port <= 15) ? static_cast<std::uint8_t>(port) : kNoConsolePort;
    const int format = SerialSettingsIndex(run.reader.readText(sec, str::Text(str::kKeyFormat), 64));
    // An index at or past the count is no known setting and leaves the current line format as it
    // is.
    if (format < kSerialSettingsCount) c.runtime.ConsoleLineFormat = static_cast<std::uint8_t>(format);
    // A port given already (on the command line) stays.
    if (c.runtime.ConsolePort == kNoConsolePort && filePort != kNoConsolePort) {
        run.context.link.closePorts();
        // openConsolePort takes no port number, so the new one has to be stored before the call,
        // and after the old ports are closed.
        c.runtime.ConsolePort = filePort;
        run.context.link.openConsolePort();
    }
}

// Devices are folded first, so that the items and outputs read afterwards can be tied to positions
// in the final device list. Outputs have no selection bit of their own here; they come with the
// items.
void ReadResources(OpenRun& run) {
    SystemConfig& c = run.config;
    ConfigReader& reader = run.reader;
    if (run.has(sel::kResourceDevices)) {
        auto file = ReadRecords<ResourceDevice>(run, 2048, run.totals.resources,
                                                [&](int n) { return ReadDeviceRecord(reader, n, c.typeNames); });
        UnmarkKept(run.replacing() && run.retired.devices, c.retired.devices, file,
                   [](const ResourceDevice& r) { return r.Name.str(); });
        Fold<ResourceDevice>(run,
                             {c.devices, limits::kResourceDevices, Change::ResourceDevices,
                              [](const ResourceDevice& r) { return Format(str::kReplaceDevice, r.Name.c_str()); },
                              [](const ResourceDevice& r) { return Format(str::kTooManyDevices, r.Name.c_str()); }},
                             std::move(file));
    }
    if (run.has(sel::kResourceItems)) {
        // The file's records name their device among the devices now in memory.
        auto replacedDevice = [&](std::uint32_t index) {
            // A retired item still holds its index into the replaced device list, so it is
            // resolved through the saved names. An index past their end gives an empty name.
            return index < run.retired.deviceNames.size() ? run.retired.deviceNames[index] : std::string();
        };
        // The devices stay as they are while items and outputs are read.
        const DeviceIndex devices(c.devices);
        auto items = ReadRecords<ResourceItem>(run, 2050, run.totals.items,
                                               [&](int n) { return ReadItemRecord(reader, n, devices); });
        UnmarkKept(
            run.replacing() && run.retired.items, c.retired.items, items,
            [&](const ResourceItem& r) { return replacedDevice(r.Resource) + "::" + r.Name.str(); },
            [&](const ResourceItem& f) {
                // The file's item refers to the devices now in memory. If device "A" moved from
                // index 0 to index 1, an item "X" gives "A::X" on both sides and is recognised as
                // kept.
                return std::string(DeviceNameAt(c.devices, f.Resource)) + "::" + f.Name.str();
            });
        Fold<ResourceItem>(run,
                           {c.items, limits::kResourceItems, Change::ResourceItems,
                            [](const ResourceItem& r) { return Format(str::kReplaceItem, r.Name.c_str()); },
                            [](const ResourceItem& r) { return Format(str::kTooManyItems, r.Name.c_str()); }},
                           std::move(items));

        auto outputs = ReadRecords<ResourceOutput>(run, 2051, run.totals.outputs,
                                                   [&](int n) { return ReadOutputRecord(reader, n, devices); });
        UnmarkKept(
            run.replacing() && run.retired.outputs, c.retired.outputs, outputs,
            [&](const ResourceOutput& r) { return replacedDevice(r.Resource) + "::" + r.Name.str(); },
            [&](const ResourceOutput& f) {
                return std::string(DeviceNameAt(c.devices, f.Resource)) + "::" + f.Name.str();
            });
        Fold<ResourceOutput>(run,
                             {c.outputs, limits::kResourceOutputs, Change::ResourceOutputs,
                              [&](const ResourceOutput& r) {
                                  // The temporary string lives until Format returns, so its
                                  // c_str() stays valid for the whole call.
                                  return Format(str::kReplaceOutput, r.Name.c_str(),
                                                std::string(DeviceNameAt(c.devices, r.Resource)).c_str());
                              },
                              [&](const ResourceOutput& r) {
                                  return Format(str::kTooManyOutputs, r.Name.c_str(),
                                                std::string(DeviceNameAt(c.devices, r.Resource)).c_str());
                              }},
                             std::move(outputs));
    }
    if (run.has(sel::kInterconnections)) {
        auto file = ReadRecords<Interconnection>(run, 2049, run.totals.signals,
                                                 [&](int n) { return ReadSignalRecord(reader, n); });
        // The whole Type is part of this key, whereas MatchKey looks at the head bit alone. A
        // retired interconnection counts as kept only if the file has one with an equal Type.
        UnmarkKept(run.replacing() && run.retired.interconnections, c.retired.interconnections, file,
                   [](const Interconnection& r) {
                       // Names hold no CR or LF, so these separate the parts.
                       return std::to_string(r.Type) + "\n" + r.Name.str() + "\n" + r.Connect.str();
                   });
        Fold<Interconnection>(
            run,
            {c.interconnections, limits::kInterconnections, Change::Interconnections,
             [](const Interconnection& r) { return Format(str::kReplaceInterconnection, r.Name.c_str()); },
             [](const Interconnection& r) { return Format(str::kTooManyInterconnections, r.Name.c_str()); }},
            std::move(file));
    }
}

void ReadGPI(OpenRun& run) {
    SystemConfig& c = run.config;
    auto file = ReadRecords<GPIOutput>(run, 2052, run.totals.gpiOutputs,
                                       [&](int n) { return ReadGPIOutputRecord(run.reader, n); });
    UnmarkKept(run.replacing() && run.retired.gpiOutputs, c.retired.gpiOutputs, file,
               [](const GPIOutput& r) { return r.Name.str(); });
    Fold<GPIOutput>(run,
                    {c.gpiOutputs, limits::kGPIOutputs, Change::GPIOutputs,
                     [](const GPIOutput& r) { return Format(str::kReplaceGPIOutput, r.Name.c_str()); },
                     [](const GPIOutput& r) { return Format(str::kTooManyGPIOutputs, r.Name.c_str()); }},
                    std::move(file));

    run.phase(2053);
    // Inputs are not folded like the other kinds: interface and port give each entry a fixed slot,
    // and the file's value replaces the one there without a question.
    GPIInputTable& table = c.gpiInputs;
    for (int n = 1; n <= run.totals.gpiInputs; ++n) {
        run.step(static_cast<std::size_t>(n - 1), static_cast<std::size_t>(run.totals.gpiInputs));
        bool valid = false;
        const auto entry = ReadGPIInput(run.reader, n, valid);
        // No entry ends the table, while an entry that is present but not valid is skipped.
        if (!entry) break;
        if (!valid) continue;
        const auto i = static_cast<std::size_t>(entry->interfaceIndex);
        // Stored one higher than in the entry, so that base 0 becomes 1 and differs from a slot
        // holding 0.
        const auto value = static_cast<std::uint16_t>(entry->base + 1);
        std::uint16_t& slot = table.entries[i][static_cast<std::size_t>(entry->portIndex)];
        // Only a changed value marks the interface, so reading the same table again causes no
        // resend.
        if (slot != value) {
            // The interface's inputs have to be sent again.
            table.pending[i] = 1;
            table.anyPending = 1;
        }
        slot = value;
        // Each valid entry counts as used, changed or not. Inputs share the change flag of the GPI
        // outputs.
        run.used(Change::GPIOutputs);
    }
}

void ReadTimers(OpenRun& run) {
    SystemConfig& c = run.config;
    auto file =
        ReadRecords<TimerCounter>(run, 2054, run.totals.timers, [&](int n) { return ReadTimerRecord(run.reader, n); });
    // Needs the file's records intact, so it precedes the Fold that moves them out.
    UnmarkKept(run.replacing() && run.retired.timers, c.retired.timers, file,
               [](const TimerCounter& r) { return r.Name.str(); });
    Fold<TimerCounter>(run,
                       {c.timers, limits::kTimerCounters, Change::TimerCounters,
                        [](const TimerCounter& r) { return Format(str::kReplaceTimer, r.Name.c_str()); },
                        [](const TimerCounter& r) { return Format(str::kTooManyTimers, r.Name.c_str()); }},
                       std::move(file));
}

// After an open as the whole system with a console port: whether to work
// online now.
void AskAboutWorkingOnline(OpenRun& run) {
    RuntimeState& rt = run.config.runtime;
    FileContext& context = run.context;
    // The question depends on the present state: when online, No switches to offline; when
    // offline, Yes switches to online. The other answers change nothing.
    if (rt.WorkOffline == 0) {
        const std::string question = run.namedByCaller ? Format(str::kOpenedBeginOnline, run.fileName.c_str())
                                                       : std::string(str::Text(str::kOpenedContinueOnline));
        if (!run.confirm(question)) {
            rt.WorkOffline = 1;
            context.windows.refreshTitle();
            // Told only when the user picked the file in the dialog; for a file named by the
            // caller the title alone shows the switch.
            if (!run.namedByCaller) context.prompt.tell(Caption::Notice, str::Text(str::kNowOffline));
        }
    } else if (run.confirm(std::string(str::Text(str::kOpenedWhileOffline)))) {
        rt.WorkOffline = 0;
        context.windows.refreshTitle();
        // OpenConfigReader made its own request before this question, while WorkOffline was still
        // set, so it is repeated here once the link is up.
        if (context.link.linkUp()) context.link.requestFullDownload();
        context.prompt.tell(Caption::Notice, str::Text(str::kNowOnline));
    }
}

}  // namespace

// Returns 0 only when the open is given up for want of a usable unit, and otherwise 1, even after
// a read error or when nothing was used.
int OpenConfigReader(SystemConfig& config, OpenMode mode, ItemSelection selection, ConfigReader& reader,
                     const std::string& fileName, bool namedByCaller, FileContext& context) {
    // The values follow the order of the members of OpenRun, so a member added or moved there has
    // to be matched here.
    OpenRun run{config, context, reader, mode, selection, fileName, namedByCaller, {}, false, false, 0, {}, {}};
    FileWindows& windows = context.windows;

    if (run.replacing()) {
        config.runtime.currentFile = fileName;
        windows.refreshTitle();
    }
    windows.repaintUnitWindows();
    // Assumed until proven otherwise: the first call of used() sets it to None. What is left at
    // the end shows that no record was taken.
    config.runtime.configurationWarning = ConfigurationWarning::MissingOrInvalid;

    // Only the unit count is needed for the check below; ReadTotals fills in all the totals later.
    run.totals.units = ReadUnitCount(reader);
    if (run.replacing()) {
        bool usable = false;
        const std::string nameKey(str::Text(str::kKeyName));
        const std::string serialKey(str::Text(str::kKeySerial));
        // One unit with both a name and a serial is enough, and the search stops there. A file
        // with a name in unit 1 and a serial in unit 2 does not pass.
        for (int n = 1; n <= run.totals.units && !usable; ++n) {
            const std::string sec = SectionName(str::kKeyUnit, n);
            usable = !reader.readText(sec, nameKey, 27).empty() && !reader.readText(sec, serialKey, 7).empty();
        }
        if (!usable) {
            // Without windows or units in memory the open ends with no question, since merging
            // messages is offered only to a system that has both.
            if (config.windows.empty() || config.units.empty()) return 0;
            if (!run.confirm(Format(str::kNoUsableUnit, fileName.c_str()))) return 0;
            // From here on replacing() is false, so nothing is retired, the interface settings
            // stay, used() records changes, and the question about working online is not asked.
            run.mode = OpenMode::MergeMessages;
            run.selection = item_selection::kMessagesOnly;
        }
    }
    // Comes after the last point at which the open can be given up, so a refused file leaves the
    // records in memory as they were.
    if (run.replacing()) RetireForReplace(run);

    run.totals = ReadTotals(reader);
    if (run.has(sel::kGlobalMessages)) ReadGlobalMessages(run);

    // phase and step draw nothing until this has succeeded.
    if (context.progress) run.progressShown = context.progress->begin();

    // Addresses and the console port belong to the whole system, so a merge of selected items or
    // of messages leaves them alone.
    if (run.mode == OpenMode::Open || run.mode == OpenMode::MergeAll) ReadInterface(run);
    ReadResources(run);
    if (run.has(sel::kDisplayUnits | sel::kUnitMessages)) ReadLayoutsAndUnits(run);

    // Every section that is there needs an address of its own.
    for (DisplayUnit& unit : config.units) {
        bool full = false;
        for (DisplaySection& s : unit.sections) {
            // A width of 0 means the section is absent, and an address other than 0 is kept.
            if (s.Width == 0 || s.SectionAddress != 0) continue;
            s.SectionAddress = AllocateSectionAddress(config);
            if (s.SectionAddress == 0) {
                // An address of 0 means none is left. The flag carries this out of the inner loop,
                // so that no further unit is tried.
                full = true;
                break;
            }
        }
        if (full) break;
    }

    if (run.has(sel::kGPIOutputs)) ReadGPI(run);
    if (run.has(sel::kTimerCounters)) ReadTimers(run);
    if (run.has(sel::kUnitWindows)) RestoreUnitWindows(run);

    // Done before the range check below, so that falling back to index 0 has a layout to refer to.
    if (config.layouts.empty()) CreateLayout(config);
    if (config.runtime.currentLayout < 0 || config.runtime.currentLayout >= static_cast<int>(config.layouts.size()))
        config.runtime.currentLayout = 0;
    windows.refreshLayoutWindow();
    // A full recompile already covers the units noted singly, so only one of the two is done.
    if (run.graphicsReread) {
        context.compiler.recompileAll();
    } else {
        for (int unit : run.unitsToRecompile) context.compiler.recompileUnit(unit);
    }

    // A merge that took nothing gets its own warning; a plain open keeps MissingOrInvalid.
    if (config.runtime.configurationWarning != ConfigurationWarning::None && run.mode != OpenMode::Open)
        config.runtime.configurationWarning = ConfigurationWarning::NothingUsed;
    // After a replacement read without error, memory matches the file and no change is left to
    // save. After a read error the change marks stay.
    if (run.mode == OpenMode::Open && !reader.readError()) {
        config.runtime.changes.clearAll();
        windows.refreshTitle();
    }
    // The display is closed before the questions and warnings that follow.
    if (run.progressShown) context.progress->end();

    if (run.mode == OpenMode::Open) {
        // Everything in the tally system is to be sent again.
        context.link.requestFullDownload();
        if (config.runtime.ConsolePort != kNoConsolePort) AskAboutWorkingOnline(run);
    }
    // The warning comes last and undoes nothing: the records read up to the error stay in use.
    if (reader.readError()) run.warn(Format(str::kOpenError, fileName.c_str()));
    return 1;
}

// Returns 0 when the user cancels either dialog, and otherwise what OpenConfigReader returns.
int OpenConfigFile(SystemConfig& config, OpenMode mode, const std::optional<std::string>& fileName,
                   FileContext& context) {
    ItemSelection selection = mode == OpenMode::MergeMessages ? item_selection::kMessagesOnly : item_selection::kAll;
    if (mode == OpenMode::MergeSelected) {
        const auto chosen = context.dialogs.selectItems(str::kSelectMergeTitle, config.runtime.mergeSelection);
        if (!chosen) return 0;
        // Remembered before the file is chosen, so it is offered again even if the file dialog is
        // cancelled.
        config.runtime.mergeSelection = *chosen;
        selection = *chosen;
    }

    std::string path;
    if (fileName) {
        // A name given by the caller is not thereby the file that opens at the
        // next start: only the settings say that (the console reads them).
        path = *fileName;
    } else {
        // The title is found by adding the mode's number to the first title, so the titles have to
        // stand in the order of the OpenMode values.
        const auto chosen = context.dialogs.chooseFile(str::kOpenTitle0 + static_cast<int>(mode),
                                                       mode == OpenMode::Open ? config.runtime.startFile : "");
        if (!chosen) return 0;
        path = *chosen;
        // Asked only for an open, and only if the chosen path differs from the present start file.
        if (mode == OpenMode::Open && path != config.runtime.startFile &&
            context.prompt.ask(Caption::Confirm, Format(str::kAskStartFile, path.c_str()), Buttons::YesNo) ==
                Answer::Yes) {
            context.dialogs.storeStartFile(path);
            config.runtime.startFile = path;
        }
    }

    // Set for merges too, unlike currentFile, which changes only when the system is replaced.
    config.runtime.operationFile = path;
    ConfigReader reader = ConfigReader::FromFile(path);
    return OpenConfigReader(config, mode, selection, reader, path, fileName.has_value(), context);
}

}  // namespace lumicast::files
