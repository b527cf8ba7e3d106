/*
 * Turns a whole system configuration into JSON, either as a tree in memory or as text sent
 * straight to a stream. One set of record templates, from System down to Line and Slot, walks the
 * configuration and makes the same calls on either writer: TreeWriter builds the tree for
 * DumpSystem, and StreamWriter writes the text for WriteSystemJson. Inside an object each value
 * must follow its key, and each begin needs its end; Field, Object and Array keep to this, so the
 * record templates should go through them. Since the walk is shared, a field added to a template
 * appears in both results at the same place.
 */
#include "dump_json.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "lumicast/model/serial_settings.h"

namespace lumicast::cli {
namespace {

using Json = nlohmann::ordered_json;

// Record texts are 8-bit; JSON wants UTF-8, so bytes above 127 are read as
// Latin-1, the character set the display units use.
std::string Latin1ToUtf8(std::string_view text) {
    // ASCII bytes are copied and the rest become two bytes, so the result is at most twice as long
    // as the text. The reserve covers the plain ASCII case; other texts may make the string grow.
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // char may be signed. Without the cast a byte such as 0xE9 would be negative, pass the
        // test below as ASCII and be copied unchanged, which is not valid UTF-8.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // The top two bits go into the first byte and the low six into the second. For 0xE9
            // that is 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A record text as it is stored: 8-bit, read as Latin-1.
struct Latin1 {
    // The wrapper type is what selects the converting value() overload; a bare string_view is
    // taken as UTF-8 already. It holds only a view, so the record must outlive the call.
    std::string_view bytes;
};

// Marks a record's fixed text as Latin-1 for the writers. Passing such a text without this wrapper
// would miss the conversion.
template <std::size_t N>
Latin1 Text(const FixedText<N>& text) {
    return Latin1{text.view()};
}

// Builds the tree: each value where the last key, or the array it is in,
// puts it.
class TreeWriter {
public:
    // Only a view is kept until the value arrives, so the key must live that long. The keys used
    // here are string literals. An array ignores the key.
    void key(std::string_view k) { key_ = k; }
    template <typename T>
    void value(const T& v) {
        place(Json(v));
    }
    void value(Latin1 text) { place(Json(Latin1ToUtf8(text.bytes))); }
    void value(std::string_view text) { place(Json(std::string(text))); }
    // The new container is first put in its place and then becomes the innermost open one, so that
    // the next values land in it until end().
    void beginObject() { open_.push_back(&place(Json::object())); }
    void beginArray() { open_.push_back(&place(Json::array())); }
    void end() { open_.pop_back(); }
    // Moves the tree out, so it is to be called once, after the last end().
    Json take() { return std::move(root_); }

private:
    // Only the innermost open container grows, so the pointers to the
    // containers around it stay valid.
    Json& place(Json v) {
        // With nothing open the value becomes the root itself, which is how the outermost object
        // starts.
        if (open_.empty()) return root_ = std::move(v);
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return parent.back();
        }
        // The ordered JSON type keeps members in the order they are added, which keeps the dump in
        // the order of the walk. Keys must differ within one object: a repeated key would replace
        // the value here, while StreamWriter would write both.
        return parent[std::string(key_)] = std::move(v);
    }
    Json root_;
    std::vector<Json*> open_;
    std::string_view key_;
};

// Writes the text of the tree's dump(2) as the values come: members and
// elements on lines of their own, indented by two blanks a level; "{}" and
// "[]" when empty; strings escaped as nlohmann escapes valid UTF-8.
class StreamWriter {
public:
    // The room beyond kChunk is for the value that crosses the limit, since the size is tested
    // only after a value is appended. A longer text just makes the buffer grow.
    explicit StreamWriter(std::ostream& out) : out_(out) { buffer_.reserve(kChunk + 1024); }
    // A copy would hold the same unwritten text, and both destructors would send it to the stream.
    StreamWriter(const StreamWriter&) = delete;
    StreamWriter& operator=(const StreamWriter&) = delete;
    // Sends what is left below the chunk limit. The stream must therefore outlive the writer.
    ~StreamWriter() { flush(); }

