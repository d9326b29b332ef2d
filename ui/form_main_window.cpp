#include "ui/form_main_window.h"

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>
#include <optional>

#include "controls/accessible.h"
#include "controls/align.h"
#include "controls/fonts.h"
#include "ui/failure_display.h"
#include "ui/qt_text.h"

namespace kinji {

namespace {

constexpr QSize kClientSize(1020, 556);

// A screen reader names a control by its caption unless the control has a name of its own.
void SetAccessibleName(QWidget* widget, const TControl& control) {
    if (!control.AccessibleName.empty())
        widget->setAccessibleName(ToQString(control.AccessibleName));
}

// Enter presses a focused button as Space does; outside a dialog none is a default button.
QPushButton* NewButton(QWidget* parent, QRect geometry, const TButton& button) {
    auto* widget = new QPushButton(ToQString(button.Caption), parent);
    widget->setAutoDefault(true);
    widget->setGeometry(geometry);
    SetAccessibleName(widget, button);
    return widget;
}

QLineEdit* NewEdit(QWidget* parent, QRect geometry, const TEdit& edit) {
    auto* widget = new QLineEdit(ToQString(edit.Text()), parent);
    widget->setGeometry(geometry);
    SetAccessibleName(widget, edit);
    return widget;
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

}  // namespace

FormMainWindow::FormMainWindow() {
    InstallFontSubstitutes();
    InstallAccessibleFactory();
    BuildLayout();
    WireEvents();
    Form.FormCreate();
}

// Tearing the window down moves the focus, and the selector takes a focus loss as a pick when
// it holds an entry's text: no widget may reach back into a window being destroyed.
FormMainWindow::~FormMainWindow() { UnwireEvents(); }

// The widgets at their layout positions; the tab order follows the layout within each parent.
void FormMainWindow::BuildLayout() {
    setWindowTitle(ToQString(Form.Caption));
    setFont(LayoutFont(u"ＭＳ Ｐゴシック", 12));
    setAutoFillBackground(true);
    resize(kClientSize);

    PanelKansuu = new Panel(this, QRect(0, 0, 1020, 53));
    SetAlign(PanelKansuu, TAlign::alTop);
    PanelSentaku = new Panel(PanelKansuu, QRect(1, 1, 200, 51));
    SetAlign(PanelSentaku, TAlign::alLeft);
    ComboBoxKansuu = new ComboBox(PanelSentaku, QRect(9, 12, 189, 23), 15);
    ComboBoxKansuu->setFont(LayoutFont(u"ＭＳ 明朝", 15));
    ShowComboBoxKansuu();
    PanelG = new Panel(PanelKansuu, QRect(201, 1, 818, 51), {}, Qt::AlignLeft);
    SetAlign(PanelG, TAlign::alClient);
    PanelG->setFont(LayoutFont(u"ＭＳ 明朝", 13));

    ImageZahyou = new ZahyouImage(this, QRect(0, 53, 1020, 462));
    SetAlign(ImageZahyou, TAlign::alClient);
    // Reached by the keyboard while enabled, in the origin mode.
    ImageZahyou->setFocusPolicy(Qt::StrongFocus);
    SetAccessibleName(ImageZahyou, Form.ImageZahyou);
    ImageZahyou->installEventFilter(this);
    ImageZahyou->setEnabled(Form.ImageZahyou.Enabled());

    PanelMain = new Panel(this, QRect(0, 515, 1020, 41));
    SetAlign(PanelMain, TAlign::alBottom);
    PanelMain->setFont(LayoutFont(u"ＭＳ ゴシック", 16));

    PanelOne = new Panel(PanelMain, QRect(1, 1, 232, 39), ToQString(Form.PanelOne.Caption()));
    SetAlign(PanelOne, TAlign::alLeft);
    EditOne = NewEdit(PanelOne, QRect(80, 8, 33, 24), Form.EditOne);
    ButtonOne = NewButton(PanelOne, QRect(186, 8, 41, 25), Form.ButtonOne);

    PanelGenten = new Panel(PanelMain, QRect(233, 1, 128, 39),
                            ToQString(Form.PanelGenten.Caption()), Qt::AlignLeft);
    SetAlign(PanelGenten, TAlign::alLeft);
    ButtonGenten = NewButton(PanelGenten, QRect(69, 8, 41, 25), Form.ButtonGenten);

    PanelByouga = new Panel(PanelMain, QRect(361, 1, 545, 39),
                            ToQString(Form.PanelByouga.Caption()), Qt::AlignLeft);
    SetAlign(PanelByouga, TAlign::alClient);
    LabelKousuu = new QLabel(ToQString(Form.LabelKousuu.Caption()), PanelByouga);
    LabelKousuu->setGeometry(115, 11, 55, 21);
    LabelKousuu->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelKousuu->setAutoFillBackground(true);
    QFont labelFont = LayoutFont(u"ＭＳ ゴシック", 16);
    labelFont.setBold(true);
    LabelKousuu->setFont(labelFont);
    // On the panel's face colour a label would write in the button text colour.
    LabelKousuu->setForegroundRole(QPalette::WindowText);
    QPalette labelPalette = LabelKousuu->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::red);
    labelPalette.setColor(QPalette::Window, labelPalette.color(QPalette::Button));
    LabelKousuu->setPalette(labelPalette);
    EditKousuu = NewEdit(PanelByouga, QRect(395, 7, 26, 24), Form.EditKousuu);
    UpDownKousuu = new UpDown(PanelByouga, QRect(421, 7, 15, 24), EditKousuu, TUpDown::RepeatDelay,
                              TUpDown::RepeatInterval);
    ButtonByouga = NewButton(PanelByouga, QRect(499, 7, 40, 25), Form.ButtonByouga);

