/*
 * Turns change marks on configuration records into interface messages and offers them to the
 * link's transmit queue. SendInterfaceRecords makes one pass over the record kinds in a fixed
 * order. A helper returns false as soon as the queue refuses a message, which ends the pass, and
 * marks are cleared only after acceptance, so a later pass resumes with what is still marked.
 * MarkFullDownload sets the marks for a complete transfer and UndoDownload takes them back.
 * Offering a message can run the link and its hooks, which is why several loops index a record
 * afresh afterwards.
 */
#include "lumicast/link/send_step.h"

#include <algorithm>
#include <optional>

#include "lumicast/display/tick.h"
#include "lumicast/language/compile.h"
#include "lumicast/link/interface_messages.h"
#include "lumicast/model/lookups.h"

namespace lumicast {
namespace {

constexpr std::uint16_t kRemoval = record_mark::kRemoval;

// False means that no transmit slot was free and nothing was queued, so the caller must keep its
// mark. True also covers a message the queue discards, for instance one that is too long, so
// callers clear the mark in that case too.
bool Offer(InterfaceSender& s, const InterfaceMessage& message) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(message.data());
    if (!QueueInterfaceMessage(s.console, s.config.runtime, s.hooks, std::span(bytes, message.size()))) return false;
    // The Idle guard in SendInterfaceRecords compares this count before and after a pass to see
    // whether anything was sent.
    ++s.state.accepted;
    return true;
}

// Retired items and outputs name their device through the retired devices;
// when only the items were retired (a dialog copied them) the devices stand.
const std::vector<ResourceDevice>& RetiredDevices(const SystemConfig& config) {
    return config.retired.devices.empty() ? config.devices : config.retired.devices;
}

// The clock commands first. Each message clears its bits once accepted.
bool SendClock(InterfaceSender& s) {
    SystemClock& clock = s.config.clock;
    if (clock.pendingCommands & (pending_clock::kTime | pending_clock::kOptions)) {
        if (!Offer(s, TimeSetMessage(clock, (clock.pendingCommands & pending_clock::kTime) != 0))) return false;
        // kOptions stays set here because the date block tests it as well. With only kOptions
        // pending, both messages go out with a false second argument; if the date message is
        // refused, the next pass offers the time message again.
        ClearMarks(clock.pendingCommands, pending_clock::kTime);
    }
    if (clock.pendingCommands & (pending_clock::kDate | pending_clock::kOptions)) {
        if (!Offer(s, DateSetMessage(clock, (clock.pendingCommands & pending_clock::kDate) != 0))) return false;
        ClearMarks(clock.pendingCommands, pending_clock::kDate | pending_clock::kOptions);
    }
    if (clock.pendingCommands & pending_clock::kTimeQuery) {
        if (!Offer(s, "QT")) return false;
        ClearMarks(clock.pendingCommands, pending_clock::kTimeQuery);
    }
    if (clock.pendingCommands & pending_clock::kDateQuery) {
        if (!Offer(s, "QY")) return false;
        ClearMarks(clock.pendingCommands, pending_clock::kDateQuery);
    }
    return true;
}

// Items that are both source and destination need two slots; they wait
// while fewer are free, and then the retired slot is not complete yet.
bool SendItemMessages(InterfaceSender& s, const ResourceItem& item, std::string_view device, bool removal,
                      bool& waited) {
    const bool source = (item.Type & item_type::kSource) != 0;
    const bool destination = (item.Type & item_type::kDestination) != 0;
    // With three or more slots busy the item is put off. The result is still true, so the pass
    // goes on to other records, and waited tells the caller to leave the item's mark in place.
    if (source && destination && BusyTxSlots(s.console.link) > 2) {
        waited = true;
        return true;
    }
    if (source && !Offer(s, removal ? ItemRemovalMessage("SN", device, item) : ItemMessage("SN", device, item)))
        return false;
    // A refusal here can come after the source message was accepted. The caller then keeps the
    // mark, and the next pass offers both messages again.
    if (destination && !Offer(s, removal ? ItemRemovalMessage("DN", device, item) : ItemMessage("DN", device, item)))
        return false;
    return true;
}

// Removal messages from the retired copies; a slot is released once
// a pass got through all of it.
bool SendRetired(InterfaceSender& s) {
    // Each list is emptied only after its loop has run to the end. After a refusal the records
    // already sent remain in the list without their mark, and the next pass skips them.
    SystemConfig& c = s.config;
    RetiredCollections& r = c.retired;

    for (DisplayUnit& unit : r.units) {
        if ((unit.PendingMask & pending::kRetired) == 0) continue;
        for (int sec = 0; sec < 3; ++sec) {
            const std::uint32_t bit = pending::kDefinition << sec;
            if ((unit.PendingMask & bit) == 0) continue;
            if (!Offer(s, SectionRemovalMessage(unit, sec))) return false;
            // Clearing section by section lets a refused unit resume: if section 1 is refused,
            // section 0 has lost its bit and is not removed twice, while kRetired still leads the
            // next pass back to this unit.
            unit.PendingMask &= ~bit;
        }
        unit.PendingMask = 0;
    }
    r.units.clear();

    // Outputs and items must come before the devices: once the retired devices are cleared,
    // RetiredDevices falls back to the current ones, and an index into the old list would name the
    // wrong device.
    for (ResourceOutput& output : r.outputs) {
        if ((output.flags & kRemoval) == 0) continue;
        if (!Offer(s, OutputRemovalMessage(DeviceNameAt(RetiredDevices(c), output.Resource), output))) return false;
        ClearMarks(output.flags, kRemoval);
    }
    r.outputs.clear();

    bool waited = false;
    for (ResourceItem& item : r.items) {
        if ((item.flags & kRemoval) == 0) continue;
        bool thisWaited = false;
        if (!SendItemMessages(s, item, DeviceNameAt(RetiredDevices(c), item.Resource), true, thisWaited)) return false;
        if (thisWaited) {
            waited = true;
            continue;
        }
        ClearMarks(item.flags, kRemoval);
    }
    // One waiting item keeps the whole list, but the items already sent have lost kRemoval and are
    // passed over next time.
    if (!waited) r.items.clear();

    // Device removals are offered even while items wait; only the records stay behind for the name
    // lookup.
    for (ResourceDevice& device : r.devices) {
        if ((device.flags & kRemoval) == 0) continue;
        if (!Offer(s, DeviceRemovalMessage(device))) return false;
        ClearMarks(device.flags, kRemoval);
    }
    if (!waited) r.devices.clear();  // the waiting items still name their devices

    // One removal per interconnection: its ends share the head's name.
    for (Interconnection& record : r.interconnections) {
        if ((record.flags & kRemoval) == 0) continue;
        // A record that is not a head just loses its mark, without a message.
        if ((record.Type & interconnection_type::kHead) != 0 && !Offer(s, InterconnectionRemovalMessage(record)))
            return false;
        ClearMarks(record.flags, kRemoval);
    }
    r.interconnections.clear();

    for (GPIOutput& output : r.gpiOutputs) {
        if ((output.flags & kRemoval) == 0) continue;
        // An output with interface 0 gets no message, yet its mark is cleared like the others.
        if (output.Interface != 0 && !Offer(s, GPIRemovalMessage(output))) return false;
        ClearMarks(output.flags, kRemoval);
    }
    r.gpiOutputs.clear();

    for (TimerCounter& timer : r.timers) {
        if ((timer.flags & kRemoval) == 0) continue;
        if (!Offer(s, TimerRemovalMessage(timer))) return false;
        ClearMarks(timer.flags, kRemoval);
    }
    r.timers.clear();

    for (MessageEntry& entry : r.globalMessages) {
        if (entry.Name.empty() || (entry.flags & message_flags::kRemovalPending) == 0) continue;
        if (!Offer(s, VariableRemovalMessage(entry))) return false;
        ClearMarks(entry.flags, message_flags::kRemovalPending);
    }
    r.globalMessages.clear();
    return true;
}

// Lists are checked before their prefix is built: most lists have nothing
// to send on most passes, and every pass visits every list.
bool HasChanges(const MessageList& list) {
    return std::any_of(list.begin(), list.end(),
                       [](const MessageEntry& e) { return (e.flags & message_flags::kChanged) != 0; });
}

// The windows of a multi-viewer screen are defined again after the screen.
void MarkScreenWindows(SystemConfig& config, int screenType) {
    // A negative result means that this type has no window type, so there is nothing to mark.
    // Otherwise every unit of the window type is marked, whichever screen was defined.
    const int windowType = ScreenWindowType(screenType);
    if (windowType < 0) return;
    for (DisplayUnit& unit : config.units)
        if (unit.Type == windowType) unit.PendingMask |= pending::kAllContents | pending::kAllDefinitions;
}

// Picks the text to show: the section being edited comes first, then the test pattern if the unit
// is under test, then the stored contents. The two positions stay at kNoEditPosition unless the
// section is being edited. The result is a view, so the message is built from it before anything
// is offered.
std::string_view ContentsOf(InterfaceSender& s, int u, int sec, std::uint16_t& v1, std::uint16_t& v2) {
    v1 = v2 = kNoEditPosition;
    const DisplayUnit& unit = s.config.units[static_cast<std::size_t>(u)];
    const EditedSection edited = s.view.editedSection();
    if (edited.unit == u && edited.section == sec) {
        v1 = edited.position1;
        v2 = edited.position2;
        return edited.text;
    }
    if (s.view.testUnit() == u) return language::TestPattern(unit);
    return unit.sections[static_cast<std::size_t>(sec)].Control.view();
}

// One section of a unit: at most one message, then the section's messages.
bool SendUnitSection(InterfaceSender& s, int u, int sec, bool emptyAtStart, bool current) {
    DisplayUnit& unit = s.config.units[static_cast<std::size_t>(u)];
    DisplaySection& section = unit.sections[static_cast<std::size_t>(sec)];
    std::uint32_t& system = s.config.runtime.systemMarks;
    // Bits held in the system marks are taken off the unit's own mask. Brightness is excepted,
    // because the brightness branch has to see both sources to work out its last argument.
    unit.PendingMask &= ~(system & ~pending::kBrightness);

    std::optional<InterfaceMessage> message;
    std::uint32_t bits = 0;
    bool brightness = false;
    bool definition = false;
    bool keys = false;
    const std::uint32_t mask = unit.PendingMask;
    const std::uint32_t contentsBit = pending::kContents << sec;
    const RenderState shown = current ? s.view.renderState() : RenderState{};
    const RemoteKeyBuffer& typed = s.console.remoteKeys;
    // The branches run in order of precedence and at most one is taken, so a section with both its
    // definition and its contents pending sends the definition now and the contents in a later
    // pass. The menu and serial bits belong to the whole unit: once one section's message is
    // accepted the bit is gone, and the following sections do not repeat it.
    if (current && (mask & pending::kRemoteMenu)) {
        const bool menuOn = shown.mode == UnitMode::RemoteMenu;
        const std::string_view text = menuOn ? (typed.anyTyped() ? typed.keys() : ".") : "";
        message = RemoteMenuMessage(unit, sec, text);
        bits = pending::kRemoteMenu;
        keys = true;
    } else if (current && (mask & pending::kSerialDisplay)) {
        message = SerialDisplayMessage(unit, sec, shown.showSerials);
        bits = pending::kSerialDisplay;
    } else if (mask & (pending::kDefinition << sec)) {
        message = SectionDefinitionMessage(unit, sec);
        bits = pending::kDefinition << sec;
        definition = true;
    } else if (emptyAtStart && section.Width != 0 && ((mask | system) & pending::kBrightness)) {
        // The system-wide mark is served by the first section with a width that reaches this
        // branch, and is then cleared for all units. If the unit has its own mark as well, one
        // message settles both.
        const bool both = (mask & pending::kBrightness) && (system & pending::kBrightness);
        message = BrightnessMessage(s.config, unit, sec, both);
        bits = pending::kBrightness;
        brightness = true;
    } else if (emptyAtStart && (mask & contentsBit)) {
        if (section.Width == 0) {
            // A section without width has no contents to send, so the bit is dropped; otherwise it
            // would stay pending for good.
            unit.PendingMask &= ~contentsBit;
        } else {
            std::uint16_t v1 = 0, v2 = 0;
            const std::string_view contents = ContentsOf(s, u, sec, v1, v2);
            message = SectionContentsMessage(unit, sec, contents, v1, v2);
            bits = contentsBit;
        }
    }
    // A message too long for a frame is never sent, and it must not hold up
    // the messages behind it, so its bits simply stay.
    if (message && message->size() < link_limits::kMessageTooLong) {
        if (!Offer(s, *message)) return false;
        // The queue may have run the link; index the unit afresh.
        DisplayUnit& sent = s.config.units[static_cast<std::size_t>(u)];
        sent.PendingMask &= ~bits;
        if (brightness) system &= ~pending::kBrightness;
        // The typed keys are given up only after their message is accepted, so a refusal loses
        // none of them.
        if (keys) s.console.remoteKeys.taken();
        if (definition) MarkScreenWindows(s.config, sent.Type);
    }
    DisplayUnit& again = s.config.units[static_cast<std::size_t>(u)];
    MessageList& list = again.sections[static_cast<std::size_t>(sec)].messages;
    // The message list is served even if the section had no message of its own or one that was too
    // long.
    return !HasChanges(list) || SendMessageList(s, list, SectionListPrefix(again, sec));
}

// Units without an interface are skipped unless they are screen displays, and their marks stay as
// they are. The unit count is read again on each turn, since an offer can run hooks.
bool SendUnits(InterfaceSender& s, bool emptyAtStart) {
    const int current = CurrentWindowUnit(s.config);
    for (std::size_t u = 0; u < s.config.units.size(); ++u) {
        const DisplayUnit& unit = s.config.units[u];
        if (unit.Interface == 0 && !IsScreenDisplayType(unit.Type)) continue;
        for (int sec = 0; sec < 3; ++sec)
            if (!SendUnitSection(s, static_cast<int>(u), sec, emptyAtStart, current == static_cast<int>(u)))
                return false;
    }
    return true;
}

bool SendDevices(InterfaceSender& s) {
    for (ResourceDevice& device : s.config.devices) {
        if ((device.flags & record_mark::kSend) == 0) continue;
        if (!Offer(s, DeviceMessage(device))) return false;
        ClearMarks(device.flags, record_mark::kSend);
    }
    return true;
}

bool SendItems(InterfaceSender& s) {
    for (std::size_t i = 0; i < s.config.items.size(); ++i) {
        ResourceItem& item = s.config.items[i];
        if ((item.flags & record_mark::kSendItem) == 0) continue;
        bool waited = false;
        if (!SendItemMessages(s, item, DeviceNameAt(s.config.devices, item.Resource), false, waited)) return false;
        // An item that waited keeps its mark, while items behind it that need only one slot can
        // still go out in this pass.
        if (!waited) ClearMarks(s.config.items[i].flags, record_mark::kSendItem);
    }
    return true;
}

// One message, built from the head record, stands for all records of the same name. If a head and
// its two ends are all marked, the first one reached sends the message and the marks of all three
// are cleared.
bool SendInterconnections(InterfaceSender& s) {
    auto& records = s.config.interconnections;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if ((records[i].flags & record_mark::kSend) == 0) continue;
        // The name is copied because it is compared with the records after the offer, which may
        // have run hooks.
        const std::string name = records[i].Name.str();
        const int head = FindInterconnection(s.config, name, std::nullopt, interconnection_type::kHead);
        // Without a head, or with a head whose Connect holds no "::", nothing is sent and only
        // this record's mark is dropped.
        if (head < 0 || records[static_cast<std::size_t>(head)].Connect.view().find("::") == std::string_view::npos) {
            ClearMarks(records[i].flags, record_mark::kSend);
            continue;
        }
        if (!Offer(s, InterconnectionMessage(s.config, head))) return false;
        for (Interconnection& r : records)
            if (r.Name == name) ClearMarks(r.flags, record_mark::kSend);
    }
    return true;
}

