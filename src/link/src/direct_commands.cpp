/*
 * Builds the text commands for directly driven display units; each function appends to the
 * caller's string and sends nothing itself. Some put an addressing command in front, such as
 * AppendUnitRegisters and AppendAllBrightness. Others, such as AppendTallyOutputs and
 * AppendSaveToUnit, add bare commands and leave the addressing to the caller, so the order of
 * calls decides the order in the text.
 */
#include "lumicast/link/direct_commands.h"

#include "lumicast/model/text_format.h"

namespace lumicast::direct {

void AppendResetEscapes(std::string& out) {
    out.append(static_cast<std::size_t>(kResetEscapes), kEscape);
}

void AppendAllUnits(std::string& out) {
    out += "%D";
}

void AppendSectionAddressing(std::string& out, std::uint32_t sectionAddress) {
    out += Printf("%%%uD", static_cast<unsigned>(sectionAddress));
}

void AppendAddSection(std::string& out, std::uint32_t sectionAddress) {
    out += Printf("%%+%uD", static_cast<unsigned>(sectionAddress));
}

// The number is the length of the serial that follows the letter: "A123" gives "%4UA123". Unlike
// AppendSerialAddressing, this never turns kAllUnitsSerial into the all-units command.
void AppendSerialAddressingLiteral(std::string& out, std::string_view serial) {
    out += Printf("%%%uU", static_cast<unsigned>(serial.size()));
    out.append(serial);
}

void AppendSerialAddressing(std::string& out, std::string_view serial) {
    if (serial == kAllUnitsSerial) {
        AppendAllUnits(out);
        return;
    }
    AppendSerialAddressingLiteral(out, serial);
}

// Sections of width 0 are passed over; a unit with no section of any width gives 0.
std::uint32_t FirstSectionAddress(const DisplayUnit& unit) {
    for (const DisplaySection& section : unit.sections)
        if (section.Width != 0) return section.SectionAddress;
    return 0;
}

void AppendRegister(std::string& out, unsigned value, unsigned registerNumber) {
    // Both numbers go out twice, plain and then with a minus sign: value 5 for register 12 gives
    // "%5N%-5N%12W%-12W".
    out += Printf("%%%uN%%-%uN%%%uW%%-%uW", value, value, registerNumber, registerNumber);
}

void AppendRegisterBlockEnd(std::string& out) {
    out += "%0X";
}

void AppendUnitRegisters(std::string& out, const DisplayUnit& unit) {
    AppendSerialAddressing(out, unit.Serial.view());
    for (unsigned s = 0; s < 3; ++s) {
        AppendRegister(out, static_cast<unsigned>(unit.sections[s].SectionAddress), reg::kSectionAddress + s);
        AppendRegister(out, s, reg::kSectionIndex + s);
    }
    AppendRegister(out, unit.defaultCharacterSet, reg::kCharacterSet);
    AppendRegister(out, unit.DefaultColour, reg::kColour);
    AppendRegisterBlockEnd(out);
}

void AppendTallyOutputs(std::string& out, const DisplayUnit& unit) {
    for (unsigned t = 0; t < 2; ++t) {
        const bool on = ((unit.tallyBits >> t) & 1U) != 0;
        const bool steady = ((unit.steadyTallyBits >> t) & 1U) != 0;
        unsigned code = 0;
        // Tally 0 uses codes 1 to 3, tally 1 codes 6 to 8. If tally 0 is on but its steady state
        // is off, a nonzero pulse length gives "%3O", and a zero one gives no command.
        if (on == steady)
            code = on ? 5 * t + 1 : 5 * t + 2;
        else if (unit.tallyPulseLength != 0)
            code = on ? 5 * t + 3 : 5 * t + 2;
        else
            continue;  // changed without a pulse: the steady state follows
        out += Printf("%%%uO", code);
    }
}

void AppendBrightness(std::string& out, unsigned brightness) {
    out += Printf("%%%uI", brightness);
}

unsigned TimerModeDigit(const TimerSlot& slot) {
    switch (slot.mode) {
        case 0: return 0;
        case 3:
        case 4: return 9;
        case 1:
        case 2: {
            // Mode, direction and overflow fold into 1..8: mode 1 upwards with overflow set gives
            // 1, mode 2 downwards with overflow 0 gives (2 + 2) * 2 + 1 - 1 = 8. That leaves 0 and
            // 9 to the other cases.
            const unsigned stopAtEnd = slot.overflow == 0 ? 2U : 0U;
            const unsigned down = slot.direction != 0 ? 1U : 0U;
            return (stopAtEnd + slot.mode) * 2U + down - 1U;
        }
        default: return 0;  // a mode the units do not know: not in use
    }
}

unsigned TimerTallyDigit(const TimerSlot& slot, int tally) {
    const unsigned control = slot.tallyControl[static_cast<std::size_t>(tally)];
    // Control 0 ignores the level; control 1 gives 1 or 2, control 2 gives 3 or 4.
    if (control == 0) return 0;
    const unsigned level = slot.tallyLevel[static_cast<std::size_t>(tally)] != 0 ? 1U : 0U;
    return control * 2U + level - 1U;
}

void AppendTimerSlot(std::string& out, int slotNumber, const TimerSlot& slot) {
    unsigned hours = slot.hours;
    unsigned minutes = slot.minutes;
    unsigned seconds = slot.seconds;
    unsigned fraction = slot.fraction;
    // A rate of 0 counts as 1, which keeps the unsigned rate - 1 below from wrapping round.
    const unsigned rate = slot.framesPerSecond == 0 ? 1U : slot.framesPerSecond;
    if (slot.mode == 3 || slot.mode == 4) {
        // Clock slots run on in the unit while the command travels: send the
        // value one step on.
        if (++fraction >= rate) {
            // At rate 25, 23:59:59 with fraction 24 becomes 00:00:00 with fraction 0; no date is
            // carried.
            fraction = 0;
            if (++seconds >= 60) {
                seconds = 0;
                if (++minutes >= 60) {
                    minutes = 0;
                    if (++hours >= 24) hours = 0;
                }
            }
        }
    }
    out += Printf("%%%uV%02u%02u%02u%02u%02u%X%X%X", static_cast<unsigned>(slotNumber), hours, minutes, seconds,
                  fraction, rate - 1U, TimerModeDigit(slot), TimerTallyDigit(slot, 0), TimerTallyDigit(slot, 1));
}

bool IsStoredLine(const DisplayLine& line, int lineIndex) {
    return line.count != 0 && (lineIndex == 0 || line.duration != 0);
}

void AppendSaveToUnit(std::string& out, const DisplayUnit& unit) {
    unsigned stored = 0;
    for (unsigned s = 0; s < 3; ++s) {
        for (unsigned l = 0; l < 3; ++l) {
            const bool keep = IsStoredLine(unit.sections[s].lines[l], static_cast<int>(l));
            AppendRegister(out, keep ? ++stored : 0U, reg::kStoreFirst + 10 * s + l);
        }
    }
    AppendRegister(out, reg::kCommitValue, reg::kCommitStore);
    // The count restarts so that each line gets the same number as in the first pass, which holds
    // only while both loops use the same test and order. Lines not kept are skipped here instead
    // of written as 0.
    stored = 0;
    for (unsigned s = 0; s < 3; ++s) {
        for (unsigned l = 0; l < 3; ++l) {
            if (IsStoredLine(unit.sections[s].lines[l], static_cast<int>(l)))
                AppendRegister(out, ++stored, reg::kStoreSecond + 10 * s + l);
        }
    }
}

void AppendUnitReset(std::string& out) {
    AppendRegister(out, reg::kResetValue, reg::kReset);
}

void AppendOpenRemoteMenu(std::string& out, std::string_view serial) {
    AppendSerialAddressingLiteral(out, serial);
    out += "%2X";
}

void AppendAllBrightness(std::string& out, unsigned brightness) {
    AppendAllUnits(out);
    AppendBrightness(out, brightness);
}

void AppendRetiredUnitRemoval(std::string& out, std::string_view serial) {
    AppendSerialAddressingLiteral(out, serial);
    for (unsigned s = 0; s < 3; ++s) AppendRegister(out, 0, reg::kSectionAddress + s);
}

void AppendBlankUnaddressed(std::string& out) {
    // Brings its own addressing: "%0D" is what AppendSectionAddressing gives for address 0.
    out += "%0D%7S%0F %Z";
}

}  // namespace lumicast::direct
