/*
 * Checks saving on two levels: replacing a file on disk so that a failed write leaves the old one,
 * and the save command above it, which chooses what to write, writes it and then updates the
 * runtime state. The command tests put a scripted prompt and a recording console into a
 * FileContext, then look at the questions asked, the file and the change flags. File text is
 * compared with the result of BuildConfigText, so these tests do not judge the format itself.
 */
#include "lumicast/files/save_config.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "files_support.h"
#include "lumicast/files/config_writer.h"
#include "lumicast/files/safe_file.h"
#include "lumicast/model/create.h"
#include "lumicast/model/string_table.h"

namespace lumicast::files {
namespace {

using test::ReadFile;
using test::ScriptedPrompt;
using test::TempDir;

// The change flags are set by hand so that a test can tell a save that clears them from one that
// does not.
SystemConfig OneUnitSystem() {
    SystemConfig c = test::FreshSystem();
    CreateLayout(c);
    CreateDisplayUnit(c, 160, 2, 0);
    c.runtime.changes.set(Change::Units);
    c.runtime.changes.set(Change::Layouts);
    return c;
}

// An empty folder gives false as well, so this also shows that the named file is still there.
bool OnlyFile(const TempDir& dir, const std::string& name) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++n;
        if (e.path().filename() != name) return false;
    }
    return n == 1;
}

TEST(SafeSave, ReplacesTheFileAndKeepsItsPermissions) {
    TempDir dir;
    const std::string path = dir.file("a.lmf");
    test::WriteFile(path, "old");
    ::chmod(path.c_str(), 0640);
    SafeFileWriter writer;
    std::string reason;
    ASSERT_TRUE(writer.replace(path, "new text", reason)) << reason;
    EXPECT_EQ(ReadFile(path), "new text");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask leaves out the file type bits. A new file under the common umask of 022 would get
    // 0644, so 0640 has to be carried over from the old file.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_TRUE(OnlyFile(dir, "a.lmf"));  // no temporary file left behind
}

TEST(SafeSave, WriteFailingHalfWayLeavesTheOldFileIntact) {
    TempDir dir;
    const std::string path = dir.file("show.lmf");
    const std::string old = "\r\n[Total]\r\nUnits=0\r\n";
    test::WriteFile(path, old);

    // A file size limit makes the write fail part of the way through, as a
    // full disk does.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. When it is ignored, the write fails with an error that
    // the writer can report.
    void (*previous)(int) = ::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, since a process without privileges could not raise its hard
    // limit again.
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    SafeFileWriter writer;
    std::string reason;
    // The result is kept and checked later because the limit holds for the whole process: it has
    // to be lifted before anything else is written to a file, redirected test output included.
    const bool ok = writer.replace(path, std::string(100000, 'x'), reason);

    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_TRUE(OnlyFile(dir, "show.lmf"));
}

// A writer that refuses, to drive the reporting path.
class FailingWriter final : public FileWriter {
public:
    bool replace(const std::string&, std::string_view, std::string& reason) override {
        reason = "No space left on device";
        return false;
    }
};

// A file that was not written is neither the current file nor the one that
// opens at the next start.
TEST(SaveConfigFile, FailureIsReportedAndNothingElseChanges) {
    SystemConfig c = OneUnitSystem();
    // The current file and the start file differ from each other and from the path being saved, so
    // that a change to either one shows.
    c.runtime.currentFile = "/srv/before.lmf";
    c.runtime.startFile = "/srv/start.lmf";
    TempDir dir;
    struct Case {
        const char* what;
        std::string path;
        bool injected;
        std::string reason;
    };
    const Case cases[] = {
        {"folder missing", dir.file("missing/folder/out.lmf"), false, "No such file or directory"},
        {"write refused", dir.file("out.lmf"), true, "No space left on device"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ScriptedPrompt prompt(Answer::Yes);
        test::RecordingConsole console;
        FileContext context = console.context(prompt);
        FailingWriter failing;
        // The context holds a plain pointer, so the writer must live until the save has returned.
        if (k.injected) context.writer = &failing;
        EXPECT_EQ(SaveConfigFile(c, SaveMode::Save, context, k.path), 0);
        ASSERT_EQ(prompt.asked().size(), 1u);  // no start-file question
        EXPECT_EQ(prompt.asked()[0].caption, Caption::Warning);
        EXPECT_EQ(prompt.asked()[0].text, "Error encountered while saving file:\n\n" + k.path + "\n\n" + k.reason);
        EXPECT_TRUE(c.runtime.changes.test(Change::Units));
        EXPECT_FALSE(std::filesystem::exists(k.path));
        EXPECT_EQ(c.runtime.currentFile, "/srv/before.lmf");
        EXPECT_EQ(c.runtime.startFile, "/srv/start.lmf");
        EXPECT_TRUE(console.startFiles.empty());
    }
}

TEST(SaveConfigFile, CompleteSaveClearsChangesAndOffersTheStartFile) {
    SystemConfig c = OneUnitSystem();
    TempDir dir;
    const std::string path = dir.file("site.lmf");
    ScriptedPrompt prompt;
    prompt.script({Answer::Yes});
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    ASSERT_EQ(SaveConfigFile(c, SaveMode::Save, context, path), 1);
    EXPECT_FALSE(c.runtime.changes.any());
    EXPECT_EQ(console.startFiles, std::vector<std::string>{path});
    EXPECT_EQ(c.runtime.startFile, path);
    EXPECT_EQ(c.runtime.currentFile, path);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, "File: " + path +
                                          "\n\nWould you like this file to open automatically the next time the "
                                          "program is started?");
    EXPECT_EQ(ReadFile(path), BuildConfigText(c, item_selection::kAll, true));

    // Saved again to the start file: a notice, no question.
    SaveConfigFile(c, SaveMode::Save, context, path);
    // The prompt keeps its earlier questions, so the newest is read from the back. The first save
    // has already made this path the start file.
    EXPECT_EQ(prompt.asked().back().caption, Caption::Notice);
    EXPECT_EQ(prompt.asked().back().text,
              "File: " + path + "\n\nThis file opens automatically the next time the program is started.");
}