bool SendGPIOutputs(InterfaceSender& s) {
    for (std::size_t g = 0; g < s.config.gpiOutputs.size(); ++g) {
        GPIOutput& output = s.config.gpiOutputs[g];
        if (output.Interface == 0) continue;
        // The definition goes before the control message, one of them per pass. MarkFullDownload
        // sets both marks, so each such output needs two passes.
        if (output.flags & record_mark::kSend) {
            if (!Offer(s, GPIDefinitionMessage(output))) return false;
            ClearMarks(s.config.gpiOutputs[g].flags, record_mark::kSend);
        } else if (output.flags & record_mark::kSendControl) {
            if (!Offer(s, GPIControlMessage(output))) return false;
            ClearMarks(s.config.gpiOutputs[g].flags, record_mark::kSendControl);
        }
        GPIOutput& again = s.config.gpiOutputs[g];
        if (HasChanges(again.messages) && !SendMessageList(s, again.messages, GPIListPrefix(again))) return false;
    }
    return true;
}

bool SendGPIInputs(InterfaceSender& s) {
    GPIInputTable& table = s.config.gpiInputs;
    // anyPending saves the scan when nothing is marked, so code that sets an entry in pending must
    // set it too. It is cleared only after the whole table got through; until then the single
    // flags tell where to resume.
    if (!table.anyPending) return true;
    for (int i = 0; i < limits::kGPIInterfaces; ++i) {
        if (!table.pending[static_cast<std::size_t>(i)]) continue;
        if (!Offer(s, GPIInputMessage(table, i))) return false;
        table.pending[static_cast<std::size_t>(i)] = 0;
    }
    table.anyPending = 0;
    return true;
}

