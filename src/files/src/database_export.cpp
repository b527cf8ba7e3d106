/*
 * Copies chosen parts of the configuration into database tables over ODBC, replacing each chosen
 * table. ExportDatabase connects, lets the user choose among the tables that have records, then
 * walks a fixed list of steps. Each step pairs a table with a function that turns records into
 * rows, and the shared Exporter creates the table, binds and inserts the rows and keeps the
 * totals. A failed insert ends one table, while a failed create ends the whole run.
 */
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "lumicast/files/database.h"
#include "lumicast/files/database_session.h"
#include "lumicast/files/database_tables.h"
#include "lumicast/files/file_context.h"
#include "lumicast/files/latin1_utf8.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::files {
namespace {

using db::Table;

// Phase names of the progress line, shared with the file operations.
constexpr int kPhaseDisplayUnits = str::kPhaseUnits;
constexpr int kPhaseInterconnections = str::kPhaseInterconnections;
constexpr int kPhaseResourceItems = str::kPhaseItems;
constexpr int kPhaseResourceOutputs = str::kPhaseOutputs;
constexpr int kPhaseGPIOutputs = str::kPhaseGPIOutputs;

// The joined end points stay within this many characters.
constexpr std::size_t kEndListLength = 253;

using Value = std::variant<std::string, SQLINTEGER>;
using Row = std::vector<Value>;

// Takes a wide type so that signed and unsigned fields pass alike, and returns exactly the integer
// alternative of Value, which insert() binds as a number rather than as text.
SQLINTEGER Number(long long value) {
    return static_cast<SQLINTEGER>(value);
}

// Used per table in the order begin(), insert() for each row, end(). The failure flag is per
// table; the row count and anyFailed() run over all tables.
class Exporter {
public:
    Exporter(DatabaseContext& context, odbc::Statement& statement) : context_(context), statement_(statement) {}

    // Drops and creates the table; false (reported) when the create fails.
    bool begin(const Table& table, int phase) {
        // insert() takes the column sizes from this table, so it must be the one the prepared
        // statement belongs to.
        table_ = &table;
        phase_ = phase;
        failed_ = false;
        // The result is ignored on purpose: on a first export there is no table to drop. If a drop
        // really fails, the create after it normally fails too and is reported.
        statement_.execDirect(db::DropStatement(table));
        statement_.reset();
        const bool created = statement_.execDirect(db::CreateStatement(table));
        statement_.reset();
        // The insert statement can be prepared only once the table exists. It then stays prepared
        // for all rows until end().
        if (!created || !statement_.prepare(db::InsertStatement(table))) {
            db::ReportFailure(context_, str::kDbExportError);
            return false;
        }
        return true;
    }

    // One insert; after a failure (reported) the rest of the table is skipped.
    void insert(const Row& row, int n, int total) {
        // Since nothing more is tried after a failure, the user sees one report per table rather
        // than one per row.
        if (failed_) return;
        showProgress(n, total);
        // Both vectors get their full size before binding, because growing them later would move
        // the elements whose addresses the driver holds.
        std::vector<SQLLEN> indicators(row.size(), 0);
        // The driver reads the texts at execute(): they stay here until then.
        std::vector<std::string> texts(row.size());
        bool bound = true;
        // ODBC numbers parameters from 1, the columns here from 0. Values are matched to columns
        // by position alone, so a row must follow the table's column order and hold no more values
        // than it has columns.
        for (std::size_t i = 0; i < row.size() && bound; ++i) {
            const int parameter = static_cast<int>(i) + 1;
            const auto size = static_cast<SQLULEN>(table_->columns[i].size);
            if (const auto* text = std::get_if<std::string>(&row[i])) {
                // The size passed along is the column's, not the length of this text, which can
                // grow in conversion: a Latin-1 letter above 0x7F takes two bytes in UTF-8.
                texts[i] = Latin1ToUtf8(*text);
                bound = statement_.bindText(parameter, texts[i], size, indicators[i]);
            } else {
                bound = statement_.bindInteger(parameter, std::get<SQLINTEGER>(row[i]), indicators[i]);
            }
        }
        if (!bound || !statement_.execute()) {
            db::ReportFailure(context_, str::kDbExportError);
            failed_ = true;
            return;
        }
        // Reached only after a successful execute, so rows that failed or were skipped are not
        // counted.
        ++rows_;
    }

    void end() {
        statement_.reset();
        // The next begin() clears failed_, so the failure is carried over here; without this call
        // it would be lost.
        if (failed_) anyFailed_ = true;
    }
    [[nodiscard]] int rows() const { return rows_; }
    [[nodiscard]] bool anyFailed() const { return anyFailed_; }

private:
    void showProgress(int n, int total) {
        if (!context_.hooks.progress) return;
        // n is zero-based, so dividing by total - 1 makes the last record 100 percent: n = 2 of 5
        // gives 200 / 4 = 50. A total below 2 is handled apart to avoid dividing by zero.
        const int percent = total < 2 ? 100 : n * 100 / (total - 1);
        context_.hooks.progress(ProgressText(str::kDbExportVerb, phase_, n, total), percent);
    }

