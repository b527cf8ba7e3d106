#include "command.h"

#include "lumicast/platform/clock.h"

namespace lumicast::cli {

int RunDump(CommandContext& context);
int RunEval(CommandContext& context);
int RunSave(CommandContext& context);
int RunCompile(CommandContext& context);
int RunRender(CommandContext& context);
int RunExport(CommandContext& context);
int RunImport(CommandContext& context);

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"dump", RunDump,
         "  dump [FILE.lmf]   print the whole configuration as JSON: FILE opened as the\n"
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
         "  render [--config FILE] [--unit NAME] [--tally 0..3]\n"
         "       [--section 1|2|3 --text TEXT]... [--png FILE [--view 0|1|2]]\n"
         "                    render the unit (after compiling each --text into its\n"
         "                    section) as seven rows of 160 dots: '.' dark, R/G/A lit\n"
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
    };
    return commands;
}

void StartSystem(SystemConfig& config, const CommonOptions& common) {
    ResetSystemConfig(config);
    SetClockFromLocalTime(config.clock, common.clock ? *common.clock : SystemWallClock{}.localTime());
}

}  // namespace lumicast::cli
