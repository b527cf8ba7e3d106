/*
 * Holds the table of the tool's commands with their help text, and the start-up steps that several
 * commands share. A command first reads its arguments, handing each one to TakeCommandOption so
 * that common options also work after the command word. Then it starts a configuration with
 * StartSystem and fills it through OpenSystemFile, or gets both steps from OpenSystemOrNew. The
 * order matters: the clock option must be read before StartSystem uses it, and the reset in
 * StartSystem must come before a file is opened. The helpers print their own reason on stderr and
 * return a plain result, so callers only have to turn a failure into an exit status.
 */
#include <cstdio>

#include "cli_prompt.h"
#include "command.h"
#include "lumicast/files/open_config.h"
#include "lumicast/model/retire.h"
#include "lumicast/platform/clock.h"

namespace lumicast::cli {

// The command functions are declared here by hand, not in command.h, because only the table below
// needs them. Each must keep the signature of CommandFunction and be defined in lumicast::cli
// outside an unnamed namespace, as RunCheck and RunDump are. A function left in an unnamed
// namespace would compile but not link.
int RunDump(CommandContext& context);
int RunEval(CommandContext& context);
int RunSave(CommandContext& context);
int RunCompile(CommandContext& context);
int RunRender(CommandContext& context);
int RunExport(CommandContext& context);
int RunImport(CommandContext& context);
int RunLink(CommandContext& context);
int RunDirect(CommandContext& context);
int RunCheck(CommandContext& context);
int RunConvert(CommandContext& context);
int RunMerge(CommandContext& context);
int RunPortCheck(CommandContext& context);
int RunSectionFormat(CommandContext& context);
int RunFirmware(CommandContext& context);
int RunLayout(CommandContext& context);

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference and pointers to its entries. Each entry gives the command word, the function to run
// and its help lines. The help lines carry their own indentation and final line break. To add a
// command, declare its function above and put the entry where the help should show it. When a
// command's options change, its text here has to change with them, since nothing ties the two
// together.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"dump", RunDump,
         "  dump [[--config] FILE.lmf]\n"
         "                    print the whole configuration as JSON: FILE opened as the\n"
         "                    whole system (its questions answered from --yes/--no),\n"
         "                    or without FILE the new system of one display unit\n"},
        {"save", RunSave,
         "  save IN.lmf OUT.lmf [--select MASK]\n"
         "                    open IN as the whole system and save it to OUT (safely:\n"
         "                    OUT is replaced only once it is completely written);\n"
         "                    MASK chooses kinds of item as \"Save Selected Items\"\n"
         "                    does (0x1 resources, 0x2 items and outputs,\n"
         "                    0x4 interconnections, 0x10 global messages, 0x100 units\n"
         "                    and layouts, 0x1000 GPIs, 0x4000 timers, 0x10000 unit\n"
         "                    messages, 0x1000000 unit windows; default everything)\n"},
        {"check", RunCheck,
         "  check FILE.lmf    open FILE as the whole system and tell what it holds: each\n"
         "                    message of the open on stderr as one line CAPTION: TEXT\n"
         "                    (line breaks as \\n), then one line KIND COUNT per kind\n"
         "                    on stdout (units, layouts, windows, devices, items,\n"
         "                    outputs, interconnections, gpiOutputs, gpiInputs,\n"
         "                    timers, globalMessages, graphics); exit 1 when FILE\n"
         "                    cannot be read or defines no display unit\n"},
        {"convert", RunConvert,
         "  convert IN.lmf OUT.lmf [--items KINDS]\n"
         "                    open IN as the whole system and save the chosen kinds to\n"
         "                    OUT; KINDS is a comma-separated list of resources,\n"
         "                    resource-items, interconnections, global-messages,\n"
         "                    display-units, gpi-outputs, timers-counters,\n"
         "                    unit-messages, unit-windows, all (default), or a mask;\n"
         "                    only all writes the [Interface] section\n"},
        {"merge", RunMerge,
         "  merge BASE.lmf FILE.lmf OUT.lmf [--mode 1|2|3] [--items KINDS]\n"
         "                    open BASE as the whole system, merge FILE into it (mode\n"
         "                    1 all items, the default; 2 display unit messages only;\n"
         "                    3 the kinds of --items, default all) answering every\n"
         "                    question from --yes/--no, and save everything to OUT\n"},
        {"eval", RunEval,
         "  eval [--config FILE] [--unit NAME] [--section 1|2|3] [--set NAME=TEXT]...\n"
         "       [--refs] [--positions] TEXT\n"
         "                    evaluate message TEXT for a display section and print\n"
         "                    the result (--refs: the references it collects;\n"
         "                    --positions: the source offset of each character)\n"},
        {"compile", RunCompile,
         "  compile [--config FILE] [--unit NAME] [--section 1|2|3] [--set NAME=TEXT]...\n"
         "       [TEXT]       compile TEXT (default: the section's own message) as the\n"
         "                    section's message and print its three display lines:\n"
         "                    L1..L3, the duration in ticks, the cells in hex\n"},
        {"render", RunRender,
         "  render [--config FILE] [--unit NAME] [--tally 0..3] [--ticks N]\n"
         "       [--section 1|2|3 --text TEXT]... [--png FILE [--view 0|1|2]]\n"
         "                    render the unit (after compiling each --text into its\n"
         "                    section and running N ticks of 50 ms from --clock)\n"
         "                    as seven rows of 160 dots: '.' dark, R/G/A lit\n"
         "                    red/green/amber, ' ' outside every section; --png writes\n"
         "                    the LED picture of unit window view 0, 1 or 2 instead\n"},
        {"export", RunExport,
         "  export --config FILE --dsn CONNSTRING [--items KINDS] [--odbc-library LIB]\n"
         "                    open FILE as the whole system and export it to the\n"
         "                    database through ODBC, replacing its seven tables;\n"
         "                    CONNSTRING is a data source name or a connection string\n"
         "                    (a database file: DRIVER=SQLite3;Database=FILE); KINDS\n"
         "                    is a list of units, sections, messages, items, outputs,\n"
         "                    interconnections, gpi or all (default), or a mask\n"},
        {"import", RunImport,
         "  import --config FILE --dsn CONNSTRING [--items KINDS] --out OUT.lmf\n"
         "                    open FILE as the whole system, import the database's\n"
         "                    tables into it (update or create by name) and save the\n"
         "                    result to OUT; LIB names the ODBC driver manager\n"
         "                    (default libodbc.so.2)\n"},
        {"link", RunLink,
         "  link --port DEVICE [--config FILE] [--format INDEX] [--seconds N] [--offline]\n"
         "                    run the console's link to the interface unit on DEVICE\n"
         "                    (a terminal path or COMn): FILE opened as the whole\n"
         "                    system, the tick every 50 ms with the link service and\n"
         "                    the send step; events on stderr (link up, link down,\n"
         "                    download complete, section UNIT N: TEXT, clock ...),\n"
         "                    the frame counts on stdout at the end (after N seconds,\n"
         "                    or on SIGINT/SIGTERM); INDEX is the line format: bit 0\n"
         "                    odd parity, bit 1 eight data bits, bit 2 38400 baud\n"
         "                    (default 4: 38400 baud, 7 data bits, even parity)\n"},
        {"port-check", RunPortCheck,
         "  port-check [--config FILE] --kind K --interface I --port P\n"
         "                    whether port P (0..11 for COM1..COM12) of interface I\n"
         "                    (0..55) is free for a user of kind K (0 display unit,\n"
         "                    1 resource device, 2 remote panel device or GPI output,\n"
         "                    3 GPI input) in FILE or the new system: prints free and\n"
         "                    exits 0, or prints the refusal and exits 1\n"},
        {"section-format", RunSectionFormat,
         "  section-format [--config FILE] --unit NAME --section N --format F\n"
         "                 [--justify J] [--charset C] [--colour default|green|red|amber]\n"
         "                 [--text TEXT] [--message NAME=TEXT[@ADDRESS]]...\n"
         "                 [--device R --destination D]\n"
         "                    the Control the section detail dialog writes for these\n"
         "                    settings (format 0..5, justify and character set 0..3),\n"
         "                    printed as \"Control: TEXT\", then \"NAME: TEXT\" for each\n"
         "                    shared global message; nothing is saved\n"
         "  section-format --read [--config FILE] --unit NAME --section N\n"
         "                    the settings read back from the section, one option\n"
         "                    per line, to be given back to the form above\n"},
        {"direct", RunDirect,
         "  direct [--port DEVICE] [--config FILE] [--seconds N]\n"
         "                    drive the units of FILE (or of the new system) directly\n"
         "                    on DEVICE (a device path or COM1..COM16; without it the\n"
         "                    first port that opens) with the display units' own\n"
         "                    commands at 9600 baud, 7E2, until N seconds passed or\n"
         "                    SIGINT/SIGTERM; prints a summary line\n"},
        {"firmware", RunFirmware,
         "  firmware --port DEVICE [--format INDEX] [--file FILE] [--yes]\n"
         "                    upgrade the interface unit's firmware on DEVICE (a\n"
         "                    terminal path or COMn) with FILE, or else the firmware\n"
         "                    file beside this program (XLINKFWB.EXE or a later\n"
         "                    letter): a carriage return, the unit's ready text within\n"
         "                    500 ms, the question on stderr (answered No unless\n"
         "                    --yes), a progress bar on stderr, the result message on\n"
         "                    stdout; exit 0 upgraded, 1 failed, 2 wrong usage or no\n"
         "                    firmware file, 3 the unit is not waiting for firmware\n"
         "                    or the answer was No, 130 cancelled with Ctrl+C\n"},
        {"layout", RunLayout,
         "  layout [--config FILE] [--layout NAME]\n"
         "                    the layout (default the first) as the layout window\n"
         "                    arranges it: 36 lines of 50 cells, '.' free, '#' where\n"
         "                    units overlap, else the unit's letter (A-Z, a-z, 0-9,\n"
         "                    then '*', in record order), then one line per unit:\n"
         "                    LETTER COLUMN ROW MONITORCODE Under|Over NAME; exit 2\n"
         "                    for an unreadable FILE or an unknown NAME\n"},
    };
    // Returned by reference, so later calls give the same table without building it again.
    return commands;
}