bool SendOutputs(InterfaceSender& s) {
    for (std::size_t o = 0; o < s.config.outputs.size(); ++o) {
        ResourceOutput& output = s.config.outputs[o];
        if ((output.flags & record_mark::kSend) == 0 && !HasChanges(output.messages)) continue;
        // A copy, because the name is needed again for the list prefix after the output message
        // has been offered.
        const std::string device(DeviceNameAt(s.config.devices, output.Resource));
        if (output.flags & record_mark::kSend) {
            if (!Offer(s, OutputMessage(device, output))) return false;
            ClearMarks(s.config.outputs[o].flags, record_mark::kSend);
        }
        ResourceOutput& again = s.config.outputs[o];
        if (HasChanges(again.messages) && !SendMessageList(s, again.messages, OutputListPrefix(device, again)))
            return false;
    }
    return true;
}

bool SendTimers(InterfaceSender& s) {
    for (TimerCounter& timer : s.config.timers) {
        constexpr std::uint16_t kEither = record_mark::kSend | record_mark::kSendValue;
        if ((timer.flags & kEither) == 0) continue;
        if (!Offer(s, TimerMessage(timer, (timer.flags & record_mark::kSendValue) != 0))) return false;
        // One message covers both marks; its last argument says whether the value mark was among
        // them.
        ClearMarks(timer.flags, kEither);
    }
    return true;
}