TEST(SaveConfigFile, ModesChooseWhatIsWritten) {
    TempDir dir;
    struct Case {
        SaveMode mode;
        std::optional<ItemSelection> dialog;  // nothing = Cancel
        ItemSelection written;
        bool withInterface;
        int result;
    };
    // SaveMessages writes although the item dialog is set to Cancel, because the choice has no
    // part in that mode. For SaveSelected, Cancel ends the save with 0 and no file. SaveAll keeps
    // the interface argument true even when fewer items are chosen.
    const Case cases[] = {
        {SaveMode::SaveAll, item_selection::kAll, item_selection::kAll, true, 1},
        {SaveMode::SaveAll, item_selection::kTimerCounters, item_selection::kTimerCounters, true, 1},
        {SaveMode::SaveMessages, std::nullopt, item_selection::kMessagesOnly, false, 1},
        {SaveMode::SaveSelected, item_selection::kDisplayUnits, item_selection::kDisplayUnits, false, 1},
        {SaveMode::SaveSelected, std::nullopt, 0, false, 0},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.mode));
        SystemConfig c = OneUnitSystem();
        // This remembered selection matches no dialog choice in the table, so the presets show
        // their source: SaveAll opens the dialog with everything, SaveSelected with this value.
        c.runtime.saveSelection = item_selection::kGlobalMessages;
        ScriptedPrompt prompt;
        test::RecordingConsole console;
        FileContext context = console.context(prompt);
        console.itemsChosen = k.dialog;
        // Each row gets its own file name, so a file from an earlier row cannot upset the check
        // that nothing was written.
        const std::string path = dir.file("m" + std::to_string(n++) + ".lmf");
        console.fileChosen = path;
        EXPECT_EQ(SaveConfigFile(c, k.mode, context), k.result);
        if (k.mode == SaveMode::SaveAll) {
            EXPECT_EQ(console.presets, std::vector<ItemSelection>{item_selection::kAll});
        }
        if (k.mode == SaveMode::SaveSelected) {
            EXPECT_EQ(console.presets, std::vector<ItemSelection>{item_selection::kGlobalMessages});
        }
        if (k.result == 0) {
            EXPECT_FALSE(std::filesystem::exists(path));
            continue;
        }
        EXPECT_EQ(console.dialogTitles.back(), str::kSaveTitle0 + static_cast<int>(k.mode));
        EXPECT_EQ(ReadFile(path), BuildConfigText(c, k.written, k.withInterface));
        // The first row writes the same text as a complete save and still keeps the flags:
        // clearing goes by the mode, not by what was written.
        EXPECT_TRUE(c.runtime.changes.any());  // only a complete save clears them
        EXPECT_TRUE(prompt.asked().empty());
    }
}

TEST(SaveConfigFile, ChangedItemsQuestion) {
    ChangeFlags flags;
    EXPECT_EQ(SaveChangesQuestion(flags), "Save all configuration items to file?");
    flags.set(Change::Units);
    flags.set(Change::TimerCounters);
    EXPECT_EQ(SaveChangesQuestion(flags),
              "The following configuration items have changed:\n\n- display units\n- timer/counters\n\n"
              "Save all configuration items to file?");
    // The two earlier flags are still set, yet the list is left out once the system itself counts
    // as created.
    flags.set(Change::SystemCreated);
    EXPECT_EQ(SaveChangesQuestion(flags), "Save all configuration items to file?");
}

}  // namespace
}  // namespace lumicast::files
