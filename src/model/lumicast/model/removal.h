#pragma once
// Removing records. Every stored index that points past a removed record is
// lowered here, in one place, so no caller can leave a dangling reference.

#include "lumicast/model/system_config.h"

namespace lumicast {

void RemoveDisplayUnit(SystemConfig& config, int unit);
// Units of the layout go with it; higher layout indexes move down.
void RemoveLayout(SystemConfig& config, int layout);
void RemoveUnitWindow(SystemConfig& config, int window);
// With all its items and outputs.
void RemoveResourceDevice(SystemConfig& config, int device);
// A head goes with all its ends; an end goes alone.
void RemoveInterconnection(SystemConfig& config, int record);
// Sections that show it forget it; higher timer indexes move down.
void RemoveTimerCounter(SystemConfig& config, int timer);

}  // namespace lumicast
