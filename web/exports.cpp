// The functions the page's script calls: one per kind of user action, passing it to the control
// it is named for, and the queries for what to show afterwards. Controls are named as in the
// window ("ButtonByouga", "EditOne", ...).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/form_main.h"
#include "web/form_state.h"
#include "web/web_face.h"

namespace kinji {
namespace {

struct Page {
    explicit Page(double ratio) : face(ratio), form(face) {}
    WebFace face;
    TFormMain form;
    std::string state;
};

// The page's one window, made by KinjiStart.
std::optional<Page>& ThePage() {
    static std::optional<Page> page;
    return page;
}

TFormMain& Form() { return ThePage()->form; }

const TButton* ButtonNamed(std::string_view name) {
    TFormMain& form = Form();
    if (name == "ButtonOne") return &form.ButtonOne;
    if (name == "ButtonGenten") return &form.ButtonGenten;
    if (name == "ButtonByouga") return &form.ButtonByouga;
    if (name == "ButtonClose") return &form.ButtonClose;
    return nullptr;
}

TEdit* EditNamed(std::string_view name) {
    TFormMain& form = Form();
    if (name == "EditOne") return &form.EditOne;
    if (name == "EditKousuu") return &form.EditKousuu;
    return nullptr;
}

}  // namespace
}  // namespace kinji

using kinji::Form;
using kinji::ThePage;

extern "C" {

void KinjiStart(double ratio) {
    ThePage().emplace(ratio);
    Form().FormCreate();
}

void KinjiSetRatio(double ratio) { ThePage()->face.SetRatio(ratio); }

const char* KinjiState() {
    kinji::Page& page = *ThePage();
    page.state = kinji::FormStateJson(page.form, page.face);
    return page.state.c_str();
}

const char* KinjiLayout() {
    static const std::string layout = kinji::FormLayoutJson();
    return layout.c_str();
}

const std::uint8_t* KinjiPixels() { return ThePage()->face.Rgba(); }
std::int32_t KinjiPixelWidth() { return ThePage()->face.PixelWidth(); }
std::int32_t KinjiPixelHeight() { return ThePage()->face.PixelHeight(); }

void KinjiClick(const char* button) {
    if (const kinji::TButton* b = kinji::ButtonNamed(button)) b->Click();
}

void KinjiType(const char* field, const char* text) {
    if (std::string_view(field) == "ComboBoxKansuu") {
        Form().ComboBoxKansuu.Typed(text);
    } else if (kinji::TEdit* edit = kinji::EditNamed(field)) {
        edit->Typed(text);
    }
}

void KinjiPick(int index) { Form().ComboBoxKansuu.Picked(index); }
void KinjiStepList(int delta) { Form().ComboBoxKansuu.Stepped(delta); }

// The focus has moved to the control of that name (one of the window's tab stops).
void KinjiFocus(const char* name) {
    if (const kinji::TControl* control = Form().ControlNamed(name)) Form().FocusEntered(*control);
}

void KinjiStep(int delta) { Form().UpDownKousuu.Step(delta); }
void KinjiPointerMove(std::int32_t x, std::int32_t y) { Form().ImageZahyou.MouseMove(x, y); }
void KinjiPointerDown() { Form().ImageZahyou.MouseDown(); }

// A key on the graph area: 0 to 6 for Left, Up, Right, Down, Return, Space and Escape. Returns
// whether the area took it, which it does only while the origin follows the pointer.
bool KinjiKeyDown(int key, bool shift) {
    if (key < 0 || key > static_cast<int>(kinji::TKey::Escape)) return false;
    return Form().ImageZahyou.KeyDown(static_cast<kinji::TKey>(key), shift);
}

}  // extern "C"
