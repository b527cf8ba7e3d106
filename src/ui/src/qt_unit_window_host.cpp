/*
 * Ties the editing logic in app:: to Qt widgets in both directions. Requests from the logic arrive
 * through methods such as editorOpened, unitChanged and pickListChanged, which fill and place the
 * in-place editor or one of three label windows, ask for redraws and bring the tick's render state
 * up to date through syncRender. Mouse input arrives through eventFilter, is classified by hitTest
 * and is acted on by the mouse handlers, which share the drag state that mousePress sets up. Input
 * is not handled until attach has supplied the editor context.
 */
#include "lumicast/ui/qt_unit_window_host.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "lumicast/app/command_ids.h"
#include "lumicast/app/unit_window_hit_test.h"

namespace lumicast::ui {

namespace {

// The length is passed along, so the view need not end in a zero byte.
QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The label has no parent and is a window of its own, so the caller must own it.
QLabel* MakeLabel(const char* name) {
    auto* label = new QLabel();
    label->setObjectName(QString::fromLatin1(name));
    label->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    // Showing a label must not take the keyboard from the unit window or the editor in use.
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setStyleSheet(
        QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px solid #808080; padding: 1px 4px; }"));
    return label;
}

// Screen pixels per display dot for the window's view. Views above 2 share the last entry used:
// view 5 reads entry 2.
int Pitch(const lumicast::UnitWindow& w) {
    return kViewSizes[std::min<std::uint32_t>(w.view, 2)].dotPitch;
}

}  // namespace

QtUnitWindowHost::QtUnitWindowHost(QtConsoleWindows& windows, SystemConfig& config, TickState& tick,
                                   QtTickHost& tickHost, CommandRunner& commands)
    : windows_(windows),
      config_(config),
      tick_(tick),
      tickHost_(tickHost),
      commands_(commands),
      tip_(MakeLabel("LMCStatusWC")),
      name_(MakeLabel("LMCTitleWC")),
      list_(MakeLabel("LMCListWC")) {
    // Without tracking, Qt reports moves only while a button is held, and eventFilter highlights
    // rows on plain moves too.
    list_->setMouseTracking(true);
    list_->installEventFilter(this);
}

// The editor is a child of a unit window, not of this host, so it has to be deleted by hand.
// Deleting null is fine when no editor was opened.
QtUnitWindowHost::~QtUnitWindowHost() {
    delete editor_.data();
}

// Makes the host live: stores the context, then hooks the unit windows. Windows that exist already
// are caught by the loop, and those created later, placeWidget's replacements among them, by the
// callback.
void QtUnitWindowHost::attach(app::EditorContext& context) {
    ctx_ = &context;
    windows_.onUnitWindowCreated = [this](int index, UnitWindowWidget* widget) { hook(index, widget); };
    for (int i = 0; i < static_cast<int>(config_.windows.size()); ++i)
        if (UnitWindowWidget* w = windows_.unitWindow(i)) hook(i, w);
}

// Routes the window's events through eventFilter. Hooking the same widget twice does no harm,
// because Qt moves an installed filter to the front instead of adding it again. StrongFocus lets
// the window take the keyboard by click as well as by Tab.
void QtUnitWindowHost::hook(int index, UnitWindowWidget* widget) {
    (void)index;
    widget->installEventFilter(this);
    widget->setFocusPolicy(Qt::StrongFocus);
}

// Finds a window by comparing pointers, and gives -1 for an object that is not a unit window.
// eventFilter relies on that to tell them apart.
int QtUnitWindowHost::indexOf(const QObject* widget) const {
    for (int i = 0; i < static_cast<int>(config_.windows.size()); ++i)
        if (windows_.unitWindow(i) == widget) return i;
    return -1;
}

// Refreshes the tick's render state from the editing state. Call it after changing anything the
// windows draw from, and before asking for the redraw. It does nothing before attach.
void QtUnitWindowHost::syncRender() {
    if (ctx_ != nullptr) app::FillRenderState(*ctx_, tick_.render);
}

// UnitWindowHost ---------------------------------------------------------------

void QtUnitWindowHost::beep() {
    QApplication::beep();
}

// Shows the text centred on x, which counts from the left edge of the current unit window, two
// pixels below that window. Empty text hides the tip. If x falls at screen position 500 and the
// tip is 80 wide, its left edge goes to 460; at screen position 20 it would be -20 and is held at
// 0.
void QtUnitWindowHost::showTip(int x, std::string_view text) {
    if (text.empty()) {
        tip_->hide();
        return;
    }
    UnitWindowWidget* w = windows_.unitWindow(config_.runtime.currentUnitWindow);
    tip_->setText(Latin1(text));
    // The centring below uses the tip's width, so it must be resized to the new text first.
    tip_->adjustSize();
    if (w != nullptr) {
        const QPoint at = w->mapToGlobal(QPoint(x, w->height() + 2));
        tip_->move(std::max(at.x() - tip_->width() / 2, 0), at.y());
    }
    tip_->show();
}

// Gives the keyboard to the editor if that is asked for and it is visible. Every other case, a
// hidden editor included, falls through to the current unit window.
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

// True while something else has a claim on the input: a modal dialog, a widget that has grabbed
// the mouse, or the follower, which is optional and may be null.
bool QtUnitWindowHost::focusPlacementHeld() const {
    return QApplication::activeModalWidget() != nullptr || QWidget::mouseGrabber() != nullptr ||
           (follower_ != nullptr && follower_->holdsFocus());
}

// Works out the editor's rectangle in screen coordinates: centred under the edited section, kept
// within the screen's width, and clear of the dots. An unknown window or unit gives an empty
// rectangle.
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
    // One and a half times the text's width plus 12, but between a quarter and three quarters of
    // the screen. On a screen 1280 wide, text of 400 pixels gives 612, while text of 100 gives
    // 162, which is raised to 320.
    const int width = std::clamp(textWidth(e.text) * 3 / 2 + 12, screen.width / 4, screen.width * 3 / 4);
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    // Base, Start and Width count dots, so their sum is scaled by the pitch. With Base 10, Start
    // 20, Width 40 and pitch 3, the centre lies (10 + 20 + 20) * 3 = 150 pixels right of the dot
    // area's left edge.
    const int centre = origin.x() + dots.left() + (unit.Base + section.Start + section.Width / 2) * p;
    int left = centre - width / 2;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    left = std::clamp(left, 1, std::max(screen.width - width - 1, 1));
    // The editor overlaps the window's lower edge by three quarters of its height unless that
    // would cover dots. QRect::bottom() is the last row inside, hence the + 1 before the gap of 2.
    // With a window 60 high, an editor 24 high and dots ending at row 49, the choice is between 42
    // and 52, and 52 wins.
    int top = std::max(w->height() - height * 3 / 4, dots.bottom() + 1 + 2);
    // Without room below on the screen, the editor goes above the dots with the same gap.
    if (origin.y() + top + height >= screen.height) top = dots.top() - 2 - height;
    return {left, origin.y() + top, width, height};
}

// Shows the editor on the window being edited. The widget is reused while editing stays in one
// window; for another window it is rebuilt as that window's child, and so the callbacks are wired
// again. The callbacks carry the user's typing and selection to the editing logic, the reverse of
// editorTextChanged.
void QtUnitWindowHost::editorOpened(const app::EditorState& e) {
    UnitWindowWidget* w = windows_.unitWindow(e.window);
    if (w == nullptr) return;
    if (!editor_ || editor_->parentWidget() != w) {
        // The old editor has to go before the pointer is overwritten, as it still belongs to
        // another window.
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
    }
    editor_->setState(e.text, e.caret, e.selectionStart, e.selectionEnd);
    // The editor exists by now, so editorGeometry measures the text in the editor's own font and
    // not the application's.
    editor_->setGeometry(editorGeometry(e));
    editor_->show();
    editor_->raise();
    syncRender();
}

// The widget is hidden and not deleted, so the next editorOpened on the same window can reuse it.
void QtUnitWindowHost::editorClosed() {
    if (editor_) editor_->hide();
    syncRender();
}

// Pushes text, caret and selection into the widget after a change made by the editing logic. Its
// geometry stays as it was worked out in editorOpened.
void QtUnitWindowHost::editorTextChanged(const app::EditorState& e) {
    if (editor_) editor_->setState(e.text, e.caret, e.selectionStart, e.selectionEnd);
    syncRender();
}

// The render state is synced before the redraw is requested, so that the unit is drawn from
// current values.
void QtUnitWindowHost::unitChanged(int unit) {
    syncRender();
    RequestUnitRedraw(tick_, config_, unit);
    if (follower_ != nullptr) follower_->unitsChanged();
}

// As unitChanged, but with one sync and one notice to the follower for all the units together.
void QtUnitWindowHost::allUnitsChanged() {
    syncRender();
    for (int u = 0; u < static_cast<int>(config_.units.size()); ++u) RequestUnitRedraw(tick_, config_, u);
    if (follower_ != nullptr) follower_->unitsChanged();
}

void QtUnitWindowHost::layoutWindowChanged() {
    if (follower_ != nullptr) follower_->unitsChanged();
}

// Rolls the window over to its new unit in the given direction. The window's name is replaced only
// if the unit index is valid, and the name label is renewed only for the current window.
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
    if (follower_ != nullptr) follower_->unitsChanged();  // the current unit may be another
}

