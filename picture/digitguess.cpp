#include "digitshape.h"

#include <array>
#include <limits>

namespace trepix::picture {

DigitGuess GuessDigit(const DigitShape& shape)
{
    // The nearest sample of every digit.
    std::array<long, 10> nearest;
    nearest.fill(std::numeric_limits<long>::max());
    for (int i = 0; i < DigitSampleCount; ++i) {
        const DigitSample& sample = DigitSamples[i];
        long distance = 0;
        for (int p = 0; p < ShapeSize; ++p) {
            const long d = long(shape[std::size_t(p)]) - long(sample.shape[std::size_t(p)]);
            distance += d * d;
        }
        nearest[sample.digit] = std::min(nearest[sample.digit], distance);
    }
    int best = 1;
    for (int digit = 1; digit <= 9; ++digit)
        if (nearest[std::size_t(digit)] < nearest[std::size_t(best)])
            best = digit;
    long second = std::numeric_limits<long>::max();
    for (int digit = 1; digit <= 9; ++digit)
        if (digit != best)
            second = std::min(second, nearest[std::size_t(digit)]);
    DigitGuess guess;
    guess.digit = best;
    // In doubt when another digit lies nearly as near, or the shape is far
    // from every sample (a blot, a half digit).
    const double bestDistance = double(nearest[std::size_t(best)]);
    const double farthest = double(ShapeSize) * 40.0 * 40.0;
    guess.doubtful = bestDistance > 0.72 * double(second) || bestDistance > farthest;
    return guess;
}

}  // namespace trepix::picture
