/*
 * Checks the Ascii85 coder both ways against a table of hex and text pairs, then covers what the
 * table leaves out: the long spelling of a zero group and text that must be refused. For each pair
 * the hex becomes bytes, the bytes are encoded and compared with the text, and the text is decoded
 * and compared with the bytes. Each direction is thus held to the table rather than to the other,
 * so an error made alike in both would still show.
 */
#include <gtest/gtest.h>

#include "app/save/Ascii85.h"

namespace brindlemoor {
namespace {

// Takes two digits per byte, so "36a4" gives 0x36 and 0xa4, and the digits must come in pairs. An
// empty string gives no bytes, which the first pair of the table relies on.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

struct Encoded {
    std::string_view hex;
    std::string_view text;
};

// From Python's base64.a85encode with its default options (Ascii85Table.py).
constexpr Encoded PYTHON_CASES[] = {
    {"", ""},
    {"00", "!!"},
    {"0000", "!!!"},
    {"000000", "!!!!"},
    {"00000000", "z"},
    {"0000000000", "z!!"},
    {"0000000000000000", "zz"},
    {"ff", "rr"},
    {"ffffffff", "s8W-!"},
    {"ffffffffffffff", "s8W-!s8W*"},
    {"00000001", "!!!!\""},
    {"01000000", "!<<*\""},
    {"00000000ff", "zrr"},
    {"4d616e20", "9jqo^"},
    {"4d616e2069732064697374696e67756973686564", "9jqo^BlbD-BleB1DJ+*+F(f,q"},
    {"564b4642", "<_GnK"},
    {"840000000000000001", "KE(uPz!<"},
    {"66", "Ac"},
    {"36a4", "2P^"},
    {"6271ec", "@WC`"},
    {"b171c072", "Z#RR\""},
    {"eedc3d0225", "mbBr,,l"},
    {"dcf0e7f67370", "h!jM#F)V"},
    {"41d538b35305c3", "6.Is$;[(&"},
    {"497514eaab511d86", "8Tba4X&0ml"},
    {"35d45058b9db557e7e", "2:PH)\\_C,5IK"},
    {"b95a8d4bf3e634501d89", "\\QXtcoB%l+*Jj"},
    {"a1675c0ab1c44659414197", "Tk@U;Z,B+75s^h"},
    {"bd855c8514cb254e8b73dde2", "]nK^F'[%dtMf[_6"},
    {"af7f70d7f7967e9ff4b2fe48f083ec6c5363ffa765ae237a63a23f150a44d22c1f0d5fc883fd240a01522a8c4b1b0a6cc2514ca3489d"
     "359a289f70282e",
     "YCCNCpQg9#oWnHen:U(D;e,j*AZd8(A\"l1&$:N;n*t;SuKDd&&!E(D+9,e4S_GO\"%8=_W,.%bH,/c"},
};

TEST(Ascii85, WritesWhatPythonWritesAndReadsItBack) {
    for (const auto& [hex, text] : PYTHON_CASES) {
        const auto bytes = FromHex(hex);
        EXPECT_EQ(Ascii85::Encode(bytes), text) << hex;
        EXPECT_EQ(Ascii85::Decode(text), bytes) << text;
    }
}

// Encode shortens four zero bytes to "z", so the table never hands the decoder five "!" digits,
// each worth 0.
TEST(Ascii85, ReadsTheLongFormOfAZeroGroupToo) {
    EXPECT_EQ(Ascii85::Decode("!!!!!"), std::vector<std::uint8_t>(4, 0));
}

struct Malformed {
    std::string_view text;
    std::string_view message;
};

constexpr std::string_view OVERFLOW =
    "The current group of characters decodes to a value greater than UInt32.MaxValue.";

// "s8W-!" stands for 4294967295, the most a group can hold, so raising its last digit by one to
// "s8W-\"" gives the smallest overflow of a full group. "9jqo^!" leaves a group of one digit, too
// few for a byte, since n bytes take n + 1 characters.
constexpr Malformed MALFORMED[] = {
    {"!!z!!", "Invalid character 'z' in Ascii85 block."},
    {"9jqo^\nBlbD-", "Invalid character '\n' in Ascii85 block."},
    {"<~9jqo^~>", "Invalid character '~' in Ascii85 block."},
    {"9jq o", "Invalid character ' ' in Ascii85 block."},
    {"9jqo^v", "Invalid character 'v' in Ascii85 block."},
    {"9jqo^!", "The final Ascii85 block must contain more than one character."},
    {"t!!!!", OVERFLOW},
    {"uuuuu", OVERFLOW},
    {"s8W-\"", OVERFLOW},
    // A short last group is filled with the highest digit, which can overflow too.
    {"s8X", OVERFLOW},
};

TEST(Ascii85, RefusesMalformedTextWithItsReason) {
    for (const auto& [text, message] : MALFORMED) {
        try {
            Ascii85::Decode(text);
            // Records the failure without leaving the loop, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "decoded " << text;
        } catch (const Ascii85::FormatError& error) {
            EXPECT_EQ(std::string_view(error.what()), message) << text;
        }
    }
}

} // namespace
} // namespace brindlemoor
