#include "ui/form_main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QWindow>
#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "controls/accessible.h"
#include "controls/align.h"
#include "controls/fonts.h"
#include "ui/failure_display.h"
#include "ui/qt_text.h"

namespace kinji {

namespace {

QRect GeometryOf(const TLayoutRow& row) {
    return {row.Bounds.Left, row.Bounds.Top, row.Bounds.Width, row.Bounds.Height};
}

QFont FontOf(const TLayoutFont& layout) {
    QFont font(ToQString(std::string(layout.Name)));
    font.setPixelSize(layout.Height);
    font.setBold(layout.Bold);
    return font;
}

// A label writes in red on the panel's face colour; the panel's colour role would make it write in
// the button text colour.
void PaintRed(QLabel* label) {
    label->setAutoFillBackground(true);
    label->setForegroundRole(QPalette::WindowText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(kTextRed));
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    label->setPalette(palette);
}

// The keys the graph area answers in the origin mode.
std::optional<TKey> ZahyouKey(int key) {
    switch (key) {
        case Qt::Key_Left:
            return TKey::Left;
        case Qt::Key_Up:
            return TKey::Up;
        case Qt::Key_Right:
            return TKey::Right;
        case Qt::Key_Down:
            return TKey::Down;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return TKey::Return;
        case Qt::Key_Space:
            return TKey::Space;
        case Qt::Key_Escape:
            return TKey::Escape;
        default:
            return std::nullopt;
    }
}

// The keys of the hearing mode, which it takes from the graph area: every other key but Tab does
// nothing there while the mode lasts.
std::optional<THearingKeyDown> HearingKey(const QKeyEvent& event) {
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const auto key = [shift](THearingKey k, int digit = 0) {
        return THearingKeyDown{.Key = k, .Shift = shift, .Digit = digit};
    };
    switch (event.key()) {
        case Qt::Key_Escape:
            return key(THearingKey::Leave);
        case Qt::Key_H:
            return key(THearingKey::Play);
        case Qt::Key_F:
            return key(THearingKey::PlayKansuu);
        case Qt::Key_P:
            return key(THearingKey::PlayKinji);
        case Qt::Key_J:
            return key(THearingKey::NextMeeting);
        case Qt::Key_E:
            return key(THearingKey::NextEdge);
        case Qt::Key_K:
            return key(THearingKey::Keys);
        case Qt::Key_V:
            return key(THearingKey::Volume);
        case Qt::Key_A:
            return key(THearingKey::Agreement);
        case Qt::Key_Left:
            return key(THearingKey::Left);
        case Qt::Key_Right:
            return key(THearingKey::Right);
        case Qt::Key_Home:
            return key(THearingKey::Home);
        case Qt::Key_End:
            return key(THearingKey::End);
        default:
            if (event.key() >= Qt::Key_1 && event.key() <= Qt::Key_9)
                return key(THearingKey::Speed, event.key() - Qt::Key_0);
            return std::nullopt;
    }
}

}  // namespace

FormMainWindow::FormMainWindow() {
    InstallFontSubstitutes();
    InstallAccessibleFactory();
    BuildLayout();
    WireEvents();
    Session.Start();
}

// Tearing the window down moves the focus, and the selector takes a focus loss as a pick when
// it holds an entry's text: no widget may reach back into a window being destroyed.
FormMainWindow::~FormMainWindow() { UnwireEvents(); }

// The widgets of the layout's rows, each in its parent at its place, in the window's tab order.
void FormMainWindow::BuildLayout() {
    std::map<std::string_view, QWidget*> made;
    for (const TLayoutRow& row : kFormLayout) {
        QWidget* widget = this;
        if (row.Kind == TControlKind::Form) {
            setWindowTitle(ToQString(Form.Caption));
            setAutoFillBackground(true);
            resize(GeometryOf(row).size());
        } else {
            widget = MakeWidget(row, made);
        }
        if (row.Font != nullptr) widget->setFont(FontOf(*row.Font));
        if (!row.AccessibleName.empty()) {
            widget->setAccessibleName(ToQString(std::string(row.AccessibleName)));
            // The list's own field is read as the list.
            if (auto* list = qobject_cast<QComboBox*>(widget)) {
                list->lineEdit()->setAccessibleName(widget->accessibleName());
            }
        }
        SetAlign(widget, row.Align);
        widget->setObjectName(ToQString(row.Name));
        made[row.Name] = widget;
    }
    for (const TControl* control : Form.Controls())
        widgets_[control->Name()] = made.at(control->Name());
    const auto widget = [&made](const TControl& control) { return made.at(control.Name()); };
    PanelMain = static_cast<Panel*>(widget(Form.PanelMain));
    ImageZahyou = static_cast<ZahyouImage*>(widget(Form.ImageZahyou));
    PanelOne = static_cast<Panel*>(widget(Form.PanelOne));
    EditOne = static_cast<QLineEdit*>(widget(Form.EditOne));
    PanelGenten = static_cast<Panel*>(widget(Form.PanelGenten));
    ButtonGenten = static_cast<QPushButton*>(widget(Form.ButtonGenten));
    PanelByouga = static_cast<Panel*>(widget(Form.PanelByouga));
    ButtonByouga = static_cast<QPushButton*>(widget(Form.ButtonByouga));
    PanelClose = static_cast<Panel*>(widget(Form.PanelClose));
    ButtonClose = static_cast<QPushButton*>(widget(Form.ButtonClose));
    PanelKansuu = static_cast<Panel*>(widget(Form.PanelKansuu));
    PanelSentaku = static_cast<Panel*>(widget(Form.PanelSentaku));
    ComboBoxKansuu = static_cast<ComboBox*>(widget(Form.ComboBoxKansuu));
    ButtonOne = static_cast<QPushButton*>(widget(Form.ButtonOne));
    PanelG = static_cast<Panel*>(widget(Form.PanelG));
    EditKousuu = static_cast<QLineEdit*>(widget(Form.EditKousuu));
    UpDownKousuu = static_cast<UpDown*>(made.at("UpDownKousuu"));
    LabelKousuu = static_cast<QLabel*>(widget(Form.LabelKousuu));
    AnnouncerZahyou = new Announcer(this);
    SoundZahyou = new SoundPlayer(this);
    ShowControls();

    const auto tabOrder = Form.TabOrder();
    for (std::size_t k = 1; k < tabOrder.size(); ++k) {
        setTabOrder(WidgetOf(tabOrder[k - 1]->Name()), WidgetOf(tabOrder[k]->Name()));
    }

    // Laid out now: the start-up command already needs the graph area at its layout size.
    AlignControls(this, rect());
}

// The widget of a row, in its parent made before it.
QWidget* FormMainWindow::MakeWidget(const TLayoutRow& row,
                                    const std::map<std::string_view, QWidget*>& made) {
    QWidget* parent = made.at(row.Parent);
    const QRect geometry = GeometryOf(row);
    const QString caption = ToQString(std::string(row.Caption));
    switch (row.Kind) {
        case TControlKind::Panel:
            return new Panel(parent, geometry, caption,
                             row.CaptionLeft ? Qt::AlignLeft : Qt::AlignHCenter);
        case TControlKind::Image: {
            auto* area = new ZahyouImage(parent, geometry);
            // Reached by the keyboard while enabled, in the origin mode.
            area->setFocusPolicy(Qt::StrongFocus);
            return area;
        }
        case TControlKind::Edit: {
            auto* field = new QLineEdit(caption, parent);
            field->setGeometry(geometry);
            MakeTextField(field);
            return field;
        }
        case TControlKind::Button: {
            auto* button = new QPushButton(caption, parent);
            // Enter presses a focused button as Space does; outside a dialog none is a default.
            button->setAutoDefault(true);
            button->setGeometry(geometry);
            return button;
        }
        case TControlKind::Label: {
            auto* label = new QLabel(caption, parent);
            label->setGeometry(geometry);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (row.Font != nullptr && row.Font->Red) PaintRed(label);
            return label;
        }
        case TControlKind::ComboBox:
            return new ComboBox(parent, geometry, row.ItemHeight);
        case TControlKind::UpDown:
            return new UpDown(parent, geometry, static_cast<QLineEdit*>(made.at(row.Associate)),
                              TUpDown::RepeatDelay, TUpDown::RepeatInterval);
        case TControlKind::Form:
            break;
    }
    return nullptr;
}

// The user's actions go to the session; what the program changes in the controls comes back here.
void FormMainWindow::WireEvents() {
    tellLater_ = new QTimer(this);
    tellLater_->setSingleShot(true);
    connect(tellLater_, &QTimer::timeout, this, [this] { AnnouncerZahyou->Say(toTell_); });
    connect(ComboBoxKansuu, &QComboBox::activated, this,
            [this](int index) { Act(TListPicked{index}); });
    connect(ComboBoxKansuu->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        Act(TTyped{Form.ComboBoxKansuu.Name(), text.toStdString()});
    });
    ComboBoxKansuu->OnStep = [this](int delta) { Act(TListStepped{delta}); };
    // Every button and field of the layout, by its control's name.
    for (const TControl* control : Form.Controls()) {
        const std::string_view name = control->Name();
        if (control->Layout.Kind == TControlKind::Button) {
            connect(static_cast<QPushButton*>(WidgetOf(name)), &QPushButton::clicked, this,
                    [this, name] { Act(TClick{name}); });
        } else if (control->Layout.Kind == TControlKind::Edit) {
            connect(static_cast<QLineEdit*>(WidgetOf(name)), &QLineEdit::textChanged, this,
                    [this, name](const QString& text) {
                        Act(TTyped{name, text.toStdString()});
                    });
        }
    }
    // The window hears where the focus goes within it; a box or another program taking it is no
    // move (the focus comes back to where it was).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        const std::string_view control = ControlHolding(now);
        if (!control.empty()) Act(TFocused{control});
    });
    UpDownKousuu->OnStep = [this](int delta) { Act(TSpinStepped{delta}); };
    UpDownKousuu->OnValue = [this] {
        const TUpDown& upDown = Form.UpDownKousuu;
        return UpDownValue{upDown.Min(), upDown.Max(), upDown.Position()};
    };
    // The origin follows the pointer unspoken; where it is fixed is told.
    ImageZahyou->OnMouseMove = [this](QPoint p) { Act(TPointerMoved{p.x(), p.y()}); };
    ImageZahyou->OnMouseDown = [this] { Act(TPointerPressed{}); };
    ImageZahyou->installEventFilter(this);
    // From every control of the window, also while the origin follows, with or without Shift.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::ALT | Qt::Key_T), QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_T)}) {
        auto* hearing = new QShortcut(keys, this);
        hearing->setContext(Qt::WindowShortcut);
        connect(hearing, &QShortcut::activated, this, [this] {
            Hear(THearingKeyDown{.Key = THearingKey::Toggle, .Shift = false, .Digit = 0});
        });
    }
    ComboBoxKansuu->view()->installEventFilter(this);

    Form.OnDisplayChange = [this] { ShowControls(); };
}

