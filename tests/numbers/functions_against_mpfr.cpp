// The program's eˣ, ln, sin, cos and arctan held against MPFR's at 256 bits, over about a million
// points: random ones over each function's working range, the pictures' own samples, points
// next to the reductions' boundaries, and ±0, subnormals, huge arguments and the values the
// functions give where they are not defined. Each result must lie within 0.5 + 2^-40 units in the
// last place of the true value (the functions promise 0.5 + 2^-46), and so within one.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/extended.h"
#include "base/extended_functions.h"
#include "graph/zahyou_frame.h"

namespace kinji {
namespace {

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

struct Function {
    const char* name;
    Extended (*ours)(Extended);
    MpfrFunction truth;
};

const Function kExp{"exp", Exp, mpfr_exp};
const Function kLn{"ln", Ln, mpfr_log};
const Function kSin{"sin", Sin, mpfr_sin};
const Function kCos{"cos", Cos, mpfr_cos};
const Function kAtan{"atan", Atan, mpfr_atan};

// How far the result lies from the true value at x, in units in the last place of the extended
// format at the true value (subnormal ones below 2^-16382).
class Ulps {
  public:
    Ulps() { mpfr_inits2(256, x_, truth_, ours_, static_cast<mpfr_ptr>(nullptr)); }
    ~Ulps() { mpfr_clears(x_, truth_, ours_, static_cast<mpfr_ptr>(nullptr)); }
    Ulps(const Ulps&) = delete;
    Ulps& operator=(const Ulps&) = delete;

    double Apart(const Function& f, Extended x) {
        mpfr_set_ld(x_, x.ToLongDouble(), MPFR_RNDN);
        f.truth(truth_, x_, MPFR_RNDN);
        mpfr_set_ld(ours_, f.ours(x).ToLongDouble(), MPFR_RNDN);
        if (mpfr_zero_p(truth_)) return mpfr_zero_p(ours_) ? 0.0 : HUGE_VAL;
        // Beyond the format's largest finite value, an infinity.
        if (mpfr_inf_p(truth_) || mpfr_get_exp(truth_) > 16384) {
            return mpfr_inf_p(ours_) && mpfr_sgn(ours_) == mpfr_sgn(truth_) ? 0.0 : HUGE_VAL;
        }
        const long unit = std::max<long>(mpfr_get_exp(truth_) - 64, -16445);
        mpfr_sub(ours_, ours_, truth_, MPFR_RNDN);
        mpfr_abs(ours_, ours_, MPFR_RNDN);
        mpfr_mul_2si(ours_, ours_, -unit, MPFR_RNDN);
        return mpfr_get_d(ours_, MPFR_RNDU);
    }

