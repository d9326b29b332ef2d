#pragma once

// The window's controls as the program sees them: what each one shows, the events it raises and
// the rules it keeps. A face (a toolkit's widgets) shows what they hold and turns the user's
// actions into the calls marked "the user". Changes made by the program raise no event; they call
// OnDisplayChange, so that the face shows them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/form_layout.h"

namespace kinji {

// The most a field or the list holds, in UTF-16 code units as the desktop's fields count them:
// what is typed, pasted or set beyond is cut off.
inline constexpr std::size_t kMaxTextLength = 32767;
// The text as a field holds it: its first kMaxTextLength code units, cut before a character.
std::string FieldText(std::string text);

// A control made from its row of the window's layout, which gives its first texts.
class TControl {
  public:
    const TLayoutRow& Layout;
    std::string_view Name() const { return Layout.Name; }
    // Set by the face.
    std::function<void()> OnDisplayChange;

  protected:
    explicit TControl(const TLayoutRow& layout) : Layout(layout) {}
    void DisplayChanged() const {
        if (OnDisplayChange) OnDisplayChange();
    }
};

class TButton : public TControl {
  public:
    explicit TButton(const TLayoutRow& layout) : TControl(layout), Caption(layout.Caption) {}

    const std::string Caption;
    std::function<void()> OnClick;

    // The user.
    void Click() const {
        if (OnClick) OnClick();
    }
};

class TLabel : public TControl {
  public:
    explicit TLabel(const TLayoutRow& layout) : TControl(layout), caption_(layout.Caption) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

  private:
    std::string caption_;
};

// A panel's caption, and the size in points of its font once the program has set one (0 until
// then: the layout's font).
class TPanel : public TControl {
  public:
    explicit TPanel(const TLayoutRow& layout) : TControl(layout), caption_(layout.Caption) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int points);

  private:
    std::string caption_;
    int fontSize_ = 0;
};

class TEdit : public TControl {
  public:
    explicit TEdit(const TLayoutRow& layout) : TControl(layout), text_(layout.Caption) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // Raised when the input focus moves from the field to another control of the window.
    std::function<void()> OnExit;

    // The user.
    void Typed(std::string text) { text_ = FieldText(std::move(text)); }
    void Exit() const {
        if (OnExit) OnExit();
    }

  private:
    std::string text_;
};

// An editable drop-down list. A pick selects its entry; typing leaves no entry selected
// (ItemIndex -1). Both raise OnChange.
class TComboBox : public TControl {
  public:
    // The layout's one blank entry, replaced at start-up.
    explicit TComboBox(const TLayoutRow& layout)
        : TControl(layout), items_{" "}, text_(layout.Caption) {}

    const std::vector<std::string>& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    const std::string& Text() const { return text_; }
    void Clear();
    void Add(std::string item);
    // Selects an entry (-1 for none); raises no event.
    void SetItemIndex(int index);
    std::function<void()> OnChange;

    // The user; an index that names no entry picks nothing.
    void Picked(int index);
    void Typed(std::string text);
    // The list's arrow keys: the entry after (+1) or before (-1) the selected one, the first
    // when none is; nothing at either end.
    void Stepped(int delta);

  private:
    void Changed() const {
        if (OnChange) OnChange();
    }

    std::vector<std::string> items_;
    int itemIndex_ = -1;
    std::string text_;
};

// A spin control attached to a field: a 16-bit position shown in the field and held within
// minimum and maximum, no wrap-around. The position is read from the field when it is asked
// for: a decimal number within the range is the position; any other text gives the position
// last set. Reading changes nothing, so that a screen reader may read it at any time.
class TUpDown {
  public:
    // How an arrow held down repeats its step: the first repeat after RepeatDelay, then one every
    // RepeatInterval (milliseconds), as the desktop's spin arrows do.
    static constexpr int RepeatDelay = 300;
    static constexpr int RepeatInterval = 100;

    TUpDown(TEdit& associate, std::int16_t min, std::int16_t max, std::int16_t position);

    std::int16_t Position() const;
    // Held at the nearer end when beyond the range.
    void SetPosition(int position);
    std::int16_t Min() const { return min_; }
    std::int16_t Max() const { return max_; }
    void SetMax(std::int16_t max);

    // The user: one step up (+1) or down (-1), as the arrows and the field's arrow keys do, or
    // further, as a screen reader sets a value; held within the range.
    void Step(int delta);

  private:
    TEdit& associate_;
    std::int16_t min_;
    std::int16_t max_;
    std::int16_t position_ = 0;
};

// The keys that the graph area answers while it is enabled.
enum class TKey { Left, Up, Right, Down, Return, Space, Escape };

// The graph area. While enabled it passes pointer moves (in its own pixels), button presses and
// keys on; disabled, it ignores the pointer and the keyboard. Its size and canvas belong to the
// face. Its description says in words what the picture shows, for those who cannot see it.
class TImage : public TControl {
  public:
    explicit TImage(const TLayoutRow& layout) : TControl(layout) {}

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    const std::string& Description() const { return description_; }
    void SetDescription(std::string description);
    std::function<void(std::int32_t x, std::int32_t y)> OnMouseMove;
    std::function<void()> OnMouseDown;
    std::function<void(TKey key, bool shift)> OnKeyDown;

    // The user.
    void MouseMove(std::int32_t x, std::int32_t y) const {
        if (enabled_ && OnMouseMove) OnMouseMove(x, y);
    }
    void MouseDown() const {
        if (enabled_ && OnMouseDown) OnMouseDown();
    }
    // Whether the area took the key: only while enabled.
    bool KeyDown(TKey key, bool shift) const {
        if (!enabled_ || !OnKeyDown) return false;
        OnKeyDown(key, shift);
        return true;
    }

  private:
    bool enabled_ = false;
    std::string description_;
};

// The text a control shows: a caption, or what a field or the list holds; none for the graph
// area. A face shows it as its kind of widget does.
std::optional<std::string> ShownText(const TControl& control);

// The field's text as the spin control reads it: ASCII blanks around an optional sign and decimal
// digits; nothing when it is anything else or beyond the 16-bit range.
std::optional<std::int16_t> UpDownNumber(std::string_view text);

}  // namespace kinji