// The interface table: per entry only the first pending command of a pass.
bool SendInterfaceTable(InterfaceSender& s) {
    for (InterfaceEntry& entry : s.config.interfaces.entries) {
        // An entry with both a query and a change pending sends the query in this pass and the
        // change in the next.
        if (entry.pending & interface_pending::kIdentityQuery) {
            if (!Offer(s, IdentityQueryMessage())) return false;
            ClearMarks(entry.pending, interface_pending::kIdentityQuery);
        } else if (entry.pending & interface_pending::kAnnounce) {
            if (entry.currentAddress != 0 && !Offer(s, AnnounceMessage(entry))) return false;
            ClearMarks(entry.pending, interface_pending::kAnnounce);
        } else if (entry.pending & interface_pending::kChange) {
            if (!Offer(s, InterfaceChangeMessage(entry))) return false;
            ClearMarks(entry.pending, interface_pending::kChange);
            // The new values are taken over as soon as the message is queued, without waiting for
            // an answer. With newAddress 12 and newNumber 255, the address becomes 12 and the
            // number stays.
            entry.currentAddress = entry.newAddress;
            // 255 means "keep the number": it is never a number itself.
            if (entry.newNumber != 255) entry.currentNumber = entry.newNumber;
        }
    }
    return true;
}

// kKeptInStep is set along with kChanged because SendMessageList clears a changed entry without
// sending it when that flag is missing.
void MarkList(MessageList& list) {
    for (MessageEntry& entry : list)
        if (!entry.Name.empty()) entry.flags |= message_flags::kChanged | message_flags::kKeptInStep;
}

