#include "lumicast/ui/firmware_progress_window.h"

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "dialog_text.h"
#include "lumicast/link/firmware_records.h"

namespace lumicast::ui {

using namespace dialog;

namespace {

constexpr int kLineCharacters = 32;

// The window goes only when the transfer closes it: Escape and the title
// bar's close button press Cancel instead of hiding it.
class ProgressDialog final : public QDialog {
public:
    explicit ProgressDialog(FirmwareProgressWindow& window) : window_(window) {}
    void reject() override { window_.cancel(); }

private:
    FirmwareProgressWindow& window_;
};

}  // namespace

FirmwareProgressWindow::~FirmwareProgressWindow() {
    delete dialog_.data();
}

void FirmwareProgressWindow::open() {
    close();
    cancelled_ = false;
    auto* dialog = new ProgressDialog(*this);
    dialog->setObjectName(QStringLiteral("RemoteLoadCancelDlg"));
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog->setWindowTitle(UiText(str::kFirmwareProgressTitle));
    dialog->setModal(false);

    auto* bar = new QProgressBar(dialog);
    bar->setObjectName(QStringLiteral("Progress"));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    auto* line = new QLabel(Latin1(FirmwareProgressText(0)), dialog);
    line->setObjectName(QStringLiteral("ProgressLine"));
    line->setMinimumWidth(line->fontMetrics().averageCharWidth() * kLineCharacters);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, dialog);
    QPushButton* cancelButton = buttons->button(QDialogButtonBox::Cancel);
    cancelButton->setObjectName(QStringLiteral("Cancel"));
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, [this] { cancel(); });

    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(bar);
    layout->addWidget(line);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    dialog_ = dialog;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void FirmwareProgressWindow::show(unsigned percent) {
    if (QProgressBar* b = bar()) b->setValue(static_cast<int>(percent));
    if (QLabel* l = line()) l->setText(Latin1(FirmwareProgressText(percent)));
}

void FirmwareProgressWindow::close() {
    // The transfer loops outside the window's own events, so the window can
    // go at once.
    delete dialog_.data();
    dialog_ = nullptr;
}

QProgressBar* FirmwareProgressWindow::bar() const {
    return dialog_ ? dialog_->findChild<QProgressBar*>(QStringLiteral("Progress")) : nullptr;
}

QLabel* FirmwareProgressWindow::line() const {
    return dialog_ ? dialog_->findChild<QLabel*>(QStringLiteral("ProgressLine")) : nullptr;
}

QPushButton* FirmwareProgressWindow::cancelButton() const {
    return dialog_ ? dialog_->findChild<QPushButton*>(QStringLiteral("Cancel")) : nullptr;
}

void FirmwareProgressWindow::cancel() {
    cancelled_ = true;
    // Pressed once is enough: the block in hand still goes out.
    if (QPushButton* b = cancelButton()) b->setEnabled(false);
}

void QtMessagePump::pumpOne(int maxWaitMs) {
    QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
    if (events == nullptr) return;
    if (events->processEvents(QEventLoop::AllEvents) || maxWaitMs <= 0) return;
    // Nothing was pending: wait in the event loop, not in a spin, until an
    // event comes or the timer ends the wait.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(maxWaitMs);
    events->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace lumicast::ui
