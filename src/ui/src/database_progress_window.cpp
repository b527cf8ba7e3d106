#include "lumicast/ui/database_progress_window.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "lumicast/model/string_table.h"

namespace lumicast::ui {

DatabaseProgressWindow::DatabaseProgressWindow(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("DatabaseProgress"));
    const std::string_view title = str::Text(str::kProductName);
    setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    setWindowModality(Qt::ApplicationModal);

    line_ = new QLabel(this);
    // Fixed pitch, so the record number does not make the line jump.
    line_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    line_->setMinimumWidth(line_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 48);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);
    layout->addWidget(line_);
    layout->addWidget(bar_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void DatabaseProgressWindow::showLine(const std::string& line, int percent) {
    // The padding blanks only matter to a fixed-width status line.
    line_->setText(QString::fromUtf8(line.c_str()).trimmed());
    bar_->setVisible(percent >= 0);
    if (percent >= 0) bar_->setValue(percent);
    if (!isVisible()) {
        show();
        // Let the window be mapped before the command goes on.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    repaint();
}

}  // namespace lumicast::ui
