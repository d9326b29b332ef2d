// Prints every number the program draws from, one per line, so that the builds for different
// processors can be held against each other: the coefficients, partial sums one and many at a
// time, exact values, the canvas operations of a sweep of pictures, and digests of the extended
// type's operations on random operands.
//
//   numbers_sweep --write FILE     writes the lines to FILE
//   numbers_sweep --against FILE   compares them with FILE, written on another processor
//
// Every line must agree exactly: the exact values too, eˣ, log, sin, cos and arctan among them,
// since the program computes those itself.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/zahyou_curves.h"
#include "app/zahyou_sound.h"
#include "base/double_bits.h"
#include "base/extended.h"
#include "base/failure.h"
#include "base/random_operands.h"
#include "base/soft_extended.h"
#include "graph/test_frame.h"
#include "series/series.h"

namespace kinji {
namespace {

// FNV-1a, 64 bits.
class Digest {
  public:
    void Add(std::uint64_t v) {
        for (int k = 0; k < 8; ++k) {
            value_ = (value_ ^ ((v >> (8 * k)) & 0xff)) * 0x100000001b3;
        }
    }
    void Add(double v) { Add(BitsOfDouble(v)); }
    std::uint64_t Value() const { return value_; }

  private:
    std::uint64_t value_ = 0xcbf29ce484222325;
};

std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

std::string Hex(double v) { return Hex(BitsOfDouble(v)); }

// A canvas that keeps only a digest of what is drawn: each operation with its pen, and the
// exact position of a point unless `pixelsOnly`.
class DigestCanvas : public Canvas {
  public:
    Digest digest;
    std::uint64_t count = 0;
    bool pixelsOnly = false;

    TRect ClipRect() const override { return {0, 0, 1020, 462}; }
    void FillRect(const TRect& r) override {
        Operation(0, r.Left, r.Top, {});
        digest.Add(static_cast<std::uint64_t>(r.Right) << 32 |
                   static_cast<std::uint32_t>(r.Bottom));
    }
    void MoveTo(std::int32_t x, std::int32_t y) override { Operation(1, x, y, {x * 1.0, y * 1.0}); }
    void LineTo(std::int32_t x, std::int32_t y) override { Operation(2, x, y, {x * 1.0, y * 1.0}); }
    void MoveToExact(std::int32_t x, std::int32_t y, ExactPosition exact) override {
        Operation(1, x, y, exact);
    }
    void LineToExact(std::int32_t x, std::int32_t y, ExactPosition exact) override {
        Operation(2, x, y, exact);
    }

