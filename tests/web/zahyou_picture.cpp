// The graph area's pixels after a list of user actions, through the functions the browser page
// calls, run on this machine: the reference the page's pixels are held against.
//
//   zahyou_picture [--ratio R] OUT ACTION...   writes the picture's bytes R, G, B, A, row after
//                                             row, to OUT (drawn at device pixel ratio R, 1 unless
//                                             given)
//   zahyou_picture --sound OUT ACTION...       writes the last sound the hearing mode made, its
//                                             16-bit samples left and right after each other
//
// Actions: click:NAME, type:NAME:TEXT, focus:NAME, pick:INDEX, step:DELTA, move:X:Y, down,
// key:KEY:SHIFT (KEY the browser's name of the key: ArrowLeft, Enter, Escape, ...; SHIFT 0 or 1),
// hear:KEY:SHIFT (a key of the hearing mode, the same names, or Alt+T).

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "web/exports.h"

namespace {

// The part of an action after its kind, split once more at a colon where the kind takes two.
bool Run(const std::string& action) {
    const auto colon = action.find(':');
    const std::string kind = action.substr(0, colon);
    const std::string rest = colon == std::string::npos ? "" : action.substr(colon + 1);
    const auto second = rest.find(':');
    const std::string first = rest.substr(0, second);
    const std::string last = second == std::string::npos ? "" : rest.substr(second + 1);
    if (kind == "click") {
        KinjiClick(rest.c_str());
    } else if (kind == "type") {
        KinjiType(first.c_str(), last.c_str());
    } else if (kind == "focus") {
        KinjiFocus(rest.c_str());
    } else if (kind == "pick") {
        KinjiPick(std::atoi(rest.c_str()));
    } else if (kind == "step") {
        KinjiStep(std::atoi(rest.c_str()));
    } else if (kind == "move") {
        KinjiPointerMove(std::atoi(first.c_str()), std::atoi(last.c_str()));
    } else if (kind == "down") {
        KinjiPointerDown();
    } else if (kind == "key") {
        KinjiKeyDown("ImageZahyou", first.c_str(), std::atoi(last.c_str()) != 0);
    } else if (kind == "hear") {
        KinjiHearingKey(first.c_str(), std::atoi(last.c_str()) != 0);
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    double ratio = 1.0;
    const bool sound = argc > 2 && std::string(argv[1]) == "--sound";
    if (sound) first = 2;
    if (argc > 3 && std::string(argv[1]) == "--ratio") {
        ratio = std::atof(argv[2]);
        first = 3;
    }
    if (argc <= first) {
        std::cerr << "usage: zahyou_picture [--ratio R] OUT ACTION...\n";
        return 2;
    }
    if (!KinjiStart(ratio)) {
        std::cerr << "zahyou_picture: no window at ratio " << ratio << "\n";
        return 2;
    }
    std::vector<std::int16_t> heard;
    for (int k = first + 1; k < argc; ++k) {
        if (!Run(argv[k])) {
            std::cerr << "zahyou_picture: unknown action " << argv[k] << "\n";
            return 2;
        }
        const KinjiSoundRecord& made = *KinjiTakeSound();
        if (made.Frames > 0) heard.assign(made.Samples, made.Samples + 2 * made.Frames);
    }
    std::ofstream out(argv[first], std::ios::binary);
    if (sound) {
        out.write(reinterpret_cast<const char*>(heard.data()),
                  static_cast<std::streamsize>(heard.size() * sizeof(std::int16_t)));
        return out.good() ? 0 : 1;
    }
    const KinjiPictureRecord& picture = *KinjiPicture();
    const std::size_t size = static_cast<std::size_t>(picture.Width) * picture.Height * 4;
    out.write(reinterpret_cast<const char*>(picture.Pixels), static_cast<std::streamsize>(size));
    return out.good() ? 0 : 1;
}
