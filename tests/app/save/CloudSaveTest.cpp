#include <gtest/gtest.h>

#include "app/save/Ascii85.h"
#include "app/save/CloudSave.h"
#include "engine/system/TestSupport.h"

namespace brindlemoor {
namespace {

std::vector<std::uint8_t> SaveLike(std::size_t size) {
    // Repetitive like a save's tables, with some noise so that not everything compresses.
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t state = 7;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1664525 + 1013904223;
        bytes[i] = i % 3 == 0 ? static_cast<std::uint8_t>(state >> 24) : static_cast<std::uint8_t>(i % 17);
    }
    return bytes;
}

TEST(CloudSave, GivesBackTheSaveItWasMadeFrom) {
    for (const std::size_t size : {1u, 4u, 100u, 50'000u}) {
        const auto save = SaveLike(size);
        EXPECT_EQ(CloudSave::Decode(CloudSave::Encode(save)), save) << size;
    }
    // A save that expands more than a few times over still fits, as the buffer grows.
    const std::vector<std::uint8_t> zeros(200'000, 0);
    const std::string text = CloudSave::Encode(zeros);
    EXPECT_LT(text.size(), zeros.size() / 20);
    EXPECT_EQ(CloudSave::Decode(text), zeros);
}

TEST(CloudSave, AnswersNoSaveForTextThatIsNotOne) {
    engine::testing::LogRecorder log;
    EXPECT_EQ(CloudSave::Decode("not ascii85 at all"), std::nullopt);
    // Good Ascii85, but bytes that LZF cannot expand: a back reference before the start.
    const std::uint8_t badReference[] = {0xe0, 0xff, 0xff, 0x41};
    EXPECT_EQ(CloudSave::Decode(Ascii85::Encode(badReference)), std::nullopt);
    EXPECT_EQ(log.Problems().size(), 2u);
}

} // namespace
} // namespace brindlemoor
