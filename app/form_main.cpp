#include "app/form_main.h"

#include "app/commands.h"
#include "app/run_command.h"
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
    ButtonClose.OnClick = [this] { ButtonCloseClick(); };
}

void TFormMain::Run(const std::function<void()>& command) { RunCommand(face_, command); }

void TFormMain::FormCreate() {
    Run([this] {
        GentenX = ZahyouWidth() / 2;
        GentenY = ZahyouHeight() / 2;
        DrawZahyou();
        ComboBoxKansuu.Clear();
        for (int no = 1; no <= KansuuCount; ++no)
            ComboBoxKansuu.Add(std::string(KansuuNames[static_cast<std::size_t>(no)]));
        ComboBoxKansuu.SetItemIndex(0);
        UpDownKousuu.SetMax(KousuuMax);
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
        UpDownKousuu.SetPosition(InPowersOfX(KansuuNo) ? 1 : 0);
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

// Pressing it again while the origin follows the pointer only places the pointer again.
void TFormMain::ButtonGentenClick() {
    Run([this] {
        face_.PlacePointer(GentenX, GentenY);
        ImageZahyou.SetEnabled(true);
    });
}

// The origin mode is the graph area's enabled state: only an enabled area passes the pointer on.
void TFormMain::ImageZahyouMouseMove(std::int32_t x, std::int32_t y) {
    Run([this, x, y] {
        GentenX = x;
        GentenY = y;
        DrawZahyou();
    });
}

// Disabled before drawing, so that a failure of the drawing leaves the origin fixed.
void TFormMain::ImageZahyouMouseDown() {
    Run([this] {
        ImageZahyou.SetEnabled(false);
        DrawKansuu();
    });
}

void TFormMain::ButtonCloseClick() {
    Run([this] { face_.Close(); });
}

}  // namespace kinji
