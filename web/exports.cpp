/*
 * Turns the page's plain C calls into actions on one session and keeps the answers where the page
 * can read them. An action goes through Act to the session, and Keep files the speech, failures
 * and sound it answered with in the Page until KinjiTakeActed and KinjiTakeSound collect them.
 * Once KinjiStart has made the window, OnPage runs the calls on it and records an exception as a
 * failure text. A returned pointer leads into the Page or a static, so a text must be read before
 * the same query is made again.
 */
#include "web/exports.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/form_session.h"
#include "app/run_command.h"
#include "web/form_json.h"
#include "web/web_face.h"

namespace kinji {
namespace {

// Ratio fills 8 bytes, Width and Height 4 each and the four words of Changed 16, which puts Pixels
// at 32.
static_assert(offsetof(KinjiPictureRecord, Ratio) == 0);
static_assert(offsetof(KinjiPictureRecord, Width) == 8);
static_assert(offsetof(KinjiPictureRecord, Changed) == 16);
static_assert(offsetof(KinjiPictureRecord, Pixels) == 32);
// Written as a pointer's size so that it also holds in a 64-bit build, where padding moves Samples
// from 4 to 8.
static_assert(offsetof(KinjiSoundRecord, Samples) == sizeof(void*));

struct Page {
    // The session is built on the face, so face must stay declared first: members are made in that
    // order and destroyed in reverse.
    explicit Page(double ratio) : face(ratio), session(face) {}
    WebFace face;
    TFormSession session;
    // What the actions since the last KinjiTakeActed told, and the failures they showed.
    std::string told;
    std::vector<std::string> failures;
    // The texts and the record last returned, which the page reads through their pointers.
    std::string state;
    std::string acted;
    KinjiPictureRecord picture{};
    // The sound made last and not yet taken, and the one taken, which the page is reading.
    TSoundSamples sound;
    TSoundSamples taken;
    KinjiSoundRecord soundRecord{};
};

// The page's one window, made by KinjiStart.
std::optional<Page>& ThePage() {
    static std::optional<Page> page;
    return page;
}

// A newer speech or sound replaces the one waiting, while failures add up in order. An empty one
// replaces nothing: "A" and then nothing leaves "A", but "A" and then "B" leaves "B".
void Keep(Page& page, TActed acted) {
    if (!acted.Told.empty()) page.told = std::move(acted.Told);
    if (!acted.Sound.empty()) page.sound = std::move(acted.Sound);
    for (std::string& failure : acted.Failures) page.failures.push_back(std::move(failure));
}

// Runs a call on the page's window, none before KinjiStart has made one; whatever it throws is
// kept as a failure box to show, so that nothing leaves the module.
template <class Result, class Call>
Result OnPage(Result otherwise, const Call& call) {
    std::optional<Page>& page = ThePage();
    if (!page) return otherwise;
    try {
        return call(*page);
    } catch (...) {
        page->failures.push_back(CaughtText());
        return otherwise;
    }
}

void OnPage(const auto& call) {
    OnPage(false, [&call](Page& page) {
        call(page);
        return false;
    });
}

// Hands the action to the session; whether a key was taken.
bool Act(Page& page, const TAction& action) {
    TActed acted = page.session.Act(action);
    // Read before the move below gives the answer away to Keep.
    const bool taken = acted.KeyTaken;
    Keep(page, std::move(acted));
    return taken;
}

void ActOnPage(const TAction& action) {
    OnPage([&action](Page& page) { Act(page, action); });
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

// The hearing mode's keys by the browser's names; a key of no name here is the mode's too, and
// does nothing.
std::optional<THearingKeyDown> HearingKeyNamed(std::string_view key, bool shift) {
    // The match is exact, so the letters stand here in both cases: with Caps Lock on, the H key
    // arrives as "H" though Shift is up.
    constexpr std::pair<std::string_view, THearingKey> kKeys[] = {
        {"Alt+T", THearingKey::Toggle},   {"Escape", THearingKey::Leave},
        {"h", THearingKey::Play},         {"H", THearingKey::Play},
        {"f", THearingKey::PlayKansuu},   {"F", THearingKey::PlayKansuu},
        {"p", THearingKey::PlayKinji},    {"P", THearingKey::PlayKinji},
        {"j", THearingKey::NextMeeting},  {"J", THearingKey::NextMeeting},
        {"e", THearingKey::NextEdge},     {"E", THearingKey::NextEdge},
        {"k", THearingKey::Keys},         {"K", THearingKey::Keys},
        {"v", THearingKey::Volume},       {"V", THearingKey::Volume},
        {"a", THearingKey::Agreement},    {"A", THearingKey::Agreement},
        {"ArrowLeft", THearingKey::Left}, {"ArrowRight", THearingKey::Right},
        {"Home", THearingKey::Home},      {"End", THearingKey::End}};
    for (const auto& [name, value] : kKeys) {
        if (name == key) return THearingKeyDown{.Key = value, .Shift = shift, .Digit = 0};
    }
    // "7" gives Digit 7 by subtracting '0'; "0" is no speed and ends as a key without a name.
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '9')
        return THearingKeyDown{.Key = THearingKey::Speed, .Shift = shift, .Digit = key[0] - '0'};
    return std::nullopt;
}

}  // namespace
}  // namespace kinji

