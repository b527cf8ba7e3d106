#include "lumicast/ui/unit_window_widget.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "lumicast/model/layout.h"
#include "lumicast/model/limits.h"

namespace lumicast::ui {
namespace {

constexpr int kDotRows = 7;
const QColor kBezel(0x1c, 0x1f, 0x24);
const QColor kDotField(0x05, 0x05, 0x06);
const QColor kUnlitDot(0x26, 0x1a, 0x14);
const QColor kNameText(0xff, 0xb4, 0x3c);  // amber, as the units show text

const ViewSize& SizeOf(std::uint32_t view) {
    return kViewSizes[view < kViewSizes.size() ? view : 0];
}

}  // namespace

UnitWindowWidget::UnitWindowWidget(std::uint32_t view, const QString& unitName)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      view_(view < kViewSizes.size() ? view : 0),
      name_(unitName) {
    setObjectName(QStringLiteral("LMCUnitWC"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(SizeOf(view_).width, SizeOf(view_).height);
    setWindowTitle(name_);
}

void UnitWindowWidget::setUnitName(const QString& name) {
    name_ = name;
    setWindowTitle(name_);
    update();
}

QRect UnitWindowWidget::dotArea() const {
    const int p = SizeOf(view_).dotPitch;
    const int w = limits::kUnitDots * p;
    const int h = kDotRows * p;
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

void UnitWindowWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBezel);
    const QRect dots = dotArea();
    painter.fillRect(dots, kDotField);

    const int p = SizeOf(view_).dotPitch;
    if (p >= 3) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kUnlitDot);
        const qreal d = p - 1.0;
        for (int row = 0; row < kDotRows; ++row) {
            for (int col = 0; col < limits::kUnitDots; ++col) {
                painter.drawEllipse(QRectF(dots.left() + col * p + 0.5, dots.top() + row * p + 0.5, d, d));
            }
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    QFont font = painter.font();
    font.setPixelSize(std::max(9, dots.height() * 3 / 5));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kNameText);
    // The small view's dot row is only 7 pixels high: the name uses the whole window.
    painter.drawText(p >= 3 ? dots : rect(), Qt::AlignCenter | Qt::TextSingleLine, name_);
}

void UnitWindowWidget::closeEvent(QCloseEvent* event) {
    // The window goes only with the whole console, after its close path.
    event->ignore();
    if (onCloseRequested) onCloseRequested();
}

void UnitWindowWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

}  // namespace lumicast::ui
