// A time source that moves only when the test moves it.
#pragma once

#include "gameclock.h"

namespace trepix::test {

class FakeTime final : public TimeSource {
public:
    double Now() override { return now; }
    void Advance(double days) { now += days; }

    double now = 0.0;  // in days, like every reading of a TimeSource
};

}  // namespace trepix::test
