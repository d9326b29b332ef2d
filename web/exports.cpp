#include "web/exports.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/form_main.h"
#include "app/lesson_link.h"
#include "web/form_state.h"
#include "web/web_face.h"

namespace kinji {
namespace {

struct Page {
    explicit Page(double ratio) : face(ratio), form(face) {}
    WebFace face;
    TFormMain form;
    std::string state;
    // What a screen reader is to be told of the actions since the state was last asked for.
    std::string told;
    // What KinjiTakeChanged last returned, which the page reads through the pointer.
    std::array<std::int32_t, 4> changed{};
};

// The page's one window, made by KinjiStart.
std::optional<Page>& ThePage() {
    static std::optional<Page> page;
    return page;
}

TFormMain& Form() { return ThePage()->form; }

// Runs one of the user's actions and keeps what a screen reader is told of it, as the desktop
// window tells it.
void Act(const std::function<void()>& action, TTell tell = TTell::Changes) {
    Page& page = *ThePage();
    const TZahyouScene before = page.form.DescribedScene();
    const std::size_t failures = page.face.FailureCount();
    action();
    const bool failed = page.face.FailureCount() > failures;
    std::string told =
        ZahyouTold(before, page.form.DescribedScene(), failed ? TTell::Failure : tell);
    if (!told.empty()) page.told = std::move(told);
}

// The control of that name when it is of that kind.
template <class Control>
Control* Named(std::string_view name, TControlKind kind) {
    const TControl* control = std::as_const(Form()).ControlNamed(name);
    if (control == nullptr || control->Layout.Kind != kind) return nullptr;
    return const_cast<Control*>(static_cast<const Control*>(control));
}

std::optional<TKey> KeyNamed(std::string_view key) {
    constexpr std::pair<std::string_view, TKey> kKeys[] = {
        {"ArrowLeft", TKey::Left}, {"ArrowUp", TKey::Up},   {"ArrowRight", TKey::Right},
        {"ArrowDown", TKey::Down}, {"Enter", TKey::Return}, {" ", TKey::Space},
        {"Escape", TKey::Escape}};
    for (const auto& [name, value] : kKeys) {
        if (name == key) return value;
    }
    return std::nullopt;
}

}  // namespace
}  // namespace kinji

using kinji::Act;
using kinji::Form;
using kinji::ThePage;

extern "C" {

void KinjiStart(double ratio) {
    ThePage().emplace(ratio);
    Form().FormCreate();
}

void KinjiOpenLesson(const char* text) { kinji::OpenLesson(Form(), ThePage()->face, text); }

void KinjiPrepare() { Form().PrepareKinji(); }

void KinjiSetRatio(double ratio) { ThePage()->face.SetRatio(ratio); }

const char* KinjiState() {
    kinji::Page& page = *ThePage();
    page.state = kinji::FormStateJson(page.form, page.face, page.face.TakeFailures(), page.told);
    page.told.clear();
    return page.state.c_str();
}

const char* KinjiLayout() {
    static const std::string layout = kinji::FormLayoutJson();
    return layout.c_str();
}

const std::uint8_t* KinjiPixels() { return ThePage()->face.Rgba(); }
std::int32_t KinjiPixelWidth() { return ThePage()->face.PixelWidth(); }
std::int32_t KinjiPixelHeight() { return ThePage()->face.PixelHeight(); }
const std::int32_t* KinjiTakeChanged() {
    kinji::Page& page = *ThePage();
    page.changed = page.face.TakeChanged();
    return page.changed.data();
}

// 描く and 変更 are answered with the picture also when it did not change.
void KinjiClick(const char* button) {
    if (const auto* b = kinji::Named<kinji::TButton>(button, kinji::TControlKind::Button)) {
        const bool drawing = b == &Form().ButtonByouga || b == &Form().ButtonOne;
        Act([b] { b->Click(); }, drawing ? kinji::TTell::Picture : kinji::TTell::Changes);
    }
}

void KinjiType(const char* field, const char* text) {
    if (auto* combo = kinji::Named<kinji::TComboBox>(field, kinji::TControlKind::ComboBox)) {
        Act([combo, text] { combo->Typed(text); });
    } else if (auto* edit = kinji::Named<kinji::TEdit>(field, kinji::TControlKind::Edit)) {
        edit->Typed(text);
    }
}

void KinjiPick(int index) {
    Act([index] { Form().ComboBoxKansuu.Picked(index); });
}
void KinjiStepList(int delta) {
    Act([delta] { Form().ComboBoxKansuu.Stepped(delta); });
}

void KinjiFocus(const char* control) {
    if (const kinji::TControl* c = Form().ControlNamed(control)) {
        Act([c] { Form().FocusEntered(*c); });
    }
}

void KinjiStep(int delta) { Form().UpDownKousuu.Step(delta); }
// A pointer's moves are told nothing, as on the desktop: the picture is told once the origin is
// fixed.
bool KinjiPointerMove(std::int32_t x, std::int32_t y) {
    const std::size_t failures = ThePage()->face.FailureCount();
    Form().ImageZahyou.MouseMove(x, y);
    return ThePage()->face.FailureCount() != failures;
}
void KinjiPointerDown() {
    Act([] { Form().ImageZahyou.MouseDown(); });
}

bool KinjiKeyDown(const char* key, bool shift) {
    const std::optional<kinji::TKey> named = kinji::KeyNamed(key);
    bool taken = false;
    if (named) Act([&] { taken = Form().ImageZahyou.KeyDown(*named, shift); });
    return taken;
}

}  // extern "C"
