#pragma once
// What the sends read of the operator's console, at the moment they send:
// the section edited in place, the unit mode and its picture, the unit under
// test and the graphic character being edited. The console answers from its
// live state; the command-line tool and tests pass a FixedConsoleView.

#include <cstdint>
#include <string>
#include <string_view>

#include "lumicast/display/render.h"
#include "lumicast/link/direct_glyphs.h"

namespace lumicast {

inline constexpr std::uint16_t kNoEditPosition = 0xFFFF;

// The section the operator edits in place; unit -1 when none is.
struct EditedSection {
    int unit = -1;
    int section = 0;
    std::string_view text;
    // The two ends of the editor's selection as display cells.
    std::uint16_t position1 = kNoEditPosition;
    std::uint16_t position2 = kNoEditPosition;
};

class ConsoleView {
public:
    virtual ~ConsoleView() = default;
    [[nodiscard]] virtual EditedSection editedSection() const = 0;
    // The current unit, its UnitMode, the arrangement being edited,
    // ShowSerials and the edit marking with the caret's blink phase.
    [[nodiscard]] virtual RenderState renderState() const = 0;
    [[nodiscard]] virtual int testUnit() const = 0;
    [[nodiscard]] virtual direct::GlyphPreview glyphPreview() const = 0;
};

// A view that says what it is told: nothing edited, no mode, unless a
// caller sets it.
class FixedConsoleView final : public ConsoleView {
public:
    [[nodiscard]] EditedSection editedSection() const override {
        EditedSection e = edited;
        e.text = editedText;
        return e;
    }
    [[nodiscard]] RenderState renderState() const override { return render; }
    [[nodiscard]] int testUnit() const override { return test; }
    [[nodiscard]] direct::GlyphPreview glyphPreview() const override { return preview; }

    EditedSection edited;
    std::string editedText;
    RenderState render;
    int test = -1;
    direct::GlyphPreview preview;
};

// The keys typed for a unit's own menu, kept until the send step writes them.
// One buffer for both ways of sending.
class RemoteKeyBuffer {
public:
    static constexpr std::size_t kLimit = 20;

    // The menu opened: nothing typed yet.
    void menuOpened() {
        keys_.clear();
        typed_ = false;
    }
    // False when the buffer is full (the key is dropped).
    bool type(char byte) {
        if (keys_.size() >= kLimit) return false;
        keys_.push_back(byte);
        typed_ = true;
        return true;
    }
    // The keys were written to the unit.
    void taken() { keys_.clear(); }

    [[nodiscard]] std::string_view keys() const { return keys_; }
    // A key was typed since the menu opened.
    [[nodiscard]] bool anyTyped() const { return typed_; }

private:
    std::string keys_;
    bool typed_ = false;
};

}  // namespace lumicast
