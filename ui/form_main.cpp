#include "ui/form_main.h"

#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "controls/align.h"
#include "controls/fonts.h"
#include "series/series.h"
#include "ui/commands.h"
#include "ui/failure_display.h"
#include "ui/qt_text.h"

namespace kinji {

TFormMain* FormMain = nullptr;

namespace {

constexpr QSize kClientSize(1020, 556);

}  // namespace

TFormMain::TFormMain() {
    // The start-up routines reach the window through FormMain, so it is set before anything.
    FormMain = this;
    InstallFontSubstitutes();
    BuildLayout();
    WireEvents();
    FormCreate();
}

// Tearing the window down moves the focus, and the selector takes a focus loss as a pick when
// it holds an entry's text: no control may reach back into a window being destroyed.
TFormMain::~TFormMain() {
    UnwireEvents();
    if (FormMain == this) FormMain = nullptr;
}

// The controls at their layout positions; the tab order follows the layout within each parent.
void TFormMain::BuildLayout() {
    setWindowTitle(QStringLiteral(u"　近似多項式"));
    setFont(LayoutFont(u"ＭＳ Ｐゴシック", 12));
    setAutoFillBackground(true);
    resize(kClientSize);

    PanelKansuu = new Panel(this, QRect(0, 0, 1020, 53));
    SetAlign(PanelKansuu, TAlign::alTop);
    PanelSentaku = new Panel(PanelKansuu, QRect(1, 1, 200, 51));
    SetAlign(PanelSentaku, TAlign::alLeft);
    ComboBoxKansuu = new ComboBox(PanelSentaku, QRect(9, 12, 189, 23), 15);
    ComboBoxKansuu->setFont(LayoutFont(u"ＭＳ 明朝", 15));
    ComboBoxKansuu->addItem(QStringLiteral(" "));
    ComboBoxKansuu->setEditText(QStringLiteral(u"関数を選んでください"));
    PanelG = new Panel(PanelKansuu, QRect(201, 1, 818, 51), {}, Qt::AlignLeft);
    SetAlign(PanelG, TAlign::alClient);
    PanelG->setFont(LayoutFont(u"ＭＳ 明朝", 13));

    ImageZahyou = new ZahyouImage(this, QRect(0, 53, 1020, 462));
    SetAlign(ImageZahyou, TAlign::alClient);

    PanelMain = new Panel(this, QRect(0, 515, 1020, 41));
    SetAlign(PanelMain, TAlign::alBottom);
    PanelMain->setFont(LayoutFont(u"ＭＳ ゴシック", 16));

    PanelOne =
        new Panel(PanelMain, QRect(1, 1, 232, 39), QStringLiteral(u"１目盛を　　 ドットに 変更"));
    SetAlign(PanelOne, TAlign::alLeft);
    EditOne = new Edit(PanelOne, QRect(80, 8, 33, 24), QStringLiteral("100"));
    ButtonOne = new Button(PanelOne, QRect(186, 8, 41, 25), QStringLiteral(u"変更"));

    PanelGenten = new Panel(PanelMain, QRect(233, 1, 128, 39), QStringLiteral(u"　原点を 変更"),
                            Qt::AlignLeft);
    SetAlign(PanelGenten, TAlign::alLeft);
    ButtonGenten = new Button(PanelGenten, QRect(69, 8, 41, 25), QStringLiteral(u"変更"));

    PanelByouga = new Panel(
        PanelMain, QRect(361, 1, 545, 39),
        QStringLiteral(u"　近似多項式（ｎ＝　 ）のグラフを描きました。ｎ＝　　　にして　描く"),
        Qt::AlignLeft);
    SetAlign(PanelByouga, TAlign::alClient);
    LabelKousuu = new QLabel(QStringLiteral(u"ｎ＝ 1"), PanelByouga);
    LabelKousuu->setGeometry(115, 11, 55, 21);
    LabelKousuu->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelKousuu->setAutoFillBackground(true);
    QFont labelFont = LayoutFont(u"ＭＳ ゴシック", 16);
    labelFont.setBold(true);
    LabelKousuu->setFont(labelFont);
    QPalette labelPalette = LabelKousuu->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::red);
    labelPalette.setColor(QPalette::Window, labelPalette.color(QPalette::Button));
    LabelKousuu->setPalette(labelPalette);
    EditKousuu = new Edit(PanelByouga, QRect(395, 7, 26, 24), QStringLiteral("1"));
    UpDownKousuu = new UpDown(PanelByouga, QRect(421, 7, 15, 24), EditKousuu, 0, 9, 1);
    ButtonByouga = new Button(PanelByouga, QRect(499, 7, 40, 25), QStringLiteral(u"描く"));

    PanelClose = new Panel(PanelMain, QRect(906, 1, 113, 39));
    SetAlign(PanelClose, TAlign::alRight);
    ButtonClose = new Button(PanelClose, QRect(22, 8, 75, 25), QStringLiteral(u"終了"));

