/*
 * Carries out opening, merging and saving of configuration files for the console. Each operation
 * builds a short-lived Connections object, which presents the link, the windows and the Qt dialogs
 * as the interfaces the files layer calls, and passes its context to one files function. Calls
 * then come back through those interfaces and are forwarded to the service's own collaborators
 * together with the configuration being worked on. Strings change encoding on the way: texts are
 * UTF-8, while paths use the file system's own encoding.
 */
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

// The length is passed along because a string_view need not end in a null byte.
QString QText(int id) {
    const std::string_view t = str::Text(id);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

QString FileFilter() {
    return QText(str::kFileFilterTally) + QStringLiteral(";;") + QText(str::kFileFilterAll);
}

// A range test, so it holds only while the save titles keep consecutive ids. The answer decides
// both which file dialog is shown and whether an extension is added.
bool IsSaveTitle(int titleId) {
    return titleId >= str::kSaveTitle0 && titleId <= str::kSaveTitle3;
}

// Returns nothing when the dialog is cancelled. The path is decoded for Qt and encoded again on
// return, so that callers keep working with file system bytes.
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

// Cancel gives no value, whereas OK with nothing ticked gives a selection of 0; callers must keep
// the two apart. The dialog owns the boxes and buttons and frees them when it leaves scope.
std::optional<ItemSelection> RunSelectItemsDialog(QWidget* parent, int titleId, ItemSelection preset) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QText(titleId));
    auto* layout = new QVBoxLayout(&dialog);
    const std::span<const ItemSelectionBox> kinds = ItemSelectionBoxes();
    // Runs parallel to kinds: box i stands for kinds[i], which the loop after exec() relies on.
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
    // Collects the bits of the ticked boxes, so ticking those for bits 1 and 4 gives 5. Bits in
    // preset that have no box are dropped.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (boxes[i]->isChecked()) chosen |= kinds[i].bit;
    return chosen;
}

// The console's side of one file operation: the section compiler, the
// link, the windows and the dialogs, and the context that joins them.
class QtFileService::Connections final : private files::FileLink,
                                         private files::FileWindows,
                                         private files::FileDialogs {
public:
    // compiler_ is declared before context_ and so is built first; the context is handed a
    // reference to it. The three *this arguments are the link, windows and dialogs bases, which
    // share this object's lifetime.
    Connections(QtFileService& service, SystemConfig& config)
        : service_(service),
          config_(config),
          compiler_(service.compiler_, true),
          context_(service.prompt_, compiler_, *this, *this, *this) {}

    files::FileContext& context() { return context_; }

private:
    void closePorts() override { service_.link_.closePorts(config_); }
    void openConsolePort() override { service_.link_.openConsolePort(config_); }
    void requestFullDownload() override { service_.link_.requestFullDownload(); }
    [[nodiscard]] bool linkUp() const override { return service_.link_.linkUp(); }

    void refreshTitle() override { service_.views_.refreshTitle(); }
    void repaintUnitWindows() override { service_.views_.repaintUnitWindows(); }
    void refreshLayoutWindow() override { service_.views_.refreshLayoutWindow(); }
    void destroyUnitWindows() override { service_.windows_.destroyUnitWindows(config_); }
    bool createUnitWindow(int index) override {
        const UnitWindow& w = config_.windows[static_cast<std::size_t>(index)];
        return service_.windows_.createUnitWindow(config_, index, w.PosH, w.PosV);
    }
    [[nodiscard]] std::optional<files::ScreenSize> screen() const override {
        const app::ScreenSize size = service_.windows_.screenSize();
        // A size without area is reported as no screen at all, so the files layer never gets zero
        // or negative dimensions to calculate with.
        if (size.width <= 0 || size.height <= 0) return std::nullopt;
        return files::ScreenSize{size.width, size.height};
    }

    std::optional<std::string> chooseFile(int titleId, const std::string& initialName) override {
        return ChooseFile(titleId, initialName);
    }
    std::optional<ItemSelection> selectItems(int titleId, ItemSelection preset) override {
        return RunSelectItemsDialog(nullptr, titleId, preset);
    }
    void storeStartFile(const std::string& path) override { app::WriteStartFile(service_.settings_, path); }

    QtFileService& service_;
    SystemConfig& config_;
    files::SectionCompiler compiler_;
    files::FileContext context_;
};

QtFileService::QtFileService(Prompt& prompt, SettingsStore& settings, app::ConsoleWindows& windows,
                             language::CompileContext& compiler, app::LinkService& link, FileViews& views)
    : prompt_(prompt), settings_(settings), windows_(windows), compiler_(compiler), link_(link), views_(views) {}

// The Connections object lives for this call only, and the context must not be kept beyond it. A
// return of 0 leaves the title as it was.
int QtFileService::openConfigFile(SystemConfig& config, OpenMode mode, const std::optional<std::string>& name) {
    Connections connections(*this, config);
    const int ran = files::OpenConfigFile(config, mode, name, connections.context());
    // A merge can rename the current unit, whose name the title shows.
    if (ran) views_.refreshTitle();
    return ran;
}

bool QtFileService::runSaveCommand(SystemConfig& config) {
    Connections connections(*this, config);
    // Only Cancel stops the caller; declining to save still lets it go ahead.
    return files::AskToSaveChanges(config, connections.context()) != Answer::Cancel;
}

int QtFileService::saveConfigFile(SystemConfig& config, SaveMode mode) {
    Connections connections(*this, config);
    return files::SaveConfigFile(config, mode, connections.context());
}

}  // namespace lumicast::ui
