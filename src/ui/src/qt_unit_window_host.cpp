#include "lumicast/ui/qt_unit_window_host.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace lumicast::ui {

namespace {

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* MakeLabel(const char* name) {
    auto* label = new QLabel();
    label->setObjectName(QString::fromLatin1(name));
    label->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px solid #808080; padding: 1px 4px; }"));
    return label;
}

int Pitch(const lumicast::UnitWindow& w) {
    return kViewSizes[std::min<std::uint32_t>(w.view, 2)].dotPitch;
}

}  // namespace

QtUnitWindowHost::QtUnitWindowHost(QtConsoleWindows& windows, SystemConfig& config, TickState& tick, QtTickHost& tickHost)
    : windows_(windows), config_(config), tick_(tick), tickHost_(tickHost), tip_(MakeLabel("LMCStatusWC")),
      name_(MakeLabel("LMCTitleWC")), list_(MakeLabel("LMCListWC")) {
    list_->setMouseTracking(true);
    list_->installEventFilter(this);
}

QtUnitWindowHost::~QtUnitWindowHost() {
    delete editor_.data();
}

void QtUnitWindowHost::attach(app::EditorContext& context) {
    ctx_ = &context;
    windows_.onUnitWindowCreated = [this](int index, UnitWindowWidget* widget) { hook(index, widget); };
    for (int i = 0; i < static_cast<int>(config_.windows.size()); ++i)
        if (UnitWindowWidget* w = windows_.unitWindow(i)) hook(i, w);
}

void QtUnitWindowHost::hook(int index, UnitWindowWidget* widget) {
    (void)index;
    widget->installEventFilter(this);
    widget->setFocusPolicy(Qt::StrongFocus);
}

int QtUnitWindowHost::indexOf(const QObject* widget) const {
    for (int i = 0; i < static_cast<int>(config_.windows.size()); ++i)
        if (windows_.unitWindow(i) == widget) return i;
    return -1;
}

void QtUnitWindowHost::syncRender() {
    if (ctx_ != nullptr) app::FillRenderState(*ctx_, tick_.render);
}

// UnitWindowHost ---------------------------------------------------------------

void QtUnitWindowHost::beep() {
    QApplication::beep();
}

void QtUnitWindowHost::showTip(int x, std::string_view text) {
    if (text.empty()) {
        tip_->hide();
        return;
    }
    UnitWindowWidget* w = windows_.unitWindow(config_.runtime.currentUnitWindow);
    tip_->setText(Latin1(text));
    tip_->adjustSize();
    if (w != nullptr) {
        const QPoint at = w->mapToGlobal(QPoint(x, w->height() + 2));
        tip_->move(std::max(at.x() - tip_->width() / 2, 0), at.y());
    }
    tip_->show();
}

void QtUnitWindowHost::placeFocus(app::FocusTarget target) {
    if (target == app::FocusTarget::Editor && editor_ && editor_->isVisible()) {
        editor_->raise();
        editor_->activateWindow();
        editor_->setFocus();
        return;
    }
    // The hidden main window never shows: the current unit window takes
    // the keys, and the command table's key filter reads them first.
    if (UnitWindowWidget* w = windows_.unitWindow(config_.runtime.currentUnitWindow)) {
        w->activateWindow();
        w->setFocus();
    }
}

bool QtUnitWindowHost::focusPlacementHeld() const {
    return QApplication::activeModalWidget() != nullptr || QWidget::mouseGrabber() != nullptr;
}