  private:
    void Operation(std::uint64_t kind, std::int32_t x, std::int32_t y, ExactPosition exact) {
        ++count;
        digest.Add(kind << 56 | static_cast<std::uint64_t>(Pen.Width) << 40 |
                   static_cast<std::uint64_t>(Pen.Color.r) << 32 | Pen.Color.b);
        digest.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 |
                   static_cast<std::uint32_t>(y));
        if (!pixelsOnly) {
            digest.Add(exact.x);
            digest.Add(exact.y);
        }
    }
};

// Runs a drawing step; a failure is part of the result.
template <typename Step>
std::string Outcome(Step step) {
    try {
        step();
        return "ok";
    } catch (const Failure& failure) {
        return "fails " + failure.Message();
    }
}

std::vector<double> SweepPoints() {
    std::vector<double> xs;
    for (int k = -350; k <= 350; ++k) xs.push_back(k * 0.02);
    for (const double x : {0.999,  1.001, 0.9999, std::nextafter(0.9999, 0.0),
                           1.0,    -1.0,  1.1,    1.0011,
                           2.0,    -2.0,  10.0,   -10.0,
                           30.0,   999.0, 1000.0, 1e-300,
                           5e-324, -0.0,  1e150,  1e200,
                           -1e200, 709.0, 710.0,  1e6,
                           -511.0, 4.3e9}) {
        xs.push_back(x);
    }
    return xs;
}

void Coefficients(std::ostream& out) {
    for (std::size_t k = 0; k < Keisuu.size(); ++k)
        out << "keisuu " << k << " " << Hex(Keisuu[k]) << "\n";
}

void PartialSums(std::ostream& out) {
    const std::vector<double> xs = SweepPoints();
    std::vector<double> many(xs.size());
    for (int no = 1; no <= KansuuCount; ++no) {
        for (int n = 0; n <= KousuuMax; ++n) {
            KansuuNo = static_cast<std::uint8_t>(no);
            Kousuu = static_cast<std::uint8_t>(n);
            // The many-point path stops before a point that fails; it resumes after it.
            std::size_t done = 0;
            std::vector<bool> fromMany(xs.size(), false);
            while (done < xs.size()) {
                const std::size_t k =
                    KinjiValues(std::span(xs).subspan(done), std::span(many).subspan(done));
                for (std::size_t j = done; j < done + k; ++j) fromMany[j] = true;
                done += k + 1;
            }
            for (std::size_t j = 0; j < xs.size(); ++j) {
                double one = 0.0;
                const std::string outcome = Outcome([&] { one = KinjiValue(xs[j]); });
                out << "kinji " << no << " " << n << " " << Hex(xs[j]) << " " << Hex(one) << " "
                    << (fromMany[j] ? Hex(many[j]) : "stopped") << " " << outcome << "\n";
            }
        }
    }
}

void ExactValues(std::ostream& out) {
    for (int no = 1; no <= KansuuCount; ++no) {
        KansuuNo = static_cast<std::uint8_t>(no);
        for (const double x : SweepPoints()) {
            double y = 0.0;
            const std::string outcome = Outcome([&] { y = KansuuValue(x); });
            out << "kansuu " << no << " " << Hex(x) << " " << Hex(y) << " " << outcome << "\n";
        }
    }
}

// The window's three drawing steps on frames of several graduations and origins.
void Pictures(std::ostream& out) {
    struct Frame {
        const char* memori;
        std::int32_t gentenX;
        std::int32_t gentenY;
    };
    const Frame frames[] = {{"100", 510, 231},  {"1", 510, 231},   {"7", 510, 231},
                            {"29", 510, 231},   {"28", 510, 231},  {"50", 0, 0},
                            {"333", 1019, 461}, {"50", -300, 700}, {"-100", 510, 231}};
    for (int no = 1; no <= KansuuCount; ++no) {
        for (const Frame& f : frames) {
            const bool everyIndex = std::string_view(f.memori) == "100";
            LayoutFrame<DigestCanvas> frame;
            frame.memoriText = f.memori;
            frame.GentenX = f.gentenX;
            frame.GentenY = f.gentenY;
            const auto picture = [&](std::string_view part, auto draw) {
                frame.canvas.digest = {};
                frame.canvas.count = 0;
                const std::string outcome = Outcome(draw);
                out << "picture " << no << " " << f.memori << " " << f.gentenX << " " << f.gentenY
                    << " " << part << " " << frame.canvas.count << " "
                    << Hex(frame.canvas.digest.Value()) << " " << outcome << "\n";
            };
            KansuuNo = static_cast<std::uint8_t>(no);
            picture("grid", [&] { frame.DrawZahyou(); });
            // The exact curve's values may differ in their last bits: its pixels may not.
            frame.canvas.pixelsOnly = true;
            picture("kansuu", [&] { PlotKansuu(frame, frame.canvas); });
            frame.canvas.pixelsOnly = false;
            for (int n = 0; n <= KousuuMax; ++n) {
                if (!everyIndex && n != 0 && n != 1 && n != 2 && n != 7 && n != 25 && n != 50)
                    continue;
                Kousuu = static_cast<std::uint8_t>(n);
                picture("kinji " + std::to_string(n), [&] { PlotKinji(frame, frame.canvas); });
            }
        }
    }
}

// The picture's sound in the hearing mode: a digest of the samples of sweeps and of points.
void Sounds(std::ostream& out) {
    const std::pair<const char*, std::int32_t> frames[] = {{"100", 510}, {"29", 300}};
    for (int no = 1; no <= KansuuCount; ++no) {
        for (const auto& f : frames) {
            const char* const memori = f.first;
            const std::int32_t gentenX = f.second;
            for (const int n : {1, 50}) {
                LayoutFrame<DigestCanvas> frame;
                frame.memoriText = memori;
                frame.GentenX = gentenX;
                KansuuNo = static_cast<std::uint8_t>(no);
                Kousuu = static_cast<std::uint8_t>(n);
                frame.ReadMemori();
                TCurveTrace kansuu;
                TCurveTrace kinji;
                // A curve whose drawing fails is traced up to where it failed.
                const std::string outcome = Outcome([&] {
                    TKinjiMemo memo;
                    kinji = KinjiTrace(frame, frame.width, memo);
                    const TDrawnSamples drawn = PlotKansuu(frame, frame.canvas);
                    kansuu = TraceCurve(frame, frame.width, drawn.ys, drawn.pixels);
                });
                const TSoundPicture picture =
                    SoundPictureOf(frame, &kansuu, &kinji, frame.width, frame.height);
                const auto line = [&](std::string_view part, const TSoundSamples& samples) {
                    Digest digest;
                    for (const std::int16_t v : samples) digest.Add(static_cast<std::uint64_t>(v));
                    out << "sound " << no << " " << memori << " " << n << " " << part << " "
                        << samples.size() << " " << Hex(digest.Value()) << " " << outcome << "\n";
                };
                line("sweep", SweepSound(picture, FastestSweep, LoudestSound));
                for (const std::int32_t column : {0, 400, 510, 1019})
                    line("point " + std::to_string(column),
                         PointSound(picture, column, UsualVolume));
            }
        }
    }
}

// The software type's operations over random operands: equal here to the x87 unit's (a test on
// x86 holds them against it), so equal digests elsewhere show the same bits.
void RandomOperations(std::ostream& out) {
    constexpr int kCases = 1'000'000;
    Operands operands(17);
    std::array<Digest, 6> digests;
    const auto add = [](Digest& d, SoftExtended v) {
        const SoftExtended::Bits bits = v.ToBits();
        d.Add(std::uint64_t{bits.signAndExponent});
        d.Add(bits.significand);
    };
    for (int k = 0; k < kCases; ++k) {
        const std::int32_t region = operands.Region();
        const Parts pa = operands.Operand(region);
        const Parts pb = operands.Operand(region - operands.Apart());
        const Parts ph = operands.Operand(region / 2);
        const SoftExtended a = SoftExtended::FromParts(pa.negative, pa.exponent, pa.significand);
        const SoftExtended b = SoftExtended::FromParts(pb.negative, pb.exponent, pb.significand);
        const SoftExtended h = SoftExtended::FromParts(ph.negative, ph.exponent, ph.significand);
        add(digests[0], a + b);
        add(digests[1], a - b);
        add(digests[2], h * b);
        add(digests[3], a / b);
        add(digests[4], Sqrt(a));
        const double r = static_cast<double>(b);
        const double c = static_cast<double>(a);
        digests[5].Add(static_cast<double>(SoftExtended(r) * h + c));
    }
    const char* const names[] = {"sum", "difference", "product", "quotient", "root", "step"};
    for (std::size_t k = 0; k < digests.size(); ++k) {
        out << "random " << names[k] << " " << Hex(digests[k].Value()) << "\n";
    }
}

std::string Sweep() {
    std::ostringstream out;
    MakeKeisuu();
    Coefficients(out);
    PartialSums(out);
    ExactValues(out);
    Pictures(out);
    Sounds(out);
    RandomOperations(out);
    return out.str();
}

// Compares the sweep with the reference line by line; prints what differs and returns whether
// everything agreed.
bool Compare(std::istream& reference, const std::string& sweep) {
    std::istringstream own(sweep);
    std::string expected;
    std::string actual;
    std::uint64_t lines = 0;
    std::uint64_t mismatches = 0;
    while (true) {
        const bool more = static_cast<bool>(std::getline(reference, expected));
        const bool ownMore = static_cast<bool>(std::getline(own, actual));
        if (!more || !ownMore) {
            if (more != ownMore) {
                std::cout << "the sweeps differ in length after line " << lines << "\n";
                ++mismatches;
            }
            break;
        }
        ++lines;
        if (expected != actual && ++mismatches <= 10) {
            std::cout << "line " << lines << ": expected " << expected << "\n"
                      << "line " << lines << ":   actual " << actual << "\n";
        }
    }
    std::cout << lines << " lines, " << mismatches << " differing\n";
    return mismatches == 0;
}

}  // namespace
}  // namespace kinji

int main(int argc, char** argv) {
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (mode != "--write" && mode != "--against") {
        std::cerr << "usage: numbers_sweep --write FILE | --against FILE\n";
        return 2;
    }
    const std::string sweep = kinji::Sweep();
    if (mode == "--write") {
        std::ofstream out(argv[2], std::ios::binary);
        out << sweep;
        return out.good() ? 0 : 1;
    }
    std::ifstream reference(argv[2], std::ios::binary);
    if (!reference) {
        std::cerr << "numbers_sweep: cannot read " << argv[2] << "\n";
        return 1;
    }
    return kinji::Compare(reference, sweep) ? 0 : 1;
}
