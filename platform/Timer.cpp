/*
 * Returns either a test's clock reading or the steady clock, cut to 32 bits, so it wraps about
 * every 49.7 days.
 */
#include "platform/Timer.h"

#include <chrono>
#include <utility>

namespace
{
TimeSource& Source()
{
    static TimeSource source;
    return source;
}
} // namespace

std::uint32_t timeGetTime()
{
    // An empty std::function tests false, so clearing the source returns to the steady clock.
    if (const TimeSource& source = Source())
        return source();
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(ms);
}

void SetTimeSource(TimeSource source)
{
    Source() = std::move(source);
}