void FormMainWindow::Hear(const THearingKeyDown& key) {
    const bool entering = !Session.Hearing() && key.Key == THearingKey::Toggle;
    if (entering) KeepSelection();
    tellLater_->stop();
    TActed acted = Session.Act(key);
    ShowControls();
    if (!Session.Hearing()) RestoreSelection();
    if (acted.Sound.empty()) {
        if (!acted.Told.empty()) AnnouncerZahyou->Say(ToQString(acted.Told));
        return;
    }
    SoundZahyou->Play(acted.Sound);
    if (acted.Told.empty()) return;
    toTell_ = ToQString(acted.Told);
    tellLater_->start(static_cast<int>(acted.Sound.size() / 2 * 1000 / SoundRate));
}

// A later action drops the words still to be told. An action that leaves the hearing mode (the
// focus moved away by Tab or a click) ends its sound and shows the window out of the mode.
TActed FormMainWindow::Act(const TAction& action) {
    const bool hearing = Session.Hearing();
    tellLater_->stop();
    TActed acted = Session.Act(action);
    if (!acted.Told.empty()) AnnouncerZahyou->Say(ToQString(acted.Told));
    if (hearing && !Session.Hearing()) ShowControls();
    return acted;
}

// The function list holds the focus for its own field.
void FormMainWindow::KeepSelection() {
    QWidget* focus = QApplication::focusWidget();
    auto* field = qobject_cast<QLineEdit*>(focus);
    if (const auto* list = qobject_cast<QComboBox*>(focus)) field = list->lineEdit();
    keptSelection_ = {};
    if (field == nullptr || !field->hasSelectedText()) return;
    keptSelection_ = {.Holder = focus,
                      .Field = field,
                      .Start = field->selectionStart(),
                      .Length = field->selectionLength(),
                      .Backwards = field->cursorPosition() == field->selectionStart()};
}

