#pragma once

// One run of the window as every face sees it: a face turns its toolkit's events into the user's
// actions below and hands each to the session, which carries it out as the window's handlers do
// and answers what the face is to do about it: what to tell a screen reader, the failure boxes
// and whether a key was taken. After it the face shows State(). What an action tells, and how a
// failure is noticed, is decided here alone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/form_face.h"
#include "app/form_main.h"
#include "app/form_state.h"
#include "app/hearing_mode.h"

namespace kinji {

// The user's actions. A control is named as in the window's layout ("ButtonByouga", "EditOne");
// an action that names no control of its kind, or an entry the list does not have, does nothing.
struct TClick {
    std::string_view Control;
};
// A key on the graph area, the one control whose keys are the window's own; Shift is the one
// modifier it reads.
struct TKeyDown {
    std::string_view Control;
    TKey Key = TKey::Return;
    bool Shift = false;
};
// A field's or the function list's whole text after the user typed, pasted or undid.
struct TTyped {
    std::string_view Field;
    std::string Text;
};
// The focus has moved to the control of that name.
struct TFocused {
    std::string_view Control;
};
// An entry picked from the function list's drop-down, by its index.
struct TListPicked {
    int Index = 0;
};
// A step through the function list by its arrow keys: +1 to the next entry, -1 to the one before;
// any other delta is none.
struct TListStepped {
    int Delta = 0;
};
// A step of the spin control, by its arrows or the field's arrow keys (+1 or -1), or to a value a
// screen reader sets.
struct TSpinStepped {
    int Delta = 0;
};
// The pointer moved over the graph area, in its pixels; and a button was pressed there.
struct TPointerMoved {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};
struct TPointerPressed {};
// A lesson link's text (the address after "#"), opened after the start-up.
struct TLessonOpened {
    std::string_view Text;
};
// A key of the hearing mode (hearing_mode.h), from any control: Toggle (Alt+T) enters it, the
// others are sent only while State().Hearing; Digit is the speed of THearingKey::Speed.
struct THearingKeyDown {
    THearingKey Key = THearingKey::Toggle;
    bool Shift = false;
    int Digit = 0;
};
using TAction =
    std::variant<TClick, TKeyDown, TTyped, TFocused, TListPicked, TListStepped, TSpinStepped,
                 TPointerMoved, TPointerPressed, TLessonOpened, THearingKeyDown>;

// What a face does once an action has run.
struct TActed {
    // What to tell a screen reader once the failure boxes are closed; empty for nothing.
    std::string Told;
    // The failure boxes' texts, oldest first. A face whose boxes open inside the command (the
    // desktop's modal box) has shown them already; another shows them now, one after another.
    std::vector<std::string> Failures;
    // Whether the control took the key, which then goes no further.
    bool KeyTaken = false;
    // What to play, from the hearing mode; empty for nothing. Where an action both plays and
    // tells (a point of the hearing mode), the words are told once the sound has played, so that
    // speech does not cover it; a later action drops what is still to be told.
    TSoundSamples Sound;
};

class TFormSession : private TFormFace {
  public:
    // The window on that face; the face runs Start once its widgets are laid out.
    explicit TFormSession(TFormFace& face);
    TFormSession(const TFormSession&) = delete;
    TFormSession& operator=(const TFormSession&) = delete;

  private:
    // Before Form, which is made with the session as its face: the session hears each failure.
    TFormFace& face_;

  public:
    TFormMain Form{static_cast<TFormFace&>(*this)};

    // The start-up command, with the focus then in the function list.
    TActed Start();
    // Runs one of the user's actions. An action that another one sets off while it runs (a face's
    // widget that answers what the window showed) is told with it: it answers nothing itself.
    TActed Act(const TAction& action);
    // What every control shows now, with the picture.
    TFormState State() const;
    // Whether the hearing mode lasts, as State() says.
    bool Hearing() const { return hearing_.Active(); }

  private:
    // What the action tells: the picture also when nothing changed for 描く and 変更, nothing for
    // a pointer's move (the origin is told once it is fixed) or a lesson link, what changed for
    // every other action.
    std::optional<TTell> TellOf(const TAction& action) const;
    // Carries the action out, as the window's handlers do; whether a key was taken.
    bool Carry(const TAction& action);
    // Carries it out and shows whatever it throws beyond the window's own failures as a failure.
    bool CarryCaught(const TAction& action);
    // A key of the hearing mode, which tells and plays what the mode says.
    TActed Hear(const THearingKeyDown& key);

    Canvas& ZahyouCanvas() override { return face_.ZahyouCanvas(); }
    std::int32_t ZahyouWidth() const override { return face_.ZahyouWidth(); }
    std::int32_t ZahyouHeight() const override { return face_.ZahyouHeight(); }
    void PlacePointer(std::int32_t x, std::int32_t y) override { face_.PlacePointer(x, y); }
    void ShowPicture() override { face_.ShowPicture(); }
    TPictureRecord Picture() const override { return face_.Picture(); }
    void ShowFailure(const std::string& text) override;
    void Close() override;

    bool acting_ = false;
    bool closed_ = false;
    THearingMode hearing_;
    // The failures shown since the action began.
    std::vector<std::string> failures_;
};

}  // namespace kinji
