/*
 * Opens the real modal dialog through RunResourceItemDialog and works it from inside that blocking
 * call. A polling timer waits for the dialog, copies what it shows into a Seen and then hands it
 * to the test's callback. The tests start from one device and one source item, put a control text
 * on section 0, and compare the recorded start state or the items and change marks left in the
 * configuration. The callback has to press a button that closes the dialog, or the call would not
 * come back to the test.
 */
#include "lumicast/ui/resource_item_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "editor_fixture.h"
#include "lumicast/model/marks.h"

namespace lumicast::ui {
namespace {

// What the dialog showed when it came up.
struct Seen {
    // Set only in the timer callback, so it stays false when the command returns without showing
    // the dialog.
    bool opened = false;
    std::string resource, item, shortName, longName, focused;
};

// The dialog has no help page of its own.
class NoHelp final : public app::HelpPages {
public:
    void showHelp(int) override {}
};

class ResourceItemDialogTest : public app::testing::EditorFixture {
protected:
    void SetUp() override {
        AddDevice("SW");
        AddItem("CAM1", "VTR1", "Tape One");
        // Clears marks left by building the configuration, so a ResourceItems mark seen later
        // comes from the dialog command.
        config.runtime.changes.clearAll();
    }
    void AddDevice(const char* name) {
        ResourceDevice& d = config.devices.emplace_back();
        d.Name = name;
        d.Type = 1;
    }
    void AddItem(const char* name, const char* shortName, const char* longName) {
        ResourceItem& item = config.items.emplace_back();
        // An index into config.devices; SW is the first and only device, so 0 points at it.
        item.Resource = 0;
        item.Name = name;
        item.Type = item_type::kSource;
        item.Short = shortName;
        item.Long = longName;
        item.flags = 0;
    }
    // Runs the command on section 0 with the given control text; act works the open dialog.
    Seen Run(const char* control, const std::function<void(QDialog&)>& act) {
        section(0).Control = control;
        ui.currentSection = 0;
        Seen seen;
        QTimer poll;
        poll.setInterval(5);
        // The dialog's own event loop delivers these ticks while RunResourceItemDialog is still on
        // the stack. The captures by reference hold because the timer and Seen outlive that call.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Polling goes on until the modal widget carries the expected object name, so an early
            // tick or another modal window is not mistaken for the dialog.
            if (!dialog || dialog->objectName() != QStringLiteral("ResourceItemDlg")) return;
            // Stopped before the callback runs, so a later tick cannot record and work the same
            // dialog a second time.
            poll.stop();
            seen.opened = true;
            seen.resource = dialog->findChild<QLabel*>(QStringLiteral("Resource"))->text().toStdString();
            seen.item = dialog->findChild<QLabel*>(QStringLiteral("Item"))->text().toStdString();
            seen.shortName = dialog->findChild<QLineEdit*>(QStringLiteral("ShortName"))->text().toStdString();
            seen.longName = dialog->findChild<QLineEdit*>(QStringLiteral("LongName"))->text().toStdString();
            // The dialog's own focus child: the offscreen platform may not activate the window.
            if (QWidget* f = dialog->focusWidget()) seen.focused = f->objectName().toStdString();
            act(*dialog);
        });
        // Has to start before the command, because the next line does not return until the dialog
        // is done.
        poll.start();
        RunResourceItemDialog(ctx, help, nullptr);
        return seen;
    }
    static void Type(QDialog& d, const char* edit, const char* text) {
        // The object name has to match a child edit, as findChild returns null otherwise; setText
        // replaces the whole content instead of adding to it.
        d.findChild<QLineEdit*>(QString::fromLatin1(edit))->setText(QString::fromLatin1(text));
    }
    static void Press(QDialog& d, QDialogButtonBox::StandardButton b) {
        d.findChild<QDialogButtonBox*>()->button(b)->click();
    }

    NoHelp help;
};