// Only where the focus came back to the field; Tab selects the whole text of the next one.
void FormMainWindow::RestoreSelection() {
    const TKeptSelection kept = std::exchange(keptSelection_, {});
    if (!kept.Field || !kept.Holder || !kept.Holder->hasFocus()) return;
    if (kept.Backwards) {
        kept.Field->setSelection(kept.Start + kept.Length, -kept.Length);
    } else {
        kept.Field->setSelection(kept.Start, kept.Length);
    }
}

bool FormMainWindow::HearFromDropDown(QObject* watched, QEvent* event) {
    if (watched != ComboBoxKansuu->view() || event->type() != QEvent::KeyPress) return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers =
        keyEvent->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (keyEvent->key() != Qt::Key_T || modifiers != Qt::AltModifier) return false;
    ComboBoxKansuu->hidePopup();
    Hear(THearingKeyDown{.Key = THearingKey::Toggle, .Shift = false, .Digit = 0});
    return true;
}

void FormMainWindow::UnwireEvents() {
    for (const QObject* widget : std::initializer_list<const QObject*>{
             ComboBoxKansuu, ComboBoxKansuu->lineEdit(), ButtonByouga, ButtonOne, EditOne,
             EditKousuu, ButtonGenten, ButtonClose}) {
        disconnect(widget, nullptr, this, nullptr);
    }
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    Form.OnDisplayChange = nullptr;
    ComboBoxKansuu->OnStep = nullptr;
    UpDownKousuu->OnStep = nullptr;
    UpDownKousuu->OnValue = nullptr;
    ImageZahyou->removeEventFilter(this);
    ComboBoxKansuu->view()->removeEventFilter(this);
    ImageZahyou->OnMouseMove = nullptr;
    ImageZahyou->OnMouseDown = nullptr;
}

