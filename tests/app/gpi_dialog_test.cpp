/*
 * Works the GPI dialog as an operator would, with clicks, typed keys and combo box choices, and
 * checks the outputs and inputs it edits in the configuration. A test first puts its records in
 * place and then calls Open, which clears the change marks and builds the dialog. Edits are
 * checked in the records straight away, while conflicts are looked for when Close is clicked. The
 * naming dialog behind Add and Rename is modal, so its answers have to be queued with AnswerNaming
 * before the click. Refusals are read back from the scripted prompt.
 */
#include "lumicast/ui/gpi_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "dialog_test_support.h"
#include "lumicast/language/compile.h"
#include "lumicast/model/create.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/string_table.h"
#include "recording_unit_host.h"
#include "scripted_prompt.h"

namespace lumicast::ui {
namespace {

using testing::HelpHost;

class GPIDialogTest : public ::testing::Test {
protected:
    GPIDialogTest() : compiler(config), editor{config, compiler, ui, prompt, host} { ResetSystemConfig(config); }
    // Destroys the dialog while every object it was given is still alive, whatever the order of
    // the members below.
    void TearDown() override { dialog.reset(); }

    GPIOutput& AddOutput(const char* name, std::uint32_t base, std::uint32_t size, std::uint8_t iface,
                         std::uint8_t port) {
        GPIOutput& g = config.gpiOutputs[static_cast<std::size_t>(CreateGPIOutput(config, size))];
        g.Name = name;
        g.Base = base;
        g.Size = size;
        g.Interface = iface;
        g.Port = port;
        g.flags = 0;
        return g;
    }
    void Open() {
        config.runtime.changes.clearAll();
        dialog = std::make_unique<GPIDialog>(editor, help);
        dialog->show();
    }
    template <typename T>
    T* Child(const char* name) {
        return testing::Child<T>(dialog.get(), name);
    }
    void Click(const char* button) { Child<QPushButton>(button)->click(); }
    // Keys arrive one at a time, so the dialog sees each partial text: 2040 passes through 2, 20
    // and 204. An empty text has no keys to send, so Delete removes the selection instead.
    void Type(const char* edit, const QString& text) {
        // As the operator would: select everything, then type over it.
        QLineEdit* e = Child<QLineEdit>(edit);
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, text);
    }
    // Answers the naming dialog that the next click opens with each name in
    // turn, pressing OK after each, then Cancel if it is still open.
    void AnswerNaming(std::vector<QString> names) {
        // The click does not return until the naming dialog's nested event loop ends, so this work
        // is queued first and runs inside that loop. The names are captured by value because
        // AnswerNaming has returned by then.
        QTimer::singleShot(0, [this, names] {
            auto* naming = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(naming, nullptr);
            auto* buttons = naming->findChild<QDialogButtonBox*>();
            for (const QString& name : names) {
                if (!naming->isVisible()) break;
                naming->findChild<QLineEdit*>(QStringLiteral("Name"))->setText(name);
                buttons->button(QDialogButtonBox::Ok)->click();
                // One entry per OK: true when the name was refused, false when it was accepted.
                namingStillOpen.push_back(naming->isVisible());
            }
            // Without this a refused last name would keep the nested loop running and the test
            // would hang.
            if (naming->isVisible()) buttons->button(QDialogButtonBox::Cancel)->click();
        });
    }
    std::string LastMessage() const { return prompt.texts().empty() ? std::string() : prompt.texts().back(); }

