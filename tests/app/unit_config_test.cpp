// Configure Display Units without its window: what it shows, the changes
// its controls make, Add / Rename / Remove, the port and Close.

#include "lumicast/app/unit_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/model/create.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/string_table.h"

namespace lumicast::app {
namespace {

// Unit 0 "Display Unit 1" (three sections) and unit 1 "Display Unit 2" (one
// section) in layout 0, shown by window 0; no marks and no change flags.
class UnitConfigTest : public testing::EditorFixture {
protected:
    // The marks go after CreateLayout, so that exact comparisons of PendingMask later on see just
    // what the tested call has set.
    void SetUp() override {
        CreateLayout(config);
        ClearMarks();
    }
    void ClearMarks() {
        for (DisplayUnit& u : config.units) u.PendingMask = 0;
        config.runtime.changes.clearAll();
    }
    // Returns an index rather than a reference, because a later addition may move the units in
    // memory. The new unit's own mask is cleared, so it looks like one already sent; the change
    // flags are left alone.
    int AddUnit(const char* name, const char* serial, int layout = 0, int sections = 1) {
        const int u = CreateDisplayUnit(config, 160, sections, layout);
        unit(u).Name = name;
        unit(u).Serial = serial;
        unit(u).PendingMask = 0;
        return u;
    }
    // Writes the fields directly, so no mark is set. MonitorCode and chosenMonitorCode get the
    // same value, otherwise Close would see a monitor change the test never made. The code is also
    // the unit's height in grid rows.
    void Place(int u, int layout, int column, int row, std::uint8_t code) {
        DisplayUnit& d = unit(u);
        d.Layout = layout;
        d.LayoutH = column;
        d.LayoutV = row;
        d.MonitorCode = d.chosenMonitorCode = code;
    }
    std::string LastText() const { return prompt.asked().empty() ? std::string() : prompt.asked().back().text; }
    // Gives the names and type 1 and leaves the rest of NewUnitSettings at its defaults, so each
    // test states only what it is about.
    NewUnitSettings Settings(const char* name, const char* serial) const {
        NewUnitSettings s;
        s.names = {name, serial};
        s.typePosition = TypeListPosition(1);
        return s;
    }

