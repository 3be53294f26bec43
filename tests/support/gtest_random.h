// The scripted random source as the GoogleTest tests use it: a fault (a draw
// past the script, a scripted integer out of range) fails the running test
// at the draw that made it.
#pragma once

#include "scripted_random.h"

#include <gtest/gtest.h>

#include <string>

namespace trepix::test {

class GTestRandom final : public ScriptedRandom {
public:
    GTestRandom()
    {
        onFault = [](const std::string& fault) { ADD_FAILURE() << "random source: " << fault; };
    }
};

}  // namespace trepix::test
