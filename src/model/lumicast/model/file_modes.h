#pragma once
// How a configuration file is opened or saved.

namespace lumicast {

enum class OpenMode {
    Open,           // the file replaces the system
    MergeAll,       // everything in the file is merged in
    MergeMessages,  // display unit messages only
    MergeSelected,  // the kinds chosen in the selection dialog
};

enum class SaveMode {
    Save,          // everything; updates the start file, clears the change flags
    SaveAll,       // selection dialog preset to everything
    SaveMessages,  // display unit messages only
    SaveSelected,  // selection dialog preset to the last selection
};

}  // namespace lumicast