    PanelClose = new Panel(PanelMain, QRect(906, 1, 113, 39));
    SetAlign(PanelClose, TAlign::alRight);
    ButtonClose = NewButton(PanelClose, QRect(22, 8, 75, 25), Form.ButtonClose);

    const auto tabOrder = Form.TabOrder();
    for (std::size_t k = 1; k < tabOrder.size(); ++k) {
        setTabOrder(WidgetOf(tabOrder[k - 1].Control), WidgetOf(tabOrder[k].Control));
    }

    // Laid out now: the start-up command already needs the graph area at its layout size.
    AlignControls(this, rect());
}

// The user's actions go to the controls; what the program changes in them comes back here.
void FormMainWindow::WireEvents() {
    connect(ComboBoxKansuu, &QComboBox::activated, this,
            [this](int index) { Form.ComboBoxKansuu.Picked(index); });
    connect(ComboBoxKansuu->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { Form.ComboBoxKansuu.Typed(text.toStdString()); });
    connect(ButtonByouga, &QPushButton::clicked, this, [this] { Form.ButtonByouga.Click(); });
    connect(ButtonOne, &QPushButton::clicked, this, [this] { Form.ButtonOne.Click(); });
    ComboBoxKansuu->OnStep = [this](int delta) { Form.ComboBoxKansuu.Stepped(delta); };
    connect(EditOne, &QLineEdit::textChanged, this,
            [this](const QString& text) { Form.EditOne.Typed(text.toStdString()); });
    // The window hears where the focus goes within it; a box or another program taking it is no
    // move (the focus comes back to where it was).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (const TControl* control = ControlHolding(now)) Form.FocusEntered(*control);
    });
    connect(EditKousuu, &QLineEdit::textChanged, this,
            [this](const QString& text) { Form.EditKousuu.Typed(text.toStdString()); });
    UpDownKousuu->OnStep = [this](int delta) { Form.UpDownKousuu.Step(delta); };
    UpDownKousuu->OnValue = [this] {
        TUpDown& upDown = Form.UpDownKousuu;
        return UpDownValue{upDown.Min(), upDown.Max(), upDown.Position()};
    };
    connect(ButtonGenten, &QPushButton::clicked, this, [this] { Form.ButtonGenten.Click(); });
    ImageZahyou->OnMouseMove = [this](QPoint p) { Form.ImageZahyou.MouseMove(p.x(), p.y()); };
    ImageZahyou->OnMouseDown = [this] { Form.ImageZahyou.MouseDown(); };
    connect(ButtonClose, &QPushButton::clicked, this, [this] { Form.ButtonClose.Click(); });

    Form.ComboBoxKansuu.OnDisplayChange = [this] { ShowComboBoxKansuu(); };
    Form.PanelG.OnDisplayChange = [this] { ShowPanelG(); };
    Form.EditKousuu.OnDisplayChange = [this] {
        EditKousuu->setText(ToQString(Form.EditKousuu.Text()));
    };
    // The degree drawn last is also told with the button that draws the next one, where a
    // screen reader is when the button has been pressed.
    Form.LabelKousuu.OnDisplayChange = [this] {
        const QString caption = ToQString(Form.LabelKousuu.Caption());
        LabelKousuu->setText(caption);
        ButtonByouga->setAccessibleDescription(caption);
    };
    Form.ImageZahyou.OnDisplayChange = [this] { ShowImageZahyou(); };
    Form.OnActiveControlChange = [this] {
        if (QWidget* widget = WidgetOf(Form.ActiveControl()))
            widget->setFocus(Qt::OtherFocusReason);
    };
}