// Brings a window's widget in line with its record. A missing widget, or one built for another
// view, is created anew; otherwise it is just moved. The index must be valid, since it is used on
// config_.windows unchecked: windowGeometryChanged tests it first, and the loops here stay within
// the list.
void QtUnitWindowHost::placeWidget(int window) {
    const lumicast::UnitWindow& record = config_.windows[static_cast<std::size_t>(window)];
    UnitWindowWidget* w = windows_.unitWindow(window);
    if (w == nullptr || w->view() != record.view) {
        windows_.createUnitWindow(config_, window, record.PosH, record.PosV);
        // Creation may have replaced the widget, so the pointer fetched above must not be used any
        // longer.
        w = windows_.unitWindow(window);
        if (w == nullptr) return;
        // A window that appears while another is being worked on must not pull the keyboard to
        // itself.
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        w->show();
        RequestWindowRepaint(tick_, window);
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    // PosH and PosV count from the primary screen's corner. If that corner is at (1920, 0), a
    // record at (100, 50) puts the widget at (2020, 50).
    w->move(origin + QPoint(record.PosH, record.PosV));
}

void QtUnitWindowHost::windowCreated(int window) {
    placeWidget(window);
}

// Removing a record shifts the indices of those behind it, so all widgets are destroyed and built
// again from the records that are left. The editor is hidden first because it is a child of one of
// them.
void QtUnitWindowHost::windowsRemoved() {
    if (editor_) editor_->hide();
    windows_.destroyUnitWindows(config_);
    for (int i = 0; i < static_cast<int>(config_.windows.size()); ++i) placeWidget(i);
}

void QtUnitWindowHost::windowGeometryChanged(int window) {
    // The range is tested here because placeWidget indexes the list directly.
    if (window >= 0 && window < static_cast<int>(config_.windows.size())) placeWidget(window);
    if (window == config_.runtime.currentUnitWindow) showNameLabel(window);
}

void QtUnitWindowHost::activateWindow(int window) {
    windows_.activateUnitWindow(config_, window);
}

// Puts the unit's name directly above the window's top left corner. With the window's top at 10
// and a label 18 high, the label would start at -8 and is held at 0, the screen's top. Without a
// visible window the label is hidden.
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
    commands_.runCommand(command);
}

