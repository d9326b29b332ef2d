/*
 * Carries out each user action on the window's controls and gathers what it caused into one
 * answer. The session stands between the window and the real face: the window's calls to its face
 * arrive here, failures and closing are noted, and all are passed on. Act compares the described
 * scene before and after an action to choose the words to tell, while hearing keys take their own
 * path through Hear. The flag acting_ marks an action in progress, and failures_ collects until
 * the outermost action empties it. State reads everything afresh from the window, the hearing mode
 * and the face.
 */
#include "app/form_session.h"

#include <type_traits>
#include <utility>

#include "app/lesson_link.h"
#include "app/run_command.h"

namespace kinji {
namespace {

// The control of that name when it is of that kind; null for none.
template <class Control>
Control* Named(TFormMain& form, std::string_view name, TControlKind kind) {
    const TControl* control = std::as_const(form).ControlNamed(name);
    // The kind is tested first because the static_cast below checks nothing at run time.
    if (control == nullptr || control->Layout.Kind != kind) return nullptr;
    // The window's controls are its own, never const.
    return const_cast<Control*>(static_cast<const Control*>(control));
}

// A control that takes the focus, by its name.
const TControl* FocusStop(const TFormMain& form, std::string_view name) {
    // Only the Tab stops are searched, so a control outside that order gives null and Carry leaves
    // the focus where it is.
    for (const TControl* control : form.TabOrder()) {
        if (control->Name() == name) return control;
    }
    return nullptr;
}

// A step through the list is one entry up or down; no user makes a longer one.
bool IsStep(int delta) { return delta == 1 || delta == -1; }

}  // namespace

// Form's own initializer runs after this and points FormMain at the new window, so a session made
// later takes FormMain over.
TFormSession::TFormSession(TFormFace& face) : face_(face) {}

TActed TFormSession::Start() {
    // Set here too, so that an action a widget sets off while the start-up fills the list counts
    // as nested.
    acting_ = true;
    try {
        Form.FormCreate();
    } catch (...) {
        ShowFailure(CaughtText());
    }
    acting_ = false;
    // The exchange hands the failures over and leaves the list empty for the next action.
    return {.Told = {}, .Failures = std::exchange(failures_, {}), .KeyTaken = false, .Sound = {}};
}

TActed TFormSession::Act(const TAction& action) {
    if (const auto* key = std::get_if<THearingKeyDown>(&action)) return Hear(*key);
    // A nested action's failures stay in failures_, where the outer action collects them.
    if (acting_) return {.Told = {}, .Failures = {}, .KeyTaken = CarryCaught(action), .Sound = {}};
    // A copy, since the command overwrites the scene that the reference names.
    const TZahyouScene before = Form.DescribedScene();
    acting_ = true;
    const bool taken = CarryCaught(action);
    acting_ = false;
    TActed acted{
        .Told = {}, .Failures = std::exchange(failures_, {}), .KeyTaken = taken, .Sound = {}};
    if (const std::optional<TTell> tell = TellOf(action)) {
        // A failure outranks the action's own kind: 変更 with a graduation of 0 would tell the
        // picture, but tells the failure.
        acted.Told = ZahyouTold(before, Form.DescribedScene(),
                                acted.Failures.empty() ? *tell : TTell::Failure);
    }
    return acted;
}

// While the mode lasts the graph area holds the focus for it: the face's move of the focus there
// is the mode's own, a move elsewhere (a click, Tab) leaves the mode.
TActed TFormSession::Hear(const THearingKeyDown& key) {
    TActed acted{.Told = {}, .Failures = {}, .KeyTaken = true, .Sound = {}};
    // A hearing key that arrives during another action is dropped, yet still reported as taken.
    if (acting_) return acted;
    acting_ = true;
    try {
        const auto [width, height] = Form.PictureArea();
        THeard heard = hearing_.Key(key.Key, key.Shift, key.Digit, Form, width, height);
        // Assigned only once Key has returned, so a throw leaves words and sound empty and answers
        // with the failure alone.
        acted.Told = std::move(heard.Told);
        acted.Sound = std::move(heard.Sound);
    } catch (...) {
        ShowFailure(CaughtText());
    }
    acting_ = false;
    acted.Failures = std::exchange(failures_, {});
    return acted;
}

std::optional<TTell> TFormSession::TellOf(const TAction& action) const {
    if (std::holds_alternative<TPointerMoved>(action) ||
        std::holds_alternative<TLessonOpened>(action)) {
        return std::nullopt;
    }
    if (const auto* click = std::get_if<TClick>(&action)) {
        if (click->Control == Form.ButtonByouga.Name() || click->Control == Form.ButtonOne.Name())
            return TTell::Picture;
    }
    return TTell::Changes;
}

bool TFormSession::CarryCaught(const TAction& action) {
    try {
        return Carry(action);
    } catch (...) {
        ShowFailure(CaughtText());
        // A key whose handling threw counts as not taken.
        return false;
    }
}

bool TFormSession::Carry(const TAction& action) {
    TFormMain& form = Form;
    // Branches without a return of their own reach the false at the end; only a key on the graph
    // area can answer true.
    return std::visit(
        [&form, this](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, TClick>) {
                if (const auto* button = Named<TButton>(form, a.Control, TControlKind::Button))
                    button->Click();
            } else if constexpr (std::is_same_v<A, TKeyDown>) {
                const auto* image = Named<TImage>(form, a.Control, TControlKind::Image);
                return image != nullptr && image->KeyDown(a.Key, a.Shift);
            } else if constexpr (std::is_same_v<A, TTyped>) {
                if (auto* list = Named<TComboBox>(form, a.Field, TControlKind::ComboBox)) {
                    list->Typed(a.Text);
                } else if (auto* field = Named<TEdit>(form, a.Field, TControlKind::Edit)) {
                    field->Typed(a.Text);
                }
            } else if constexpr (std::is_same_v<A, TFocused>) {
                if (hearing_.Active()) {
                    // Returning before FocusEntered keeps the window's own active control
                    // unchanged while State names the graph area.
                    if (a.Control == form.ImageZahyou.Name()) return false;
                    hearing_.Leave();
                }
                if (const TControl* control = FocusStop(form, a.Control))
                    form.FocusEntered(*control);
            } else if constexpr (std::is_same_v<A, TListPicked>) {
                form.ComboBoxKansuu.Picked(a.Index);
            } else if constexpr (std::is_same_v<A, TListStepped>) {
                if (IsStep(a.Delta)) form.ComboBoxKansuu.Stepped(a.Delta);
            } else if constexpr (std::is_same_v<A, TSpinStepped>) {
                form.UpDownKousuu.Step(a.Delta);
            } else if constexpr (std::is_same_v<A, TPointerMoved>) {
                form.ImageZahyou.MouseMove(a.X, a.Y);
            } else if constexpr (std::is_same_v<A, TPointerPressed>) {
                form.ImageZahyou.MouseDown();
            } else if constexpr (std::is_same_v<A, TLessonOpened>) {
                // A part that fails does not stop the rest: genten=1,x&n=9 gives one failure and
                // still sets n to 9.
                OpenLesson(form, *this, a.Text);
            } else if constexpr (std::is_same_v<A, THearingKeyDown>) {
                // Taken by Act before it is carried.
            }
            return false;
        },
        action);
}

