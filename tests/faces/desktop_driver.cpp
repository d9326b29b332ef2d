// The desktop window driven from standard input, for the comparison with the browser page: one
// user action a line, answered by one JSON line with what the user then sees. The first line
// written is the window's layout. The real error box stays in place: where the focus goes around
// it is part of what is compared.
//
// An error box runs a nested event loop inside the action that failed, so every action runs
// from a timer, and the window counts as settled once every action frame still open is waiting
// in a visible modal box, seen on two polls in a row so that events posted meanwhile have run.
// A box may also open from an event that an action posted (the pointer that the origin button
// moves): so it is also every nested event loop that must be a visible box. The next action then
// starts from a timer too, inside the box's loop when one is open.
//
// With --managed a window manager runs (the faces test's openbox) and activates the window again
// when a box closes; without, the driver does so itself, where nothing else would (the offscreen
// platform, a bare X server).

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/form_main_window.h"
#include "web/form_json.h"

namespace kinji {
namespace {

using Step = std::function<void()>;
using NamedWidget = std::pair<QString, QWidget*>;

// A panel is clicked this far inside its bottom-left corner, where none of its children is.
constexpr int kPanelInset = 3;

// 32-bit FNV-1a over the picture, each pixel as R<<16|G<<8|B in four little-endian bytes.
std::uint32_t PictureHash(const QImage& image) {
    std::uint32_t hash = 2166136261u;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t value = image.pixel(x, y) & 0xFFFFFFu;
            for (int byte = 0; byte < 4; ++byte) {
                hash ^= (value >> (8 * byte)) & 0xFFu;
                hash *= 16777619u;
            }
        }
    }
    return hash;
}

void WriteLine(const QJsonObject& object) {
    const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QMessageBox* OpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box != nullptr && box->isVisible() ? box : nullptr;
}

int VisibleModalWindows() {
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        count += widget->isVisible() && widget->isModal();
    }
    return count;
}

// How far inside a field's right end it is clicked, and the room left for the list's arrow (more
// than either face draws).
constexpr int kFieldEndInset = 2;
constexpr int kListArrow = 28;

// How long an answer waits for the window manager to activate the window.
constexpr qint64 kActivationMs = 2000;

// Where a click on the widget lands, in its own coordinates.
QPoint ClickPoint(const QWidget* widget) {
    if (dynamic_cast<const Panel*>(widget) != nullptr) {
        return {kPanelInset, widget->height() - 1 - kPanelInset};
    }
    // A text field is clicked after its text (left of the list's arrow): where a click between two
    // characters puts the caret depends on each face's glyph positions.
    if (dynamic_cast<const QComboBox*>(widget) != nullptr) {
        return {widget->width() - 1 - kFieldEndInset - kListArrow, widget->height() / 2};
    }
    if (dynamic_cast<const QLineEdit*>(widget) != nullptr) {
        return {widget->width() - 1 - kFieldEndInset, widget->height() / 2};
    }
    return {widget->width() / 2, widget->height() / 2};
}

// Mouse events go to the widget's top-level window at the widget's point, as the window system
// delivers them: Qt finds the widget under the pointer, moves the focus and blocks a window
// behind a modal box.
void Mouse(QTest::MouseAction action, QWidget* widget, QPoint at,
           Qt::MouseButton button = Qt::LeftButton) {
    QWidget* top = widget->window();
    const QPoint point = widget->mapTo(top, at);
    switch (action) {
        case QTest::MousePress:
            QTest::mousePress(top->windowHandle(), button, {}, point);
            break;
        case QTest::MouseRelease:
            QTest::mouseRelease(top->windowHandle(), button, {}, point);
            break;
        case QTest::MouseMove:
            QTest::mouseMove(top->windowHandle(), point);
            break;
        default:
            QTest::mouseClick(top->windowHandle(), button, {}, point);
            break;
    }
}

// The keys travel to the widget with the focus; in a box that is the box's button.
QWidget* KeyTarget(QWidget* window) {
    if (QWidget* focused = QApplication::focusWidget()) return focused;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return window;
}

template <typename T, std::size_t N>
std::optional<T> Lookup(const std::pair<const char*, T> (&table)[N], const QString& name) {
    for (const auto& [entry, value] : table) {
        if (name == QLatin1String(entry)) return value;
    }
    return std::nullopt;
}

