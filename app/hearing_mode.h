#pragma once

// The hearing mode: the picture played as sound (zahyou_sound.h) and explored point by point
// with the keys, for a pupil who cannot see it. The mode is the session's, on every face: Alt+T
// enters it from any control and leaves it, as Escape does, with the focus back where it was.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/form_main.h"
#include "app/zahyou_sound.h"

namespace kinji {

// The mode's keys, as a face reads them: Alt+T, Escape, H, F (the function alone), P (the
// partial sum alone), a digit 1 to 9, V (softer with Shift), Left and Right (a grid unit with
// Shift), Home, End, J (to where the curves next part or join, back with Shift), E (to where a
// curve next leaves or enters the area, back with Shift), A and K (the keys told).
enum class THearingKey {
    Toggle,
    Leave,
    Play,
    PlayKansuu,
    PlayKinji,
    Speed,
    Volume,
    Left,
    Right,
    Home,
    End,
    NextMeeting,
    NextEdge,
    Agreement,
    Keys
};

// What a key of the mode tells and plays.
struct THeard {
    std::string Told;
    TSoundSamples Sound;
};

class THearingMode {
  public:
    bool Active() const { return active_; }
    THearingState State() const { return {speed_, volume_, tenths_, jumped_.value_or(-1)}; }
    // The graph area's description while the mode lasts: short, as the area is read with it each
    // time the mode is entered, before what entering tells.
    static constexpr std::string_view Description = "音で聞くモード。";
    void Leave() { active_ = false; }
    // The key's answer for the window's picture on a graph area of that size; a key other than
    // Toggle does nothing outside the mode. `digit` is the speed that Speed sets.
    THeard Key(THearingKey key, bool shift, int digit, const TFormMain& form, std::int32_t width,
               std::int32_t height);

  private:
    // What is heard of the picture now, the curves that `key` plays.
    TSoundPicture Heard(const TFormMain& form, THearingKey key) const;
    THeard Play(const TFormMain& form, THearingKey key) const;
    std::int64_t Column(const TFormMain& form, std::int64_t tenths) const;
    // The column of the point explored.
    std::int64_t PointColumn(const TFormMain& form) const;
    // The point moved to `tenths`, kept on the area, told and sounded.
    THeard MoveTo(std::int64_t tenths, const TFormMain& form);
    // The point moved a step of `tenths` from where it is.
    THeard Step(std::int64_t tenths, const TFormMain& form);
    // The point moved to the next column, to the right or with `back` to the left, where what
    // the key looks for changes (whether the curves agree for J, which lie on the area for E),
    // and what changed told before the point.
    THeard Jump(THearingKey key, bool back, const TFormMain& form);
    // The point at its column told and sounded, after `news`.
    THeard TellPoint(const TFormMain& form, const std::string& news) const;

    bool active_ = false;
    int speed_ = MiddleSweep;
    int volume_ = UsualVolume;
    // The area heard, for the key being answered.
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    // The point explored, in tenths of a grid unit, or at the column a jump put it on.
    std::int64_t tenths_ = 0;
    std::optional<std::int64_t> jumped_;
};

}  // namespace kinji
