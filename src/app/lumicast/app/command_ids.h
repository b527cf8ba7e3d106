/*
 * Gives a number to each thing the console can be told to do, as compile-time integers that can
 * serve as case labels. Most commands have one fixed number, while tallies, variables, graphics,
 * layouts and function signatures form runs, where a handler can test the bounds and subtract the
 * first number to get an index. The First and Last names are bounds, several of them equal to a
 * command inside the run. A new command needs a number outside all these runs, since two commands
 * with one number could not be told apart.
 */
#pragma once
// Command ids of the console: the menu items, the accelerator keys and the
// commands the windows send themselves all use these numbers.

namespace lumicast::app::cmd {

// Editing and navigation keys (the unit window and the section editor).
inline constexpr int kCancel = 1000;  // Esc
inline constexpr int kCommit = 1001;  // Enter
inline constexpr int kSpareCtrlShiftL = 1004;
inline constexpr int kSpareCtrlL = 1005;
// Left is odd and right is even throughout this block. Ctrl adds 2, Shift adds 4 and both add 6,
// so Ctrl+Shift+Right is 1012 + 6 = 1018.
inline constexpr int kLeft = 1011;
inline constexpr int kRight = 1012;
inline constexpr int kCtrlLeft = 1013;
inline constexpr int kCtrlRight = 1014;
inline constexpr int kShiftLeft = 1015;
inline constexpr int kShiftRight = 1016;
inline constexpr int kCtrlShiftLeft = 1017;
inline constexpr int kCtrlShiftRight = 1018;
inline constexpr int kHome = 1041;
inline constexpr int kEnd = 1042;
inline constexpr int kShiftHome = 1045;
inline constexpr int kShiftEnd = 1046;
inline constexpr int kBackspace = 1051;
inline constexpr int kDelete = 1052;
// The left and right offsets do not carry over: Shift adds 2 here, not 4, and the Ctrl forms lie
// apart at 1091 and 1092.
inline constexpr int kUp = 1061;
inline constexpr int kDown = 1062;
inline constexpr int kShiftUp = 1063;
inline constexpr int kShiftDown = 1064;
inline constexpr int kMessagePrevious = 1071;  // PgUp
inline constexpr int kMessageNext = 1072;      // PgDn
inline constexpr int kMessageFirst = 1073;     // Shift+PgUp
inline constexpr int kMessageLast = 1074;      // Shift+PgDn
// Each of these is the matching page key above plus 10: Shift+PgDn is 1074, and with Ctrl it
// becomes 1084.
inline constexpr int kCtrlPageUp = 1081;
inline constexpr int kCtrlPageDown = 1082;
inline constexpr int kCtrlShiftPageUp = 1083;
inline constexpr int kCtrlShiftPageDown = 1084;
inline constexpr int kCtrlUp = 1091;
inline constexpr int kCtrlDown = 1092;
inline constexpr int kCtrlHome = 1093;
inline constexpr int kCtrlEnd = 1094;

// Insert and edit.
inline constexpr int kColourRed = 1111;
inline constexpr int kColourGreen = 1112;
inline constexpr int kColourAmber = 1113;
inline constexpr int kCharSetFixed = 1121;
inline constexpr int kCharSetLarge = 1122;
inline constexpr int kCharSetMedium = 1123;
inline constexpr int kCharSetSmall = 1124;
inline constexpr int kCharSetWide = 1125;
inline constexpr int kCharSetBlock = 1126;
inline constexpr int kJustifyPrefix = 1130;
inline constexpr int kVariablePrefix = 1140;
// Just four numbers are free between this and kByTally, so a graphic's index cannot be added here;
// the indexed graphic codes start at kGraphicCodeFirst.
inline constexpr int kGraphicPrefix = 1145;
inline constexpr int kByTally = 1150;
// The two tally prefixes are neighbours, so adding even 1 to the first gives the second.
inline constexpr int kTally1Prefix = 1161;
inline constexpr int kTally2Prefix = 1162;
inline constexpr int kNewGraphic = 1181;
inline constexpr int kRemoveGraphic = 1183;
inline constexpr int kEditGraphic = 1184;
inline constexpr int kNextSection = 1211;
inline constexpr int kPreviousSection = 1212;

// File.
inline constexpr int kFileNew = 2011;
inline constexpr int kFileOpen = 2021;
// The three merge choices and the three save choices below run in the same order, 10 apart: 2023
// merges messages and 2033 saves them.
inline constexpr int kMergeAll = 2022;
inline constexpr int kMergeMessages = 2023;
inline constexpr int kMergeSelected = 2024;
inline constexpr int kSave = 2031;
inline constexpr int kSaveAll = 2032;
inline constexpr int kSaveMessages = 2033;
inline constexpr int kSaveSelected = 2034;
inline constexpr int kImport = 2041;
inline constexpr int kExport = 2042;

// Window.
inline constexpr int kShowDesktop = 2111;
inline constexpr int kMove = 2112;
inline constexpr int kMinimize = 2113;
inline constexpr int kHideDesktop = 2114;
inline constexpr int kWindowNew = 2121;
inline constexpr int kWindowDuplicate = 2122;
inline constexpr int kWindowClose = 2123;
inline constexpr int kWindowCloseGroup = 2124;
inline constexpr int kAddUnit = 2131;
inline constexpr int kRemoveUnit = 2132;
inline constexpr int kViewLarge = 2141;
inline constexpr int kViewMedium = 2142;
inline constexpr int kViewSmall = 2143;
inline constexpr int kViewLarger = 2151;
inline constexpr int kViewSmaller = 2152;
inline constexpr int kViewLayout = 2161;

// Edit.
inline constexpr int kCut = 2211;
inline constexpr int kCopy = 2212;
inline constexpr int kPaste = 2213;
inline constexpr int kJustifyLeft = 2311;
inline constexpr int kJustifyCentre = 2312;
inline constexpr int kJustifyRight = 2313;
inline constexpr int kJustifyFull = 2314;
// The menu tallies: Low, High, Toggle, Pulse, each for tally 1 and tally 2.
inline constexpr int kTally1Low = 2321;
inline constexpr int kTally2Low = 2322;
inline constexpr int kTally1High = 2323;
inline constexpr int kTally2High = 2324;
inline constexpr int kTally1Toggle = 2325;
inline constexpr int kTally2Toggle = 2326;
inline constexpr int kTally1Pulse = 2327;
inline constexpr int kTally2Pulse = 2328;
inline constexpr int kTallyFirst = kTally1Low;
// Must stay equal to the highest tally command, or a range test would miss the ones added after
// it.
inline constexpr int kTallyLast = kTally2Pulse;
inline constexpr int kInsertTimer = 2391;

// Display unit.
inline constexpr int kBrighter = 2411;
inline constexpr int kDimmer = 2412;
inline constexpr int kAllBrighter = 2413;
inline constexpr int kAllDimmer = 2414;
inline constexpr int kLineSync = 2421;
inline constexpr int kRemoteMenu = 2422;
inline constexpr int kInitializeUnit = 2423;
inline constexpr int kResetUnit = 2424;
inline constexpr int kShowSerials = 2425;
inline constexpr int kTest = 2426;
inline constexpr int kSaveToUnit = 2427;
inline constexpr int kWidths = 2431;
inline constexpr int kSelectUnit = 2441;
inline constexpr int kConfigureUnits = 2442;
inline constexpr int kExpand = 2451;
inline constexpr int kContract = 2452;
inline constexpr int kUnit17 = 2455;
inline constexpr int kUnit13 = 2456;
inline constexpr int kUnit8 = 2457;

// Message and resource.
inline constexpr int kSelectMessage = 2511;
inline constexpr int kConfigureMessages = 2512;
inline constexpr int kResourceItem = 2551;
inline constexpr int kDevices = 2552;
inline constexpr int kInterconnect = 2553;
inline constexpr int kGPIs = 2554;
inline constexpr int kTimersCounters = 2555;
inline constexpr int kDateTime = 2556;
inline constexpr int kSystemInterface = 2557;
inline constexpr int kFullDownload = 2591;
inline constexpr int kSpareCtrlF12 = 2592;
inline constexpr int kSpareShiftF12 = 2593;
// Variable codes: the four timers, the four zero-suppressed timers, the
// 12-hour clock's hours and AM/PM, the identity.
inline constexpr int kVariableTimer1 = 2600;
inline constexpr int kVariableTimer2 = 2601;
inline constexpr int kVariableTimer3 = 2602;
inline constexpr int kVariableTimer4 = 2603;
inline constexpr int kVariableZeroTimer1 = 2604;
inline constexpr int kVariableZeroTimer2 = 2605;
inline constexpr int kVariableZeroTimer3 = 2606;
inline constexpr int kVariableZeroTimer4 = 2607;
inline constexpr int kVariableHours = 2608;
inline constexpr int kVariableAmPmUpper = 2609;
inline constexpr int kVariableAmPmLower = 2610;
inline constexpr int kVariableId = 2611;
inline constexpr int kVariableZeroId = 2612;
inline constexpr int kVariableFirst = kVariableTimer1;
// The codes run from 2600 to 2612 without a gap. A code appended after kVariableZeroId has to
// become the new last one and stay below 2700, where the graphics begin.
inline constexpr int kVariableLast = kVariableZeroId;
inline constexpr int kGraphicCodeFirst = 2700;  // 2700 + k, k < 31
// This is k = 30, so the bound is inclusive and the run holds 31 graphics.
inline constexpr int kGraphicCodeLast = 2730;

// Help, demo and the rest.
inline constexpr int kHelpContents = 2891;
inline constexpr int kHelpIndex = 2892;
inline constexpr int kHelpCommands = 2893;
inline constexpr int kAbout = 2894;
inline constexpr int kWizard = 2895;
inline constexpr int kFunctionAssist = 2896;
inline constexpr int kDemo = 2900;
inline constexpr int kPopupMenu = 2950;
inline constexpr int kLockKeyboard = 2980;
inline constexpr int kWorkOffline = 2990;
inline constexpr int kExit = 2999;
// The bounds enclose every layout command below, but most numbers between them belong to no
// command, so passing the range test does not prove that a command exists.
inline constexpr int kLayoutFirst = 3111;  // layout window commands
inline constexpr int kLayoutLast = 3311;
// Same number as kLayoutFirst, just as kDeleteLayout equals kLayoutLast; a switch that used both
// names of a pair as cases would not compile.
inline constexpr int kNewLayout = 3111;
inline constexpr int kLayoutItemFirst = 3112;  // 3112 + k: the layout at LayoutOrder[k]
// The run holds nine layouts, k = 0 to 8, so 3114 means LayoutOrder[2]. It cannot grow in place,
// because 3121 is already kMoreLayouts.
inline constexpr int kLayoutItemLast = 3120;
inline constexpr int kMoreLayouts = 3121;
inline constexpr int kRenameLayout = 3131;
inline constexpr int kMonitorNone = 3211;
inline constexpr int kMonitorSingle = 3212;
inline constexpr int kMonitorDual = 3213;
inline constexpr int kMonitorTriple = 3214;
inline constexpr int kMonitorUnder = 3221;
inline constexpr int kMonitorOver = 3222;
inline constexpr int kDeleteLayout = 3311;
inline constexpr int kFunctionFirst = 4000;  // 4000..4076: function signatures
inline constexpr int kFunctionLast = 4076;
// Applies to the function commands: 4000 gives string 120 and 4076 gives string 196. Moving
// kFunctionFirst without changing this offset by the same amount would pick the wrong strings.
inline constexpr int kFunctionTextOffset = 3880;  // string id = command - offset

}  // namespace lumicast::app::cmd