// A key by the name the page's side uses too (Tab, Left, PageDown, Return, a letter, a digit, ...)
// with its modifiers (Ctrl+A, Shift+Tab); Shift+Tab arrives as Backtab, as a keyboard sends it.
std::optional<QKeyCombination> ParseKey(const QString& text) {
    static const std::pair<const char*, Qt::Key> kNamed[] = {
        {"Tab", Qt::Key_Tab},       {"Left", Qt::Key_Left},   {"Up", Qt::Key_Up},
        {"Right", Qt::Key_Right},   {"Down", Qt::Key_Down},   {"PageDown", Qt::Key_PageDown},
        {"Return", Qt::Key_Return}, {"Space", Qt::Key_Space}, {"Escape", Qt::Key_Escape},
        {"Home", Qt::Key_Home},     {"End", Qt::Key_End}};
    static const std::pair<const char*, Qt::KeyboardModifier> kModifiers[] = {
        {"Ctrl", Qt::ControlModifier}, {"Shift", Qt::ShiftModifier}, {"Alt", Qt::AltModifier}};
    QStringList parts = text.split('+');
    const QString name = parts.takeLast();
    Qt::KeyboardModifiers modifiers;
    for (const QString& part : parts) {
        const auto modifier = Lookup(kModifiers, part);
        if (!modifier) return std::nullopt;
        modifiers |= *modifier;
    }
    std::optional<Qt::Key> key = Lookup(kNamed, name);
    const bool letterOrDigit =
        name.size() == 1 && ((name[0] >= QChar('A') && name[0] <= QChar('Z')) ||
                             (name[0] >= QChar('0') && name[0] <= QChar('9')));
    if (!key && letterOrDigit) {
        key = static_cast<Qt::Key>(name[0].unicode());
    }
    if (!key) return std::nullopt;
    if (*key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier)) key = Qt::Key_Backtab;
    return QKeyCombination(modifiers, *key);
}

// The text a keyboard sends with the key: none with Ctrl held, as the page's keys have none.
QString KeyText(QKeyCombination key) {
    if (key.keyboardModifiers() & Qt::ControlModifier) return {};
    const int code = key.key();
    switch (code) {
        case Qt::Key_Space:
            return QStringLiteral(" ");
        case Qt::Key_Return:
            return QStringLiteral("\r");
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return QStringLiteral("\t");
        case Qt::Key_Escape:
            return QStringLiteral("\x1b");
        default:
            break;
    }
    if (code >= Qt::Key_0 && code <= Qt::Key_9) return QString(QChar(code));
    if (code < Qt::Key_A || code > Qt::Key_Z) return {};
    const QChar letter(code);
    return key.keyboardModifiers() & Qt::ShiftModifier ? QString(letter)
                                                       : QString(letter.toLower());
}

// The key that types the character: its own key for a printable ASCII character (a space presses a
// focused button, as it does on the page), none for a character only an input method types.
Qt::Key TypedKey(char32_t c) {
    if (c < U' ' || c > U'~') return Qt::Key_unknown;
    return static_cast<Qt::Key>(QChar(static_cast<char16_t>(c)).toUpper().unicode());
}

class Driver {
  public:
    Driver(FormMainWindow& form, bool managed) : form_(form), managed_(managed) {
        poll_.setInterval(1);
        QObject::connect(&poll_, &QTimer::timeout, &form_, [this] { Poll(); });
    }

    void Start() {
        WriteLine({{QStringLiteral("layout"), Layout()}});
        poll_.start();
        ReadCommand();
    }

  private:
    // The window's controls by the names the page gives its elements, the box's button apart.
    std::vector<NamedWidget> Controls() const {
        return {{"ComboBoxKansuu", form_.ComboBoxKansuu},
                {"EditOne", form_.EditOne},
                {"ButtonOne", form_.ButtonOne},
                {"ButtonGenten", form_.ButtonGenten},
                {"ButtonByouga", form_.ButtonByouga},
                {"EditKousuu", form_.EditKousuu},
                {"ButtonClose", form_.ButtonClose},
                {"LabelKousuu", form_.LabelKousuu},
                {"ImageZahyou", form_.ImageZahyou},
                {"PanelOne", form_.PanelOne},
                {"PanelGenten", form_.PanelGenten},
                {"PanelByouga", form_.PanelByouga},
                {"PanelG", form_.PanelG},
                {"PanelSentaku", form_.PanelSentaku},
                {"PanelClose", form_.PanelClose},
                {"UpDownUp", Arrow(Qt::UpArrow)},
                {"UpDownDown", Arrow(Qt::DownArrow)}};
    }

