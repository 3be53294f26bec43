#include "random.h"

#include <chrono>

namespace trepix {

StdRandomSource::StdRandomSource(std::uint64_t seed) : engine_(seed) {}

std::uint64_t StdRandomSource::ClockSeed()
{
    return static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count());
}

int StdRandomSource::UniformInt(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

double StdRandomSource::UniformReal()
{
    // The top 53 bits as a fraction: never 1.0, unlike some library
    // implementations of uniform_real_distribution.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace trepix
