#pragma once
// The console's help: its own HTML pages (compiled into the program) in a
// text browser window, opened at the contents, the index or a context topic.

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace lumicast::ui {

class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // help_topic::kContents, kIndex or a context number; an unknown number
    // shows the contents.
    void showTopic(int topic);
    // The page (with anchor) a topic opens.
    [[nodiscard]] static QString pageOf(int topic);
    [[nodiscard]] QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

}  // namespace lumicast::ui
