#pragma once
// The small window that shows the progress line of a database command while
// it runs on the user-interface thread.

#include <QWidget>
#include <string>

class QLabel;
class QProgressBar;

namespace lumicast::ui {

class DatabaseProgressWindow final : public QWidget {
    Q_OBJECT
public:
    explicit DatabaseProgressWindow(QWidget* parent = nullptr);

    // Shows the line at once (the command holds the event loop); percent
    // -1 hides the bar, as import counts records instead.
    void showLine(const std::string& line, int percent);

    [[nodiscard]] QLabel* lineLabel() const { return line_; }
    [[nodiscard]] QProgressBar* bar() const { return bar_; }

private:
    QLabel* line_;
    QProgressBar* bar_;
};

}  // namespace lumicast::ui
