/*
 * Carries out the steps that database export and import have in common and leaves the transfer
 * itself to a callback. RunDatabaseCommand parses the arguments, loads the driver manager, opens
 * the configuration and sets up the connection, in that order, and stops at the first step that
 * fails. The callback then gets the config, database context, prompt and arguments, and its return
 * value becomes the exit status. Bad arguments give 2, later failures 1.
 */
#include "database_command.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "item_kinds.h"
#include "lumicast/files/open_config.h"

namespace lumicast::cli {
namespace {

// One word accepted by --items and the selection bits it stands for.
struct Kind {
    const char* word;
    ItemSelection bit;
};
// The seven single kinds have distinct bits that add up to 0x11117.
constexpr Kind kKinds[] = {
    {"units", 0x100}, {"sections", 0x10000},     {"messages", 0x10}, {"items", 0x2},
    {"outputs", 0x1}, {"interconnections", 0x4}, {"gpi", 0x1000},    {"all", files::db::kAllTables},
};

// "units,sections,..." or a number such as 0x11117.
std::optional<ItemSelection> ParseKinds(const std::string& text) {
    // A leading digit selects the numeric form; none of the words in kKinds starts with one.
    if (!text.empty() && text[0] >= '0' && text[0] <= '9') {
        char* end = nullptr;
        // Base 0 lets the prefix choose the base: 0x10 is 16, 010 is 8 and 10 is ten.
        const unsigned long value = std::strtoul(text.c_str(), &end, 0);
        // Stops at the first character that is not part of the number, so 12ab is refused and not
        // read as 12.
        if (end == nullptr || *end != '\0') return std::nullopt;
        // Bits outside the known tables are dropped without a message, so a number can end up as
        // 0.
        return static_cast<ItemSelection>(value) & files::db::kAllTables;
    }
    return ParseKindList(text, [](const std::string& word) -> std::optional<ItemSelection> {
        for (const Kind& k : kKinds)
            if (word == k.word) return k.bit;
        return std::nullopt;
    });
}

// Parses the arguments of export (wantOut false) or import (true); returns 0
// when they are complete, else 2 after printing why.
int ParseDatabaseArguments(CommandContext& context, bool wantOut, DatabaseArguments& args) {
    const char* command = wantOut ? "import" : "export";
    for (std::size_t i = 0; i < context.args.size(); ++i) {
        if (const OptionTaken taken = TakeCommandOption(context, i); taken != OptionTaken::None) {
            if (taken == OptionTaken::Failed) return 2;
            continue;
        }
        const std::string& w = context.args[i];
        // Stays null for --items, whose value needs parsing, and for unknown words. An --out given
        // to export also stays null and is refused as unknown.
        std::string* target = nullptr;
        if (w == "--config")
            target = &args.config;
        else if (w == "--dsn")
            target = &args.dsn;
        else if (w == "--odbc-library")
            target = &args.library;
        else if (w == "--out" && wantOut)
            target = &args.out;
        if (target != nullptr || w == "--items") {
            if (i + 1 >= context.args.size()) {
                std::fprintf(stderr, "lumicast-cli: %s needs a value\n", w.c_str());
                return 2;
            }
            const std::string& value = context.args[++i];
            if (target != nullptr) {
                *target = value;
                continue;
            }
            const auto kinds = ParseKinds(value);
            if (!kinds) {
                std::fprintf(stderr,
                             "lumicast-cli: --items: expected a number or a list of units, sections, messages, "
                             "items, outputs, interconnections, gpi, all; got '%s'\n",
                             value.c_str());
                return 2;
            }
            args.items = *kinds;
            continue;
        }
        std::fprintf(stderr, "lumicast-cli: %s: unknown argument '%s'\n", command, w.c_str());
        return 2;
    }
    // Empty strings are the defaults, so an option left out and one given an empty value are
    // treated alike. The library and items have usable defaults and are not checked.
    if (args.config.empty() || args.dsn.empty() || (wantOut && args.out.empty())) {
        std::fprintf(stderr, "lumicast-cli: %s needs --config FILE, --dsn CONNSTRING%s\n", command,
                     wantOut ? " and --out OUT.lmf" : "");
        return 2;
    }
    return 0;
}

// Loads the driver manager; prints why when it cannot.
bool LoadDriverManager(const DatabaseArguments& args, odbc::Library& library) {
    // The caller owns the library because the database context built later works with it.
    library = odbc::Library::Load(args.library);
    if (library.available()) return true;
    std::fprintf(stderr, "lumicast-cli: database import and export are disabled: %s\n", library.reason().c_str());
    return false;
}

// Opens the configuration file as the whole system.
bool OpenConfiguration(SystemConfig& config, const std::string& path, CliPrompt& prompt) {
    ToolFiles tool(prompt);
    if (files::OpenConfigFile(config, OpenMode::Open, path, tool.context) == 1) return true;
    std::fprintf(stderr, "lumicast-cli: %s: the configuration file cannot be opened\n", path.c_str());
    return false;
}

}  // namespace

int DatabaseStatus(const files::DatabaseResult& result) {
    // Any outcome other than Done, whatever its cause, becomes status 1.
    return result.outcome == files::DatabaseOutcome::Done ? 0 : 1;
}

int RunDatabaseCommand(CommandContext& context, bool wantOut, const DatabaseBody& body) {
    DatabaseArguments args;
    if (const int status = ParseDatabaseArguments(context, wantOut, args); status != 0) return status;
    odbc::Library library;
    if (!LoadDriverManager(args, library)) return 1;

    SystemConfig config;
    StartSystem(config, context.common);
    CliPrompt prompt(context.common.answerYes);
    if (!OpenConfiguration(config, args.config, prompt)) return 1;

    // The selection travels to the database code in the runtime state, so it has to be set before
    // body runs.
    config.runtime.databaseSelection = args.items;
    files::DatabaseContext database(prompt, library);
    const std::string connection = odbc::ConnectionStringFor(args.dsn);
    // The hook answers with the --dsn connection instead of asking for one. It refers to the local
    // string, so it may be called only while this function is running, as it is inside body.
    database.hooks.chooseConnection = [&connection] { return std::optional<std::string>(connection); };
    return body(config, database, prompt, args);
}

}  // namespace lumicast::cli