void FormMainWindow::UnwireEvents() {
    for (const QObject* widget : std::initializer_list<const QObject*>{
             ComboBoxKansuu, ComboBoxKansuu->lineEdit(), ButtonByouga, ButtonOne, EditOne,
             EditKousuu, ButtonGenten, ButtonClose}) {
        disconnect(widget, nullptr, this, nullptr);
    }
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    Form.OnActiveControlChange = nullptr;
    ComboBoxKansuu->OnStep = nullptr;
    UpDownKousuu->OnStep = nullptr;
    UpDownKousuu->OnValue = nullptr;
    ImageZahyou->removeEventFilter(this);
    ImageZahyou->OnMouseMove = nullptr;
    ImageZahyou->OnMouseDown = nullptr;
}

void FormMainWindow::ShowComboBoxKansuu() {
    const TComboBox& combo = Form.ComboBoxKansuu;
    QStringList items;
    for (const std::string& item : combo.Items()) items.append(ToQString(item));
    QStringList shown;
    for (int i = 0; i < ComboBoxKansuu->count(); ++i) shown.append(ComboBoxKansuu->itemText(i));
    if (items != shown) {
        ComboBoxKansuu->clear();
        ComboBoxKansuu->addItems(items);
    }
    if (combo.ItemIndex() >= 0) {
        ComboBoxKansuu->setCurrentIndex(combo.ItemIndex());
    } else {
        ComboBoxKansuu->setEditText(ToQString(combo.Text()));
    }
}

// Where the focus goes in the origin mode is the window's to say (Form.OnActiveControlChange).
void FormMainWindow::ShowImageZahyou() {
    ImageZahyou->setEnabled(Form.ImageZahyou.Enabled());
    ImageZahyou->setAccessibleDescription(ToQString(Form.ImageZahyou.Description()));
}

QWidget* FormMainWindow::WidgetOf(const TControl* control) const {
    const std::pair<const TControl*, QWidget*> widgets[] = {
        {&Form.EditOne, EditOne},           {&Form.ButtonOne, ButtonOne},
        {&Form.ButtonGenten, ButtonGenten}, {&Form.ImageZahyou, ImageZahyou},
        {&Form.ButtonByouga, ButtonByouga}, {&Form.EditKousuu, EditKousuu},
        {&Form.ButtonClose, ButtonClose},   {&Form.ComboBoxKansuu, ComboBoxKansuu},
    };
    for (const auto& [c, widget] : widgets) {
        if (c == control) return widget;
    }
    return nullptr;
}

// The selector's field is a widget of its own inside it.
const TControl* FormMainWindow::ControlHolding(const QWidget* widget) const {
    if (widget == nullptr) return nullptr;
    for (const TFormMain::TTabStop& stop : Form.TabOrder()) {
        const QWidget* holder = WidgetOf(stop.Control);
        if (holder == widget || holder->isAncestorOf(widget)) return stop.Control;
    }
    return nullptr;
}

void FormMainWindow::ShowPanelG() {
    if (Form.PanelG.FontSize() > 0) {
        QFont font = PanelG->font();
        font.setPointSize(Form.PanelG.FontSize());
        PanelG->setFont(font);
    }
    PanelG->SetCaption(ToQString(Form.PanelG.Caption()));
}

QPoint CentredFramePosition(const QRect& desktop, const QSize& frame) {
    return {desktop.x() + (desktop.width() - frame.width()) / 2,
            desktop.y() + (desktop.height() - frame.height()) / 2};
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
    if (watched == ImageZahyou && event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const std::optional<TKey> key = ZahyouKey(keyEvent->key());
        if (key && Form.ImageZahyou.KeyDown(*key, keyEvent->modifiers() & Qt::ShiftModifier)) {
            return true;
        }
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