using kinji::ActOnPage;
using kinji::OnPage;
using kinji::Page;

extern "C" {

bool KinjiStart(double ratio) {
    if (!kinji::WebFace::TakesRatio(ratio)) return false;
    try {
        auto& page = kinji::ThePage();
        page.reset();
        page.emplace(ratio);
        kinji::Keep(*page, page->session.Start());
        return true;
    } catch (...) {
        // A throw from the constructor or from Start leaves no window instead of a half-started
        // one.
        kinji::ThePage().reset();
        return false;
    }
}

void KinjiOpenLesson(const char* text) {
    if (text != nullptr) ActOnPage(kinji::TLessonOpened{text});
}

// Goes to the form directly and not through Act, so there is no answer for Keep; an exception
// still becomes a failure text in OnPage.
void KinjiPrepare() {
    OnPage([](Page& page) { page.session.Form.PrepareKinji(); });
}

void KinjiSetRatio(double ratio) {
    if (kinji::WebFace::TakesRatio(ratio))
        OnPage([ratio](Page& page) { page.face.SetRatio(ratio); });
}

const char* KinjiState() {
    return OnPage("{}", [](Page& page) {
        page.state = kinji::FormStateJson(page.session.State());
        return page.state.c_str();
    });
}

const char* KinjiTakeActed() {
    return OnPage("{}", [](Page& page) {
        // Both stores are emptied as they are handed over, so a text is reported once: a second
        // call with no action between gives an empty told and no failures.
        page.acted =
            kinji::ActedJson(std::exchange(page.told, {}), std::exchange(page.failures, {}));
        return page.acted.c_str();
    });
}

const char* KinjiLayout() {
    static const std::string layout = kinji::FormLayoutJson();
    return layout.c_str();
}

const KinjiPictureRecord* KinjiPicture() {
    // A zeroed record instead of null, so that the caller can read through the answer even without
    // a window.
    static const KinjiPictureRecord none{};
    return OnPage(&none, [](Page& page) {
        const kinji::TPictureRecord shown = page.face.TakePicture();
        page.picture = {shown.Ratio,
                        shown.Width,
                        shown.Height,
                        {shown.Changed[0], shown.Changed[1], shown.Changed[2], shown.Changed[3]},
                        shown.Pixels};
        return &page.picture;
    });
}

void KinjiClick(const char* button) {
    if (button != nullptr) ActOnPage(kinji::TClick{button});
}

void KinjiType(const char* field, const char* text) {
    if (field != nullptr && text != nullptr) ActOnPage(kinji::TTyped{field, text});
}

void KinjiPick(int index) { ActOnPage(kinji::TListPicked{index}); }

void KinjiStepList(int delta) { ActOnPage(kinji::TListStepped{delta}); }

void KinjiFocus(const char* control) {
    if (control != nullptr) ActOnPage(kinji::TFocused{control});
}

void KinjiStep(int delta) { ActOnPage(kinji::TSpinStepped{delta}); }

bool KinjiPointerMove(std::int32_t x, std::int32_t y) {
    const std::optional<Page>& page = kinji::ThePage();
    // Failures are only appended during an action, so a changed count means this move added one,
    // whether the session reported it or OnPage caught it.
    const std::size_t failures = page ? page->failures.size() : 0;
    ActOnPage(kinji::TPointerMoved{x, y});
    return page && page->failures.size() != failures;
}

void KinjiPointerDown() { ActOnPage(kinji::TPointerPressed{}); }

bool KinjiKeyDown(const char* control, const char* key, bool shift) {
    const std::optional<kinji::TKey> named =
        key != nullptr ? kinji::KeyNamed(key) : std::optional<kinji::TKey>();
    if (control == nullptr || !named) return false;
    return OnPage(false, [control, &named, shift](Page& page) {
        return kinji::Act(page, kinji::TKeyDown{control, *named, shift});
    });
}

bool KinjiHearingKey(const char* key, bool shift) {
    if (key == nullptr) return false;
    return OnPage(false, [key, shift](Page& page) {
        const std::string_view name = key;
        const bool toggle = name == "Alt+T";
        // With the mode off, "h" is refused here and only "Alt+T" goes on. With it on, "q" has no
        // name and does nothing but still counts as taken, while "Tab" is left to the page.
        if (!toggle && (!page.session.Hearing() || name == "Tab")) return false;
        if (const auto named = kinji::HearingKeyNamed(name, shift)) kinji::Act(page, *named);
        return true;
    });
}

const KinjiSoundRecord* KinjiTakeSound() {
    static const KinjiSoundRecord none{};
    return OnPage(&none, [](Page& page) {
        // The samples move to a buffer of their own, so an action that makes a new sound cannot
        // overwrite what the page is reading; they last until the next call here.
        page.taken = std::exchange(page.sound, {});
        // A frame is one left and one right sample, so 960 samples are 480 frames, or 10 ms at 48
        // kHz.
        page.soundRecord = {static_cast<std::int32_t>(page.taken.size() / 2), page.taken.data()};
        return &page.soundRecord;
    });
}

}  // extern "C"
