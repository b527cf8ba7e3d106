#pragma once
// A system of one three-section unit and a context evaluating on its behalf.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "lumicast/language/evaluate.h"
#include "lumicast/model/system_config.h"

namespace lumicast::language::testing {

class LanguageTest : public ::testing::Test {
protected:
    LanguageTest();

    std::string Eval(std::string_view message) { return EvaluateText(context, message); }
    void SetGlobal(std::string_view name, std::string_view text);
    void SetClock(int year, int month, int day, int dayOfWeek, int hour, int minute, int second, int ms);
    // A timer/counter following local time with the given adjustment.
    TimerCounter& AddLocalTimer(std::string_view name, int sign, int hours, int minutes, int seconds, int frames);

    SystemConfig config;
    EvalContext context{config};
};

// One message and what it evaluates to.
struct Case {
    const char* message;
    const char* expected;
};

}  // namespace lumicast::language::testing