    SystemConfig config;
    language::CompileContext compiler;
    app::UiState ui;
    test_support::ScriptedPrompt prompt;
    app::testing::RecordingUnitHost host;
    app::EditorContext editor;
    HelpHost help;
    std::unique_ptr<GPIDialog> dialog;
    std::vector<bool> namingStillOpen;
};

TEST_F(GPIDialogTest, AddCreatesTheOutputAfterTheShownRangeOnTheShownPort) {
    AddOutput("Tally A", 16, 8, 3, 4);
    Open();
    AnswerNaming({QStringLiteral("Tally A"), QStringLiteral("Tally B")});
    Click("Add");

    // The taken name was refused with its message and the dialog stayed open.
    ASSERT_EQ(namingStillOpen, (std::vector<bool>{true, false}));
    EXPECT_EQ(prompt.texts().front(), str::Text(str::kGPINameNotUnique));
    ASSERT_EQ(config.gpiOutputs.size(), 2u);
    const GPIOutput& added = config.gpiOutputs[1];
    EXPECT_EQ(added.Name.str(), "Tally B");
    // The shown range covers 16 to 23, so the new one begins at 16 + 8 = 24.
    EXPECT_EQ(added.Base, 24u);
    EXPECT_EQ(added.Size, 1u);
    EXPECT_EQ(added.Interface, 3);
    EXPECT_EQ(added.Port, 4);
    EXPECT_TRUE(added.flags & record_mark::kSend);
    EXPECT_TRUE(config.runtime.changes.test(Change::GPIOutputs));
    EXPECT_EQ(dialog->selectedOutput(), 1);
    EXPECT_EQ(Child<QLineEdit>("Address")->text(), QStringLiteral("24"));
    EXPECT_EQ(ui.addedNames.last[static_cast<std::size_t>(app::NamingKind::GPIOutputAdd)], "Tally B");
}

TEST_F(GPIDialogTest, RenameAndRemoveActOnTheSelectedOutput) {
    AddOutput("One", 0, 1, 2, 6);
    AddOutput("Two", 1, 1, 2, 6);
    AddOutput("Three", 2, 1, 2, 6);
    Open();
    Child<QComboBox>("Name")->setCurrentIndex(1);
    AnswerNaming({QStringLiteral("Second")});
    Click("Rename");
    EXPECT_EQ(config.gpiOutputs[1].Name.str(), "Second");
    EXPECT_EQ(Child<QComboBox>("Name")->currentText(), QStringLiteral("Second"));

    Click("Remove");
    ASSERT_EQ(config.gpiOutputs.size(), 2u);
    EXPECT_EQ(config.gpiOutputs[1].Name.str(), "Three");
    EXPECT_EQ(dialog->selectedOutput(), 1);
    EXPECT_EQ(prompt.questions(), 0);

    // Close marks the copy taken at open whose name is gone.
    Click("Close");
    EXPECT_FALSE(dialog->isVisible());
    // The copies are One, Two and Three as they stood at open. Two is marked because no output has
    // that name any more; Three is not, although its index changed, so the match goes by name.
    ASSERT_EQ(config.retired.gpiOutputs.size(), 3u);
    EXPECT_TRUE(config.retired.gpiOutputs[1].flags & record_mark::kRemoval);
    EXPECT_FALSE(config.retired.gpiOutputs[2].flags & record_mark::kRemoval);
}

TEST_F(GPIDialogTest, ButtonsThatNeedASelectionBeepWithoutOne) {
    Open();
    Click("Rename");
    Click("Remove");
    EXPECT_EQ(prompt.beeps(), 2);
    EXPECT_TRUE(prompt.texts().empty());
}

struct OverlapCase {
    std::uint32_t secondBase;
    std::uint32_t secondSize;
    bool refused;
};

class GPIOverlapCloseTest : public GPIDialogTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(GPIOverlapCloseTest, CloseRefusesOverlappingRangesOnOnePort) {
    // Cam 1 at address 20 shares the port but touches neither of the other ranges, so the conflict
    // has to be reported for the other two outputs.
    AddOutput("Cam 1", 20, 1, 2, 6);
    AddOutput("Vtr A", 0, 8, 2, 6);
    AddOutput("Vtr B", GetParam().secondBase, GetParam().secondSize, 2, 6);
    Open();
    Child<QComboBox>("Name")->setCurrentIndex(0);
    Click("Close");
    if (GetParam().refused) {
        ASSERT_EQ(prompt.texts().size(), 1u);
        EXPECT_EQ(LastMessage(),
                  "There is a conflict between these two GPI outputs:\n\n\"Vtr A\"\n\"Vtr B\"\n\nTwo GPI outputs "
                  "cannot use the same interface and port with overlapping address and size. You must change at "
                  "least one of these items.");
        EXPECT_EQ(prompt.asked().back().caption, Caption::Error);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->selectedOutput(), 1);
    } else {
        EXPECT_TRUE(prompt.texts().empty());
        EXPECT_FALSE(dialog->isVisible());
    }
}

// Vtr A covers 0 to 7. The range 7 to 8 shares address 7 and is refused, 8 to 15 only touches the
// end and passes, and the single address 3 lies inside and is refused.
INSTANTIATE_TEST_SUITE_P(Ranges, GPIOverlapCloseTest,
                         ::testing::Values(OverlapCase{7, 2, true}, OverlapCase{8, 8, false}, OverlapCase{3, 1, true}));