// Rebuilds the pick list's label from the editing state, or hides it when no list is open. The
// rows become an HTML table, and the finished label is placed under the current window.
void QtUnitWindowHost::pickListChanged() {
    if (ctx_ == nullptr || !app::PickListOpen(ctx_->ui)) {
        list_->hide();
        return;
    }
    const std::vector<std::string> rows = app::PickListRows(*ctx_);
    // If both lists were marked open, the unit list's highlight would be used.
    const int highlighted =
        ctx_->ui.editor.unitList.open ? ctx_->ui.editor.unitList.highlighted : ctx_->ui.editor.messageList.highlighted;
    // One pixel of padding above and below makes a row the font height plus 2. listRowAt counts
    // with that same height, so the two must change together.
    QString html = QStringLiteral("<table cellspacing=0 cellpadding=1>");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Escaping makes a name with characters such as < or & appear as typed and not be read as
        // markup.
        const QString text = Latin1(rows[r]).toHtmlEscaped();
        if (r == 0)
            html += QStringLiteral("<tr><td><b>%1</b></td></tr>").arg(text);
        else if (static_cast<int>(r) - 1 == highlighted)
            html += QStringLiteral("<tr><td bgcolor=#000080><font color=white>%1</font></td></tr>").arg(text);
        else
            html += QStringLiteral("<tr><td>%1</td></tr>").arg(text);
    }
    html += QStringLiteral("</table>");
    list_->setText(html);
    // The size must be final here, as both the centring and the limits at the screen's edge use
    // it.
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
            // Dots are turned into pixels as in editorGeometry, then half the list's width is
            // taken off. With Base 0, Start 40, Width 20 and pitch 4, the middle is 200 pixels
            // into the dot area, and a list 120 wide starts at 80 less than that, at 140.
            x += (u.Base + sec.Start + sec.Width / 2) * p - list_->width() / 2;
        } else {
            // Under the current position's mark.
            x = app::PositionMark(app::GeometryOf(record, nullptr), static_cast<int>(record.position)).left;
        }
        QPoint at = w->mapToGlobal(QPoint(x, w->height()));
        // Pulled inside the screen.
        const app::ScreenSize screen = screenSize();
        // The inner max covers a list larger than the screen, which then starts at 0. On a screen
        // 1280 wide, a list of 200 wanted at 1150 is moved to 1080.
        at.setX(std::clamp(at.x(), 0, std::max(screen.width - list_->width(), 0)));
        at.setY(std::clamp(at.y(), 0, std::max(screen.height - list_->height(), 0)));
        list_->move(at);
    }
    list_->show();
}