// Leaves kKeptInStep set, so a later change to the entry is still sent.
void UnmarkList(MessageList& list) {
    for (MessageEntry& entry : list) ClearMarks(entry.flags, message_flags::kChanged);
}

}  // namespace

// A negative unit addresses the system marks instead of a single unit; an index past the last unit
// is ignored.
void MarkPending(SystemConfig& config, int unit, std::uint32_t bits) {
    if (unit < 0) {
        config.runtime.systemMarks |= bits;
    } else if (static_cast<std::size_t>(unit) < config.units.size()) {
        config.units[static_cast<std::size_t>(unit)].PendingMask |= bits;
    }
}

bool SendMessageList(InterfaceSender& s, MessageList& list, std::string_view prefix) {
    const std::string ownPrefix(prefix);  // the list may belong to a record the queue's pass touches
    // Read through a view, written only where a mark is cleared: a list
    // left as it was keeps its change serial (see change_serial.h).
    const MessageList& view = list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const MessageEntry& entry = view[i];
        if (entry.Name.empty() || (entry.flags & message_flags::kChanged) == 0) continue;
        // A changed entry that is not kept in step sends nothing but still loses its mark. On a
        // refusal this entry and those behind it stay marked for the next pass.
        if ((entry.flags & message_flags::kKeptInStep) != 0 && !Offer(s, VariableMessage(ownPrefix, entry)))
            return false;
        ClearMarks(list[i].flags, message_flags::kChanged);
    }
    return true;
}

