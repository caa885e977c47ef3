// Random input for a long time, checking the model and its text after every
// step. PV_SOAK_STEPS sets the number of steps (kDefaultSteps otherwise),
// PV_SOAK_SEED the first seed (1 otherwise); each seed makes a new
// control with its own diagram for kStepsPerSoak steps. A fault prints the
// seed and the step, with the command that replays exactly that run;
// PV_SOAK_TRACE=1 prints every step as it runs, PV_SOAK_TRACE=2 also the
// diagram text after it.

#include "GestureSoak.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <iostream>
#include <sstream>
#include <string>

namespace pv::test {
namespace {

constexpr int64_t kDefaultSteps = 1500;
constexpr int32_t kStepsPerSoak = 250;
constexpr size_t kStepsShown = 15;
// A long soak tells how far it has come this often.
constexpr int64_t kProgressSteps = 50'000;

int64_t FromEnvironment(const char* name, int64_t otherwise) {
    const char* text = std::getenv(name);
    if (!text || !*text)
        return otherwise;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    return *end == '\0' && value > 0 ? value : otherwise;
}

TEST(SoakTest, RandomInputKeepsTheModelWholeAndItsTextReadable) {
    const int64_t steps = FromEnvironment("PV_SOAK_STEPS", kDefaultSteps);
    const uint64_t firstSeed = uint64_t(FromEnvironment("PV_SOAK_SEED", 1));
    const int64_t trace = FromEnvironment("PV_SOAK_TRACE", 0);
    int64_t done = 0;
    uint64_t seed = firstSeed;
    for (; done < steps; ++seed) {
        if (done > 0 && done % kProgressSteps == 0)
            std::cout << "soak: " << done << " steps, seed " << seed << std::endl;
        GestureSoak soak(seed);
        if (trace)
            std::cout << seed << " starts with " << soak.Diagram() << "\n";
        std::deque<std::string> recent;
        for (int32_t step = 1; step <= kStepsPerSoak && done < steps; ++step, ++done) {
            recent.push_back(soak.Step());
            if (trace)
                std::cout << seed << "/" << step << " " << recent.back() << " -> " << soak.Summary()
                          << "\n";
            if (trace > 1)
                std::cout << soak.Written();
            if (recent.size() > kStepsShown)
                recent.pop_front();
            const std::string fault = soak.Check();
            if (fault.empty())
                continue;
            std::ostringstream report;
            report << "seed " << seed << ", step " << step << ": " << fault
                   << "\nthe diagram at the start: " << soak.Diagram() << "\nthe last steps:";
            for (const std::string& what : recent)
                report << "\n  " << what;
            report << "\nreplay: PV_SOAK_SEED=" << seed << " PV_SOAK_STEPS=" << step
                   << " soak_tests --gtest_filter=SoakTest.*";
            FAIL() << report.str();
        }
    }
    std::cout << "soak: " << done << " steps without a fault, seeds " << firstSeed << " to "
              << seed - 1 << "\n";
}

// The same seed makes the same diagram, the same steps and the same text.
TEST(SoakTest, ASeedReplaysExactly) {
    auto run = [](uint64_t seed) {
        GestureSoak soak(seed);
        std::string trace = soak.Diagram();
        for (int32_t step = 0; step < 80; ++step) {
            trace += "\n" + soak.Step();
            trace += "\n" + soak.Check();
        }
        return trace;
    };
    const std::string first = run(42);
    EXPECT_EQ(run(42), first);
    EXPECT_NE(run(43), first);
}

} // namespace
} // namespace pv::test