    DatabaseContext& context_;
    odbc::Statement& statement_;
    const Table* table_ = nullptr;
    int phase_ = kPhaseDisplayUnits;
    bool failed_ = false;
    bool anyFailed_ = false;
    int rows_ = 0;
};

std::string LayoutName(const SystemConfig& config, std::int32_t layout) {
    // A negative or too large index gives an empty name, so the unit is still exported.
    if (layout < 0 || layout >= static_cast<std::int32_t>(config.layouts.size())) return {};
    return config.layouts[static_cast<std::size_t>(layout)].Name.str();
}

// The end points of each name, in collection order: gathered once, since a
// search per head would be quadratic in the records.
using EndsByName = std::unordered_map<std::string_view, std::vector<std::string_view>>;
// Keys and values are views that own no text, so the configuration must stay unchanged while the
// map is in use.
EndsByName EndsOfEveryName(const SystemConfig& config) {
    EndsByName ends;
    for (const Interconnection& end : config.interconnections)
        if ((end.Type & interconnection_type::kHead) == 0) ends[end.Name.view()].push_back(end.Connect.view());
    return ends;
}

// The end points of a head, joined while the list stays within 253
// characters; the first that does not fit ends the list.
std::string EndList(const EndsByName& ends, const Interconnection& head) {
    const auto found = ends.find(head.Name.view());
    if (found == ends.end()) return {};
    const std::string_view separator = str::Text(str::kDbEndSeparator);
    std::string list;
    for (const std::string_view connect : found->second) {
        // The separator counts only from the second end point on. With a list of 200 characters
        // and a separator of 2, a name of 51 still fits, making 253, but one of 52 does not.
        const std::size_t added = (list.empty() ? 0 : separator.size()) + connect.size();
        // Stopping here rather than skipping keeps the list an unbroken beginning of the
        // collection order, even if a later, shorter name would fit.
        if (list.size() + added > kEndListLength) break;
        if (!list.empty()) list += separator;
        list += connect;
    }
    return list;
}

void ExportUnits(const SystemConfig& config, Exporter& out) {
    const int total = static_cast<int>(config.units.size());
    for (int i = 0; i < total; ++i) {
        const DisplayUnit& u = config.units[static_cast<std::size_t>(i)];
        // The values stand in the column order of the unit table. Codes are exported as readable
        // texts and the layout by name, so changing the columns means changing this list too.
        out.insert({u.Serial.str(), u.Name.str(), std::string(str::DisplayTypeShortName(u.Type)), Number(u.Base),
                    Number(u.Size), Number(u.Interface), db::UnitPortText(u.Type, u.Port), Number(u.Intensity),
                    LayoutName(config, u.Layout), Number(u.LayoutH), Number(u.LayoutV),
                    std::string(db::MonitorCountText(u.MonitorCode)), std::string(db::MonitorSideText(u.MonitorSide))},
                   i, total);
    }
}

void ExportSections(const SystemConfig& config, Exporter& out) {
    const int total = static_cast<int>(config.units.size());
    for (int i = 0; i < total; ++i) {
        const DisplayUnit& u = config.units[static_cast<std::size_t>(i)];
        for (int s = 0; s < 3; ++s) {
            const DisplaySection& section = u.sections[static_cast<std::size_t>(s)];
            // A section without width gets no row, so a unit yields between zero and three rows.
            // Progress counts units, not rows.
            if (section.Width == 0) continue;
            // Serial and name are repeated in each row to tie the section to its unit; sections
            // are numbered from 1.
            out.insert({u.Serial.str(), u.Name.str(), Number(s + 1), Number(section.Start), Number(section.Width),
                        std::string(str::SectionFormatName(static_cast<int>(section.Format))),
                        std::string(db::LockText(static_cast<int>(section.Lock))), section.Control.str()},
                       i, total);
        }
    }
}

void ExportMessages(const SystemConfig& config, Exporter& out) {
    const int total = static_cast<int>(config.globalMessages.size());
    for (int i = 0; i < total; ++i) {
        const MessageEntry& m = config.globalMessages[static_cast<std::size_t>(i)];
        out.insert({m.Name.str(), m.text.str()}, i, total);
    }
}

void ExportItems(const SystemConfig& config, Exporter& out) {
    const int total = static_cast<int>(config.items.size());
    for (int i = 0; i < total; ++i) {
        const ResourceItem& item = config.items[static_cast<std::size_t>(i)];
        // Only the two low bits of the type choose its text; higher bits do not reach the table.
        out.insert(
            {std::string(DeviceNameAt(config.devices, item.Resource)), item.Name.str(), item.Short.str(),
             item.Long.str(), std::string(db::ItemTypeText(item.Type & 3)), std::string(db::StyleAText(item.StyleA)),
             std::string(db::StyleBText(item.StyleB)), Number(item.Priority)},
            i, total);
    }
}

void ExportOutputs(const SystemConfig& config, Exporter& out) {
    const int total = static_cast<int>(config.outputs.size());
    for (int i = 0; i < total; ++i) {
        const ResourceOutput& output = config.outputs[static_cast<std::size_t>(i)];
        out.insert(
            {std::string(DeviceNameAt(config.devices, output.Resource)), output.Name.str(), output.Control.str()}, i,
            total);
    }
}

void ExportInterconnections(const SystemConfig& config, Exporter& out) {
    // Built before the loop because end points may stand before or after their head in the
    // collection.
    const EndsByName ends = EndsOfEveryName(config);
    const int total = static_cast<int>(config.interconnections.size());
    for (int i = 0; i < total; ++i) {
        const Interconnection& head = config.interconnections[static_cast<std::size_t>(i)];
        // End points get no row of their own and appear only in the list of a head with the same
        // name. Heads sharing a name each get the same list.
        if ((head.Type & interconnection_type::kHead) == 0) continue;
        out.insert({head.Name.str(), std::string(db::UsageText(head.Type & interconnection_type::kUsageMask)),
                    head.Connect.str(), EndList(ends, head)},
                   i, total);
    }
}

void ExportGPIOutputs(const SystemConfig& config, Exporter& out) {
    const int total = static_cast<int>(config.gpiOutputs.size());
    for (int i = 0; i < total; ++i) {
        const GPIOutput& g = config.gpiOutputs[static_cast<std::size_t>(i)];
        // The messages of a GPI output are not part of the row.
        out.insert({g.Name.str(), Number(g.Base), Number(g.Size), Number(g.Interface), db::ComPortText(g.Port),
                    g.Control.str()},
                   i, total);
    }
}

}  // namespace

