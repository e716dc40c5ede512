/*
 * Calls functions of shared libraries that are looked up at the first call, and checks that a
 * missing library or symbol shows up at that call as an exception. Each function names its
 * library, its symbol and its type.
 */
#include "engine/core/LateLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zandrel {
namespace {

// Being constinit, these are set up at compile time, so nothing is opened when the program starts.
constinit LateLibrary maths("libm.so.6");
constinit LateLibrary standard("libc.so.6");
constinit LateLibrary missing("libzandrel-missing.so.1");

TEST(LateLibraryTest, AFunctionIsFoundAtItsFirstCallAndTakesWhatItsDeclarationDoes) {
    const LateFunction<double(double)> cosine{maths, "cos"};
    EXPECT_EQ(cosine(0.5), std::cos(0.5));
    EXPECT_EQ(cosine(0.0), 1.0);

    // The C variadic form must pass its arguments on unchanged: a string, an integer and a double,
    // 11 characters once printed.
    const LateFunction<int(char*, std::size_t, const char*, ...)> format{standard, "snprintf"};
    char text[32];
    EXPECT_EQ(format(text, sizeof text, "%s %d %.1f", "late", 42, 2.5), 11);
    EXPECT_STREQ(text, "late 42 2.5");
}

TEST(LateLibraryTest, AMissingLibraryOrSymbolThrowsAtTheCallThatNeedsIt) {
    const LateFunction<double(double)> absent{maths, "zandrel_no_such_function"};
    const LateFunction<double(double)> unopened{missing, "cos"};
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"libm.so.6 has no zandrel_no_such_function", [&] { absent(1); }},
        {"cannot open libzandrel-missing.so.1", [&] { unopened(1); }},
    };
    for (const auto& [message, call] : calls) {
        try {
            call();
            ADD_FAILURE() << message;
        } catch (const std::runtime_error& error) {
            // Just the start is compared, so the message may go on with more detail.
            EXPECT_TRUE(std::string_view(error.what()).starts_with(message)) << error.what();
        }
    }
    EXPECT_FALSE(missing.open());
    EXPECT_TRUE(maths.open());
}

} // namespace
} // namespace zandrel