app::ScreenSize QtUnitWindowHost::screenSize() const {
    return windows_.screenSize();
}

// Width in the editor's font, or in the application's while there is no editor, so text can be
// measured before the first editor is opened.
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
    // Turns a screen position into an entry index for app::HighlightPickRow, with -1 for a hidden
    // list or a point outside it.
    if (!list_->isVisible()) return -1;
    const QPoint at = list_->mapFromGlobal(global);
    if (!list_->rect().contains(at)) return -1;
    // The height of one table row as pickListChanged lays it out. With rows of 18 pixels, y = 10
    // gives 8 / 18 - 1 = -1, the title, and y = 25 gives 23 / 18 - 1 = 0, the first entry.
    const int rowHeight = QFontMetrics(list_->font()).height() + 2;
    return (at.y() - 2) / rowHeight - 1;  // the title row is not a row
}

// Sees the events of the list and the unit windows before they do. Returning true ends an event's
// handling. On a unit window, four kinds of mouse event go to the handlers below, and all others,
// keys included, pass on as usual.
bool QtUnitWindowHost::eventFilter(QObject* watched, QEvent* event) {
    if (ctx_ == nullptr) return QObject::eventFilter(watched, event);
    // The list is tested first because it is not a unit window and indexOf would turn it away.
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
        case QEvent::MouseButtonPress: eaten = mousePress(window, static_cast<QMouseEvent*>(event)); break;
        case QEvent::MouseMove: eaten = mouseMove(window, static_cast<QMouseEvent*>(event)); break;
        case QEvent::MouseButtonRelease: eaten = mouseRelease(window, static_cast<QMouseEvent*>(event)); break;
        case QEvent::MouseButtonDblClick: eaten = doubleClick(window, static_cast<QMouseEvent*>(event)); break;
        default: break;
    }
    // The mouse handlers change editing state without syncing it themselves; this one call does it
    // for all four.
    if (eaten) syncRender();
    return eaten || QObject::eventFilter(watched, event);
}

// Restates a Qt mouse event as a plain gesture plus the current modes, and leaves the decision to
// app::HitTestUnitWindow. It needs a valid window index and a context, both of which eventFilter
// has checked.
app::MouseHit QtUnitWindowHost::hitTest(int window, QMouseEvent* event, app::MouseAction action) const {
    const lumicast::UnitWindow& record = config_.windows[static_cast<std::size_t>(window)];
    const int unit = WindowUnit(record);
    const bool known = unit >= 0 && unit < static_cast<int>(config_.units.size());
    // A window may show no known unit, in which case the geometry is built without one.
    const app::UnitWindowGeometry geometry =
        app::GeometryOf(record, known ? &config_.units[static_cast<std::size_t>(unit)] : nullptr);
    app::MouseGesture gesture;
    gesture.action = action;
    // A move carries no button of its own; drags are followed only with the left one held.
    const Qt::MouseButton button = action == app::MouseAction::Drag ? Qt::LeftButton : event->button();
    gesture.button = button == Qt::LeftButton    ? app::MouseButton::Left
                     : button == Qt::RightButton ? app::MouseButton::Right
                                                 : app::MouseButton::Other;
    gesture.shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const QPoint at = event->position().toPoint();
    gesture.at = {at.x(), at.y()};
    // Where the gesture began, as noted by mousePress. Together with moved_ it describes how far a
    // drag has come.
    gesture.pressedAt = {pressAt_.x(), pressAt_.y()};
    gesture.windowMoving = moved_;
    const app::EditorState& e = ctx_->ui.editor;
    app::MouseModes modes;
    modes.demoRunning = ctx_->ui.demoStep != -1;
    modes.unitMode = ctx_->ui.unitMode;
    modes.editState = ctx_->ui.editState;
    // The edited section counts only if the editor is open on this very window and unit; otherwise
    // -1 stands for none.
    modes.editedSection = e.open && e.window == window && e.unit == unit ? e.section : -1;
    return app::HitTestUnitWindow(geometry, gesture, modes);
}

