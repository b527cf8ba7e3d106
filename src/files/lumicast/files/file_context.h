#pragma once
// What opening and saving a configuration file needs from the rest of the
// console: questions and messages (Prompt), the section compiler, the link,
// the windows, the dialogs and the start-file setting, the progress line and
// the file writer. The compiler, link, windows and dialogs must be given:
// the console passes its own, and whoever has none of one kind (the
// command-line tool, tests) passes the named do-nothing one, so no part of
// the console can be left unconnected by mistake.

#include <cstdint>
#include <optional>
#include <string>

#include "lumicast/model/change_flags.h"
#include "lumicast/model/prompt.h"

namespace lumicast::language {
struct CompileContext;
}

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

// The section compiler: every section of every unit, or one unit's
// sections; the unit is refreshed afterwards.
class FileCompiler {
public:
    virtual ~FileCompiler() = default;
    virtual void recompileAll() = 0;
    virtual void recompileUnit(int unit) = 0;
};

// The link to the tally system.
class FileLink {
public:
    virtual ~FileLink() = default;
    // A file that sets the console port: the ports are closed, then the new
    // console port is opened.
    virtual void closePorts() = 0;
    virtual void openConsolePort() = 0;
    // Every record is to be sent again once the link is up.
    virtual void requestFullDownload() = 0;
    [[nodiscard]] virtual bool linkUp() const = 0;
};

// The console's windows.
class FileWindows {
public:
    virtual ~FileWindows() = default;
    virtual void refreshTitle() = 0;
    virtual void repaintUnitWindows() = 0;
    virtual void refreshLayoutWindow() = 0;
    virtual void destroyUnitWindows() = 0;
    // Makes the on-screen window of config.windows[index]; false stops the
    // restore of windows.
    virtual bool createUnitWindow(int index) = 0;
    // The screen, for skipping saved windows that lie wholly outside it;
    // unknown = never skipped.
    [[nodiscard]] virtual std::optional<ScreenSize> screen() const = 0;
};

// The operator's choices, and the setting that keeps the start file.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The file dialog (title string id, initial name); nothing = Cancel.
    virtual std::optional<std::string> chooseFile(int titleId, const std::string& initialName) = 0;
    // "Select Items to Save" / "Select Items to Merge"; nothing = Cancel.
    virtual std::optional<ItemSelection> selectItems(int titleId, ItemSelection preset) = 0;
    // The file to open automatically at the next start.
    virtual void storeStartFile(const std::string& path) = 0;
};

// Nothing is recompiled: for callers that never show a section, or compile
// every section themselves afterwards.
class NoCompiler final : public FileCompiler {
public:
    void recompileAll() override {}
    void recompileUnit(int) override {}
};

// The section compiler of the message language. markForDownload: whether
// recompiled sections are marked to be sent, as CompileAllSections takes it.
class SectionCompiler final : public FileCompiler {
public:
    SectionCompiler(language::CompileContext& compiler, bool markForDownload)
        : compiler_(compiler), markForDownload_(markForDownload) {}
    void recompileAll() override;
    void recompileUnit(int unit) override;

private:
    language::CompileContext& compiler_;
    bool markForDownload_;
};

// No serial ports and no tally system: a console port named by a file is
// taken into the configuration only, and the link is never up.
class NoLink final : public FileLink {
public:
    void closePorts() override {}
    void openConsolePort() override {}
    void requestFullDownload() override {}
    [[nodiscard]] bool linkUp() const override { return false; }
};

// No windows on screen: window records are kept without one. A screen size
// given still skips windows that would lie outside it.
class NoWindows final : public FileWindows {
public:
    explicit NoWindows(std::optional<ScreenSize> screen = std::nullopt) : screen_(screen) {}
    void refreshTitle() override {}
    void repaintUnitWindows() override {}
    void refreshLayoutWindow() override {}
    void destroyUnitWindows() override {}
    bool createUnitWindow(int) override { return true; }
    [[nodiscard]] std::optional<ScreenSize> screen() const override { return screen_; }

private:
    std::optional<ScreenSize> screen_;
};

// Nobody to ask: every dialog is cancelled and no start file is kept.
class NoDialogs final : public FileDialogs {
public:
    std::optional<std::string> chooseFile(int, const std::string&) override { return std::nullopt; }
    std::optional<ItemSelection> selectItems(int, ItemSelection) override { return std::nullopt; }
    void storeStartFile(const std::string&) override {}
};

struct FileContext {
    FileContext(Prompt& p, FileCompiler& c, FileLink& l, FileWindows& w, FileDialogs& d)
        : prompt(p), compiler(c), link(l), windows(w), dialogs(d) {}
    Prompt& prompt;
    FileCompiler& compiler;
    FileLink& link;
    FileWindows& windows;
    FileDialogs& dialogs;
    FileProgress* progress = nullptr;  // none: no progress line
    FileWriter* writer = nullptr;      // none: the safe file writer
};

}  // namespace lumicast::files
