#pragma once
// Reading one record of each kind from its numbered section, with the
// defaults and limits of the file format. Values outside their ranges read
// as the key's default; nothing here touches the system in memory.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lumicast/files/config_reader.h"
#include "lumicast/model/system_config.h"

namespace lumicast::files {

// The counts of [Total], limited.
struct FileTotals {
    int units = 0;
    int resources = 0;
    int items = 0;
    int outputs = 0;
    int signals = 0;
    int gpiOutputs = 0;
    int gpiInputs = 0;
    int timers = 0;
};
int ReadUnitCount(ConfigReader& reader);
FileTotals ReadTotals(ConfigReader& reader);

// A record read from its section: end = the required name is missing (the
// list of that kind ends), dropped = its owning device is not in the system.
template <typename Record>
struct RecordRead {
    bool end = false;
    bool dropped = false;
    Record record{};
};

// The first device of each name, as FindResourceDevice finds it, indexed
// once for the items and outputs of an open: a search of every device for
// each record made the open grow with the square of the file. It refers to
// the devices' names: the devices must stay as they are while it is used.
class DeviceIndex {
public:
    explicit DeviceIndex(const std::vector<ResourceDevice>& devices);
    // The index of the device, or -1.
    [[nodiscard]] int find(std::string_view name) const;

private:
    std::unordered_map<std::string_view, int> first_;
};

RecordRead<ResourceDevice> ReadDeviceRecord(ConfigReader& reader, int n, const ResourceTypeNames& names);
// The owning device is looked up by name among the devices.
RecordRead<ResourceItem> ReadItemRecord(ConfigReader& reader, int n, const DeviceIndex& devices);
RecordRead<ResourceOutput> ReadOutputRecord(ConfigReader& reader, int n, const DeviceIndex& devices);
// The same among the devices of config, indexed for this one record.
RecordRead<ResourceItem> ReadItemRecord(ConfigReader& reader, int n, const SystemConfig& config);
RecordRead<ResourceOutput> ReadOutputRecord(ConfigReader& reader, int n, const SystemConfig& config);
RecordRead<Interconnection> ReadSignalRecord(ConfigReader& reader, int n);
RecordRead<GPIOutput> ReadGPIOutputRecord(ConfigReader& reader, int n);
RecordRead<TimerCounter> ReadTimerRecord(ConfigReader& reader, int n);

// A display unit as the file describes it; its layout position is placed
// later, against the layouts in memory.
struct FileUnit {
    DisplayUnit unit;
    // layout number, column, row, monitor code, monitor side, as written
    std::optional<std::array<std::int64_t, 5>> layout;
};
// end when both Name and Serial are empty.
RecordRead<FileUnit> ReadUnitRecord(ConfigReader& reader, int n);

// One [GPIInput] entry "Base"+n: interface index, port index, base address.
struct GPIInputEntry {
    int interfaceIndex = 0;
    int portIndex = 0;
    int base = 0;
};
// Nothing when the key is missing or has fewer than three numbers; valid
// false when a value is out of range (the entry is ignored).
std::optional<GPIInputEntry> ReadGPIInput(ConfigReader& reader, int n, bool& valid);

// Section names: "%s%u" of a key word and a number.
std::string SectionName(int wordId, int n);

}  // namespace lumicast::files