QRect QtUnitWindowHost::editorGeometry(const app::EditorState& e) const {
    const UnitWindowWidget* w = windows_.unitWindow(e.window);
    if (w == nullptr || e.unit < 0 || e.unit >= static_cast<int>(config_.units.size())) return {};
    const lumicast::UnitWindow& record = config_.windows[static_cast<std::size_t>(e.window)];
    const DisplayUnit& unit = config_.units[static_cast<std::size_t>(e.unit)];
    const DisplaySection& section = unit.sections[static_cast<std::size_t>(std::clamp(e.section, 0, 2))];
    const app::ScreenSize screen = screenSize();
    const int p = Pitch(record);
    const QRect dots = w->dotArea();
    const int height = textHeight() + 6;
    const int width = std::clamp(textWidth(e.text) * 3 / 2 + 12, screen.width / 4, screen.width * 3 / 4);
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    const int centre = origin.x() + dots.left() + (unit.Base + section.Start + section.Width / 2) * p;
    int left = centre - width / 2;
    left = std::clamp(left, 1, std::max(screen.width - width - 1, 1));
    int top = std::max(w->height() - height * 3 / 4, dots.bottom() + 1 + 2);
    if (origin.y() + top + height >= screen.height) top = dots.top() - 2 - height;
    return {left, origin.y() + top, width, height};
}

void QtUnitWindowHost::editorOpened(const app::EditorState& e) {
    UnitWindowWidget* w = windows_.unitWindow(e.window);
    if (w == nullptr) return;
    if (!editor_ || editor_->parentWidget() != w) {
        delete editor_.data();
        editor_ = new SectionEditorWidget(w);
        editor_->onEdited = [this](const std::string& text, int caret, int start, int end) {
            if (ctx_ == nullptr) return;
            app::EditorTextChanged(*ctx_, text, caret, start, end);
            syncRender();
        };
        editor_->onSelection = [this](int caret, int start, int end) {
            if (ctx_ == nullptr) return;
            app::EditorSelectionChanged(*ctx_, caret, start, end);
            syncRender();
            RestartBlink(tick_);
        };
        editor_->onCommand = [this](int command) {
            if (ctx_ == nullptr) return;
            app::UnitWindowKey(*ctx_, command);
            syncRender();
        };
    }
    editor_->setState(e.text, e.caret, e.selectionStart, e.selectionEnd);
    editor_->setGeometry(editorGeometry(e));
    editor_->show();
    editor_->raise();
    syncRender();
}

void QtUnitWindowHost::editorClosed() {
    if (editor_) editor_->hide();
    syncRender();
}

void QtUnitWindowHost::editorTextChanged(const app::EditorState& e) {
    if (editor_) editor_->setState(e.text, e.caret, e.selectionStart, e.selectionEnd);
    syncRender();
}

void QtUnitWindowHost::unitChanged(int unit) {
    syncRender();
    RequestUnitRedraw(tick_, config_, unit);
}

void QtUnitWindowHost::allUnitsChanged() {
    syncRender();
    for (int u = 0; u < static_cast<int>(config_.units.size()); ++u) RequestUnitRedraw(tick_, config_, u);
}

void QtUnitWindowHost::windowUnitChanged(int window, int direction) {
    syncRender();
    tickHost_.startRoll(tick_, window, direction);
    RequestWindowRepaint(tick_, window);
    if (UnitWindowWidget* w = windows_.unitWindow(window)) {
        const int unit = WindowUnit(config_.windows[static_cast<std::size_t>(window)]);
        if (unit >= 0 && unit < static_cast<int>(config_.units.size()))
            w->setUnitName(QString::fromLatin1(config_.units[static_cast<std::size_t>(unit)].Name.c_str()));
    }
    if (window == config_.runtime.currentUnitWindow) showNameLabel(window);
}

