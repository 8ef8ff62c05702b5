/*
 * Checks what a Look reads for slots left empty, and how a look parsed from JSON is laid over
 * another one.
 */
#include <gtest/gtest.h>

#include "quests/book/Look.h"

namespace brindlemoor {
namespace {

TEST(Look, AnEmptySlotReadsAsItsBareItem) {
    const Look look;
    EXPECT_EQ(look.HatId(), "none");
    EXPECT_EQ(look.FaceId(), "none");
    EXPECT_EQ(look.PropId(), "none");
    EXPECT_EQ(look.BackpackId(), "none");
    EXPECT_EQ(look.ShoesId(), "shoes");
    EXPECT_EQ(look.ClothesId(), "casual");
    EXPECT_EQ(Look::GetDefault().id, "default");
    EXPECT_EQ(Look::GetDefault().ToString(),
              "[Look id:default clothesId:casual hatId:none shoesId:shoes backpackId:none faceId:none propId:none]");
}

TEST(Look, JsonNamesOnlyTheSlotsItChanges) {
    // propId is a number here, not a string, so it is dropped and the slot stays empty. The hat's
    // "none" is a real value and is kept.
    const Look parsed = Look::ParseJSON(R"({"hatId": "none", "clothesId": "overalls", "id": "farmer", "propId": 3})");
    EXPECT_EQ(parsed, (Look{.id = "farmer", .hatId = "none", .clothesId = "overalls"}));

    Look worn{.id = "mine", .hatId = "cap", .faceId = "beard", .shoesId = "boots", .clothesId = "casual"};
    // OverrideWith changes worn itself and returns the outcome. The cap gives way to "none" and
    // casual to overalls, while the unnamed face and shoes, and worn's own id, stay.
    const Look result = worn.OverrideWith(parsed);
    EXPECT_EQ(result,
              (Look{.id = "mine", .hatId = "none", .faceId = "beard", .shoesId = "boots", .clothesId = "overalls"}));
    EXPECT_EQ(worn, result);
}

TEST(Look, UnreadableJsonChangesNothing) {
    // Covers empty text, an object without slots, JSON of the wrong kind and an object cut short.
    for (const char* text : {"", "{}", "[1, 2]", "\"hatId\"", "{\"hatId\": ", "null"}) {
        EXPECT_EQ(Look::ParseJSON(text), Look()) << text;
        Look worn = Look::GetDefault();
        EXPECT_EQ(worn.OverrideWith(Look::ParseJSON(text)), Look::GetDefault()) << text;
    }
}

} // namespace
} // namespace brindlemoor
