// Prints, a line each, every text the hearing mode tells in a lesson that visits each function
// with partial sums of a few indices and presses each of the mode's keys: the texts that
// readings_test.py reads as a Japanese voice would.

#include <cstdint>
#include <iostream>
#include <string>

#include "app/form_session.h"
#include "graph/recording_canvas.h"

namespace {

using kinji::THearingKey;

// The window on a face that only draws on a recording canvas.
class QuietFace : public kinji::TFormFace {
  public:
    kinji::Canvas& ZahyouCanvas() override { return canvas_; }
    std::int32_t ZahyouWidth() const override { return 1020; }
    std::int32_t ZahyouHeight() const override { return 462; }
    void PlacePointer(std::int32_t, std::int32_t) override {}
    void ShowPicture() override { canvas_.ops.clear(); }
    void ShowFailure(const std::string&) override {}
    void Close() override {}

  private:
    kinji::RecordingCanvas canvas_;
};

void Hear(kinji::TFormSession& session, THearingKey key, bool shift = false, int digit = 0) {
    const kinji::TActed acted = session.Act(kinji::THearingKeyDown{key, shift, digit});
    if (!acted.Told.empty()) std::cout << acted.Told << '\n';
}

// Every key of the mode once or more, from its entry to its end.
void HearEveryKey(kinji::TFormSession& session) {
    Hear(session, THearingKey::Toggle);
    for (const THearingKey key : {THearingKey::Keys, THearingKey::Play, THearingKey::PlayKansuu,
                                  THearingKey::PlayKinji, THearingKey::Agreement})
        Hear(session, key);
    Hear(session, THearingKey::Speed, false, 3);
    Hear(session, THearingKey::Volume);
    Hear(session, THearingKey::Volume, true);
    for (const THearingKey key :
         {THearingKey::Home, THearingKey::Right, THearingKey::Left, THearingKey::End,
          THearingKey::NextMeeting, THearingKey::NextEdge}) {
        for (const bool shift : {false, true}) Hear(session, key, shift);
    }
    Hear(session, THearingKey::Home);
    for (int k = 0; k < 12; ++k) {
        Hear(session, THearingKey::NextMeeting);
        Hear(session, THearingKey::NextEdge);
    }
    Hear(session, THearingKey::Leave);
}

}  // namespace

int main() {
    QuietFace face;
    kinji::TFormSession session(face);
    session.Start();
    for (int kansuu = 0; kansuu < 8; ++kansuu) {
        session.Act(kinji::TListPicked{kansuu});
        HearEveryKey(session);
        session.Act(kinji::TFocused{"ButtonByouga"});
        for (int step = 0; step < 4; ++step) session.Act(kinji::TClick{"ButtonByouga"});
        HearEveryKey(session);
    }
    // The function alone, without a partial sum.
    session.Act(kinji::TFocused{"EditOne"});
    session.Act(kinji::TClick{"ButtonOne"});
    HearEveryKey(session);
    return std::cout.good() ? 0 : 1;
}