void SendInterfaceRecords(InterfaceSender& s) {
    s.state.idle = false;
    const int busyAtStart = BusyTxSlots(s.console.link);
    // Leaves idle false, since a full queue still has work to do.
    if (busyAtStart == kTxSlotCount) return;
    const bool emptyAtStart = busyAtStart == 0;
    const std::uint64_t acceptedBefore = s.state.accepted;
    // The destructor sets the idle flag on every return from here on, early ones included. A pass
    // is idle only if the queue was empty at its start and nothing was accepted: a count of 40
    // before and after gives true, 41 after gives false.
    struct Idle {
        InterfaceSendState& state;
        bool emptyAtStart;
        std::uint64_t before;
        ~Idle() { state.idle = emptyAtStart && state.accepted == before; }
    } idle{s.state, emptyAtStart, acceptedBefore};

    if (!SendClock(s)) return;
    // While a modal dialog is open the records keep their marks and are sent after it closes; the
    // clock, the interface table and the keep-alive carry on.
    if (!s.state.modalDialogOpen) {
        // Removals go ahead of definitions because a name can stand in both: the other way round,
        // the removal would follow the definition that replaces it.
        if (!SendRetired(s)) return;
        if (!SendUnits(s, emptyAtStart)) return;
        if (!SendMessageList(s, s.config.globalMessages, "")) return;
        if (!SendDevices(s)) return;
        if (!SendItems(s)) return;
        if (!SendInterconnections(s)) return;
        if (!SendGPIOutputs(s)) return;
        if (!SendGPIInputs(s)) return;
        if (!SendOutputs(s)) return;
        if (!SendTimers(s)) return;
    }
    if (!SendInterfaceTable(s)) return;
    if (s.state.keepAliveRequest) {
        // Cleared before the offer, so a request is tried once and a new one raised while the
        // offer runs is not lost. An accepted keep-alive counts as a message, so its pass is not
        // idle.
        s.state.keepAliveRequest = false;
        Offer(s, InterfaceMessage());
    }
}

