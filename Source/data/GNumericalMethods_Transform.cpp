#include "data/GNumericalMethods.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// The radix-2 transform, decimation in time. The twiddle factors of each stage come from the
// trigonometric recurrence w := w + w (-2 sin^2(theta / 2) + i sin theta), theta = 2 pi / L for
// blocks of L complex numbers, not from a table of sines.
//
// For speed on long transforms the butterflies are done in a cache-friendly order: the stages whose
// blocks fit in kSpan complex numbers run span by span, and the larger stages go through the blocks a
// chunk of twiddle factors at a time. Each butterfly computes the same values as in the textbook
// order, so the result does not depend on the order.
namespace {
constexpr size_t kSpan = 2048;        // complex numbers a span of the small stages holds
constexpr size_t kTwiddleChunk = 256; // twiddle factors of a large stage made at a time

struct STwiddleStep {
    double wpr;
    double wpi;
};

STwiddleStep StepForBlock(size_t block) {
    const double theta = 6.28318530717959 / static_cast<double>(block);
    const double s = std::sin(0.5 * theta);
    return {-2.0 * s * s, std::sin(theta)};
}

// Writes count factors w, w', w'', ... into twiddles (real, imaginary) and leaves wr, wi at the next.
void MakeTwiddles(const STwiddleStep& step, double& wr, double& wi, double* twiddles, size_t count) {
    for (size_t m = 0; m < count; ++m) {
        twiddles[2 * m] = wr;
        twiddles[2 * m + 1] = wi;
        const double t = wr;
        wr = wr * step.wpr - wi * step.wpi + wr;
        wi = wi * step.wpr + t * step.wpi + wi;
    }
}

// The butterflies of count consecutive pairs (a[m], a[m + half]) with the factors twiddles[m].
inline void Butterflies(double* a, size_t half, const double* twiddles, size_t count) {
    double* b = a + 2 * half;
    for (size_t m = 0; m < count; ++m) {
        const double wr = twiddles[2 * m];
        const double wi = twiddles[2 * m + 1];
        const double tr = wr * b[2 * m] - wi * b[2 * m + 1];
        const double ti = wr * b[2 * m + 1] + wi * b[2 * m];
        b[2 * m] = a[2 * m] - tr;
        b[2 * m + 1] = a[2 * m + 1] - ti;
        a[2 * m] += tr;
        a[2 * m + 1] += ti;
    }
}

void Swap(double* data, size_t i, size_t j) {
    std::swap(data[2 * i], data[2 * j]);
    std::swap(data[2 * i + 1], data[2 * j + 1]);
}

size_t ReverseBits(size_t value, int bits) {
    size_t reversed = 0;
    for (int i = 0; i < bits; ++i, value >>= 1)
        reversed = (reversed << 1) | (value & 1);
    return reversed;
}

// Bit-reversal reordering of the n complex numbers. The index bits are split into kTileBits high,
// the middle and kTileBits low bits; the elements of a tile (one middle value, all high and low bits)
// trade places with those of the tile of the reversed middle value, so both tiles stay in the cache
// while they are exchanged.
constexpr int kTileBits = 4;

void BitReverse(double* data, size_t n) {
    int bits = 0;
    while ((size_t(1) << bits) < n)
        ++bits;
    if (bits < 2 * kTileBits + 1) {
        for (size_t i = 0; i < n; ++i) {
            const size_t j = ReverseBits(i, bits);
            if (i < j)
                Swap(data, i, j);
        }
        return;
    }
    const int middleBits = bits - 2 * kTileBits;
    const size_t tile = size_t(1) << kTileBits;
    size_t reversedTile[size_t(1) << kTileBits];
    for (size_t i = 0; i < tile; ++i)
        reversedTile[i] = ReverseBits(i, kTileBits);
    const int highShift = middleBits + kTileBits;
    for (size_t middle = 0; middle < (size_t(1) << middleBits); ++middle) {
        const size_t reversedMiddle = ReverseBits(middle, middleBits);
        if (reversedMiddle < middle)
            continue; // exchanged with the tile of reversedMiddle already
        for (size_t high = 0; high < tile; ++high) {
            const size_t iBase = (high << highShift) | (middle << kTileBits);
            const size_t jBase = (reversedMiddle << kTileBits) | reversedTile[high];
            for (size_t low = 0; low < tile; ++low) {
                const size_t i = iBase | low;
                const size_t j = (reversedTile[low] << highShift) | jBase;
                if (reversedMiddle != middle || i < j)
                    Swap(data, i, j);
            }
        }
    }
}
} // namespace

void FourierTransform(double* data, uint32_t transformLength) {
    const size_t n = transformLength;
    if (n <= 1)
        return;
    BitReverse(data, n);

    // Small stages: the factors of every block length up to the span, block L's at offset L / 2 - 1.
    const size_t span = std::min(n, kSpan);
    std::vector<double> small(2 * span);
    for (size_t block = 2; block <= span; block <<= 1) {
        double wr = 1.0;
        double wi = 0.0;
        MakeTwiddles(StepForBlock(block), wr, wi, small.data() + 2 * (block / 2 - 1), block / 2);
    }
    for (size_t start = 0; start < n; start += span) {
        for (size_t block = 2; block <= span; block <<= 1) {
            const size_t half = block / 2;
            const double* twiddles = small.data() + 2 * (half - 1);
            for (size_t b = start; b < start + span; b += block)
                Butterflies(data + 2 * b, half, twiddles, half);
        }
    }

    // Large stages: a chunk of factors at a time, applied to every block.
    double chunk[2 * kTwiddleChunk];
    for (size_t block = 2 * span; block <= n; block <<= 1) {
        const size_t half = block / 2;
        const STwiddleStep step = StepForBlock(block);
        double wr = 1.0;
        double wi = 0.0;
        for (size_t first = 0; first < half; first += kTwiddleChunk) {
            const size_t count = std::min(kTwiddleChunk, half - first);
            MakeTwiddles(step, wr, wi, chunk, count);
            for (size_t b = 0; b < n; b += block)
                Butterflies(data + 2 * (b + first), half, chunk, count);
        }
    }
}