    setTabOrder(EditOne, ButtonOne);
    setTabOrder(ButtonOne, ButtonGenten);
    setTabOrder(ButtonGenten, ButtonByouga);
    setTabOrder(ButtonByouga, EditKousuu);
    setTabOrder(EditKousuu, ButtonClose);
    setTabOrder(ButtonClose, ComboBoxKansuu);

    // Laid out now: the start-up command already needs the graph area at its layout size.
    AlignControls(this, rect());
}

void TFormMain::WireEvents() {
    ComboBoxKansuu->OnChange = [this] { ComboBoxKansuuChange(); };
    connect(ButtonByouga, &QPushButton::clicked, this, [this] { ButtonByougaClick(); });
    connect(ButtonOne, &QPushButton::clicked, this, [this] { ButtonOneClick(); });
    EditOne->OnExit = [this] { ButtonOneClick(); };
    connect(ButtonGenten, &QPushButton::clicked, this, [this] { ButtonGentenClick(); });
    ImageZahyou->OnMouseMove = [this](QPoint p) { ImageZahyouMouseMove(p); };
    ImageZahyou->OnMouseDown = [this] { ImageZahyouMouseDown(); };
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
}

void TFormMain::UnwireEvents() {
    ComboBoxKansuu->OnChange = nullptr;
    EditOne->OnExit = nullptr;
    ImageZahyou->OnMouseMove = nullptr;
    ImageZahyou->OnMouseDown = nullptr;
    for (Button* button : {ButtonByouga, ButtonOne, ButtonGenten, ButtonClose}) {
        button->disconnect(this);
    }
}

QPoint CentredFramePosition(const QRect& desktop, const QSize& frame) {
    return {desktop.x() + (desktop.width() - frame.width()) / 2,
            desktop.y() + (desktop.height() - frame.height()) / 2};
}

// A window manager adds its frame once the window is shown: the window is centred again when it is
// first exposed, by then in its frame.
void TFormMain::ShowCentred() {
    show();
    CentreFrame();
    windowHandle()->installEventFilter(this);
}

// Through the window handle: QWidget::move skips a move to where its own, possibly outdated,
// geometry already says the window is.
void TFormMain::CentreFrame() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        windowHandle()->setFramePosition(
            CentredFramePosition(screen->availableGeometry(), frameGeometry().size()));
    }
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        CentreFrame();
    }
    return QWidget::eventFilter(watched, event);
}

// Every handler runs here. What a failed command drew is on screen before its error box opens.
void TFormMain::Run(const std::function<void()>& command) {
    RunCommand(command, [this] { ImageZahyou->repaint(); });
    ImageZahyou->update();
}

void TFormMain::FormCreate() {
    Run([this] {
        GentenX = ImageZahyou->width() / 2;
        GentenY = ImageZahyou->height() / 2;
        DrawZahyou();
        ComboBoxKansuu->clear();
        for (int no = 1; no <= KansuuCount; ++no)
            ComboBoxKansuu->addItem(ToQString(KansuuNames[no]));
        ComboBoxKansuu->SetItemIndex(0);
        UpDownKousuu->SetMax(KousuuMax);
        MakeKeisuu();
        SelectKansuu();
        DrawKansuu();
        DrawKinji();
    });
}

void TFormMain::ComboBoxKansuuChange() {
    Run([this] {
        SelectKansuu();
        DrawZahyou();
        UpDownKousuu->SetPosition(InPowersOfX(KansuuNo) ? 1 : 0);
        DrawKansuu();
        DrawKinji();
    });
}

void TFormMain::ButtonByougaClick() {
    Run([this] {
        DrawZahyou();
        DrawKansuu();
        DrawKinji();
    });
}

void TFormMain::ButtonOneClick() {
    Run([this] {
        DrawZahyou();
        DrawKansuu();
    });
}

// Wayland does not let a program move the pointer: there the origin follows the pointer from its
// first move over the graph area.
void TFormMain::ButtonGentenClick() {
    Run([this] {
        if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
            QCursor::setPos(ImageZahyou->mapToGlobal(QPoint(GentenX, GentenY)));
        }
        ImageZahyou->setEnabled(true);
    });
}

void TFormMain::ImageZahyouMouseMove(QPoint position) {
    Run([this, position] {
        GentenX = position.x();
        GentenY = position.y();
        DrawZahyou();
    });
}

void TFormMain::ImageZahyouMouseDown() {
    Run([this] {
        ImageZahyou->setEnabled(false);
        DrawKansuu();
    });
}

void TFormMain::ButtonCloseClick() {
    Run([this] { close(); });
}

Canvas& TFormMain::ZahyouCanvas() { return ImageZahyou->Canvas(); }

std::int32_t TFormMain::ZahyouWidth() const { return ImageZahyou->width(); }

std::int32_t TFormMain::ZahyouHeight() const { return ImageZahyou->height(); }

std::string TFormMain::MemoriText() const { return EditOne->text().toStdString(); }

void TFormMain::resizeEvent(QResizeEvent*) { AlignControls(this, rect()); }

}  // namespace kinji