    // Needs an open object, because nextLine() counts the member there. The flag tells the
    // following value, or opening bracket, to stay on this line.
    void key(std::string_view k) {
        nextLine();
        string(k, false);
        buffer_ += ": ";
        keyed_ = true;
    }
    template <typename T>
    void value(const T& v) {
        element();
        // bool is an integral type too, so it has to be caught first or it would be written as 0
        // or 1. The assertion below stops other types, such as enumerations and floating point, at
        // compile time; callers cast those first.
        if constexpr (std::is_same_v<T, bool>) {
            buffer_ += v ? "true" : "false";
        } else {
            static_assert(std::is_integral_v<T>);
            number(v);
        }
        spill();
    }
    void value(Latin1 text) {
        element();
        string(text.bytes, true);
        spill();
    }
    // Takes text that is UTF-8 already. A std::string has to be turned into a view by the caller,
    // as it would otherwise match the template above and fail its assertion.
    void value(std::string_view text) {
        element();
        string(text, false);
        spill();
    }
    void beginObject() { open('{'); }
    void beginArray() { open('['); }
    void end() {
        // The level is copied because it is still needed after the pop. The pop comes first so
        // that the closing bracket is indented as its parent's entries are: closing a container at
        // depth 2 leaves one level, thus two blanks. With a count of 0 there is no line break,
        // which gives "{}" or "[]".
        const Level level = levels_.back();
        levels_.pop_back();
        if (level.count != 0) {
            buffer_ += '\n';
            buffer_.append(2 * levels_.size(), ' ');
        }
        buffer_ += level.close;
        spill();
    }
    // Hands the text to the stream and empties the buffer for the next chunk. It does not flush
    // the stream itself.
    void flush() {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }

private:
    static constexpr std::size_t kChunk = 1u << 16;
    // One open container: the bracket that will close it, and how many entries it has so far,
    // which decides on commas and on the short form for empty ones.
    struct Level {
        char close = '}';
        std::size_t count = 0;
    };