    QToolButton* Arrow(Qt::ArrowType type) const {
        for (QToolButton* button : form_.UpDownKousuu->findChildren<QToolButton*>()) {
            if (button->arrowType() == type) return button;
        }
        return nullptr;
    }

    // The named control; "OK" is the open box's button, null without a box.
    QWidget* Control(const QString& name) const {
        if (name == QStringLiteral("OK")) {
            QMessageBox* box = OpenBox();
            return box != nullptr ? box->button(QMessageBox::Ok) : nullptr;
        }
        for (const auto& [controlName, widget] : Controls()) {
            if (controlName == name) return widget;
        }
        return nullptr;
    }

    QJsonObject Layout() const {
        QJsonObject layout;
        for (const auto& [name, widget] : Controls()) {
            const QPoint at = widget->mapTo(&form_, QPoint(0, 0));
            layout[name] = QJsonArray{at.x(), at.y(), widget->width(), widget->height()};
        }
        return layout;
    }

    QString FocusName() const {
        const QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr) return {};
        if (focused == Control(QStringLiteral("OK"))) return QStringLiteral("OK");
        // The editable list's field and its drop-down are the list to the user.
        if (focused == form_.ComboBoxKansuu->lineEdit() ||
            focused == form_.ComboBoxKansuu->view()) {
            return QStringLiteral("ComboBoxKansuu");
        }
        for (const auto& [name, widget] : Controls()) {
            if (focused == widget) return name;
        }
        return QStringLiteral("?") + focused->metaObject()->className();
    }

    QImage Picture() const {
        return ImageOf(form_.ImageZahyou->Canvas()).convertToFormat(QImage::Format_RGB32);
    }

    QJsonObject State() const {
        const QMessageBox* box = OpenBox();
        return {
            {"picture", static_cast<double>(PictureHash(Picture()))},
            {"box", box != nullptr ? QJsonValue(box->text()) : QJsonValue()},
            {"focus", FocusName()},
            {"label", form_.LabelKousuu->text()},
            {"editOne", form_.EditOne->text()},
            {"editKousuu", form_.EditKousuu->text()},
            {"combo", form_.ComboBoxKansuu->currentText()},
            {"panelG", form_.PanelG->Caption()},
            {"told", form_.AnnouncerZahyou->text()},
            // Its widget is enabled in the hearing mode too, to hold the focus.
            {"following", form_.Form.ImageZahyou.Enabled()},
            {"closed", !form_.isVisible()},
            {"session", QJsonDocument::fromJson(
                            QByteArray::fromStdString(FormStateJson(form_.Session.State())))
                            .object()},
        };
    }

    // Reads the next command and starts it. The input is read in lock step: the reader waits
    // for each answer before it writes the next line.
    void ReadCommand() {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QCoreApplication::exit(0);  // ends the box's loops too
            return;
        }
        const QString command = QString::fromStdString(line);
        const QString verb = command.section(' ', 0, 0);
        const QString rest = command.section(' ', 1);
        if (verb == QStringLiteral("save")) {
            Picture().save(rest, "PNG");
            WriteLine({});
            QTimer::singleShot(0, &form_, [this] { ReadCommand(); });
            return;
        }
        const auto steps =
            verb == QStringLiteral("state") ? std::vector<Step>() : Steps(verb, rest);
        if (!steps) {
            WriteLine({{QStringLiteral("error"), QStringLiteral("cannot do: ") + command}});
            QTimer::singleShot(0, &form_, [this] { ReadCommand(); });
            return;
        }
        steps_.assign(steps->begin(), steps->end());
        busy_ = true;
    }

    // The steps of an action, none when the action is not understood.
    std::optional<std::vector<Step>> Steps(const QString& verb, const QString& rest) {
        const QStringList words = rest.split(' ', Qt::SkipEmptyParts);
        // A mouse moves to a place before it presses there; a box that the move opens takes the
        // press that follows (the window is blocked), as it takes a user's.
        if (verb == QStringLiteral("click") && (rest == QStringLiteral("OK") || Control(rest))) {
            return std::vector<Step>{[this, rest] { MoveTo(rest); }, [this, rest] { Click(rest); }};
        }
        // The list's arrow, as the page names it.
        if (verb == QStringLiteral("click") && rest == QStringLiteral("KansuuDrop")) {
            return std::vector<Step>{
                [this] { Mouse(QTest::MouseMove, form_.ComboBoxKansuu, ListArrowPoint()); },
                [this] { ClickListArrow(); }};
        }
        if (verb == QStringLiteral("hold") && words.size() == 2 && Control(words[0]) != nullptr) {
            return std::vector<Step>{[this, words] { Hold(words[0], words[1].toInt()); }};
        }
        if (const auto key = ParseKey(rest); verb == QStringLiteral("key") && key) {
            return std::vector<Step>{[this, key = *key] { PressKey(key); }};
        }
        if (verb == QStringLiteral("type")) return TypeSteps(rest);
        if (verb == QStringLiteral("paste")) {
            return std::vector<Step>{[this, rest] { Paste(rest); }};
        }
        // A move, a press or a middle button's click at a point of the graph area.
        if ((verb == QStringLiteral("move") || verb == QStringLiteral("press") ||
             verb == QStringLiteral("middle")) &&
            words.size() == 2) {
            const QPoint at(words[0].toInt(), words[1].toInt());
            const auto move = [this, at] { Mouse(QTest::MouseMove, form_.ImageZahyou, at); };
            if (verb == QStringLiteral("move")) return std::vector<Step>{move};
            const Qt::MouseButton button =
                verb == QStringLiteral("press") ? Qt::LeftButton : Qt::MiddleButton;
            return std::vector<Step>{move, [this, at, button] {
                                         Mouse(QTest::MouseClick, form_.ImageZahyou, at, button);
                                     }};
        }
        const int index = words.value(0).toInt();
        if (verb == QStringLiteral("pick") && index >= 0 && index < form_.ComboBoxKansuu->count()) {
            // The list's arrow opens the drop-down, whose entry is clicked once it is shown.
            return std::vector<Step>{[this] { ClickListArrow(); },
                                     [this, index] { ClickListEntry(index); }};
        }
        if (verb == QStringLiteral("wheel") && words.size() == 2 && Control(words[0]) != nullptr) {
            return std::vector<Step>{[this, words] { Wheel(words[0], words[1].toInt()); }};
        }
        if (verb == QStringLiteral("away")) {
            return std::vector<Step>{[this] { SwitchAwayAndBack(); }};
        }
        // Time passing with no input: the words told once a sound has played.
        if (verb == QStringLiteral("wait") && words.size() == 1) {
            return std::vector<Step>{[ms = words[0].toInt()] { QTest::qWait(ms); }};
        }
        return std::nullopt;
    }

    void MoveTo(const QString& name) {
        if (QWidget* widget = Control(name)) Mouse(QTest::MouseMove, widget, ClickPoint(widget));
    }

    // Clicking OK without a box clicks nothing, as on the page.
    void Click(const QString& name) {
        if (QWidget* widget = Control(name)) Mouse(QTest::MouseClick, widget, ClickPoint(widget));
    }

    QPoint ListArrowPoint() const {
        const QComboBox* combo = form_.ComboBoxKansuu;
        return {combo->width() - 8, combo->height() / 2};
    }

    void ClickListArrow() { Mouse(QTest::MouseClick, form_.ComboBoxKansuu, ListArrowPoint()); }

    void Hold(const QString& name, int ms) {
        QWidget* widget = Control(name);
        Mouse(QTest::MousePress, widget, ClickPoint(widget));
        QTest::qWait(ms);
        Mouse(QTest::MouseRelease, widget, ClickPoint(widget));
    }

    // Notches of a mouse wheel over the widget, down for a positive count, as the window system
    // delivers them.
    void Wheel(const QString& name, int notches) {
        QWidget* widget = Control(name);
        const QPointF at = ClickPoint(widget);
        for (int k = 0; k < std::abs(notches); ++k) {
            QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(),
                              QPoint(0, notches > 0 ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            QApplication::sendEvent(widget, &wheel);
        }
    }

    void PressKey(QKeyCombination key) {
        QTest::sendKeyEvent(QTest::Click, KeyTarget(&form_), key.key(), KeyText(key),
                            key.keyboardModifiers());
    }

    // One step a character, so that once a character has opened a box the next goes to the box,
    // as a user's typing does.
    std::vector<Step> TypeSteps(const QString& text) {
        std::vector<Step> steps;
        for (const char32_t c : text.toUcs4()) {
            steps.push_back([this, c] {
                QTest::sendKeyEvent(QTest::Click, KeyTarget(&form_), TypedKey(c),
                                    QString::fromUcs4(&c, 1), Qt::NoModifier);
            });
        }
        return steps;
    }

    void Paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        PressKey(QKeyCombination(Qt::ControlModifier, Qt::Key_V));
    }

    // Where the drop-down did not open (the arrow's press closed it, or a failure box came
    // first), the click lands on no entry.
    void ClickListEntry(int index) {
        QAbstractItemView* view = form_.ComboBoxKansuu->view();
        if (!view->isVisible()) return;
        const QRect entry = view->visualRect(view->model()->index(index, 0));
        Mouse(QTest::MouseClick, view->viewport(), entry.center());
    }

    // Another window of the program takes the keyboard, then the window gets it back.
    void SwitchAwayAndBack() {
        const auto other = std::make_unique<QWidget>();
        other->resize(200, 100);
        other->show();
        other->activateWindow();
        if (!QTest::qWaitForWindowActive(other.get()))
            std::fputs("other window inactive\n", stderr);
        form_.activateWindow();
        if (!QTest::qWaitForWindowActive(&form_)) std::fputs("window not active again\n", stderr);
    }

    void RunNextStep() {
        Step step = std::move(steps_.front());
        steps_.pop_front();
        stepPending_ = true;
        QTimer::singleShot(0, &form_, [this, step = std::move(step)] {
            stepPending_ = false;
            ++openFrames_;
            step();
            --openFrames_;
        });
    }

    // Every action frame still open and every event loop beyond the main one wait in a box.
    bool Idle() const {
        const int boxes = VisibleModalWindows();
        const int nestedLoops = QThread::currentThread()->loopLevel() - 1;
        return !stepPending_ && openFrames_ <= boxes && nestedLoops == boxes;
    }

    // The window manager has given the keyboard to the box that opened last, or back to the
    // window once its boxes have closed.
    bool Active() const {
        const QWidget* modal = QApplication::activeModalWidget();
        const QWidget* expected = modal != nullptr ? modal : &form_;
        return QApplication::activeWindow() == expected || !form_.isVisible();
    }

    // Without a window manager: when a box has closed, nothing activates the window again, as a
    // window manager does for the window a dialog belonged to.
    bool ActivateAsAWindowManagerDoes() {
        if (managed_ || QApplication::activeWindow() != nullptr ||
            QApplication::activePopupWidget() != nullptr || !form_.isVisible()) {
            return false;
        }
        form_.activateWindow();
        return true;
    }

    // The window manager's activation may never come: where a box closes and the drop-down opens
    // straight after (a press on the list's arrow that opened the box), Qt can leave the window
    // inactive on a busy machine. After a while the answer shows the window so.
    bool Settled() {
        if (!Idle()) {
            inactive_.invalidate();
            return false;
        }
        if (!managed_ || Active()) return true;
        if (!inactive_.isValid()) inactive_.start();
        return inactive_.hasExpired(kActivationMs);
    }

    void Poll() {
        if (!busy_) return;
        settledPolls_ = Settled() ? settledPolls_ + 1 : 0;
        if (settledPolls_ < 2) return;
        settledPolls_ = 0;
        inactive_.invalidate();
        if (ActivateAsAWindowManagerDoes()) return;
        if (!steps_.empty()) {
            RunNextStep();
            return;
        }
        busy_ = false;
        WriteLine(State());
        ReadCommand();
    }

    FormMainWindow& form_;
    const bool managed_;
    QTimer poll_;
    std::deque<Step> steps_;
    // A command is running: its steps, then its answer.
    bool busy_ = false;
    // A step's timer has not fired yet.
    bool stepPending_ = false;
    // Steps started whose function has not returned: each beyond the visible boxes is still busy.
    int openFrames_ = 0;
    int settledPolls_ = 0;
    // Since when the window has waited for the window manager's activation alone.
    QElapsedTimer inactive_;
};

}  // namespace
}  // namespace kinji

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // 終了 closes the window; the driver still answers until its input ends.
    QApplication::setQuitOnLastWindowClosed(false);
    kinji::FormMainWindow form;
    form.ShowCentred();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fputs("faces_desktop: the window did not become active\n", stderr);
        return 1;
    }
    kinji::Driver driver(form, QCoreApplication::arguments().contains(QStringLiteral("--managed")));
    driver.Start();
    return QApplication::exec();
}