// Every widget as the session's state says. A widget that shows it already is left alone, so that
// a field keeps its caret and undo; the focus is moved only when the window has moved it, and
// first: a focused widget that is disabled hands the focus on by itself, to a control the window
// did not choose (the graph area as the hearing mode ends). Out of the mode nothing plays.
void FormMainWindow::ShowControls() {
    const TFormState state = Session.State();
    if (state.Focus != shownFocus_) {
        shownFocus_ = state.Focus;
        if (QWidget* widget = WidgetOf(shownFocus_)) {
            const TControlState* control = state.Control(shownFocus_);
            if (control != nullptr && control->Enabled) widget->setEnabled(true);
            widget->setFocus(Qt::OtherFocusReason);
        }
    }
    if (!state.Hearing) SoundZahyou->Stop();
    for (const TControlState& control : state.Controls) {
        ShowControl(control, state, WidgetOf(control.Name));
    }
}

void FormMainWindow::ShowControl(const TControlState& control, const TFormState& state,
                                 QWidget* widget) {
    const QString text = ToQString(control.Text.value_or(std::string()));
    const auto show = [&text](auto* shown) {
        if (shown->text() != text) shown->setText(text);
    };
    switch (control.Kind) {
        case TControlKind::Panel:
            ShowPanel(control, static_cast<Panel*>(widget), text);
            break;
        case TControlKind::Button:
            show(static_cast<QPushButton*>(widget));
            break;
        case TControlKind::Label:
            show(static_cast<QLabel*>(widget));
            break;
        case TControlKind::Edit:
            show(static_cast<QLineEdit*>(widget));
            break;
        case TControlKind::ComboBox:
            ShowComboBoxKansuu(state, text);
            break;
        case TControlKind::Image:
            widget->setEnabled(control.Enabled);
            static_cast<ZahyouImage*>(widget)->SetDescription(ToQString(state.Description));
            break;
        case TControlKind::Form:
        case TControlKind::UpDown:
            break;
    }
}

