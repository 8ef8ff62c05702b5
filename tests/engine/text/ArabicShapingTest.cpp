#include <gtest/gtest.h>

#include "engine/text/ArabicShaping.h"

namespace engine {
namespace {

TEST(ArabicShaping, LettersTakeTheirFormsBesideTheirNeighboursAndLamAlefJoins) {
    struct Case {
        const char* text;
        const char* shaped;
    };
    const Case cases[] = {
        // Sin, lam, alef, mim: an initial sin, lam and alef as one final ligature, and an isolated mim, since alef
        // joins nothing after it.
        {"سلام", "ﺳﻼﻡ"},
        // ba alone, and ba between two others.
        {"ب", "ﺏ"},
        {"ببب", "ﺑﺒﺐ"},
        // The vowel marks go; the letters join across them.
        {"بَبِبُ", "ﺑﺒﺐ"},
        // Western digits, Latin letters and spaces come through as they were, and letters join within a word only.
        {"بب 12 ab بب", "ﺑﺐ 12 ab ﺑﺐ"},
        {"", ""},
    };
    for (const auto& [text, shaped] : cases) EXPECT_EQ(ShapeArabic(text), shaped) << text;
}

} // namespace
} // namespace engine