    void open(char bracket) {
        // The bracket is itself a value of the surrounding container, so it is placed and counted
        // there before the new level is pushed. The other order would count it as its own first
        // entry.
        element();
        buffer_ += bracket;
        levels_.push_back(Level{bracket == '{' ? '}' : ']', 0});
    }
    // A value after its key stands on the key's line; an array element
    // starts a line of its own.
    void element() {
        // Three cases: after a key the value stays on that line, in an array it starts a new one,
        // and with no level open it is the root and needs no separator.
        if (keyed_) {
            keyed_ = false;
        } else if (!levels_.empty()) {
            nextLine();
        }
    }
    void nextLine() {
        Level& level = levels_.back();
        // The comma is written when the next entry comes, so the last entry never gets one. At
        // depth 1 the first entry adds a line break and two blanks, the second a comma before the
        // same.
        if (level.count++ != 0) buffer_ += ',';
        buffer_ += '\n';
        buffer_.append(2 * levels_.size(), ' ');
    }
    template <typename T>
    void number(T v) {
        // The sign test is compiled for signed types only, since an unsigned value cannot be below
        // zero. For -5 the minus is written first and the unsigned subtraction below gives 5.
        if constexpr (std::is_signed_v<T>) {
            if (v < 0) {
                buffer_ += '-';
                // Negated in the unsigned type: the lowest value has no
                // positive counterpart.
                digits(static_cast<unsigned long long>(0) - static_cast<unsigned long long>(v));
                return;
            }
        }
        digits(static_cast<unsigned long long>(v));
    }
    void digits(unsigned long long v) {
        char text[24];
        std::size_t n = 0;
        do {
            // Digits come out lowest first, so they are stored from the end of the array
            // backwards. For 120 the array ends in '1', '2', '0' with n = 3, and the append starts
            // at that '1'. A 64-bit value has at most 20 digits, so 24 places are enough.
            text[sizeof text - 1 - n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        // The loop tests after the first digit, so zero has n = 1 and is written as "0", not as
        // nothing.
        buffer_.append(text + sizeof text - n, n);
    }
    // latin1: bytes above 127 are Latin-1 characters; else the text is
    // UTF-8 already and its bytes are copied.
    void string(std::string_view text, bool latin1) {
        static constexpr char kHex[] = "0123456789abcdef";
        buffer_ += '"';
        for (const char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            switch (c) {
                case '\b': buffer_ += "\\b"; break;
                case '\t': buffer_ += "\\t"; break;
                case '\n': buffer_ += "\\n"; break;
                case '\f': buffer_ += "\\f"; break;
                case '\r': buffer_ += "\\r"; break;
                case '"': buffer_ += "\\\""; break;
                case '\\': buffer_ += "\\\\"; break;
                default:
                    if (c < 0x20) {
                        buffer_ += "\\u00";
                        buffer_ += kHex[c >> 4];
                        buffer_ += kHex[c & 0xF];
                    } else if (c >= 0x80 && latin1) {
                        // The same two-byte split as in Latin1ToUtf8. The two must stay alike, or
                        // the tree and the stream would show different texts.
                        buffer_ += static_cast<char>(0xC0 | (c >> 6));
                        buffer_ += static_cast<char>(0x80 | (c & 0x3F));
                    } else {
                        buffer_ += ch;
                    }
            }
        }
        buffer_ += '"';
    }
    void spill() {
        // Runs after whole values, so the buffer can pass the limit by one value. Keys do not
        // check, because a value follows each of them.
        if (buffer_.size() >= kChunk) flush();
    }

    std::ostream& out_;
    std::string buffer_;
    std::vector<Level> levels_;
    // True only between a key and its value or opening bracket; element() clears it.
    bool keyed_ = false;
};

// The type of v picks the value() overload of the writer, so how a field is shown is decided by
// what the caller passes: a plain number, Text(...) or a string_view.
template <typename W, typename T>
void Field(W& w, std::string_view key, const T& v) {
    w.key(key);
    w.value(v);
}

// The body runs at once, between begin and end, so the lambdas passed in may capture local
// variables by reference.
template <typename W, typename Body>
void Object(W& w, Body body) {
    w.beginObject();
    body();
    w.end();
}
template <typename W, typename Body>
void Object(W& w, std::string_view key, Body body) {
    w.key(key);
    Object(w, body);
}

template <typename W, typename Body>
void Array(W& w, Body body) {
    w.beginArray();
    body();
    w.end();
}
template <typename W, typename Body>
void Array(W& w, std::string_view key, Body body) {
    w.key(key);
    Array(w, body);
}

// Elements are widened to long long, so small, character-like or enumeration types are all written
// as plain signed numbers.
template <typename W, typename Values>
void Numbers(W& w, std::string_view key, const Values& values) {
    Array(w, key, [&] {
        for (auto v : values) w.value(static_cast<long long>(v));
    });
}

// An empty list still gives its key with "[]", so readers find the member in each record that has
// messages.
template <typename W>
void Messages(W& w, std::string_view key, const MessageList& list) {
    Array(w, key, [&] {
        for (const MessageEntry& e : list) {
            Object(w, [&] {
                Field(w, "Name", Text(e.Name));
                Field(w, "text", Text(e.text));
                Field(w, "flags", e.flags);
            });
        }
    });
}

template <typename W>
void Line(W& w, const DisplayLine& line) {
    // The stored count is not trusted as an index: below zero it gives no cells, and above
    // kLineCells it stops there. The "count" member still shows the stored number, so it can
    // differ from the length of "cells".
    const auto used = static_cast<std::size_t>(std::clamp(line.count, 0, limits::kLineCells));
    Object(w, [&] {
        Array(w, "cells", [&] {
            for (std::size_t i = 0; i < used; ++i) w.value(line.cells[i]);
        });
        Field(w, "count", line.count);
        Field(w, "duration", line.duration);
    });
}

template <typename W>
void Section(W& w, const DisplaySection& s) {
    Object(w, [&] {
        Field(w, "Control", Text(s.Control));
        Field(w, "interfaceText", Text(s.interfaceText));
        Field(w, "interfaceTextPresent", s.interfaceTextPresent);
        Field(w, "Start", s.Start);
        Field(w, "Width", s.Width);
        Field(w, "lastSentStart", s.lastSentStart);
        Field(w, "lastSentWidth", s.lastSentWidth);
        Field(w, "lineTicks", s.lineTicks);
        Field(w, "lineIndex", s.lineIndex);
        Field(w, "SectionAddress", s.SectionAddress);
        Field(w, "Format", s.Format);
        Field(w, "Lock", s.Lock);
        Messages(w, "messages", s.messages);
        Field(w, "refreshCountdown", s.refreshCountdown);
        Field(w, "timerCount", s.timerCount);
        Numbers(w, "timerIndexes", s.timerIndexes);
        Array(w, "lines", [&] {
            for (const DisplayLine& l : s.lines) Line(w, l);
        });
    });
}

template <typename W>
void Slot(W& w, const TimerSlot& t) {
    Object(w, [&] {
        Field(w, "hours", t.hours);
        Field(w, "minutes", t.minutes);
        Field(w, "seconds", t.seconds);
        Field(w, "fraction", t.fraction);
        Field(w, "framesPerSecond", t.framesPerSecond);
        Field(w, "mode", t.mode);
        Field(w, "direction", t.direction);
        Field(w, "overflow", t.overflow);
        Numbers(w, "tallyControl", t.tallyControl);
        Numbers(w, "tallyLevel", t.tallyLevel);
    });
}

template <typename W>
void Unit(W& w, const DisplayUnit& u) {
    Object(w, [&] {
        Field(w, "ordinal", u.ordinal);
        Field(w, "Name", Text(u.Name));
        Field(w, "Serial", Text(u.Serial));
        Field(w, "Type", u.Type);
        Array(w, "sections", [&] {
            for (const DisplaySection& s : u.sections) Section(w, s);
        });
        Array(w, "timerSlots", [&] {
            for (const TimerSlot& t : u.timerSlots) Slot(w, t);
        });
        Numbers(w, "variableCharacters", u.variableCharacters);
        Numbers(w, "lastSentSlots", u.lastSentSlots);
        Field(w, "Intensity", u.Intensity);
        Field(w, "DefaultColour", u.DefaultColour);
        Field(w, "defaultCharacterSet", u.defaultCharacterSet);
        Field(w, "tallyBits", u.tallyBits);
        Field(w, "steadyTallyBits", u.steadyTallyBits);
        Field(w, "tallyPulseLength", u.tallyPulseLength);
        Field(w, "Base", u.Base);
        Field(w, "Size", u.Size);
        Field(w, "widthDots", u.widthDots);
        Field(w, "arrangementCountdown", u.arrangementCountdown);
        Field(w, "Layout", u.Layout);
        Field(w, "LayoutH", u.LayoutH);
        Field(w, "LayoutV", u.LayoutV);
        Field(w, "layoutMark", u.layoutMark);
        Field(w, "MonitorCode", u.MonitorCode);
        Field(w, "MonitorSide", u.MonitorSide);
        Field(w, "chosenMonitorCode", u.chosenMonitorCode);
        Field(w, "chosenMonitorSide", u.chosenMonitorSide);
        Field(w, "Interface", u.Interface);
        Field(w, "Port", u.Port);
        Field(w, "PendingMask", u.PendingMask);
    });
}

template <typename W>
void LayoutJson(W& w, const Layout& l) {
    Object(w, [&] {
        Field(w, "Name", Text(l.Name));
        Field(w, "columnsUsed", l.columnsUsed);
        Field(w, "rowsUsed", l.rowsUsed);
        Field(w, "savedState", l.savedState);
        Field(w, "lastSelectedUnit", l.lastSelectedUnit);
        Field(w, "nextColumn", l.nextColumn);
        Field(w, "nextRow", l.nextRow);
        Field(w, "lastPlacedColumn", l.lastPlacedColumn);
        Field(w, "lastPlacedRow", l.lastPlacedRow);
    });
}

template <typename W>
void Window(W& w, const UnitWindow& win) {
    Object(w, [&] {
        Field(w, "view", win.view);
        Field(w, "unitCount", win.unitCount);
        Field(w, "position", win.position);
        Array(w, "units", [&] {
            // Two limits: the window's own count, so that unused places are left out, and the size
            // of the array, so that a larger count does not read past it. "unitCount" above shows
            // the count as stored.
            for (std::uint32_t i = 0; i < win.unitCount && i < win.units.size(); ++i) w.value(win.units[i]);
        });
        Field(w, "PosH", win.PosH);
        Field(w, "PosV", win.PosV);
        Field(w, "groupNumber", win.groupNumber);
        Field(w, "slotInGroup", win.slotInGroup);
    });
}

template <typename W>
void Device(W& w, const ResourceDevice& d) {
    Object(w, [&] {
        Field(w, "Name", Text(d.Name));
        Field(w, "Type", d.Type);
        Field(w, "Interface", d.Interface);
        Field(w, "Port", d.Port);
        Field(w, "Format", d.Format);
        // The text is kept in a local string because the writer gets only a view of it. It is
        // derived from Format, which is written unchanged just before.
        const std::string format = SerialSettingsText(d.Format);
        Field(w, "formatText", std::string_view(format));
        Field(w, "Address", d.Address);
        Numbers(w, "IPAddress", d.IPAddress);
        Field(w, "flags", d.flags);
    });
}

template <typename W>
void Item(W& w, const ResourceItem& i) {
    Object(w, [&] {
        Field(w, "Name", Text(i.Name));
        Field(w, "Short", Text(i.Short));
        Field(w, "Long", Text(i.Long));
        Field(w, "Resource", i.Resource);
        Field(w, "Type", i.Type);
        Field(w, "Priority", i.Priority);
        Field(w, "StyleA", i.StyleA);
        Field(w, "StyleB", i.StyleB);
        Field(w, "flags", i.flags);
    });
}

template <typename W>
void Output(W& w, const ResourceOutput& o) {
    Object(w, [&] {
        // Written as a signed 32-bit number whatever type the field has, so a value with all 32
        // bits set reads as -1.
        Field(w, "Resource", static_cast<std::int32_t>(o.Resource));
        Field(w, "Name", Text(o.Name));
        Field(w, "Control", Text(o.Control));
        Messages(w, "messages", o.messages);
        Field(w, "flags", o.flags);
    });
}

template <typename W>
void Connection(W& w, const Interconnection& c) {
    Object(w, [&] {
        Field(w, "Name", Text(c.Name));
        Field(w, "Type", c.Type);
        Field(w, "Connect", Text(c.Connect));
        Field(w, "flags", c.flags);
    });
}

template <typename W>
void Gpi(W& w, const GPIOutput& g) {
    Object(w, [&] {
        Field(w, "Name", Text(g.Name));
        Field(w, "Control", Text(g.Control));
        Field(w, "textArea", Text(g.textArea));
        Field(w, "runtimeWord", g.runtimeWord);
        Messages(w, "messages", g.messages);
        Field(w, "Base", g.Base);
        Field(w, "Size", g.Size);
        Field(w, "Interface", g.Interface);
        Field(w, "Port", g.Port);
        Field(w, "flags", g.flags);
    });
}

template <typename W>
void Timer(W& w, const TimerCounter& t) {
    Object(w, [&] {
        Field(w, "Name", Text(t.Name));
        Field(w, "hours", t.hours);
        Field(w, "minutes", t.minutes);
        Field(w, "seconds", t.seconds);
        Field(w, "fraction", t.fraction);
        Field(w, "TotalFractions", t.TotalFractions);
        Field(w, "Mode", t.Mode);
        Field(w, "Reference", t.Reference);
        Field(w, "direction", t.direction);
        Field(w, "Overflow", t.Overflow);
        Field(w, "adjustSign", t.adjustSign);
        Field(w, "adjustHours", t.adjustHours);
        Field(w, "adjustMinutes", t.adjustMinutes);
        Field(w, "adjustSeconds", t.adjustSeconds);
        Field(w, "adjustFrames", t.adjustFrames);
        Field(w, "ResetControl", Text(t.ResetControl));
        Field(w, "ClockControl", Text(t.ClockControl));
        Field(w, "flags", t.flags);
    });
}

template <typename W>
void Graphics(W& w, const GraphicCharacterSet& g) {
    Object(w, "graphics", [&] {
        Field(w, "count", g.count);
        Array(w, "characters", [&] {
            // Limited both by the number of characters in use and by the size of the table.
            for (std::size_t k = 0; k < g.count && k < g.widths.size(); ++k) {
                // An undefined character has the marker kUndefinedGraphic as its width and gets an
                // empty column list. Other widths are cut to 80 columns: a stored width of 100 is
                // shown as 100 with 80 columns. The position in the list is the character's index,
                // so undefined ones are written and not skipped.
                const std::size_t width = g.widths[k] == kUndefinedGraphic ? 0 : std::min<std::size_t>(g.widths[k], 80);
                Object(w, [&] {
                    Field(w, "width", g.widths[k]);
                    Array(w, "columns", [&] {
                        for (std::size_t c = 0; c < width; ++c) w.value(g.columns[k][c]);
                    });
                });
            }
        });
    });
}

template <typename W>
void GpiInputs(W& w, const GPIInputTable& t) {
    Array(w, "gpiInputs", [&] {
        for (std::size_t i = 0; i < t.entries.size(); ++i) {
            for (std::size_t p = 0; p < t.entries[i].size(); ++p) {
                // Zero means that the port has no input. Only the others are listed, so the number
                // of entries equals the gpiInputs count that check prints.
                if (t.entries[i][p] == 0) continue;
                Object(w, [&] {
                    // Interfaces are numbered from 1 here but ports from 0, and the stored value
                    // is one more than the base so that zero can stand for none. A value of 41 at
                    // entries[2][5] gives Interface 3, Port 5, Base 40.
                    Field(w, "Interface", i + 1);
                    Field(w, "Port", p);
                    Field(w, "Base", t.entries[i][p] - 1);
                });
            }
        }
    });
}

template <typename W>
void Interfaces(W& w, const SystemInterfaceTable& t) {
    Object(w, "interfaces", [&] {
        Field(w, "consoleAddress", t.consoleAddress);
        Array(w, "entries", [&] {
            for (std::size_t i = 0; i < t.entries.size(); ++i) {
                const InterfaceEntry& e = t.entries[i];
                // An entry is left out only when it has neither a current address nor anything
                // pending. Skipping breaks the link between list position and table index, so the
                // index is written as "entry": if only 0 and 4 are in use, the list has two
                // elements with these numbers.
                if (e.currentAddress == 0 && e.pending == 0) continue;
                Object(w, [&] {
                    Field(w, "entry", i);
                    Field(w, "currentAddress", e.currentAddress);
                    Field(w, "newAddress", e.newAddress);
                    Field(w, "currentNumber", e.currentNumber);
                    Field(w, "newNumber", e.newNumber);
                    Field(w, "pending", e.pending);
                });
            }
        });
    });
}

template <typename W>
void Clock(W& w, const SystemClock& c) {
    Object(w, "clock", [&] {
        Field(w, "year", c.year);
        Field(w, "month", c.month);
        Field(w, "dayOfWeek", c.dayOfWeek);
        Field(w, "day", c.day);
        Field(w, "hour", c.hour);
        Field(w, "minute", c.minute);
        Field(w, "second", c.second);
        Field(w, "milliseconds", c.milliseconds);
        Field(w, "framesPerSecond", c.framesPerSecond);
        Field(w, "options", c.options);
        Field(w, "dateSource", c.dateSource);
        Field(w, "timeCodeState", c.timeCodeState);
        Field(w, "pendingCommands", c.pendingCommands);
    });
}

// Calls fn once per record, in stored order. The record template is passed already bound to the
// writer type, as Unit<W>, because a bare template name could not be deduced.
template <typename W, typename Records, typename Fn>
void List(W& w, std::string_view key, const Records& records, Fn fn) {
    Array(w, key, [&] {
        for (const auto& r : records) fn(w, r);
    });
}

// Every field of the system, in the order of the dump.
template <typename W>
void System(W& w, const SystemConfig& config) {
    // The sequence of calls below is the member order of the output for both writers. Moving a
    // line changes the dump's text even though the values stay the same.
    const RuntimeState& rt = config.runtime;
    Object(w, [&] {
        List(w, "units", config.units, Unit<W>);
        Numbers(w, "UnitOrder", config.UnitOrder);
        List(w, "layouts", config.layouts, LayoutJson<W>);
        Numbers(w, "LayoutOrder", config.LayoutOrder);
        List(w, "windows", config.windows, Window<W>);
        Messages(w, "globalMessages", config.globalMessages);
        List(w, "devices", config.devices, Device<W>);
        List(w, "items", config.items, Item<W>);
        List(w, "outputs", config.outputs, Output<W>);
        List(w, "interconnections", config.interconnections, Connection<W>);
        List(w, "gpiOutputs", config.gpiOutputs, Gpi<W>);
        GpiInputs(w, config.gpiInputs);
        List(w, "timers", config.timers, Timer<W>);
        Graphics(w, config.graphics);
        Array(w, "typeNames", [&] {
            // Each slot is written, empty ones too, so the position in the list stays the slot's
            // index.
            for (const std::string& s : config.typeNames.slots) w.value(Latin1{s});
        });
        Interfaces(w, config.interfaces);
        Clock(w, config.clock);
        Object(w, "runtime", [&] {
            Field(w, "WorkOffline", rt.WorkOffline);
            Field(w, "FunctionAssist", rt.FunctionAssist);
            Field(w, "keyboardLock", rt.keyboardLock);
            Field(w, "currentLayout", rt.currentLayout);
            Field(w, "currentUnitWindow", rt.currentUnitWindow);
            Field(w, "ConsolePort", rt.ConsolePort);
            Field(w, "ConsoleLineFormat", rt.ConsoleLineFormat);
            // Cast to int so that StreamWriter takes it as a number whatever type the field has.
            Field(w, "configurationWarning", static_cast<int>(rt.configurationWarning));
            // Goes out as UTF-8 without conversion, unlike the record texts; WriteSystemJson
            // checks it before the stream is started.
            Field(w, "currentFile", std::string_view(rt.currentFile));
            Field(w, "changeFlags", rt.changes.bits());
            Field(w, "NextGPIAddress", rt.NextGPIAddress);
        });
    });
}

}  // namespace

// Gives the dump as a value that can be searched or changed, at the cost of holding the whole
// tree. File name bytes that are not UTF-8 are not noticed here; nlohmann throws when the tree is
// turned into text.
nlohmann::ordered_json DumpSystem(const SystemConfig& config) {
    TreeWriter tree;
    System(tree, config);
    return tree.take();
}

// Writes the text without building the tree, in pieces of about 64 KiB. No line break follows the
// last bracket; RunDump adds it. A current file name that is not valid UTF-8 throws nlohmann's
// type error from the dump() call, and the stream is then untouched.
void WriteSystemJson(const SystemConfig& config, std::ostream& out) {
    // The only text not made UTF-8 here: nlohmann refuses it when it is not,
    // and so does this, before a line is written.
    (void)Json(config.runtime.currentFile).dump();
    // Local on purpose: its destructor sends the last piece before this function returns, so
    // whatever the caller writes next comes after the closing bracket.
    StreamWriter stream(out);
    System(stream, config);
}

}  // namespace lumicast::cli