// Only sets marks; the messages themselves go out over as many passes as the queue needs. Marks
// that were already pending are kept.
void MarkFullDownload(SystemConfig& config) {
    for (DisplayUnit& unit : config.units) {
        unit.PendingMask |= pending::kFullDownload;
        for (DisplaySection& section : unit.sections) MarkList(section.messages);
    }
    MarkList(config.globalMessages);
    for (ResourceDevice& d : config.devices) d.flags |= record_mark::kSend;
    for (ResourceItem& i : config.items) i.flags |= record_mark::kSendItem;
    for (Interconnection& i : config.interconnections) i.flags |= record_mark::kSend;
    for (ResourceOutput& o : config.outputs) {
        o.flags |= record_mark::kSend;
        MarkList(o.messages);
    }
    for (TimerCounter& t : config.timers) t.flags |= record_mark::kSend;
    for (GPIOutput& g : config.gpiOutputs) {
        // SendGPIOutputs skips outputs with interface 0, so marks set on them would never be
        // cleared there.
        if (g.Interface != 0) g.flags |= record_mark::kSend | record_mark::kSendControl;
        MarkList(g.messages);
    }
    config.gpiInputs.pending.fill(1);
    config.gpiInputs.anyPending = 1;
    config.interfaces.entries[0].pending |= interface_pending::kIdentityQuery;
    config.clock.pendingCommands |= pending_clock::kTimeQuery | pending_clock::kDateQuery;
}

// Clears all the send marks of the current records, including those set by ordinary changes before
// the download. The retired collections are left alone, so outstanding removals can still be sent.
// The result lists the sections whose interface text was dropped.
std::vector<int> UndoDownload(SystemConfig& config) {
    std::vector<int> dropped;
    for (std::size_t u = 0; u < config.units.size(); ++u) {
        DisplayUnit& unit = config.units[u];
        unit.PendingMask = 0;
        for (std::size_t sec = 0; sec < unit.sections.size(); ++sec) {
            DisplaySection& section = unit.sections[sec];
            UnmarkList(section.messages);
            if (section.interfaceTextPresent == 0) continue;
            section.interfaceTextPresent = 0;
            section.interfaceText.clear();
            // Unit and section are packed into one number: unit 2, section 1 gives 2 * 3 + 1 = 7,
            // and dividing by 3 gives back the unit, with the section as remainder.
            dropped.push_back(static_cast<int>(u * 3 + sec));
        }
    }
    UnmarkList(config.globalMessages);
    for (ResourceDevice& d : config.devices) ClearMarks(d.flags, record_mark::kSend);
    for (ResourceItem& i : config.items) ClearMarks(i.flags, record_mark::kSendItem);
    for (Interconnection& i : config.interconnections) ClearMarks(i.flags, record_mark::kSend);
    for (ResourceOutput& o : config.outputs) {
        ClearMarks(o.flags, record_mark::kSend);
        UnmarkList(o.messages);
    }
    for (TimerCounter& t : config.timers) ClearMarks(t.flags, record_mark::kSend | record_mark::kSendValue);
    for (GPIOutput& g : config.gpiOutputs) {
        ClearMarks(g.flags, record_mark::kSend | record_mark::kSendControl);
        UnmarkList(g.messages);
    }
    config.gpiInputs.pending.fill(0);
    config.gpiInputs.anyPending = 0;
    // Resets whole entries, so the current addresses and numbers are forgotten along with the
    // pending commands.
    for (InterfaceEntry& entry : config.interfaces.entries) entry = InterfaceEntry{};
    config.clock.pendingCommands = 0;
    return dropped;
}

}  // namespace lumicast
