#pragma once
// What changed since the last open or save of the whole system, and the
// masks that choose kinds of item for open, merge, save, import and export.

#include <cstdint>
#include <span>
#include <string>

namespace lumicast {

enum class Change : std::uint8_t {
    Units,
    UnitLocation,
    UnitContents,
    UnitBrightness,
    UnitWindows,
    GraphicCharacters,
    Layouts,
    ResourceDevices,
    ResourceItems,
    ResourceOutputs,
    Interconnections,
    GPIOutputs,
    TimerCounters,
    GlobalMessages,
    UnitMessages,
    SystemCreated,
};
inline constexpr int kChangeCount = 16;

class ChangeFlags {
public:
    void set(Change c) { bits_ |= bit(c); }
    void clear(Change c) { bits_ &= static_cast<std::uint16_t>(~bit(c)); }
    void clearAll() { bits_ = 0; }
    [[nodiscard]] bool test(Change c) const { return (bits_ & bit(c)) != 0; }
    [[nodiscard]] bool any() const { return bits_ != 0; }
    [[nodiscard]] std::uint16_t bits() const { return bits_; }

private:
    static std::uint16_t bit(Change c) { return static_cast<std::uint16_t>(1u << static_cast<unsigned>(c)); }
    std::uint16_t bits_ = 0;
};

// The list part of the save prompt: "The following configuration items have
// changed:\n\n" and one "- text\n" per set flag; empty while the system-created
// flag is set (the prompt then shows only its question).
std::string ChangedItemsText(const ChangeFlags& flags);

namespace item_selection {
inline constexpr std::uint32_t kResourceDevices = 1u << 0;
inline constexpr std::uint32_t kResourceItems = 1u << 1;  // with resource outputs
inline constexpr std::uint32_t kInterconnections = 1u << 2;
inline constexpr std::uint32_t kGlobalMessages = 1u << 4;  // with graphic characters
inline constexpr std::uint32_t kDisplayUnits = 1u << 8;    // with layouts
inline constexpr std::uint32_t kGPIOutputs = 1u << 12;     // with GPI inputs
inline constexpr std::uint32_t kTimerCounters = 1u << 14;
inline constexpr std::uint32_t kUnitMessages = 1u << 16;
inline constexpr std::uint32_t kUnitWindows = 1u << 24;
inline constexpr std::uint32_t kAll = kResourceDevices | kResourceItems | kInterconnections | kGlobalMessages |
                                      kDisplayUnits | kGPIOutputs | kTimerCounters | kUnitMessages | kUnitWindows;
inline constexpr std::uint32_t kMessagesOnly = kUnitMessages;
static_assert(kAll == 0x1015117, "the selection masks are stored in the settings and typed on the command line");
}  // namespace item_selection

using ItemSelection = std::uint32_t;

// The check boxes of "Select Items to Save" / "Select Items to Merge", in
// dialog order: the string id of the box's text and the bit it stands for.
struct ItemSelectionBox {
    int textId;
    ItemSelection bit;
};
std::span<const ItemSelectionBox> ItemSelectionBoxes();

}  // namespace lumicast