void QtUnitWindowHost::placeWidget(int window) {
    const lumicast::UnitWindow& record = config_.windows[static_cast<std::size_t>(window)];
    UnitWindowWidget* w = windows_.unitWindow(window);
    if (w == nullptr || w->view() != record.view) {
        windows_.createUnitWindow(config_, window, record.PosH, record.PosV);
        w = windows_.unitWindow(window);
        if (w == nullptr) return;
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        w->show();
        RequestWindowRepaint(tick_, window);
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    w->move(origin + QPoint(record.PosH, record.PosV));
}

void QtUnitWindowHost::windowCreated(int window) {
    placeWidget(window);
}

void QtUnitWindowHost::windowsRemoved() {
    if (editor_) editor_->hide();
    windows_.destroyUnitWindows(config_);
    for (int i = 0; i < static_cast<int>(config_.windows.size()); ++i) placeWidget(i);
}

void QtUnitWindowHost::windowGeometryChanged(int window) {
    if (window >= 0 && window < static_cast<int>(config_.windows.size())) placeWidget(window);
    if (window == config_.runtime.currentUnitWindow) showNameLabel(window);
}

void QtUnitWindowHost::activateWindow(int window) {
    windows_.activateUnitWindow(config_, window);
}

void QtUnitWindowHost::showNameLabel(int window) {
    UnitWindowWidget* w = windows_.unitWindow(window);
    if (w == nullptr || !w->isVisible() || window < 0 || window >= static_cast<int>(config_.windows.size())) {
        name_->hide();
        return;
    }
    const int unit = WindowUnit(config_.windows[static_cast<std::size_t>(window)]);
    if (unit < 0 || unit >= static_cast<int>(config_.units.size())) return;
    name_->setText(QString::fromLatin1(config_.units[static_cast<std::size_t>(unit)].Name.c_str()));
    name_->adjustSize();
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    name_->move(at.x(), std::max(at.y() - name_->height(), 0));
    name_->show();
}

void QtUnitWindowHost::runCommand(int command) {
    if (onCommand) onCommand(command);
}

void QtUnitWindowHost::pickListChanged() {
    if (ctx_ == nullptr || !app::PickListOpen(ctx_->ui)) {
        list_->hide();
        return;
    }
    const std::vector<std::string> rows = app::PickListRows(*ctx_);
    const int highlighted = ctx_->ui.editor.unitList.open ? ctx_->ui.editor.unitList.highlighted
                                                          : ctx_->ui.editor.messageList.highlighted;
    QString html = QStringLiteral("<table cellspacing=0 cellpadding=1>");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QString text = Latin1(rows[r]).toHtmlEscaped();
        if (r == 0) html += QStringLiteral("<tr><td><b>%1</b></td></tr>").arg(text);
        else if (static_cast<int>(r) - 1 == highlighted)
            html += QStringLiteral("<tr><td bgcolor=#000080><font color=white>%1</font></td></tr>").arg(text);
        else html += QStringLiteral("<tr><td>%1</td></tr>").arg(text);
    }
    html += QStringLiteral("</table>");
    list_->setText(html);
    list_->adjustSize();
    const int window = config_.runtime.currentUnitWindow;
    if (UnitWindowWidget* w = windows_.unitWindow(window)) {
        const lumicast::UnitWindow& record = config_.windows[static_cast<std::size_t>(window)];
        const int p = Pitch(record);
        int x = w->dotArea().left();
        const int unit = app::CurrentUnit(config_);
        if (ctx_->ui.editor.messageList.open && unit >= 0) {
            // At the middle of the section the messages belong to.
            const DisplayUnit& u = config_.units[static_cast<std::size_t>(unit)];
            const DisplaySection& sec = u.sections[static_cast<std::size_t>(std::clamp(ctx_->ui.currentSection, 0, 2))];
            x += (u.Base + sec.Start + sec.Width / 2) * p - list_->width() / 2;
        } else {
            static constexpr int kStripStart[] = {32, 20, 6};
            x = kStripStart[std::min<std::uint32_t>(record.view, 2)] - p + 4 * p * static_cast<int>(record.position);
        }
        QPoint at = w->mapToGlobal(QPoint(x, w->height()));
        // Pulled inside the screen.
        const app::ScreenSize screen = screenSize();
        at.setX(std::clamp(at.x(), 0, std::max(screen.width - list_->width(), 0)));
        at.setY(std::clamp(at.y(), 0, std::max(screen.height - list_->height(), 0)));
        list_->move(at);
    }
    list_->show();
}

app::ScreenSize QtUnitWindowHost::screenSize() const {
    return windows_.screenSize();
}