// Offers a table when its collection has records. Units enable the section table as well, even if
// every section turns out to have no width.
ItemSelection ExportableTables(const SystemConfig& config) {
    ItemSelection enabled = 0;
    if (!config.units.empty()) enabled |= db::kDisplayUnitTable.bit | db::kDisplaySectionTable.bit;
    if (!config.globalMessages.empty()) enabled |= db::kGlobalMessageTable.bit;
    if (!config.items.empty()) enabled |= db::kResourceItemTable.bit;
    if (!config.outputs.empty()) enabled |= db::kResourceOutputTable.bit;
    if (!config.interconnections.empty()) enabled |= db::kInterconnectionTable.bit;
    if (!config.gpiOutputs.empty()) enabled |= db::kGPIOutputTable.bit;
    return enabled;
}

DatabaseResult ExportDatabase(SystemConfig& config, DatabaseContext& context) {
    DatabaseResult result;
    auto open = db::Connect(context, str::kDbExportError, result.outcome);
    if (!open) return result;

    // The choice comes before the first drop, so cancelling leaves the tables as they were.
    const auto chosen = db::ChooseTables(config, context, str::kDbExportSelectTitle, ExportableTables(config));
    if (!chosen) {
        result.outcome = DatabaseOutcome::Cancelled;
        return result;
    }
    // Records what was chosen, which can be more than what was written if a later step fails.
    result.tables = *chosen;

    struct Step {
        const Table* table;
        int phase;
        void (*write)(const SystemConfig&, Exporter&);
    };
    // The global messages have no phase of their own: the line keeps the last.
    const Step steps[] = {
        {&db::kDisplayUnitTable, kPhaseDisplayUnits, ExportUnits},
        {&db::kDisplaySectionTable, kPhaseDisplayUnits, ExportSections},
        {&db::kGlobalMessageTable, kPhaseDisplayUnits, ExportMessages},
        {&db::kResourceItemTable, kPhaseResourceItems, ExportItems},
        {&db::kResourceOutputTable, kPhaseResourceOutputs, ExportOutputs},
        {&db::kInterconnectionTable, kPhaseInterconnections, ExportInterconnections},
        {&db::kGPIOutputTable, kPhaseGPIOutputs, ExportGPIOutputs},
    };
    // One Exporter serves all steps, so its row count is the total over the tables.
    Exporter out(context, open->statement);
    for (const Step& step : steps) {
        if ((*chosen & step.table->bit) == 0) continue;
        if (!out.begin(*step.table, step.phase)) {
            result.outcome = DatabaseOutcome::Failed;
            // Later tables are not touched after this, so their old contents remain. Rows from
            // earlier tables still count in the result.
            break;
        }
        step.write(config, out);
        out.end();
    }
    result.rows = out.rows();
    // A failed insert ended its table only; the command still reports it.
    if (out.anyFailed()) result.outcome = DatabaseOutcome::Failed;
    return result;
}

}  // namespace lumicast::files