    UnitNameMemory memory;
};

TEST_F(UnitConfigTest, OpeningShowsTheUnitsSettings) {
    struct Case {
        int width;
        int type;
        std::uint8_t monitorCode;
        std::uint8_t side;
        UnitSizeChoice size;
        int monitorChoice;
        int typePosition;
        bool port;
    };
    // Only exactly 80, 120 and 160 dots match a size button; 81, 100 and 159 give None. Monitor
    // code 2 belongs to no choice and gives -1. Above type 10 the list position is one less than
    // the type, so type 13 stands at 12.
    const Case cases[] = {
        {160, 1, 5, 0, UnitSizeChoice::Inch17, 1, 1, true},    {120, 2, 4, 1, UnitSizeChoice::Inch13, 2, 2, true},
        {80, 9, 3, 0, UnitSizeChoice::Inch8, 3, 9, true},      {100, 11, 1, 1, UnitSizeChoice::None, 0, 10, true},
        {81, 13, 2, 0, UnitSizeChoice::None, -1, 12, false},   {1, 15, 5, 0, UnitSizeChoice::None, 1, 14, false},
        {159, 17, 5, 0, UnitSizeChoice::None, 1, 16, false},   {160, 20, 5, 0, UnitSizeChoice::Inch17, 1, 19, false},
        {160, 24, 5, 0, UnitSizeChoice::Inch17, 1, 23, false}, {160, 26, 5, 0, UnitSizeChoice::Inch17, 1, 25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        DisplayUnit& u = unit(0);
        u.widthDots = c.width;
        SetUnitType(u, c.type);
        // The view shows the chosen monitor values, not MonitorCode and MonitorSide, because those
        // change only when the dialog closes.
        u.chosenMonitorCode = c.monitorCode;
        u.chosenMonitorSide = c.side;
        const UnitView v = ViewOfUnit(config, 0);
        EXPECT_EQ(v.name, "Display Unit 1");
        EXPECT_EQ(v.serial, "000001");
        EXPECT_EQ(v.width, c.width);
        EXPECT_EQ(v.size, c.size);
        EXPECT_EQ(v.monitorChoice, c.monitorChoice);
        EXPECT_EQ(v.side, c.side);
        EXPECT_EQ(v.typePosition, c.typePosition);
        EXPECT_EQ(v.portEnabled, c.port);
    }

    // Sections without width have no settings to offer.
    unit(1).sections[0].Format = 4;
    unit(1).sections[0].Lock = 1;
    const UnitView one = ViewOfUnit(config, 1);
    EXPECT_EQ(one.sections[0].format, 4);
    EXPECT_TRUE(one.sections[0].locked);
    EXPECT_TRUE(one.sections[0].enabled);
    EXPECT_FALSE(one.sections[1].enabled);
    EXPECT_FALSE(one.sections[2].enabled);
    EXPECT_TRUE(ViewOfUnit(config, 0).sections[2].enabled);
}

TEST_F(UnitConfigTest, AddAndRemoveFollowTheUnitCount) {
    EXPECT_TRUE(ViewOfUnit(config, 0).addEnabled);
    EXPECT_TRUE(ViewOfUnit(config, 0).removeEnabled);
    // With a single unit left Remove is off, and at 1024 Add is off. Default-made units are enough
    // here, as only the count matters, and unit 0 exists after both resizes.
    config.units.resize(1);
    EXPECT_FALSE(ViewOfUnit(config, 0).removeEnabled);
    config.units.resize(1024);
    EXPECT_FALSE(ViewOfUnit(config, 0).addEnabled);
    EXPECT_TRUE(ViewOfUnit(config, 0).removeEnabled);
}

TEST_F(UnitConfigTest, TheTypeListSkipsTypeTen) {
    // Counts list entries only, so types 0 to 9 equal their position and type 11 stands at 10.
    // Type 26 stands at 25, which makes 26 entries. Both conversions are checked, so each must
    // undo the other.
    int position = 0;
    for (int type = 0; type <= 26; ++type) {
        if (type == 10) continue;
        SCOPED_TRACE(type);
        EXPECT_EQ(TypeListPosition(type), position);
        EXPECT_EQ(TypeAtListPosition(position), type);
        ++position;
    }
    EXPECT_EQ(position, 26);
}

TEST_F(UnitConfigTest, TheWidthTakesOneToOneHundredSixtyDots) {
    struct Case {
        int width;
        bool taken;
    };
    for (const Case c :
         {Case{0, false}, Case{1, true}, Case{80, true}, Case{160, true}, Case{161, false}, Case{-5, false}}) {
        SCOPED_TRACE(c.width);
        // Reset for each case, so that an unchanged 100 proves a refused width was not stored.
        unit(0).widthDots = 100;
        EXPECT_EQ(ChooseWidth(config, 0, c.width), c.taken);
        EXPECT_EQ(unit(0).widthDots, c.taken ? c.width : 100);
        // ChooseWidth runs while the user types and stays silent; CheckWidthLeft is the step that
        // reports. Three of the widths are refused and three messages are counted below, so the
        // first call adds none.
        EXPECT_EQ(CheckWidthLeft(prompt, c.width), c.taken ? Outcome::Done : Outcome::Refused);
        if (!c.taken) {
            EXPECT_EQ(prompt.asked().back().caption, Caption::Error);
            EXPECT_EQ(LastText(), "Display unit width must be from 1 to 160 dots.");
        }
    }
    EXPECT_EQ(prompt.asked().size(), 3u);
    // A chosen width is only the unit's size once the dialog closes.
    EXPECT_EQ(unit(0).Size, 160);
    EXPECT_EQ(WidthOfSizeChoice(UnitSizeChoice::Inch8), 80);
    // None stands for no particular width and gives 0, a value that ChooseWidth would refuse.
    EXPECT_EQ(WidthOfSizeChoice(UnitSizeChoice::None), 0);
}

TEST_F(UnitConfigTest, CloseAppliesTheChosenWidthThroughTheUnitSizeStep) {
    OpenUnitDialog(config);
    // Split over three sections, 120 dots give 40 each: the second starts at 40 and the third is
    // 40 wide.
    ASSERT_TRUE(ChooseWidth(config, 0, 120));
    // Two dots are enough for the one section of this unit, while the same width is refused
    // further down for the unit with three.
    ASSERT_TRUE(ChooseWidth(config, 1, 2));
    CloseUnitDialog(ctx);
    const DisplayUnit& three = unit(0);
    EXPECT_EQ(three.Size, 120);
    EXPECT_EQ(three.Base, 20);
    EXPECT_EQ(three.sections[1].Start, 40);
    EXPECT_EQ(three.sections[2].Width, 40);
    EXPECT_EQ(three.PendingMask & pending::kUnitSize, pending::kUnitSize);
    EXPECT_EQ(unit(1).Size, 2);
    EXPECT_EQ(unit(1).sections[0].Width, 2);
    EXPECT_TRUE(config.runtime.changes.test(Change::Units));

    // Two dots cannot hold three sections: refused, and the choice follows the unit.
    ClearMarks();
    OpenUnitDialog(config);
    ASSERT_TRUE(ChooseWidth(config, 0, 2));
    CloseUnitDialog(ctx);
    EXPECT_EQ(unit(0).Size, 120);
    EXPECT_EQ(unit(0).widthDots, 120);
    EXPECT_EQ(unit(0).PendingMask, 0u);
    // This refusal is a beep, and it comes at Close: ChooseWidth accepted the 2 because it checks
    // the range and not the sections.
    EXPECT_EQ(prompt.beeps(), 1);
}

TEST_F(UnitConfigTest, MonitorsTakeEffectAtCloseAndGoOutWithTheLayoutRecord) {
    // Indexed by choice, so choice 0 is code 1 and choice 1 is code 5. The codes are not in
    // ascending order, which is why the mapping is tested in both directions.
    const std::uint8_t codes[] = {1, 5, 4, 3};
    for (int choice = 0; choice < kMonitorChoices; ++choice) {
        EXPECT_EQ(MonitorCodeOfChoice(choice), codes[choice]);
        EXPECT_EQ(MonitorChoiceOfCode(codes[choice]), choice);
    }
    EXPECT_EQ(MonitorChoiceOfCode(2), -1);

    // One row tall at row 34, this unit fits the 36-row grid. Three rows tall it would reach 37,
    // so Close has to pull it up to 33, where it ends exactly at 36.
    Place(0, 0, 3, 34, 1);
    // Left untouched between opening and Close, to show that only the unit with a changed monitor
    // is marked.
    Place(1, 0, 5, 0, 5);
    OpenUnitDialog(config);
    ChooseMonitor(config, 0, 3);  // Triple: three rows tall
    ChooseSide(config, 0, 1);
    // The choice is held apart until Close, so the old code still stands here.
    EXPECT_EQ(unit(0).MonitorCode, 1);
    CloseUnitDialog(ctx);
    EXPECT_EQ(unit(0).MonitorCode, 3);
    EXPECT_EQ(unit(0).MonitorSide, 1);
    EXPECT_EQ(unit(0).LayoutV, 33);  // still on the grid
    EXPECT_EQ(unit(0).PendingMask, pending::kBrightness);
    EXPECT_EQ(unit(1).PendingMask, 0u);
    EXPECT_TRUE(config.runtime.changes.test(Change::UnitLocation));
    EXPECT_TRUE(config.runtime.changes.test(Change::Units));
}

TEST_F(UnitConfigTest, TypeLayoutFormatAndLocksChangeTheUnitAtOnce) {
    CreateLayout(config);
    // The second argument of ChooseType is a unit index and the third a list position, not a type.
    // Position 2 happens to be type 2, but position 10 below is type 11. The default colour
    // changes along with the type.
    ChooseType(ctx, 0, TypeListPosition(2));
    EXPECT_EQ(unit(0).Type, 2);
    EXPECT_EQ(unit(0).DefaultColour, 170);
    // The definitions carry the type; the recompiled contents go out too.
    EXPECT_EQ(unit(0).PendingMask, pending::kAllDefinitions | pending::kAllContents);
    ChooseType(ctx, 0, 10);
    EXPECT_EQ(unit(0).Type, 11);
    EXPECT_EQ(unit(0).DefaultColour, 246);
    EXPECT_TRUE(config.runtime.changes.test(Change::Units));

    ClearMarks();
    // The layout index changes at once, while the search for a free place happens only at Close.
    // The mask was just cleared, so the exact comparison shows that the layout choice sets no
    // other bits.
    ChooseLayout(ctx, 0, 1);
    EXPECT_EQ(unit(0).Layout, 1);
    EXPECT_EQ(unit(0).PendingMask, pending::kBrightness);
    EXPECT_TRUE(config.runtime.changes.test(Change::UnitLocation));

    // The arguments are unit, section and value, with sections counted from 0: format 5 goes to
    // the third section and the lock to the second.
    ChooseFormat(config, 0, 2, 5);
    ChooseLock(config, 0, 1, true);
    EXPECT_EQ(unit(0).sections[2].Format, 5u);
    EXPECT_EQ(unit(0).sections[1].Lock, 1u);
    // Reaches every section of every unit, including the two sections of unit 1 that have no width
    // and are disabled in the view.
    LockAllSections(config, true);
    for (const DisplayUnit& u : config.units)
        for (const DisplaySection& s : u.sections) EXPECT_EQ(s.Lock, 1u);
    LockAllSections(config, false);
    for (const DisplayUnit& u : config.units)
        for (const DisplaySection& s : u.sections) EXPECT_EQ(s.Lock, 0u);
}

TEST_F(UnitConfigTest, AddProposesTheLastNamesOrTheBoxesNumberedOn) {
    // These two take the names Camera 1 and 2 and the serials 000100 and 000101, so a proposal
    // counted on from either must reach Camera 3 and 000102.
    AddUnit("Camera 1", "000100");
    AddUnit("Camera 2", "000101");
    struct Case {
        const char* what;
        UnitNames last;
        UnitNames boxes;
        bool shift;
        UnitNames proposed;
    };
    // Remembered names win over the boxes, and a text that is still free is proposed unchanged.
    // Without Shift a taken text is numbered on; with Shift it is kept. Either way it must fit the
    // field: 30 letters are cut to 26 and 12345678 to 123456.
    const Case cases[] = {
        {"the boxes, numbered past the taken ones", {}, {"Camera 1", "000100"}, false, {"Camera 3", "000102"}},
        {"the last ones first", {"Camera 2", "000101"}, {"Display Unit 1", "000001"}, false, {"Camera 3", "000102"}},
        {"a free text stays", {"Studio", "ABC"}, {"Camera 1", "000100"}, false, {"Studio", "ABC"}},
        {"nothing at all", {}, {}, false, {"Display Unit 0", "000000"}},
        {"Shift keeps taken texts", {}, {"Camera 1", "000100"}, true, {"Camera 1", "000100"}},
        {"Shift keeps the last ones", {"Camera 2", "000101"}, {}, true, {"Camera 2", "000101"}},
        {"cut to the fields", {std::string(30, 'N'), "12345678"}, {}, true, {std::string(26, 'N'), "123456"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set afresh for each case, so no case depends on the names remembered by the one before.
        memory.last = c.last;
        const UnitNames p = ProposeNewUnit(config, memory, c.boxes, c.shift);
        EXPECT_EQ(p.name, c.proposed.name);
        EXPECT_EQ(p.serial, c.proposed.serial);
    }
}

// AcceptUnitNames stops at the first rule that fails, so there is one message and one field to
// focus. With both texts empty only the name is reported.
TEST_F(UnitConfigTest, TheFourRefusalsComeInOrder) {
    struct Case {
        UnitNames names;
        // Index of the unit whose own texts don't count as taken; -1 for a new unit, which has
        // none.
        int self;
        int text;  // 0: accepted
        UnitNameField field;
    };
    const Case cases[] = {
        {{"", ""}, -1, str::kUnitNameEmpty, UnitNameField::Name},
        {{"New", ""}, -1, str::kSerialEmpty, UnitNameField::Serial},
        {{"Display Unit 2", "000009"}, -1, str::kUnitNameNotUnique, UnitNameField::Name},
        {{"New", "000001"}, -1, str::kSerialNotUnique, UnitNameField::Serial},
        {{"New", "NEW"}, -1, 0, UnitNameField::Name},
        // The renamed unit's own texts are free; the others' are not.
        {{"Display Unit 1", "000001"}, 0, 0, UnitNameField::Name},
        {{"Display Unit 2", "X"}, 0, str::kUnitNameNotUnique, UnitNameField::Name},
        {{"X", "000002"}, 0, str::kSerialNotUnique, UnitNameField::Serial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.name + "/" + c.names.serial);
        // The count before the call shows that an accepted pair raises no prompt at all.
        const std::size_t before = prompt.asked().size();
        const std::optional<UnitNameRefusal> r = AcceptUnitNames(config, prompt, c.names, c.self);
        if (c.text == 0) {
            EXPECT_FALSE(r.has_value());
            EXPECT_EQ(prompt.asked().size(), before);
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->field, c.field);
        EXPECT_EQ(prompt.asked().back().caption, Caption::Error);
        EXPECT_EQ(LastText(), str::Text(c.text));
    }
    EXPECT_EQ(std::string(str::Text(str::kUnitNameEmpty)), "Please supply a name for the display unit.");
    EXPECT_EQ(std::string(str::Text(str::kSerialNotUnique)),
              "Please supply a unique serial number for the display unit.");
}

TEST_F(UnitConfigTest, ShiftKeepsTakenProposalsAndOkReportsTheNameNotUnique) {
    const UnitNames p = ProposeNewUnit(config, memory, {"Display Unit 1", "000001"}, true);
    const std::optional<UnitNameRefusal> r = AcceptUnitNames(config, prompt, p, -1);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(LastText(), "Please supply a unique name for the display unit.");
    // AddDisplayUnit checks the names itself and returns -1 instead of an index, leaving the list
    // as it was. A caller has to test the result before using it as an index.
    EXPECT_EQ(AddDisplayUnit(ctx, memory, {.names = p}), -1);
    EXPECT_EQ(config.units.size(), 2u);
}

TEST_F(UnitConfigTest, AddCreatesTheUnitAsTheDialogShowsIt) {
    config.runtime.ConsolePort = 0;
    // Values that differ from the defaults 2 and 2 checked further down, so finding 7 and 4 in the
    // new unit proves they were taken from unit 1, named by portFrom.
    unit(1).Interface = 7;
    unit(1).Port = 4;
    NewUnitSettings s = Settings("Gallery", "GA0001");
    s.width = 120;
    s.sections = 2;
    s.typePosition = TypeListPosition(5);
    // Three values although only two sections get a width. The third section still receives its
    // lock, as the check on sections[2] shows.
    s.formats = {1, 3, 2};
    s.locks = {true, false, true};
    s.portFrom = 1;
    const int u = AddDisplayUnit(ctx, memory, s);
    ASSERT_EQ(u, 2);
    const DisplayUnit& d = unit(u);
    EXPECT_EQ(d.Name.str(), "Gallery");
    EXPECT_EQ(d.Serial.str(), "GA0001");
    EXPECT_EQ(d.Size, 120);
    EXPECT_EQ(NonEmptySections(d), 2);
    EXPECT_EQ(d.Type, 5);
    EXPECT_EQ(d.DefaultColour, 246);
    EXPECT_EQ(d.Interface, 7);
    EXPECT_EQ(d.Port, 4u);
    EXPECT_EQ(d.sections[1].Format, 3u);
    EXPECT_EQ(d.sections[2].Lock, 1u);
    EXPECT_EQ(d.PendingMask, pending::kCreated);  // all of it goes to the tally system
    // A successful Add remembers its names, and the next proposal starts from these.
    EXPECT_EQ(memory.last.name, "Gallery");
    EXPECT_EQ(memory.last.serial, "GA0001");
    // Shown in the current position of the current window.
    EXPECT_EQ(config.windows[0].units[0], 2u);
    EXPECT_TRUE(config.runtime.changes.test(Change::Units));
    // The next proposal goes on from there.
    const UnitNames next = ProposeNewUnit(config, memory, {}, false);
    EXPECT_EQ(next.name, "Gallery1");
    EXPECT_EQ(next.serial, "GA0002");

    // Without a selected serial: the new unit's defaults, and no sections still makes one.
    NewUnitSettings plain = Settings("Plain", "P1");
    plain.sections = 0;
    // The reference is used up before the next AddDisplayUnit below, since growing the list may
    // move the units. For the same reason d must not be read from here on.
    const DisplayUnit& p = unit(AddDisplayUnit(ctx, memory, plain));
    EXPECT_EQ(p.Interface, 2);
    EXPECT_EQ(p.Port, 2u);
    EXPECT_EQ(NonEmptySections(p), 1);
    // Without a console port a new unit starts on interface 0 instead of 2.
    config.runtime.ConsolePort = kNoConsolePort;
    EXPECT_EQ(unit(AddDisplayUnit(ctx, memory, Settings("Offline", "P2"))).Interface, 0);
}

TEST_F(UnitConfigTest, NetworkUnitsStartWithPortZero) {
    // The source for every unit added below. The interface is copied for all types, but the port
    // only for those that are not network types: for a network unit Port is an address, and a
    // copied 5 would read as 0.0.0.5.
    unit(1).Interface = 3;
    unit(1).Port = 5;
    int n = 0;
    for (int type : {12, 14, 16, 19, 23, 26, 11, 13}) {
        SCOPED_TRACE(type);
        NewUnitSettings s = Settings("Net", "N");
        // The counter goes up here and is used again for the serial, giving Net1 with N1, then
        // Net2 with N2. Repeated texts would be refused, and unit(-1) would follow.
        s.names.name += std::to_string(++n);
        s.names.serial += std::to_string(n);
        s.typePosition = TypeListPosition(type);
        s.portFrom = 1;
        const DisplayUnit& d = unit(AddDisplayUnit(ctx, memory, s));
        EXPECT_EQ(d.Interface, 3);
        EXPECT_EQ(d.Port, IsTcpDisplayType(type) ? 0u : 5u);
    }
}

TEST_F(UnitConfigTest, RenameMarksTheDefinitionOrEverythingForANewSerial) {
    // Each empty box falls back to the unit's own text separately, so a typed name can go with the
    // unit's present serial.
    EXPECT_EQ(ProposeRename(config, 0, {"", ""}).name, "Display Unit 1");
    EXPECT_EQ(ProposeRename(config, 0, {"Typed", ""}).name, "Typed");
    EXPECT_EQ(ProposeRename(config, 0, {"Typed", ""}).serial, "000001");

    // The serial is unchanged and is the unit's own, so it passes the uniqueness check. A new name
    // alone needs only the definitions sent again.
    EXPECT_EQ(RenameDisplayUnit(ctx, 0, {"Studio", "000001"}), Outcome::Done);
    EXPECT_EQ(unit(0).Name.str(), "Studio");
    EXPECT_EQ(unit(0).PendingMask, pending::kAllDefinitions);
    EXPECT_TRUE(config.runtime.changes.test(Change::Units));
    // The window showing it gets the new name.
    ASSERT_FALSE(host.slides.empty());
    EXPECT_EQ(host.slides.back().first, 0);

    // An older mark is set first to show that the mask after a new serial is exactly
    // kSerialChanged. The literal below pins that constant's bits, so a changed definition shows
    // up here.
    unit(0).PendingMask = pending::kRemoteMenu;
    EXPECT_EQ(RenameDisplayUnit(ctx, 0, {"Studio", "ST0001"}), Outcome::Done);
    EXPECT_EQ(unit(0).PendingMask, pending::kSerialChanged);
    EXPECT_EQ(unit(0).PendingMask, 0x3A3FF007u);

    ClearMarks();
    // The name belongs to unit 1. The refusal must leave both the name and the mask as they were,
    // which is why the marks are cleared first.
    EXPECT_EQ(RenameDisplayUnit(ctx, 0, {"Display Unit 2", "ST0001"}), Outcome::Refused);
    EXPECT_EQ(unit(0).Name.str(), "Studio");
    EXPECT_EQ(unit(0).PendingMask, 0u);
}

TEST_F(UnitConfigTest, RemoveNeverTakesTheLastUnit) {
    AddUnit("Third", "3");
    // The window shows the last unit. Removing index 1 shifts that unit from 2 to 1, and the
    // window's index has to follow or it would point past the end of the list.
    config.windows[0].units[0] = 2;
    EXPECT_EQ(RemoveUnitFromDialog(ctx, 1), Outcome::Done);
    ASSERT_EQ(config.units.size(), 2u);
    EXPECT_EQ(unit(1).Name.str(), "Third");
    EXPECT_EQ(config.windows[0].units[0], 1u);  // the window keeps showing it
    EXPECT_TRUE(config.runtime.changes.test(Change::Units));
    EXPECT_EQ(RemoveUnitFromDialog(ctx, 1), Outcome::Done);
    // One unit is left, so the call refuses with a beep and changes nothing.
    EXPECT_EQ(RemoveUnitFromDialog(ctx, 0), Outcome::Refused);
    EXPECT_EQ(config.units.size(), 1u);
    EXPECT_EQ(prompt.beeps(), 1);
}

TEST_F(UnitConfigTest, AddressesAreFourDottedNumbers) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> address;
    };
    const Case cases[] = {
        {"192.168.1.20", 0xC0A80114u},
        {"0.0.0.0", 0u},
        {"255.255.255.255", 0xFFFFFFFFu},
        {"010.1.1.1", 0x0A010101u},
        {"256.1.1.1", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1..2.3", std::nullopt},
        {"1.2.3.4 ", std::nullopt},
        {"a.b.c.d", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseUnitAddress(c.text), c.address);
        if (c.address) {
            EXPECT_EQ(ParseUnitAddress(UnitAddressText(*c.address)), c.address);
        }
    }
    EXPECT_EQ(UnitAddressText(0xC0A80114u), "192.168.1.20");
}

TEST_F(UnitConfigTest, PortAsksForTheConsolePortChecksAndStores) {
    SetUnitType(unit(1), 12);  // a network unit
    ResourceDevice& device = config.devices[static_cast<std::size_t>(CreateResourceDevice(config))];
    device.Name = "SW";
    device.Type = 1;
    // The device counts interfaces from 0 while a unit's entry counts from 1 and uses 0 for None.
    // Ports count from 0 on both sides, so the entry {5, 6} is the very port this device holds.
    device.Interface = 4;  // interface 5
    device.Port = 6;       // COM7
    struct Case {
        const char* what;
        int unit;
        UnitPortEntry entry;
        std::optional<Answer> answer;  // the interface question, when asked
        UnitPortResult result;
        std::uint32_t port;  // stored (unchanged when refused)
    };
    // The rows build on each other and must stay in order: a refused row expects the port stored
    // by the row before it. Cancel and the device conflict thus still find 5, and the bad address
    // leaves 0x0A000007.
    const Case cases[] = {
        {"None asks nothing", 0, {0, 3, ""}, std::nullopt, {}, 3},
        {"Yes opens System Interface", 0, {1, 4, ""}, Answer::Yes, {}, 4},
        {"No goes on", 0, {1, 5, ""}, Answer::No, {}, 5},
        {"Cancel stays", 0, {1, 8, ""}, Answer::Cancel, {Outcome::Refused, UnitPortRefusal::Dialog}, 5},
        {"a device's port", 0, {5, 6, ""}, Answer::No, {Outcome::Refused, UnitPortRefusal::Port}, 5},
        {"an address", 1, {0, 0, "10.0.0.7"}, std::nullopt, {}, 0x0A000007u},
        {"a bad address", 1, {0, 0, "10.0.0"}, std::nullopt, {Outcome::Refused, UnitPortRefusal::Address}, 0x0A000007u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The marks, the command list and the prompt count start anew in each row, while the
        // stored ports carry over on purpose.
        ClearMarks();
        host.commands.clear();
        const std::size_t asked = prompt.asked().size();
        if (c.answer) prompt.script({*c.answer});
        const UnitPortResult r = ApplyUnitPort(ctx, c.unit, c.entry);
        EXPECT_EQ(r.outcome, c.result.outcome);
        EXPECT_EQ(r.focus, c.result.focus);
        EXPECT_EQ(unit(c.unit).Port, c.port);
        if (c.answer) {
            // More than one prompt is allowed here, since the device conflict can add a message
            // after the question. The question itself must be the first, at index asked.
            ASSERT_GT(prompt.asked().size(), asked);
            EXPECT_EQ(prompt.asked()[asked].text, str::Text(str::kUnitInterfaceNeedsPort));
            EXPECT_EQ(prompt.asked()[asked].buttons, Buttons::YesNoCancel);
        } else if (r.outcome == Outcome::Done) {
            EXPECT_EQ(prompt.asked().size(), asked);
        }
        // Yes sends the command for System Interface, and the port is stored all the same; only
        // Cancel gives up the entry.
        EXPECT_EQ(host.commands,
                  c.answer == Answer::Yes ? std::vector<int>{cmd::kSystemInterface} : std::vector<int>{});
        if (r.outcome == Outcome::Done) {
            EXPECT_EQ(unit(c.unit).Interface, c.entry.interfaceNumber);
            EXPECT_EQ(unit(c.unit).PendingMask, pending::kPortChanged);
            EXPECT_TRUE(config.runtime.changes.test(Change::Units));
        } else {
            EXPECT_EQ(unit(c.unit).PendingMask, 0u);
        }
    }
    EXPECT_EQ(prompt.asked().back().text, "Please specify a valid IP address with four numbers separated by dots.");

    // With a console port there is nothing to ask.
    config.runtime.ConsolePort = 0;
    const std::size_t asked = prompt.asked().size();
    EXPECT_EQ(ApplyUnitPort(ctx, 0, {2, 1, ""}).outcome, Outcome::Done);
    EXPECT_EQ(prompt.asked().size(), asked);
    EXPECT_EQ(unit(0).Interface, 2);
}

// What Close marks in the previous-units copy for the link to remove.
TEST_F(UnitConfigTest, CloseRetiresTheUnitsAndAddressesThatWentAway) {
    enum class Edit { None, Remove, NewSerial, NewName, OtherInterface, OtherPort };
    struct Case {
        const char* what;
        bool consolePort;
        Edit edit;
        std::uint32_t unit1Mark;  // the copy of unit 1
    };
    // The copy's definition bit goes with the retired bit; the three-section unit in the dialog
    // test gets all the definition bits instead.
    const std::uint32_t removal = pending::kRetired | pending::kDefinition;  // unit 1 has one section
    const Case cases[] = {
        {"nothing changed", true, Edit::None, 0},
        {"removed", true, Edit::Remove, removal},
        {"new serial", true, Edit::NewSerial, removal},
        {"renamed only", true, Edit::NewName, 0},
        {"other interface", true, Edit::OtherInterface, removal},
        {"other port", true, Edit::OtherPort, removal},
        // The direct line knows a unit by its serial alone.
        {"direct: other port", false, Edit::OtherPort, 0},
        {"direct: new serial", false, Edit::NewSerial, removal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a system without retired units: OpenUnitDialog takes a full copy, and
        // reports copiedUnits, only when none is held from before.
        testing::CreateEditorSystem(config);
        config.runtime.ConsolePort = c.consolePort ? 0 : kNoConsolePort;
        // Both units get interface 2, so that with a console port the OtherPort case changes the
        // port alone.
        for (DisplayUnit& u : config.units) u.Interface = 2;
        ClearMarks();
        const UnitDialogState state = OpenUnitDialog(config);
        EXPECT_TRUE(state.copiedUnits);
        // Without a console port, an entry with a real interface would raise a question that no
        // answer is scripted for, so the direct case uses 0. Its interface changes too, yet the
        // copy stays unmarked because the serial is the same.
        const int interfaceNumber = c.consolePort ? 2 : 0;
        switch (c.edit) {
            case Edit::None: break;
            case Edit::Remove: EXPECT_EQ(RemoveUnitFromDialog(ctx, 1), Outcome::Done); break;
            case Edit::NewSerial: EXPECT_EQ(RenameDisplayUnit(ctx, 1, {"Display Unit 2", "S"}), Outcome::Done); break;
            case Edit::NewName: EXPECT_EQ(RenameDisplayUnit(ctx, 1, {"Other", "000002"}), Outcome::Done); break;
            case Edit::OtherInterface: EXPECT_EQ(ApplyUnitPort(ctx, 1, {9, 2, ""}).outcome, Outcome::Done); break;
            case Edit::OtherPort:
                EXPECT_EQ(ApplyUnitPort(ctx, 1, {interfaceNumber, 7, ""}).outcome, Outcome::Done);
                break;
        }
        // Close compares the units with the copy taken at opening and marks the copies that no
        // longer have a match. Unit 0 is never edited, so its copy must stay at 0.
        CloseUnitDialog(ctx);
        ASSERT_EQ(config.retired.units.size(), 2u);
        EXPECT_EQ(config.retired.units[0].PendingMask, 0u);
        EXPECT_EQ(config.retired.units[1].PendingMask, c.unit1Mark);
        EXPECT_EQ(config.retired.units[1].Name.str(), "Display Unit 2");  // the removal names it as it was
    }
}

TEST_F(UnitConfigTest, AHeldCopyIsKeptAndLearnsTheUnitsItLacks) {
    // Stands for a removal still waiting to go out from an earlier session, under a serial that no
    // present unit has.
    config.retired.units.push_back(unit(0));
    config.retired.units[0].PendingMask = pending::kRetired | pending::kDefinition;
    config.retired.units[0].Serial = "OLD";
    const UnitDialogState state = OpenUnitDialog(config);
    EXPECT_FALSE(state.copiedUnits);
    // The held entry stays first with its mark. Neither present unit matches the serial OLD, so
    // both are appended, unit 0 at index 1 and unit 1 at index 2.
    ASSERT_EQ(config.retired.units.size(), 3u);
    EXPECT_EQ(config.retired.units[0].PendingMask, pending::kRetired | pending::kDefinition);
    EXPECT_EQ(config.retired.units[1].Serial.str(), "000001");
    EXPECT_EQ(config.retired.units[1].PendingMask, 0u);
    // A unit it learnt of and that is removed now reaches the link too.
    EXPECT_EQ(RemoveUnitFromDialog(ctx, 1), Outcome::Done);
    // Unit 1 is gone, so its copy at index 2 is marked, while the copy of unit 0 stays clear
    // because that unit still exists.
    CloseUnitDialog(ctx);
    EXPECT_EQ(config.retired.units[2].PendingMask, pending::kRetired | pending::kDefinition);
    EXPECT_EQ(config.retired.units[1].PendingMask, 0u);
}

TEST_F(UnitConfigTest, UnitsMovedToATakenPlaceAreRelocatedWithOneNotice) {
    struct Case {
        const char* what;
        int column;
        int row;
        std::uint8_t code;
        std::vector<std::array<int, 3>> others;  // column, row, code of the new layout's units
        int movedColumn;
        int movedRow;
        bool moved;
    };
    // A unit covers as many rows as its code. Down the column: rows 0 to 9 are taken, so row 4
    // becomes 10. At the foot: 32 taken rows leave just the four needed. Next column: column 0 is
    // full, and the search starts again at row 0 of column 1, where rows 2 to 4 are taken, giving
    // 5. Pulled up: 34 + 5 exceeds 36, so the row becomes 31.
    const Case cases[] = {
        {"free place", 2, 4, 5, {{2, 9, 5}}, 2, 4, false},
        {"down the column", 2, 4, 5, {{2, 0, 5}, {2, 5, 5}}, 2, 10, true},
        {"to the foot of the column", 0, 0, 4, {{0, 0, 32}}, 0, 32, true},
        {"next column at the top", 0, 30, 5, {{0, 0, 36}, {1, 2, 3}}, 1, 5, true},
        {"a place below the grid is pulled up", 4, 34, 5, {}, 4, 31, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSystemConfig(config);
        CreateLayout(config);
        CreateLayout(config);
        const int u = AddUnit("Mover", "M");
        // The mover starts in layout 0 and the others stand in layout 1, so an overlap can arise
        // only through the ChooseLayout call below.
        Place(u, 0, c.column, c.row, c.code);
        int n = 0;
        for (const auto& [column, row, code] : c.others) {
            const int o = AddUnit(("Other" + std::to_string(n)).c_str(), ("O" + std::to_string(n)).c_str(), 1);
            ++n;
            Place(o, 1, column, row, static_cast<std::uint8_t>(code));
        }
        ClearMarks();
        const std::size_t asked = prompt.asked().size();
        OpenUnitDialog(config);
        ChooseLayout(ctx, u, 1);
        // The result counts the units that had to give way to others. Pulling a unit up to fit the
        // grid does not count and brings no notice.
        EXPECT_EQ(CloseUnitDialog(ctx), c.moved ? 1 : 0);
        EXPECT_EQ(unit(u).LayoutH, c.movedColumn);
        EXPECT_EQ(unit(u).LayoutV, c.movedRow);
        // Holds for every case: the unit's last row stays within the 36 rows.
        EXPECT_LE(unit(u).LayoutV + unit(u).MonitorCode, 36);
        EXPECT_EQ(unit(u).PendingMask & pending::kBrightness, pending::kBrightness);
        EXPECT_EQ(prompt.asked().size(), asked + (c.moved ? 1u : 0u));
        if (c.moved) {
            EXPECT_EQ(prompt.asked().back().caption, Caption::Notice);
            EXPECT_EQ(LastText(), str::Text(str::kUnitsRelocated));
        }
    }
}

TEST_F(UnitConfigTest, AFullGridPinsTheUnitToTheLastColumnsFoot) {
    ResetSystemConfig(config);
    CreateLayout(config);
    CreateLayout(config);
    const int u = AddUnit("Mover", "M");
    Place(u, 0, 0, 0, 4);
    // Fills the 50 columns, 0 to 49, from top to bottom, so the search for a free place cannot
    // succeed.
    for (int column = 0; column < 50; ++column) {
        const std::string n = std::to_string(column);
        Place(AddUnit(("Full" + n).c_str(), ("F" + n).c_str(), 1), 1, column, 0, 36);
    }
    OpenUnitDialog(config);
    ChooseLayout(ctx, u, 1);
    // The unit counts as relocated even though no free place exists. It ends in the last column,
    // 49, at row 36 - 4 = 32, and so stays on the grid while sharing rows with the unit already
    // there.
    EXPECT_EQ(CloseUnitDialog(ctx), 1);
    EXPECT_EQ(unit(u).LayoutH, 49);
    EXPECT_EQ(unit(u).LayoutV, 32);
}

TEST_F(UnitConfigTest, TheRelocationNoticeComesOnceHoweverManyMoved) {
    CreateLayout(config);
    // Takes rows 0 to 4 in the first four columns of layout 1.
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k);
        Place(AddUnit(("Here" + n).c_str(), ("H" + n).c_str(), 1), 1, k, 0, 5);
    }
    // Units 0 and 1 stand in different columns, each heading for a taken place. Each finds row 5
    // free in its own column, so neither gets in the way of the other.
    Place(0, 0, 0, 0, 5);
    Place(1, 0, 1, 0, 5);
    ClearMarks();
    OpenUnitDialog(config);
    ChooseLayout(ctx, 0, 1);
    ChooseLayout(ctx, 1, 1);
    // Both moves are counted in the result, but the notice is raised once per Close and not once
    // per unit.
    EXPECT_EQ(CloseUnitDialog(ctx), 2);
    EXPECT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(unit(0).LayoutH, 0);
    EXPECT_EQ(unit(0).LayoutV, 5);
    EXPECT_EQ(unit(1).LayoutH, 1);
    EXPECT_EQ(unit(1).LayoutV, 5);
}

}  // namespace
}  // namespace lumicast::app