int QtUnitWindowHost::textWidth(std::string_view text) const {
    const QFontMetrics metrics(editor_ ? editor_->font() : QApplication::font());
    return metrics.horizontalAdvance(Latin1(text));
}

int QtUnitWindowHost::textHeight() const {
    const QFontMetrics metrics(editor_ ? editor_->font() : QApplication::font());
    return metrics.height();
}

// Input on the unit windows -------------------------------------------------------

int QtUnitWindowHost::listRowAt(QPoint global) const {
    if (!list_->isVisible()) return -1;
    const QPoint at = list_->mapFromGlobal(global);
    if (!list_->rect().contains(at)) return -1;
    const int rowHeight = QFontMetrics(list_->font()).height() + 2;
    return (at.y() - 2) / rowHeight - 1;  // the title row is not a row
}

bool QtUnitWindowHost::eventFilter(QObject* watched, QEvent* event) {
    if (ctx_ == nullptr) return QObject::eventFilter(watched, event);
    if (watched == list_.get()) {
        // Moving over the list highlights and applies; a click closes it.
        if (event->type() == QEvent::MouseMove) {
            app::HighlightPickRow(*ctx_, listRowAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
            syncRender();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            app::ClosePickList(*ctx_);
            syncRender();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    const int window = indexOf(watched);
    auto* w = qobject_cast<UnitWindowWidget*>(watched);
    if (window < 0 || w == nullptr) return QObject::eventFilter(watched, event);
    bool eaten = false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: eaten = mousePress(window, w, static_cast<QMouseEvent*>(event)); break;
        case QEvent::MouseMove: eaten = mouseMove(window, w, static_cast<QMouseEvent*>(event)); break;
        case QEvent::MouseButtonRelease: eaten = mouseRelease(window, static_cast<QMouseEvent*>(event)); break;
        case QEvent::MouseButtonDblClick: eaten = doubleClick(window, w, static_cast<QMouseEvent*>(event)); break;
        case QEvent::KeyPress: eaten = keyPress(static_cast<QKeyEvent*>(event)); break;
        default: break;
    }
    if (eaten) syncRender();
    return eaten || QObject::eventFilter(watched, event);
}

bool QtUnitWindowHost::mousePress(int window, UnitWindowWidget* w, QMouseEvent* event) {
    app::EditorContext& ctx = *ctx_;
    config_.runtime.keyboardLock = 0;
    app::ClosePickList(ctx);
    if (event->button() == Qt::RightButton) {
        if (window != app::CurrentWindow(config_)) app::SelectUnitWindow(ctx, window);
        if (onContextMenu) onContextMenu(event->globalPosition().toPoint());
        return true;
    }
    if (event->button() != Qt::LeftButton) return false;
    if (window != app::CurrentWindow(config_)) {
        app::SelectUnitWindow(ctx, window);
        activateWindow(window);
    }
    const lumicast::UnitWindow& record = config_.windows[static_cast<std::size_t>(window)];
    const int p = Pitch(record);
    const QPoint pos = event->position().toPoint();
    const QRect dots = w->dotArea();
    pressGlobal_ = event->globalPosition().toPoint();
    pressWindowPos_ = QPoint(record.PosH, record.PosV);
    moved_ = false;
    leftMargin_ = false;
    drag_ = Drag::Window;
    if (!dots.contains(pos)) {
        // The position strip above the dots.
        static constexpr int kStripStart[] = {32, 20, 6};
        const int s = kStripStart[std::min<std::uint32_t>(record.view, 2)];
        const int x0 = s - p;
        const int x1 = x0 + 4 * p * static_cast<int>(record.unitCount);
        if (pos.x() >= x0 && pos.x() < x1 && pos.y() >= p - 1 && pos.y() < 3 * p - 1) {
            app::ShowPosition(ctx, (pos.x() - x0) / (4 * p));
            drag_ = Drag::None;
            return true;
        }
        // The bands above and below the dots offer the section's messages.
        const bool inBand = pos.x() >= dots.left() && pos.x() <= dots.right() &&
                            (pos.y() < dots.top() || pos.y() > dots.bottom());
        if (inBand && ctx.ui.editState == app::EditState::Plain && ctx.ui.unitMode == UnitMode::Normal &&
            app::SectionOffersMessages(ctx)) {
            app::OpenMessagePickList(ctx, 0);
            drag_ = Drag::List;
            return true;
        }
        leftMargin_ = pos.x() < dots.left();
        return true;
    }
    if (ctx.ui.demoStep != -1) {
        if (onDemoPress) onDemoPress();
        return true;
    }
    const int unitIndex = app::CurrentUnit(config_);
    if (unitIndex < 0) return true;
    const DisplayUnit& unit = config_.units[static_cast<std::size_t>(unitIndex)];
    const int column = (pos.x() - dots.left()) / p - unit.Base;
    drag_ = Drag::Dots;
    if (ctx.ui.unitMode == UnitMode::ArrangeSections) {
        app::ArrangeGrab(ctx, column);
        return true;
    }
    if (ctx.ui.unitMode != UnitMode::Normal) return true;
    int section = -1;
    for (int s = 0; s < 3; ++s) {
        const DisplaySection& sec = unit.sections[static_cast<std::size_t>(s)];
        if (sec.Width > 0 && column >= sec.Start && column < sec.Start + sec.Width) section = s;
    }
    if (section < 0) return true;
    if (!ctx.ui.editor.open || ctx.ui.editor.section != section || ctx.ui.editor.unit != unitIndex) {
        if (!app::LeaveGraphicEditing(ctx, true)) return true;
        ctx.ui.currentSection = section;
        if (app::OpenEditor(ctx) != app::kDone) return true;
    }
    const int sectionColumn = column - unit.sections[static_cast<std::size_t>(section)].Start;
    const int row = (pos.y() - dots.top()) / p;
    if (ctx.ui.editState == app::EditState::GraphicEdit) {
        app::GraphicPress(ctx, app::GraphicColumnAt(ctx, sectionColumn), row);
    } else {
        app::MoveCaretToColumn(ctx, sectionColumn);
        RestartBlink(tick_);
    }
    return true;
}

bool QtUnitWindowHost::mouseMove(int window, UnitWindowWidget* w, QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || drag_ == Drag::None) return false;
    app::EditorContext& ctx = *ctx_;
    const QPoint delta = event->globalPosition().toPoint() - pressGlobal_;
    if (drag_ == Drag::List) {
        // The row under the mouse is highlighted and applied at once.
        app::HighlightPickRow(ctx, listRowAt(event->globalPosition().toPoint()));
        return true;
    }
    if (drag_ == Drag::Window) {
        if (leftMargin_ && !moved_ && (std::abs(delta.x()) >= 2 || std::abs(delta.y()) >= 2)) {
            // A drag out of the left margin opens the unit pick list.
            app::OpenUnitPickList(ctx, 0);
            drag_ = Drag::List;
            return true;
        }
        if (!moved_ && std::abs(delta.x()) <= 1 && std::abs(delta.y()) <= 1) return true;
        moved_ = true;
        const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
        app::MoveWindow(ctx, window, pressWindowPos_.x() + delta.x(), pressWindowPos_.y() + delta.y(), shift);
        pressWindowPos_ += delta;
        pressGlobal_ += delta;
        return true;
    }
    const lumicast::UnitWindow& record = config_.windows[static_cast<std::size_t>(window)];
    const int p = Pitch(record);
    const int unitIndex = app::CurrentUnit(config_);
    if (unitIndex < 0) return true;
    const DisplayUnit& unit = config_.units[static_cast<std::size_t>(unitIndex)];
    const QPoint pos = event->position().toPoint();
    const QRect dots = w->dotArea();
    const int column = (pos.x() - dots.left()) / p - unit.Base;
    if (ctx.ui.unitMode == UnitMode::ArrangeSections) {
        app::ArrangeDrag(ctx, column);
        return true;
    }
    if (!ctx.ui.editor.open) return true;
    const int sectionColumn = column - unit.sections[static_cast<std::size_t>(ctx.ui.editor.section)].Start;
    if (ctx.ui.editState == app::EditState::GraphicEdit) {
        app::GraphicDrag(ctx, app::GraphicColumnAt(ctx, sectionColumn), (pos.y() - dots.top()) / p);
    } else if (sectionColumn >= 0) {
        app::MoveCaretToColumn(ctx, sectionColumn);
    }
    return true;
}

bool QtUnitWindowHost::mouseRelease(int window, QMouseEvent* event) {
    (void)window;
    if (event->button() != Qt::LeftButton) return false;
    app::EditorContext& ctx = *ctx_;
    if (drag_ == Drag::List) {
        app::ClosePickList(ctx);
    } else if (drag_ == Drag::Window && moved_) {
        app::Regroup(config_);
        for (int i = 0; i < static_cast<int>(config_.windows.size()); ++i) placeWidget(i);
        if (ctx.ui.editor.open) app::OpenEditor(ctx, true);
    } else if (drag_ == Drag::Dots && ctx.ui.editor.open) {
        app::CompileEditedSection(ctx);
        app::PlaceFocus(ctx);
    }
    drag_ = Drag::None;
    return true;
}

bool QtUnitWindowHost::doubleClick(int window, UnitWindowWidget* w, QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return false;
    const lumicast::UnitWindow& record = config_.windows[static_cast<std::size_t>(window)];
    const int p = Pitch(record);
    const QPoint pos = event->position().toPoint();
    if (w->dotArea().contains(pos)) {
        if (ctx_->ui.editor.open && ctx_->ui.editState == app::EditState::Plain && editor_) {
            // Word selection at the caret, in the editor.
            editor_->cursorWordBackward(false);
            editor_->cursorWordForward(true);
            placeFocus(app::FocusTarget::Editor);
        }
        return true;
    }
    if (pos.y() < 3 * p - 1) runCommand(2131);
    else runCommand(2442);
    return true;
}

bool QtUnitWindowHost::keyPress(QKeyEvent* event) {
    app::EditorContext& ctx = *ctx_;
    // Keys no command table took first: Enter, Esc, Tab and the arrows.
    int command = 0;
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: command = 1001; break;
        case Qt::Key_Escape: command = 1000; break;
        case Qt::Key_Tab: command = shift ? 1212 : 1211; break;
        case Qt::Key_Backtab: command = 1212; break;
        case Qt::Key_Left: command = control ? 1013 : shift ? 1015 : 1011; break;
        case Qt::Key_Right: command = control ? 1014 : shift ? 1016 : 1012; break;
        case Qt::Key_Up: command = control ? 1091 : shift ? 1063 : 1061; break;
        case Qt::Key_Down: command = control ? 1092 : shift ? 1064 : 1062; break;
        case Qt::Key_Home: command = shift ? 1045 : 1041; break;
        case Qt::Key_End: command = shift ? 1046 : 1042; break;
        case Qt::Key_PageUp: command = shift ? 1073 : 1071; break;
        case Qt::Key_PageDown: command = shift ? 1074 : 1072; break;
        default: break;
    }
    if (command != 0) {
        app::UnitWindowKey(ctx, command);
        return true;
    }
    const QString text = event->text();
    if (text.size() != 1 || ctx.ui.editState == app::EditState::Plain) return false;
    const QByteArray bytes = text.toLatin1();
    const auto ch = static_cast<std::uint8_t>(bytes.isEmpty() ? 0 : bytes[0]);
    if (ch < 32) return false;
    int tally = 0;
    app::UnitWindowCharacter(ctx, ch, &tally);
    if (tally != 0) runCommand(tally);
    return true;
}

}  // namespace lumicast::ui
