#pragma once
// A unit window: a frameless top-level window the size of one display unit
// in its view. Until the dot rendering paints it, it shows the unit's name
// over an unlit dot field.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace lumicast::ui {

class UnitWindowWidget final : public QWidget {
    Q_OBJECT
public:
    UnitWindowWidget(std::uint32_t view, const QString& unitName);

    void setUnitName(const QString& name);
    [[nodiscard]] QString unitName() const { return name_; }
    [[nodiscard]] std::uint32_t view() const { return view_; }
    // The rectangle of the 160 x 7 dots, centred in the window.
    [[nodiscard]] QRect dotArea() const;

    // Closing a unit window closes the console; the console decides.
    std::function<void()> onCloseRequested;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::uint32_t view_;
    QString name_;
};

}  // namespace lumicast::ui