// Expects a configuration that StartSystem has already prepared, because nothing is reset here.
// Questions and messages of the open go to the prompt inside context, so the caller decides how
// they are answered and printed: check asks for one line per message, dump does not. After false
// the configuration may be partly filled; RunCheck and RunDump then stop with status 1 and print
// nothing from it.
bool OpenSystemFile(SystemConfig& config, const std::string& path, files::FileContext& context) {
    // A file that is not there reads as one without units; say which it is.
    if (!FileReadable(path)) {
        // The path is part of the message, as a command such as merge works with more than one
        // file.
        std::fprintf(stderr, "lumicast-cli: %s: the file cannot be read\n", path.c_str());
        return false;
    }
    // Both conditions are needed. A result of 1 alone is not enough, because a file that opens but
    // defines no display unit leaves nothing for the commands to work on. The units are tested
    // last, after the open has had its chance to add them.
    if (files::OpenConfigFile(config, OpenMode::Open, path, context) == 1 && !config.units.empty()) return true;
    // Reached for a readable file in two cases: the open returned something other than 1, or it
    // returned 1 and the unit list is still empty. Both get this one message.
    std::fprintf(stderr, "lumicast-cli: %s: no display unit could be read from this file\n", path.c_str());
    return false;
}

// The system is reset and its clock set in both cases, so callers need not call StartSystem first.
// What counts is whether file holds a value: an empty path is still a file that was asked for and
// fails as unreadable, and does not fall back to the new system. On false the reason has already
// been printed.
bool OpenSystemOrNew(SystemConfig& config, const std::optional<std::string>& file, const CommonOptions& common) {
    StartSystem(config, common);
    if (file) {
        // This form of CliPrompt leaves oneLine off, so messages are not squeezed into one line
        // each as check wants them. The prompt is made before the tool, whose file context is
        // built on it, and both live until the open has returned.
        CliPrompt prompt(common.answerYes);
        ToolFiles tool(prompt);
        // No compiler was given to the tool, so the sections are not compiled at this point. A
        // command that shows them has to compile them afterwards.
        return OpenSystemFile(config, *file, tool.context);
    }
    // A negative result means that the new system could not be made; zero and above count as
    // success. RunDump applies the same test.
    if (CreateNewSystem(config, 0) >= 0) return true;
    std::fputs("lumicast-cli: out of memory\n", stderr);
    return false;
}