// A match on the short name puts the focus in the short edit, while a match on the item name or
// the long name puts it in the long edit. In the third text the function part with its nested
// parentheses drops away and "Tape One" is looked up. Text that is too long or missing after the
// functions gives one beep and no dialog.
TEST_F(ResourceItemDialogTest, OpensOnTheItemTheSectionNamesOrBeeps) {
    struct Case {
        const char* control;
        bool opens;
        const char* item;
        const char* focused;
    };
    const Case cases[] = {
        {"AJ(1)AF(0)VTR1   ", true, "CAM1", "ShortName"},  // found by its short name
        {"CAM1", true, "CAM1", "LongName"},
        {"IF(PGM(SW::X),AC(85),AC(170))Tape One", true, "CAM1", "LongName"},
        {"AC(85)ABCDEFGHIJKLMNOPQRSTUVWXYZ0", false, "", ""},  // 27 characters
        {"AC(85)", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // The counter runs on through all the cases, so each one compares the difference from
        // here.
        const int beeps = prompt.beeps();
        const Seen seen = Run(c.control, [](QDialog& d) { Press(d, QDialogButtonBox::Cancel); });
        EXPECT_EQ(seen.opened, c.opens);
        EXPECT_EQ(prompt.beeps() - beeps, c.opens ? 0 : 1);
        if (!c.opens) continue;
        EXPECT_EQ(seen.resource, "SW");
        EXPECT_EQ(seen.item, c.item);
        EXPECT_EQ(seen.shortName, "VTR1");
        EXPECT_EQ(seen.longName, "Tape One");
        EXPECT_EQ(seen.focused, c.focused);
    }
    // Covers the whole loop: opening and cancelling the dialog three times set no mark.
    EXPECT_FALSE(config.runtime.changes.test(Change::ResourceItems));
}

TEST_F(ResourceItemDialogTest, OkStoresTheNamesAndMarksTheItem) {
    Run("CAM1", [](QDialog& d) {
        Type(d, "ShortName", "CAMERA1X");
        Type(d, "LongName", "Studio Camera One");
        Press(d, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(config.items[0].Short.str(), "CAMERA1X");
    EXPECT_EQ(config.items[0].Long.str(), "Studio Camera One");
    // Masked before the comparison, so the test asks for the send mark without ruling out other
    // bits.
    EXPECT_EQ(config.items[0].flags & record_mark::kSendItem, record_mark::kSendItem);
    EXPECT_TRUE(config.runtime.changes.test(Change::ResourceItems));
}

// NEWCAM matches no item, so the dialog offers it as a new name on the first device, SW. One
// filled edit is enough to create the item: the second run types only a long name.
TEST_F(ResourceItemDialogTest, AnUnknownNameBecomesANewSourceItemOnlyWhenNamed) {
    Run("AF(0)NEWCAM", [](QDialog& d) { Press(d, QDialogButtonBox::Ok); });
    EXPECT_EQ(config.items.size(), 1u);  // both edits empty: nothing made
    const Seen seen = Run("AF(0)NEWCAM", [](QDialog& d) {
        Type(d, "LongName", "New Camera");
        Press(d, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(seen.resource, "SW");
    // An ASSERT, because the checks below index the second item and must not run without it.
    ASSERT_EQ(config.items.size(), 2u);
    EXPECT_EQ(config.items[1].Name.str(), "NEWCAM");
    EXPECT_EQ(config.items[1].Long.str(), "New Camera");
    EXPECT_EQ(config.items[1].Type, item_type::kSource);
    EXPECT_EQ(config.items[1].flags & record_mark::kSendItem, record_mark::kSendItem);
}

TEST_F(ResourceItemDialogTest, CancelChangesNothing) {
    Run("CAM1", [](QDialog& d) {
        Type(d, "ShortName", "X");
        Press(d, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(config.items[0].Short.str(), "VTR1");
    // AddItem started the flags at 0, so this shows that cancelling marked nothing to send.
    EXPECT_EQ(config.items[0].flags, 0);
}

}  // namespace
}  // namespace lumicast::ui