// Begins a gesture: closes an open pick list, makes the pressed window the current one, notes the
// starting point and then acts on what was hit. The window is selected before the hit test,
// because the test reads modes from the state that selecting may change.
bool QtUnitWindowHost::mousePress(int window, QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return false;
    app::EditorContext& ctx = *ctx_;
    config_.runtime.keyboardLock = 0;
    app::ClosePickList(ctx);
    if (window != app::CurrentWindow(config_)) {
        (void)app::SelectUnitWindow(ctx, window);
        // A right press selects the window without activating it.
        if (event->button() == Qt::LeftButton) activateWindow(window);
    }
    const lumicast::UnitWindow& record = config_.windows[static_cast<std::size_t>(window)];
    pressAt_ = event->position().toPoint();
    pressGlobal_ = event->globalPosition().toPoint();
    // Taken from the record, so that mouseMove can add the mouse's travel and pass the sum to
    // app::MoveWindow.
    pressWindowPos_ = QPoint(record.PosH, record.PosV);
    moved_ = false;
    pressedSection_ = false;
    // Tracking means that moves with the left button held go to the hit test. Outcomes that must
    // not turn into a drag set None below.
    drag_ = Drag::Tracking;
    const app::MouseHit hit = hitTest(window, event, app::MouseAction::Press);
    switch (hit.outcome) {
        case app::MouseOutcome::OpenCommandMenu:
            // The window system follows the right press with its context
            // menu event, which opens the command menu at the click.
            drag_ = Drag::None;
            return false;
        case app::MouseOutcome::ShowPosition:
            drag_ = Drag::None;
            (void)app::ShowPosition(ctx, hit.position);
            break;
        case app::MouseOutcome::PauseOrResumeDemo:
            // The demonstration's Space key; the press does nothing else.
            drag_ = Drag::None;
            break;
        case app::MouseOutcome::OpenMessageList:
            // Without messages to offer, the band is just somewhere to drag the window from.
            if (app::SectionOffersMessages(ctx) && app::OpenMessagePickList(ctx, 0) == app::Outcome::Done)
                drag_ = Drag::List;
            break;
        case app::MouseOutcome::GrabSection:
            // Tells mouseRelease that the gesture started on a section, which then has to be
            // compiled.
            pressedSection_ = true;
            (void)app::ArrangeGrab(ctx, hit.column);
            break;
        case app::MouseOutcome::SelectSection:
            pressedSection_ = true;
            pressSection(hit);
            break;
        default: break;
    }
    return true;
}

// Moves editing to the pressed section if it is not there yet, then applies the press. If graphic
// editing cannot be left or the editor does not open, the press has no further effect.
void QtUnitWindowHost::pressSection(const app::MouseHit& hit) {
    app::EditorContext& ctx = *ctx_;
    const int unit = app::CurrentUnit(config_);
    if (!ctx.ui.editor.open || ctx.ui.editor.section != hit.section || ctx.ui.editor.unit != unit) {
        // This comes before currentSection changes, so a refusal leaves the old section current.
        if (!app::LeaveGraphicEditing(ctx, true)) return;
        ctx.ui.currentSection = hit.section;
        if (app::OpenEditor(ctx) != app::Outcome::Done) return;
    }
    // The mode is read only here, after any change of section above, and decides whether the press
    // paints a dot or places the caret.
    if (ctx.ui.editState == app::EditState::GraphicEdit) {
        (void)app::GraphicPress(ctx, app::GraphicColumnAt(ctx, hit.sectionColumn), hit.row);
    } else {
        app::MoveCaretToColumn(ctx, hit.sectionColumn);
        RestartBlink(tick_);
    }
}

