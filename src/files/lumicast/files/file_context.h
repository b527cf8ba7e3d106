#pragma once
// What opening and saving a configuration file needs from the rest of the
// console: questions and messages (Prompt), the progress line, the file
// writer, and a few narrow hooks into the compiler,
// the link and the user interface. Every hook does nothing by default, so
// tests and the command-line tool pass only what they use.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "lumicast/model/change_flags.h"
#include "lumicast/model/prompt.h"

namespace lumicast::files {

class FileWriter;

// The progress line on the intro window.
class FileProgress {
public:
    virtual ~FileProgress() = default;
    // Shows the intro window as the progress window when none is shown and
    // returns true when it did; only then is progress reported and end()
    // called.
    virtual bool begin() { return false; }
    // Phase name string id: positive while reading, negative while writing.
    virtual void setPhase(int phase) { (void)phase; }
    virtual void setProgress(int n, int total) {
        (void)n;
        (void)total;
    }
    virtual void end() {}
};

// "%sing file -%3u%% (%s)           " for a phase (negative = writing) and
// record n of total.
std::string ProgressLine(int phase, int n, int total);
// The same line with its verb given ("Export"): "<verb>ing file - NN% (<phase>)".
std::string ProgressText(int verbId, int phaseId, int n, int total);

struct ScreenSize {
    int width = 0;
    int height = 0;
};

struct FileHooks {
    // Section compiler: every section of every unit, or one unit's sections;
    // the unit is refreshed afterwards.
    std::function<void()> recompileAll;
    std::function<void(int unit)> recompileUnit;
    // Link: ask for every record to be sent again once the link is up.
    std::function<void()> requestFullDownload;
    std::function<bool()> linkUp;
    std::function<void()> closePorts;
    std::function<void()> openConsolePort;
    // User interface.
    std::function<void()> refreshTitle;
    std::function<void()> repaintUnitWindows;
    std::function<void()> refreshLayoutWindow;
    std::function<void()> destroyUnitWindows;
    // Makes the on-screen window of config.windows[index]; false stops the
    // restore of windows.
    std::function<bool(int index)> createUnitWindow;
    // The file dialog (title string id, initial name); nothing = Cancel.
    std::function<std::optional<std::string>(int titleId, const std::string& initialName)> chooseFile;
    // "Select Items to Save" / "Select Items to Merge"; nothing = Cancel.
    std::function<std::optional<ItemSelection>(int titleId, ItemSelection preset)> selectItems;
    // Settings: the file to open automatically at the next start.
    std::function<void(const std::string& path)> storeStartFile;
    // The screen, for skipping saved windows that lie wholly outside it;
    // unknown = never skipped.
    std::optional<ScreenSize> screen;
};

struct FileContext {
    explicit FileContext(Prompt& p) : prompt(p) {}
    Prompt& prompt;
    FileHooks hooks;
    FileProgress* progress = nullptr;    // none: no progress line
    FileWriter* writer = nullptr;        // none: the safe file writer
};

}  // namespace lumicast::files
