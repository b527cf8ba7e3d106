/*
 * Shows the help pages in a window of its own, read from the resources built into the program.
 * showTopic() has pageOf() turn the topic number into a page, loads it into the text browser and
 * brings the window to the front.
 */
#include "lumicast/ui/help_window.h"

#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "lumicast/app/command_host.h"
#include "lumicast/model/string_table.h"

// Resources of a static library need their initialiser called by name.
static void InitHelpResources() {
    // The macro declares the initialiser where it is used, so this function has to stay outside
    // the namespace.
    Q_INIT_RESOURCE(help);
}

namespace lumicast::ui {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    InitHelpResources();
    setObjectName(QStringLiteral("LMCHelpWindow"));
    const std::string_view title = str::Text(str::kHelpTitle);
    setWindowTitle(QString::fromLatin1(title.data(), static_cast<qsizetype>(title.size())));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenLinks(true);
    browser_->setSearchPaths({QStringLiteral(":/help")});
    resize(640, 560);
}

// Topic 5600 gives topic_5600.html if that page exists, and 7512 gives topic_7500.html#t7512.
// Zero, negative and unknown topics end at index.html.
QString HelpWindow::pageOf(int topic) {
    if (topic == app::help_topic::kIndex) return QStringLiteral("keywords.html");
    // The port setup topics of the device types share one page.
    if (topic >= 7500 && topic <= 7599) return QStringLiteral("topic_7500.html#t%1").arg(topic);
    const QString page = QStringLiteral("topic_%1.html").arg(topic);
    if (topic > 0 && QFile::exists(QStringLiteral(":/help/") + page)) return page;
    return QStringLiteral("index.html");
}

void HelpWindow::showTopic(int topic) {
    InitHelpResources();
    browser_->setSource(QUrl(pageOf(topic)));
    show();
    raise();
    activateWindow();
}

}  // namespace lumicast::ui