TEST_F(GPIDialogTest, CloseRefusesAnOutputOnTheConsolePort) {
    // Port 0 is the COM1 of the message, since ports count from zero.
    AddOutput("Cam 1", 0, 1, 4, 0);
    Open();
    Click("Close");
    EXPECT_EQ(LastMessage(), "COM1 is assigned to connect the console and Linkhub.\nYou must select another port.");
    EXPECT_TRUE(dialog->isVisible());
    // Moving it to another port lets the dialog close.
    Child<QComboBox>("Port")->setCurrentIndex(2);
    EXPECT_EQ(config.gpiOutputs[0].Port, 2);
    Click("Close");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(GPIDialogTest, OutputFieldEditsAreStoredAtOnceWithinTheAddressSpace) {
    AddOutput("Cam 1", 0, 8, 2, 6);
    Open();
    // 2040 + 8 ends exactly at address 2047; a size of 9 would need 2048, so the old size stays.
    Type("Address", QStringLiteral("2040"));
    EXPECT_EQ(config.gpiOutputs[0].Base, 2040u);
    EXPECT_TRUE(config.gpiOutputs[0].flags & record_mark::kSend);
    EXPECT_TRUE(config.runtime.changes.test(Change::GPIOutputs));
    Type("Size", QStringLiteral("9"));  // would reach past the last address
    EXPECT_EQ(config.gpiOutputs[0].Size, 8u);
    // The base goes down first, because 2040 + 32 would run past the end while 2000 + 32 fits.
    Type("Address", QStringLiteral("2000"));
    Type("Size", QStringLiteral("32"));
    EXPECT_EQ(config.gpiOutputs[0].Base, 2000u);
    EXPECT_EQ(config.gpiOutputs[0].Size, 32u);
    Type("Size", QStringLiteral("0"));
    EXPECT_EQ(config.gpiOutputs[0].Size, 32u);
    // Output interfaces are stored from 1, so index 55 becomes 56, while the port index is stored
    // unchanged.
    Child<QComboBox>("Interface")->setCurrentIndex(55);
    EXPECT_EQ(config.gpiOutputs[0].Interface, 56);
}

TEST_F(GPIDialogTest, ControlEditIsAMessageEditorStoredWithItsMark) {
    AddOutput("Cam 1", 0, 1, 2, 6);
    Open();
    Type("Control", QStringLiteral("IF(PGM(R1::CAM1),1,0)"));
    EXPECT_EQ(config.gpiOutputs[0].Control.str(), "IF(PGM(R1::CAM1),1,0)");
    // An exact comparison: editing the control sets its own mark and not kSend, unlike the address
    // edit above.
    EXPECT_EQ(config.gpiOutputs[0].flags, record_mark::kSendControl);
    EXPECT_TRUE(config.runtime.changes.test(Change::GPIOutputs));

    Type("Control", QString(500, QLatin1Char('x')));
    EXPECT_EQ(config.gpiOutputs[0].Control.size(), 476u);
    Type("Control", QStringLiteral("Caf"));
    // The accented letter must be stored as the single byte E9, not as a two-byte UTF-8 sequence.
    QTest::sendKeyEvent(QTest::Click, Child<QLineEdit>("Control"), Qt::Key_Eacute, QString(QChar(0xe9)),
                        Qt::NoModifier);
    EXPECT_EQ(config.gpiOutputs[0].Control.str(), "Caf\xe9");
}

TEST_F(GPIDialogTest, InputBaseAddressIsStoredPlusOneForTheChosenPort) {
    Open();
    EXPECT_EQ(Child<QLineEdit>("BaseAddress")->text(), QStringLiteral("None"));
    Child<QComboBox>("InputInterface")->setCurrentIndex(2);
    Child<QComboBox>("InputPort")->setCurrentIndex(3);
    Type("BaseAddress", QStringLiteral("100"));
    // Zero stands for None, so an address is stored plus one: 100 becomes 101, and address 0 would
    // be 1. Both subscripts are the combo box indexes as they are.
    EXPECT_EQ(config.gpiInputs.entries[2][3], 101);
    EXPECT_EQ(config.gpiInputs.pending[2], 1);
    EXPECT_TRUE(config.runtime.changes.test(Change::GPIOutputs));

    // Going to another port and back shows that the field is refilled from the table for the
    // chosen port.
    Child<QComboBox>("InputPort")->setCurrentIndex(4);
    EXPECT_EQ(Child<QLineEdit>("BaseAddress")->text(), QStringLiteral("None"));
    Child<QComboBox>("InputPort")->setCurrentIndex(3);
    EXPECT_EQ(Child<QLineEdit>("BaseAddress")->text(), QStringLiteral("100"));

    Type("BaseAddress", QString());
    EXPECT_EQ(config.gpiInputs.entries[2][3], 0);
}

TEST_F(GPIDialogTest, CloseRefusesInputsOnTheConsolePortAndShowsThatPort) {
    // A stored 1 means base address 0, which still counts as an input in use on COM1.
    config.gpiInputs.entries[5][0] = 1;
    Open();
    Click("Close");
    EXPECT_EQ(LastMessage(), "COM1 is assigned to connect the console and Linkhub.\nYou must select another port.");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Child<QComboBox>("InputInterface")->currentIndex(), 5);
    EXPECT_EQ(Child<QComboBox>("InputPort")->currentIndex(), 0);
    EXPECT_EQ(Child<QLineEdit>("BaseAddress")->text(), QStringLiteral("0"));
    Type("BaseAddress", QStringLiteral("None"));
    Click("Close");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(GPIDialogTest, HelpOpensTheDialogsTopic) {
    Open();
    Click("Help");
    EXPECT_EQ(help.topics, std::vector<int>{5600});
}

}  // namespace
}  // namespace lumicast::ui
