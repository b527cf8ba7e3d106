// The Close checks of Configure GPIs and the port conflict check on a system
// at every limit: 1024 display units, 200 resource devices, 3000 items, 3000
// resource outputs, 2048 GPI outputs and GPI inputs on every port that Close
// can let pass. The goal is under 50 ms for Close.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "lumicast/app/gpi_checks.h"
#include "lumicast/model/create.h"
#include "lumicast/model/port_conflict.h"
#include "lumicast/model/text_format.h"

namespace lumicast {
namespace {

class SilentPrompt final : public Prompt {
public:
    Answer ask(Caption, std::string_view, Buttons) override { return Answer::Ok; }
};

constexpr int kPlaces = limits::kGPIInterfaces * limits::kGPIPorts;
// Left free of GPI, so that a port check there has to look at everything.
constexpr SerialPlace kFreePlace{limits::kGPIInterfaces - 1, limits::kGPIPorts - 1};

// Every port but COM1 (the console's) and the free one.
bool GPIPlace(int slot) {
    const SerialPlace place{slot / limits::kGPIPorts, slot % limits::kGPIPorts};
    return place.portIndex != 0 && place != kFreePlace;
}

void Require(bool ok) {
    if (!ok) std::abort();
}

// GPI takes every serial port, so the units are network units and the
// devices remote panels (which may share a GPI port) or network routers.
// onePort: every GPI output on the same port, one address each: the longest
// overlap scan.
SystemConfig BuildFullSystem(bool onePort) {
    SystemConfig c;
    ResetSystemConfig(c);
    Require(CreateLayout(c) >= 0);
    for (int u = 0; u < limits::kDisplayUnits; ++u) {
        const int unit = CreateDisplayUnit(c, 160, 3, 0);
        Require(unit >= 0);
        DisplayUnit& d = c.units[static_cast<std::size_t>(unit)];
        d.Type = 12;
        d.Interface = static_cast<std::uint8_t>(1 + u % limits::kGPIInterfaces);
    }
    for (int n = 0; n < limits::kResourceDevices; ++n) {
        const int device = CreateResourceDevice(c);
        Require(device >= 0);
        ResourceDevice& d = c.devices[static_cast<std::size_t>(device)];
        d.Name = Printf("R%d", n);
        d.Type = n % 2 == 0 ? 32 : 2;
        d.Interface = static_cast<std::uint8_t>(n % limits::kGPIInterfaces);
        d.Port = static_cast<std::uint8_t>(1 + n % (limits::kGPIPorts - 1));
    }
    for (int n = 0; n < limits::kResourceItems; ++n) {
        const int item = CreateResourceItem(c, item_type::kSource, n % limits::kResourceDevices);
        Require(item >= 0);
        c.items[static_cast<std::size_t>(item)].Name = Printf("CAM%d", n);
    }
    for (int n = 0; n < limits::kResourceOutputs; ++n) {
        const int output = CreateResourceOutput(c);
        Require(output >= 0);
        c.outputs[static_cast<std::size_t>(output)].Name = Printf("OUT%d", n);
        c.outputs[static_cast<std::size_t>(output)].Resource = static_cast<std::uint32_t>(n % limits::kResourceDevices);
    }

    int places[kPlaces];
    int placeCount = 0;
    for (int slot = 0; slot < kPlaces; ++slot)
        if (GPIPlace(slot)) places[placeCount++] = slot;
    for (int n = 0; n < limits::kGPIOutputs; ++n) {
        const int g = CreateGPIOutput(c, 1);
        Require(g >= 0);
        GPIOutput& output = c.gpiOutputs[static_cast<std::size_t>(g)];
        output.Name = Printf("GPO%d", n);
        const int slot = onePort ? places[0] : places[n % placeCount];
        output.Interface = static_cast<std::uint8_t>(slot / limits::kGPIPorts + 1);
        output.Port = static_cast<std::uint8_t>(slot % limits::kGPIPorts);
        output.Base = static_cast<std::uint32_t>(onePort ? n : n / placeCount * 4);
        output.Size = onePort ? 1 : 4;
    }
    for (int slot = 0; slot < kPlaces; ++slot)
        if (GPIPlace(slot))
            c.gpiInputs.entries[static_cast<std::size_t>(slot / limits::kGPIPorts)]
                               [static_cast<std::size_t>(slot % limits::kGPIPorts)] = 1;
    return c;
}

// Close as the dialog runs it: the checks pass, then the copy taken at open
// is marked.
void BM_CloseConfigureGPIs(benchmark::State& state) {
    SystemConfig config = BuildFullSystem(state.range(0) != 0);
    const app::ResourceDialogState open = app::OpenResourceDialog(config, app::ResourceDialog::GPIs);
    SilentPrompt prompt;
    for (auto _ : state) {
        const app::GPICloseCheck check = app::CloseGPIDialog(config, prompt, open);
        if (!check.passed()) {
            state.SkipWithError("Close refused the system");
            break;
        }
        benchmark::DoNotOptimize(check);
    }
    state.SetLabel(state.range(0) != 0 ? "all outputs on one port" : "outputs over every GPI port");
}
BENCHMARK(BM_CloseConfigureGPIs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One port check at a free port, for each kind of user: nothing stops the
// scan early.
void BM_CheckPortConflict(benchmark::State& state) {
    static const SystemConfig config = BuildFullSystem(false);
    const auto user = static_cast<PortUser>(state.range(0));
    SilentPrompt prompt;
    for (auto _ : state) {
        const bool free = CheckPortConflict(config, prompt, user, kFreePlace);
        if (!free) {
            state.SkipWithError("the free port is taken");
            break;
        }
        benchmark::DoNotOptimize(free);
    }
}
BENCHMARK(BM_CheckPortConflict)->DenseRange(0, kPortUserCount - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumicast
