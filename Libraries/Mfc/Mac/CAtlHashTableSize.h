// The bin counts of the chained hash tables (CAtlMap and the tables built like it).
#pragma once

#include <cstddef>

namespace AtlHashTableSize {

// The smallest prime at least n (2 for n <= 2).
inline unsigned NextPrime(unsigned n)
{
    if (n <= 2)
        return 2;
    for (unsigned candidate = n | 1u;; candidate += 2) {
        bool prime = true;
        for (unsigned divisor = 3; divisor <= candidate / divisor; divisor += 2) {
            if (candidate % divisor == 0) {
                prime = false;
                break;
            }
        }
        if (prime)
            return candidate;
    }
}

// count / optimal load, at least minBins, rounded up to a prime.
inline unsigned Automatic(size_t count, float optimalLoad, unsigned minBins)
{
    const double wanted = static_cast<double>(count) / optimalLoad;
    const unsigned largest = 4294967291u;  // the largest 32-bit prime
    if (wanted >= largest)
        return largest;
    unsigned size = static_cast<unsigned>(wanted);
    if (size < minBins)
        size = minBins;
    return NextPrime(size);
}

}  // namespace AtlHashTableSize
