#pragma once

// The hearing mode: the picture played as sound (zahyou_sound.h) and explored point by point
// with the keys, for a pupil who cannot see it. The mode is the session's, on every face: Alt+T
// enters it from any control and leaves it, as Escape does, with the focus back where it was.

#include <cstdint>
#include <string>

#include "app/form_main.h"
#include "app/zahyou_sound.h"

namespace kinji {

// The mode's keys, as a face reads them: Alt+T, Escape, H, F (the function alone), P (the
// partial sum alone), a digit 1 to 9, V (softer with Shift), Left and Right (a grid unit with
// Shift), Home, End, J (to where the curves next part or join, back with Shift), E (to where a
// curve next leaves or enters the area, back with Shift) and A.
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
    Agreement
};

// What a key of the mode tells and plays.
struct THeard {
    std::string Told;
    TSoundSamples Sound;
};

class THearingMode {
  public:
    bool Active() const { return active_; }
    void Leave() { active_ = false; }
    // The key's answer for the window's picture on a graph area of that size; a key other than
    // Toggle does nothing outside the mode. `digit` is the speed that Speed sets.
    THeard Key(THearingKey key, bool shift, int digit, const TFormMain& form, std::int32_t width,
               std::int32_t height);

  private:
    // What is heard of the picture now, and the column of the point explored.
    TSoundPicture Heard(const TFormMain& form, std::int32_t width, std::int32_t height) const;
    std::int64_t Column(const TFormMain& form, std::int64_t tenths) const;
    // The point moved to `tenths`, kept on the area, told and sounded.
    THeard MoveTo(std::int64_t tenths, const TFormMain& form, std::int32_t width,
                  std::int32_t height);

    bool active_ = false;
    int speed_ = MiddleSweep;
    int volume_ = UsualVolume;
    // The point explored, in tenths of a grid unit.
    std::int64_t tenths_ = 0;
};

}  // namespace kinji
