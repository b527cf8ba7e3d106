#pragma once
// The interface firmware transfer on Qt: its modeless progress window (the
// bar, the "%u%% complete" line and Cancel) and the console's event loop,
// handed one pass at a time to the transfer while it loops in place.

#include <QPointer>

#include "lumicast/link/firmware_transfer.h"

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;

namespace lumicast::ui {

// Made when a transfer opens it and gone when the transfer closes it.
// Cancel, Escape or closing the window asks the transfer to stop after the
// block in hand; the window stays until then. It is a window of its own, not
// one of the main window's: the console's command keys take every key of
// the main window and its children, and here Escape has to reach Cancel.
class FirmwareProgressWindow final : public FirmwareProgress {
public:
    FirmwareProgressWindow() = default;
    ~FirmwareProgressWindow() override;
    FirmwareProgressWindow(const FirmwareProgressWindow&) = delete;
    FirmwareProgressWindow& operator=(const FirmwareProgressWindow&) = delete;

    void open() override;
    void show(unsigned percent) override;
    [[nodiscard]] bool cancelled() override { return cancelled_; }
    void close() override;

    // The window and its parts while a transfer runs; null otherwise.
    [[nodiscard]] QDialog* window() const { return dialog_.data(); }
    [[nodiscard]] QProgressBar* bar() const;
    [[nodiscard]] QLabel* line() const;
    [[nodiscard]] QPushButton* cancelButton() const;
    // Cancel, Escape or the window's close button: stop after the block in hand.
    void cancel();

private:
    QPointer<QDialog> dialog_;
    bool cancelled_ = false;
};

// One pass of the console's event loop for the transfer: everything pending,
// the operator's input included, so Cancel gets through and the 50 ms tick
// runs. With nothing pending it sleeps in the event loop for up to maxWaitMs
// (a timer wakes it; the serial line does not, so the waits are short).
class QtMessagePump final : public MessagePump {
public:
    void pumpOne(int maxWaitMs) override;
};

}  // namespace lumicast::ui
