#include "app/form_main.h"

#include <algorithm>
#include <vector>

#include "app/commands.h"
#include "app/run_command.h"
#include "app/zahyou_agreement.h"
#include "app/zahyou_curves.h"
#include "base/checked.h"
#include "series/series.h"

namespace kinji {

TFormMain* FormMain = nullptr;

// The start-up routines reach the window through FormMain, so it is set before anything.
TFormMain::TFormMain(TFormFace& face) : face_(face) {
    FormMain = this;
    WireEvents();
}

TFormMain::~TFormMain() {
    if (FormMain == this) FormMain = nullptr;
}

void TFormMain::WireEvents() {
    // Each control's change is the window's: the controls are the window's own, never const.
    for (const TControl* control : Controls()) {
        const_cast<TControl*>(control)->OnDisplayChange = [this] {
            if (OnDisplayChange) OnDisplayChange();
        };
    }
    ComboBoxKansuu.OnChange = [this] { ComboBoxKansuuChange(); };
    ButtonByouga.OnClick = [this] { ButtonByougaClick(); };
    ButtonOne.OnClick = [this] { ButtonOneClick(); };
    // Leaving the graduation field applies it, as its button does.
    EditOne.OnExit = [this] { ButtonOneClick(); };
    ButtonGenten.OnClick = [this] { ButtonGentenClick(); };
    ImageZahyou.OnMouseMove = [this](std::int32_t x, std::int32_t y) {
        ImageZahyouMouseMove(x, y);
    };
    ImageZahyou.OnMouseDown = [this] { ImageZahyouMouseDown(); };
    ImageZahyou.OnKeyDown = [this](TKey key, bool shift) { ImageZahyouKeyDown(key, shift); };
    ButtonClose.OnClick = [this] { ButtonCloseClick(); };
}

std::array<const TControl*, 8> TFormMain::TabOrder() const {
    std::array<const TControl*, 8> order{};
    for (const TLayoutRow& row : kFormLayout) {
        if (row.TabIndex >= 0)
            order.at(static_cast<std::size_t>(row.TabIndex)) = ControlNamed(row.Name);
    }
    return order;
}

std::array<const TControl*, 17> TFormMain::Controls() const {
    return {&PanelMain,      &ImageZahyou,  &PanelOne,   &EditOne,     &PanelGenten, &ButtonGenten,
            &PanelByouga,    &ButtonByouga, &PanelClose, &ButtonClose, &PanelKansuu, &PanelSentaku,
            &ComboBoxKansuu, &ButtonOne,    &PanelG,     &EditKousuu,  &LabelKousuu};
}

const TControl* TFormMain::ControlNamed(std::string_view name) const {
    for (const TControl* control : Controls()) {
        if (control->Name() == name) return control;
    }
    return nullptr;
}

// The face shows the move (where the window made it) before the field that lost the focus hears
// of it, as when the user moves the focus.
void TFormMain::FocusEntered(const TControl& control) {
    const TControl* const left = activeControl_;
    if (left == &control) return;
    activeControl_ = &control;
    if (OnDisplayChange) OnDisplayChange();
    if (left == &EditOne) EditOne.Exit();
}

void TFormMain::SetFollowing(bool following) {
    if (following) {
        ImageZahyou.SetEnabled(true);
        FocusEntered(ImageZahyou);
    } else {
        if (activeControl_ == &ImageZahyou) FocusEntered(ButtonGenten);
        ImageZahyou.SetEnabled(false);
    }
}

void TFormMain::DescribeZahyou(const std::string& failure) {
    described_ = shown_;
    described_.Following = ImageZahyou.Enabled();
    described_.Failure = failure;
    ImageZahyou.SetDescription(ZahyouDescription(described_));
}

// Noted after each step, so that a step that fails leaves the picture described as it was.
void TFormMain::RedrawZahyou() {
    DrawZahyou();
    shown_ = TZahyouScene();
    shown_.Memori = Memori;
    shown_.GentenX = GentenX;
    shown_.GentenY = GentenY;
}

void TFormMain::AddKansuu() {
    kansuuTrace_.reset();
    const TDrawnSamples drawn = DrawKansuu();
    kansuuTrace_ = TraceCurve(*this, PictureArea().first, drawn.ys, drawn.pixels);
    shown_.Kansuu = KansuuNames[KansuuNo];
    shown_.Shiki = KinjiShiki[KansuuNo];
}

void TFormMain::RedrawZahyouAndKansuu() {
    ReadMemori();
    TZahyouScene now;
    now.Kansuu = KansuuNames[KansuuNo];
    now.Shiki = KinjiShiki[KansuuNo];
    now.Memori = Memori;
    now.GentenX = GentenX;
    now.GentenY = GentenY;
    if (kept_ == now && ZahyouCanvas().RestoreLayer()) {
        shown_ = now;
        return;
    }
    kept_.reset();
    RedrawZahyou();
    AddKansuu();
    ZahyouCanvas().KeepLayer();
    kept_ = std::move(now);
}

void TFormMain::PrepareKinji() { kinji::PrepareKinji(*this, UpDownKousuu.Position(), kinjiMemo_); }

// With the exact curve, the picture tells where the two agree.
void TFormMain::AddKinji() {
    kinjiTrace_.reset();
    DrawKinji();
    shown_.Kinji = Kousuu;
    shown_.KinjiDegree = KinjiDegree(KansuuNo, Kousuu);
    const auto [width, height] = PictureArea();
    kinjiTrace_ = KinjiTrace(*this, width, kinjiMemo_);
    if (const TCurveTrace* kansuu = ShownKansuuTrace()) {
        shown_.Agreement =
            AgreementSentence(AgreeingStretches(*kansuu, *kinjiTrace_, height), GentenX, Memori);
    }
}

std::pair<std::int32_t, std::int32_t> TFormMain::PictureArea() {
    const TRect picture = ZahyouCanvas().ClipRect();
    return {std::min(ZahyouWidth(), picture.Right - picture.Left),
            std::min(ZahyouHeight(), picture.Bottom - picture.Top)};
}

const TCurveTrace* TFormMain::ShownKansuuTrace() const {
    return shown_.Kansuu.empty() || !kansuuTrace_ ? nullptr : &*kansuuTrace_;
}

const TCurveTrace* TFormMain::ShownKinjiTrace() const {
    return shown_.Kinji && kinjiTrace_ ? &*kinjiTrace_ : nullptr;
}

void TFormMain::MoveGenten(std::int32_t x, std::int32_t y) {
    GentenX = x;
    GentenY = y;
    RedrawZahyou();
}

void TFormMain::FormCreate() {
    Run([this] {
        GentenX = ZahyouWidth() / 2;
        GentenY = ZahyouHeight() / 2;
        RedrawZahyou();
        ComboBoxKansuu.Clear();
        for (int no = 1; no <= KansuuCount; ++no)
            ComboBoxKansuu.Add(std::string(KansuuNames[static_cast<std::size_t>(no)]));
        ComboBoxKansuu.SetItemIndex(0);
        UpDownKousuu.SetMax(KousuuMax);
        MakeKeisuu();
        SelectKansuu();
        AddKansuu();
        AddKinji();
    });
    // The window opens with the focus in the function list, where a pupil begins.
    FocusEntered(ComboBoxKansuu);
}

void TFormMain::ComboBoxKansuuChange() {
    Run([this] {
        SelectKansuu();
        RedrawZahyou();
        UpDownKousuu.SetPosition(InPowersOfX(KansuuNo) ? 1 : 0);
        AddKansuu();
        AddKinji();
    });
}

void TFormMain::ButtonByougaClick() {
    Run([this] {
        RedrawZahyouAndKansuu();
        AddKinji();
    });
}

void TFormMain::ButtonOneClick() {
    Run([this] { RedrawZahyouAndKansuu(); });
}

// Pressing it again while the origin follows the pointer only places the pointer again.
void TFormMain::ButtonGentenClick() {
    Run([this] {
        face_.PlacePointer(GentenX, GentenY);
        if (!ImageZahyou.Enabled()) gentenBefore_ = {GentenX, GentenY};
        SetFollowing(true);
    });
}

// The origin mode is the graph area's enabled state: only an enabled area passes the pointer on.
void TFormMain::ImageZahyouMouseMove(std::int32_t x, std::int32_t y) {
    Run([this, x, y] { MoveGenten(x, y); });
}

// Disabled before drawing, so that a failure of the drawing leaves the origin fixed.
void TFormMain::ImageZahyouMouseDown() {
    Run([this] {
        SetFollowing(false);
        AddKansuu();
    });
}

// The keyboard's way through the origin mode. An arrow moves the origin one pixel, with Shift one
// grid unit, and the pointer with it, so that a later pointer move goes on from there; Return and
// Space fix the origin as a button press does; Escape fixes it where it was when the mode began.
void TFormMain::ImageZahyouKeyDown(TKey key, bool shift) {
    switch (key) {
        case TKey::Return:
        case TKey::Space:
            ImageZahyouMouseDown();
            return;
        case TKey::Escape:
            Run([this] {
                SetFollowing(false);
                MoveGenten(gentenBefore_.first, gentenBefore_.second);
                AddKansuu();
            });
            return;
        case TKey::Left:
        case TKey::Up:
        case TKey::Right:
        case TKey::Down:
            break;
    }
    const std::int32_t dx = key == TKey::Left ? -1 : key == TKey::Right ? 1 : 0;
    const std::int32_t dy = key == TKey::Up ? -1 : key == TKey::Down ? 1 : 0;
    Run([this, dx, dy, shift] {
        const std::int32_t step = shift ? Memori : 1;
        const std::int32_t x = CheckedAdd(GentenX, CheckedMul(dx, step));
        const std::int32_t y = CheckedAdd(GentenY, CheckedMul(dy, step));
        face_.PlacePointer(x, y);
        MoveGenten(x, y);
    });
}

void TFormMain::ButtonCloseClick() {
    Run([this] { face_.Close(); });
}

}  // namespace kinji