  private:
    mpfr_t x_;
    mpfr_t truth_;
    mpfr_t ours_;
};

constexpr double kBound = 0.5 + 0x1p-40;

// Every point of a set within the bound; the worst one named.
void ExpectWithinBound(const Function& f, const std::vector<Extended>& points, const char* set) {
    Ulps ulps;
    double worst = 0.0;
    Extended worstAt = 0;
    for (const Extended x : points) {
        const double apart = ulps.Apart(f, x);
        if (!(apart <= worst)) {
            worst = apart;
            worstAt = x;
        }
    }
    EXPECT_LE(worst, kBound) << f.name << " over " << set << ", at " << static_cast<double>(worstAt)
                             << " (" << points.size() << " points)";
}

std::vector<Extended> Extendeds(const std::vector<double>& xs) { return {xs.begin(), xs.end()}; }

std::vector<double> Uniform(double a, double b, int count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> between(a, b);
    std::vector<double> points;
    for (int k = 0; k < count; ++k) points.push_back(between(random));
    return points;
}

// Magnitudes spread evenly over the powers of two from 2^low to 2^high, either sign, with full
// 64-bit significands.
std::vector<Extended> LogUniform(int low, int high, int count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> power(low, high);
    std::vector<Extended> points;
    for (int k = 0; k < count; ++k) {
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        points.push_back(Extended::FromParts((random() & 1) != 0, power(random), significand));
    }
    return points;
}

// The x87 value as the extended type, exactly.
Extended FromLongDouble(long double v) {
    if (v == 0) return Extended(std::signbit(v) ? -0.0 : 0.0);
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(v), &exponent);
    return Extended::FromParts(v < 0, exponent - 1,
                               static_cast<std::uint64_t>(std::ldexp(fraction, 64)));
}

// Points a few units in the last place either side of each given one.
std::vector<Extended> Around(const std::vector<long double>& centres) {
    std::vector<Extended> points;
    for (const long double centre : centres) {
        long double x = centre;
        for (int k = 0; k < 4; ++k) x = std::nextafter(x, -HUGE_VALL);
        for (int k = 0; k < 9; ++k, x = std::nextafter(x, HUGE_VALL)) {
            points.push_back(FromLongDouble(x));
        }
    }
    return points;
}

// The x of the pictures' samples on frames of several graduations and origins, in every part of
// the graph area a curve is drawn over.
std::vector<double> PictureSamples() {
    std::vector<double> xs;
    for (const double memori : {100.0, 50.0, 7.0, 1.0, 1000.0, 12345.0}) {
        for (const double gentenX : {510.0, 0.0, 1019.0, 200.0}) {
            const double a = -gentenX / memori;
            const double b = (1020.0 - gentenX) / memori;
            for (const auto& [from, to] : {std::pair{a, b}, {a, std::min(b, 1.0)}, {-1.0, 1.1}}) {
                if (from < to) {
                    const auto samples = GraphSamples(3000, from, to);
                    xs.insert(xs.end(), samples.begin(), samples.end());
                }
            }
        }
    }
    return xs;
}

// 1 − x as the program computes it, for x below 1.
std::vector<Extended> OneMinus(const std::vector<double>& xs) {
    std::vector<Extended> ds;
    for (const double x : xs) {
        if (x < 1.0) ds.push_back(Extended(1) - x);
    }
    return ds;
}

std::vector<Extended> Edges() {
    const double tiny = std::numeric_limits<double>::denorm_min();
    return {0.0,
            -0.0,
            tiny,
            -tiny,
            std::numeric_limits<double>::min(),
            Extended::FromParts(false, -16400, std::uint64_t{1} << 63),
            Extended::FromParts(true, -16445 + 63, 1),
            0x1p-70,
            1.0,
            -1.0,
            0x1p62,
            0x1.fffffffffffffp62,
            1e18};
}

TEST(FunctionsAgainstMpfr, Exp) {
    ExpectWithinBound(kExp, Extendeds(Uniform(-11400, 11356, 150000, 1)), "its working range");
    ExpectWithinBound(kExp, Extendeds(Uniform(-50, 50, 100000, 2)), "[-50, 50]");
    ExpectWithinBound(kExp, LogUniform(-80, 3, 50000, 3), "small arguments");
    ExpectWithinBound(kExp, Extendeds(PictureSamples()), "the pictures' samples");
    std::vector<long double> halves;
    for (int k = -16000; k <= 16000; k += 37) halves.push_back((k + 0.5L) * 0.6931471805599453094L);
    ExpectWithinBound(kExp, Around(halves), "the reduction's boundaries");
    ExpectWithinBound(kExp, Edges(), "the edges");
}

TEST(FunctionsAgainstMpfr, Ln) {
    ExpectWithinBound(kLn, OneMinus(PictureSamples()), "1 - x at the pictures' samples");
    ExpectWithinBound(kLn, OneMinus(Uniform(-1e6, 0.9999, 100000, 4)), "1 - x, x in [-1e6, 1)");
    ExpectWithinBound(kLn, OneMinus(Uniform(-1e-3, 1e-3, 100000, 5)), "1 - x near x = 0");
    std::vector<Extended> positive;
    for (const Extended x : LogUniform(-16440, 16383, 100000, 6)) positive.push_back(Fabs(x));
    ExpectWithinBound(kLn, positive, "the whole format");
    ExpectWithinBound(kLn, Around({1.0L, 1.41421356237309504880L, 0.70710678118654752440L, 2.0L}),
                      "the reduction's boundaries");
    std::vector<Extended> edges;
    for (const Extended x : Edges()) {
        if (x > Extended(0)) edges.push_back(x);
    }
    ExpectWithinBound(kLn, edges, "the edges");
}

void ExpectSinOrCos(const Function& f, std::uint64_t seed) {
    ExpectWithinBound(f, Extendeds(Uniform(-1 << 20, 1 << 20, 100000, seed)), "[-2^20, 2^20]");
    ExpectWithinBound(f, Extendeds(Uniform(-4, 4, 50000, seed + 1)), "[-4, 4]");
    ExpectWithinBound(f, LogUniform(-80, 62, 50000, seed + 2), "magnitudes up to 2^63");
    ExpectWithinBound(f, Extendeds(PictureSamples()), "the pictures' samples");
    // Next to multiples of π/4, where the reduction changes quadrant, and of π/2 up to 2^62,
    // where its fraction is smallest.
    std::vector<long double> multiples;
    for (int k = -4000; k <= 4000; ++k) multiples.push_back(k * 0.78539816339744830962L);
    for (int power = 0; power < 62; ++power) {
        multiples.push_back(std::ldexp(1.57079632679489661923L, power));
    }
    ExpectWithinBound(f, Around(multiples), "next to multiples of π/4 and π/2");
    ExpectWithinBound(f, Edges(), "the edges");
}

TEST(FunctionsAgainstMpfr, Sin) { ExpectSinOrCos(kSin, 7); }
TEST(FunctionsAgainstMpfr, Cos) { ExpectSinOrCos(kCos, 17); }

TEST(FunctionsAgainstMpfr, Atan) {
    ExpectWithinBound(kAtan, LogUniform(-80, 80, 150000, 8), "magnitudes 2^-80 to 2^80");
    ExpectWithinBound(kAtan, Extendeds(Uniform(-2, 2, 100000, 9)), "[-2, 2]");
    ExpectWithinBound(kAtan, Extendeds(PictureSamples()), "the pictures' samples");
    std::vector<long double> sixteenths;
    for (int j = 0; j <= 16; ++j) {
        sixteenths.push_back((j + 0.5L) / 16);
        sixteenths.push_back(16 / (j + 0.5L));
    }
    ExpectWithinBound(kAtan, Around(sixteenths), "the reduction's boundaries");
    ExpectWithinBound(kAtan, Edges(), "the edges");
    ExpectWithinBound(kAtan, {1e300, -1e300, Extended::FromParts(false, 16383, ~std::uint64_t{0})},
                      "huge arguments");
}

// Where a function is not defined, or the format keeps no fraction of sin's period, the values
// the header gives.
TEST(FunctionsAgainstMpfr, ValuesAtTheEdgesOfTheirDomains) {
    const Extended inf = std::numeric_limits<double>::infinity();
    const Extended nan = std::numeric_limits<double>::quiet_NaN();
    const auto isNaN = [](Extended v) { return !(v == v); };
    EXPECT_EQ(Exp(inf), inf);
    EXPECT_EQ(Exp(-inf), Extended(0));
    EXPECT_EQ(Exp(Extended(20000)), inf);
    EXPECT_EQ(Exp(Extended(-20000)), Extended(0));
    EXPECT_TRUE(isNaN(Exp(nan)));
    EXPECT_EQ(Ln(Extended(0)), -inf);
    EXPECT_EQ(Ln(-Extended(0.0)), -inf);
    EXPECT_EQ(Ln(inf), inf);
    EXPECT_TRUE(isNaN(Ln(Extended(-1))));
    EXPECT_TRUE(isNaN(Ln(nan)));
    for (const Extended beyond : {Extended(0x1p63), Extended(-1e300), inf, -inf, nan}) {
        EXPECT_EQ(Sin(beyond), Extended(0)) << static_cast<double>(beyond);
        EXPECT_EQ(Cos(beyond), Extended(1)) << static_cast<double>(beyond);
    }
    EXPECT_TRUE(std::signbit(static_cast<double>(Sin(-Extended(0.0)))));
    EXPECT_TRUE(std::signbit(static_cast<double>(Atan(-Extended(0.0)))));
    EXPECT_EQ(static_cast<double>(Atan(inf)), M_PI_2);
    EXPECT_EQ(static_cast<double>(Atan(-inf)), -M_PI_2);
    EXPECT_TRUE(isNaN(Atan(nan)));
}

}  // namespace
}  // namespace kinji
