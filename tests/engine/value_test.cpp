// The program's values convert as its language does.

#include "engine/runtime_error.h"
#include "engine/value.h"

#include <gtest/gtest.h>

using engine::RuntimeError;
using engine::Value;

namespace {

TEST(Value, ConvertsBetweenNumbersAndTexts)
{
    // True is all bits set, so it converts to -1 rather than 1.
    EXPECT_EQ(Value(true).AsInteger(), -1);
    EXPECT_EQ(Value(" 42 ").AsInteger(), 42);
    EXPECT_EQ(Value("-7").AsInteger(), -7);
    EXPECT_EQ(Value("2.5").AsReal(), 2.5);
    // 2.6 gives 3, so a real rounds on its way to an integer; truncation would give 2.
    EXPECT_EQ(Value(2.6).AsInteger(), 3);
    EXPECT_EQ(Value(-12).AsString(), "-12");
    EXPECT_EQ(Value(8.25).AsString(), "8.25");
    EXPECT_TRUE(Value(5).AsBool());
    EXPECT_FALSE(Value("0").AsBool());
}

TEST(Value, TextsThatAreNoNumberAreTypeMismatches)
{
    // In turn: empty, no digits, a number with a letter after it, and a number too large for a
    // double.
    for (const char* text : {"", "abc", "12x", "1e999"}) {
        SCOPED_TRACE(text);
        try {
            Value(text).AsInteger();
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), 13);
        }
    }
}

} // namespace
