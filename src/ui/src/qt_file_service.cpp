#include "lumicast/ui/qt_file_service.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QVBoxLayout>
#include <vector>

#include "lumicast/app/settings.h"
#include "lumicast/files/open_config.h"
#include "lumicast/files/save_config.h"
#include "lumicast/model/string_table.h"

namespace lumicast::ui {
namespace {

QString QText(int id) {
    const std::string_view t = str::Text(id);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

QString FileFilter() { return QText(str::kFileFilterTally) + QStringLiteral(";;") + QText(str::kFileFilterAll); }

bool IsSaveTitle(int titleId) { return titleId >= str::kSaveTitle0 && titleId <= str::kSaveTitle3; }

std::optional<std::string> ChooseFile(int titleId, const std::string& initialName) {
    const QString initial = QFile::decodeName(initialName.c_str());
    const QString chosen = IsSaveTitle(titleId)
                               ? QFileDialog::getSaveFileName(nullptr, QText(titleId), initial, FileFilter())
                               : QFileDialog::getOpenFileName(nullptr, QText(titleId), initial, FileFilter());
    if (chosen.isEmpty()) return std::nullopt;
    std::string path = QFile::encodeName(chosen).toStdString();
    // A name typed without an extension saves as a tally system file.
    if (IsSaveTitle(titleId) && QFileInfo(chosen).suffix().isEmpty()) path += ".lmf";
    return path;
}

}  // namespace

std::optional<ItemSelection> RunSelectItemsDialog(QWidget* parent, int titleId, ItemSelection preset) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QText(titleId));
    auto* layout = new QVBoxLayout(&dialog);
    const std::span<const ItemSelectionBox> kinds = ItemSelectionBoxes();
    std::vector<QCheckBox*> boxes;
    for (const ItemSelectionBox& kind : kinds) {
        boxes.push_back(new QCheckBox(QText(kind.textId), &dialog));
        boxes.back()->setChecked((preset & kind.bit) != 0);
        layout->addWidget(boxes.back());
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    ItemSelection chosen = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (boxes[i]->isChecked()) chosen |= kinds[i].bit;
    return chosen;
}

QtFileService::QtFileService(Prompt& prompt, SettingsStore& settings, app::ConsoleWindows& windows,
                             language::CompileContext& compiler)
    : prompt_(prompt), settings_(settings), windows_(windows), compiler_(compiler) {}

files::FileContext QtFileService::Context(SystemConfig& config) {
    files::FileContext context(prompt_);
    files::FileHooks& hooks = context.hooks;
    hooks.recompileAll = [this] { language::CompileAllSections(compiler_, true); };
    hooks.recompileUnit = [this](int unit) {
        for (int section = 0; section < 3; ++section) language::CompileSection(compiler_, unit, section);
    };
    hooks.destroyUnitWindows = [this, &config] { windows_.destroyUnitWindows(config); };
    hooks.createUnitWindow = [this, &config](int index) {
        const UnitWindow& w = config.windows[static_cast<std::size_t>(index)];
        return windows_.createUnitWindow(config, index, w.PosH, w.PosV);
    };
    hooks.chooseFile = ChooseFile;
    hooks.selectItems = [](int titleId, ItemSelection preset) { return RunSelectItemsDialog(nullptr, titleId, preset); };
    hooks.storeStartFile = [this](const std::string& path) { app::WriteStartFile(settings_, path); };
    const app::ScreenSize screen = windows_.screenSize();
    if (screen.width > 0 && screen.height > 0) hooks.screen = files::ScreenSize{screen.width, screen.height};
    return context;
}

int QtFileService::openConfigFile(SystemConfig& config, app::OpenMode mode, const std::optional<std::string>& name) {
    files::FileContext context = Context(config);
    const int ran = files::OpenConfigFile(config, static_cast<int>(mode), name, context);
    if (ran && afterChange) afterChange();
    return ran;
}

bool QtFileService::runSaveCommand(SystemConfig& config) {
    files::FileContext context = Context(config);
    return files::AskToSaveChanges(config, context) != Answer::Cancel;
}

int QtFileService::saveConfigFile(SystemConfig& config, int mode) {
    files::FileContext context = Context(config);
    return files::SaveConfigFile(config, mode, context);
}

}  // namespace lumicast::ui