// Continues the gesture begun in mousePress. Moves without the left button, or after the gesture
// was set to None, are left to Qt.
bool QtUnitWindowHost::mouseMove(int window, QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || drag_ == Drag::None) return false;
    app::EditorContext& ctx = *ctx_;
    const QPoint global = event->globalPosition().toPoint();
    // Qt sends the moves to the window where the button went down, even over the list, so the row
    // has to be found from the global position.
    if (drag_ == Drag::List) {
        // The row under the mouse is highlighted and applied at once.
        app::HighlightPickRow(ctx, listRowAt(global));
        return true;
    }
    const app::MouseHit hit = hitTest(window, event, app::MouseAction::Drag);
    switch (hit.outcome) {
        case app::MouseOutcome::OpenUnitList:
            // Once the unit list is open, the rest of the drag picks rows in it; if it cannot be
            // opened, the drag ends here.
            drag_ = app::OpenUnitPickList(ctx, 0) == app::Outcome::Done ? Drag::List : Drag::None;
            break;
        case app::MouseOutcome::MoveWindow:
        case app::MouseOutcome::MoveWindowAlone: {
            // Read back by hitTest on the following moves, and by mouseRelease to know that
            // windows have to be regrouped.
            moved_ = true;
            const QPoint delta = global - pressGlobal_;
            app::MoveWindow(ctx, window, pressWindowPos_.x() + delta.x(), pressWindowPos_.y() + delta.y(),
                            hit.outcome == app::MouseOutcome::MoveWindowAlone);
            // Both origins advance, so the next delta covers just the new travel. Pressed at 100
            // with the window at 40, a move to 105 puts it at 45, and a further move to 107 adds 2
            // for 47. Advancing only one of them would count travel twice or lose it.
            pressWindowPos_ += delta;
            pressGlobal_ += delta;
            break;
        }
        case app::MouseOutcome::MoveCaret: app::MoveCaretToColumn(ctx, hit.sectionColumn); break;
        case app::MouseOutcome::PaintDots:
            (void)app::GraphicDrag(ctx, app::GraphicColumnAt(ctx, hit.sectionColumn), hit.row);
            break;
        case app::MouseOutcome::DragSection: (void)app::ArrangeDrag(ctx, hit.column); break;
        default: break;
    }
    return true;
}

// Ends the gesture in one of three ways: a list drag closes the list, a window move regroups the
// windows, and a plain press on a section compiles it and places the focus again.
bool QtUnitWindowHost::mouseRelease(int window, QMouseEvent* event) {
    (void)window;
    if (event->button() != Qt::LeftButton) return false;
    app::EditorContext& ctx = *ctx_;
    if (drag_ == Drag::List) {
        app::ClosePickList(ctx);
    } else if (moved_) {
        app::Regroup(config_);
        // Regrouping works on the records, so afterwards the widgets are all put where their
        // records say.
        for (int i = 0; i < static_cast<int>(config_.windows.size()); ++i) placeWidget(i);
        // The editor's place was worked out from the window's old position, so an open editor is
        // opened again.
        if (ctx.ui.editor.open) (void)app::OpenEditor(ctx, true);
    } else if (pressedSection_ && ctx.ui.editor.open) {
        app::CompileEditedSection(ctx);
        app::PlaceFocus(ctx);
    }
    drag_ = Drag::None;
    moved_ = false;
    return true;
}

// Qt sends this event in place of the second press, so mousePress has run just for the first
// click. That click has already chosen the section and placed the caret, and the word selection
// builds on it.
bool QtUnitWindowHost::doubleClick(int window, QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return false;
    switch (hitTest(window, event, app::MouseAction::DoubleClick).outcome) {
        case app::MouseOutcome::AddUnit: runCommand(app::cmd::kAddUnit); break;
        case app::MouseOutcome::Configure: runCommand(app::cmd::kConfigureUnits); break;
        case app::MouseOutcome::SelectWord:
            if (editor_) {
                // The editor's own double click, at the caret: it selects the word there.
                const QPoint caret = editor_->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
                QMouseEvent press(QEvent::MouseButtonDblClick, caret, editor_->mapToGlobal(caret), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                // sendEvent returns after the event has been handled, so an event on the stack is
                // enough.
                QApplication::sendEvent(editor_.data(), &press);
                placeFocus(app::FocusTarget::Editor);
            }
            break;
        default: break;
    }
    return true;
}

}  // namespace lumicast::ui