// Lets a command try each argument as a common option before looking at it itself. None means the
// argument is the command's own, Taken means go on with the next one, and Failed means the reason
// is printed and the command should return 2. The index is passed by reference, so an option that
// brings a value can move it past that value; the caller's loop then adds its usual one step.
OptionTaken TakeCommandOption(CommandContext& context, std::size_t& i) {
    std::string error;
    // The value goes into context.common, the same place that options before the command word use,
    // so the rest of the command does not see where an option stood.
    if (!TakeCommonOption(context.args, i, context.common, error)) return OptionTaken::None;
    // A true result only says that the argument was recognised. Whether its value was good shows
    // in error, so both have to be checked: recognised with an empty error is Taken, recognised
    // with a text is Failed.
    if (error.empty()) return OptionTaken::Taken;
    std::fprintf(stderr, "lumicast-cli: %s\n", error.c_str());
    return OptionTaken::Failed;
}

// Anything already in config is given up, so this belongs before a file is opened or a new system
// is created, not after.
void StartSystem(SystemConfig& config, const CommonOptions& common) {
    ResetSystemConfig(config);
    // The clock is set after the reset so that the reset cannot undo it. With --clock the given
    // time is used and the computer's clock is not read, which lets a script get the same clock
    // values on every run; otherwise the local time is read once, here.
    SetClockFromLocalTime(config.clock, common.clock ? *common.clock : SystemWallClock{}.localTime());
}

}  // namespace lumicast::cli