// A panel's caption, and the size in points of its font once the program has set one.
void FormMainWindow::ShowPanel(const TControlState& control, Panel* panel, const QString& caption) {
    if (control.FontSize > 0 && panel->font().pointSize() != control.FontSize) {
        QFont font = panel->font();
        font.setPointSize(control.FontSize);
        panel->setFont(font);
    }
    if (panel->Caption() != caption) panel->SetCaption(caption);
}

void FormMainWindow::ShowComboBoxKansuu(const TFormState& state, const QString& text) {
    QStringList items;
    for (const std::string& item : state.Items) items.append(ToQString(item));
    QStringList shown;
    for (int i = 0; i < ComboBoxKansuu->count(); ++i) shown.append(ComboBoxKansuu->itemText(i));
    if (items != shown) {
        ComboBoxKansuu->clear();
        ComboBoxKansuu->addItems(items);
    }
    if (state.ItemIndex >= 0) ComboBoxKansuu->setCurrentIndex(state.ItemIndex);
    if (ComboBoxKansuu->currentText() != text) ComboBoxKansuu->setEditText(text);
}

QWidget* FormMainWindow::WidgetOf(std::string_view name) const {
    const auto found = widgets_.find(name);
    return found != widgets_.end() ? found->second : nullptr;
}

// The selector's field is a widget of its own inside it.
std::string_view FormMainWindow::ControlHolding(const QWidget* widget) const {
    if (widget == nullptr) return {};
    for (const TControl* control : Form.TabOrder()) {
        const QWidget* holder = WidgetOf(control->Name());
        if (holder == widget || holder->isAncestorOf(widget)) return control->Name();
    }
    return {};
}

// Along an axis where the frame is larger than the desktop, its start is the desktop's: the title
// bar and the function list stay on the screen, and what does not fit runs off its far side.
QPoint CentredFramePosition(const QRect& desktop, const QSize& frame) {
    return {desktop.x() + std::max(0, (desktop.width() - frame.width()) / 2),
            desktop.y() + std::max(0, (desktop.height() - frame.height()) / 2)};
}

// A window manager adds its frame once the window is shown: the window is centred again when it is
// first exposed, by then in its frame.
void FormMainWindow::ShowCentred() {
    show();
    CentreFrame();
    windowHandle()->installEventFilter(this);
}

// Through the window handle: QWidget::move skips a move to where its own, possibly outdated,
// geometry already says the window is.
void FormMainWindow::CentreFrame() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        windowHandle()->setFramePosition(
            CentredFramePosition(screen->availableGeometry(), frameGeometry().size()));
    }
}

bool FormMainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (HearFromDropDown(watched, event)) return true;
    if (watched == ImageZahyou && event->type() == QEvent::KeyPress && Session.Hearing()) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) return false;
        if (const std::optional<THearingKeyDown> key = HearingKey(*keyEvent)) Hear(*key);
        return true;
    }
    if (watched == ImageZahyou && event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const std::optional<TKey> key = ZahyouKey(keyEvent->key());
        const bool shift = keyEvent->modifiers() & Qt::ShiftModifier;
        if (key && Act(TKeyDown{Form.ImageZahyou.Name(), *key, shift}).KeyTaken) return true;
    }
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        CentreFrame();
    }
    return QWidget::eventFilter(watched, event);
}

Canvas& FormMainWindow::ZahyouCanvas() { return ImageZahyou->Canvas(); }

std::int32_t FormMainWindow::ZahyouWidth() const { return ImageZahyou->width(); }

std::int32_t FormMainWindow::ZahyouHeight() const { return ImageZahyou->height(); }

// Wayland does not let a program move the pointer: there the origin follows the pointer from its
// first move over the graph area.
void FormMainWindow::PlacePointer(std::int32_t x, std::int32_t y) {
    if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        QCursor::setPos(ImageZahyou->mapToGlobal(QPoint(x, y)));
    }
}

void FormMainWindow::ShowPicture() { ImageZahyou->update(); }

// What the failed command drew is on screen before its error box opens.
void FormMainWindow::ShowFailure(const std::string& text) {
    ImageZahyou->repaint();
    ShowFailureText(this, ToQString(text));
}

void FormMainWindow::Close() { close(); }

void FormMainWindow::resizeEvent(QResizeEvent*) { AlignControls(this, rect()); }

}  // namespace kinji