TFormState TFormSession::State() const {
    const TFormMain& form = Form;
    TFormState state;
    state.Caption = form.Caption;
    for (const TControl* control : form.Controls()) {
        TControlState shown{.Name = control->Name(),
                            .Kind = control->Layout.Kind,
                            .Text = ShownText(*control),
                            .FontSize = 0,
                            .Enabled = true};
        if (shown.Kind == TControlKind::Panel) {
            shown.FontSize = static_cast<const TPanel*>(control)->FontSize();
        }
        // Shown enabled in the hearing mode as well, though Following below still reports only the
        // origin mode.
        if (control == &form.ImageZahyou)
            shown.Enabled = form.ImageZahyou.Enabled() || hearing_.Active();
        state.Controls.push_back(std::move(shown));
    }
    if (const TControl* active = form.ActiveControl()) state.Focus = active->Name();
    state.Hearing = hearing_.Active();
    state.HearingState = hearing_.State();
    // Replaces the window's active control set above, so this must come after it.
    if (state.Hearing) state.Focus = form.ImageZahyou.Name();
    state.Items = form.ComboBoxKansuu.Items();
    state.ItemIndex = form.ComboBoxKansuu.ItemIndex();
    state.KousuuMin = form.UpDownKousuu.Min();
    state.KousuuMax = form.UpDownKousuu.Max();
    state.Following = form.ImageZahyou.Enabled();
    state.GentenX = form.GentenX;
    state.GentenY = form.GentenY;
    state.Description =
        state.Hearing ? std::string(THearingMode::Description) : form.ImageZahyou.Description();
    state.Lesson = LessonText(form);
    state.Closed = closed_;
    state.Picture = Picture();
    return state;
}

void TFormSession::ShowFailure(const std::string& text) {
    // Noted before the face shows it, because a modal box can set off further actions whose
    // failures must come later in the list.
    failures_.push_back(text);
    face_.ShowFailure(text);
}

void TFormSession::Close() {
    // Set before the face is called, so a State() taken while it closes already says so.
    closed_ = true;
    face_.Close();
}

}  // namespace kinji
