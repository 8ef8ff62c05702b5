/*
 * Dresses a real ChatOrrin instance, made from the mounted content, and checks the outcome on its
 * nodes, meshes and materials rather than on the look alone. The fixture builds the character in a
 * fresh scene and counts the outfit's updates; each test then applies a look or a prop and
 * inspects the parts under the body node. Some tests first swap the catalogue or set the outfit's
 * fields, which must happen before SetLook because the look is dressed with what is set at that
 * moment.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "quests/book/OrrinOutfit.h"
#include "quests/book/OrrinOutfitCatalog.h"

namespace brindlemoor {
namespace {

class OrrinOutfitTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        // Content comes first, since the template and the outfit's catalogue are read from it.
        // Each ASSERT here also keeps a test body from running with null pointers.
        ASSERT_TRUE(engine::resources::MountContent());
        engine::Scenes::Create("wardrobe");
        made = engine::Scenes::InstantiateTemplate("ChatOrrin");
        ASSERT_TRUE(made);
        outfit = made->GetComponent<OrrinOutfit>();
        ASSERT_TRUE(outfit && outfit->Closet());
        body = made->FindChild("Orrin");
        ASSERT_TRUE(body);
        // Added after the template is made, so updates raised during its creation are not counted.
        outfit->OnUpdate.Add(outfit, std::function<void()>([this] { ++updates; }));
    }

    // False both for a hidden part and for one that does not exist, so only a true result proves
    // that the name is right.
    bool Shown(std::string_view part) const {
        const engine::Node* node = body->FindChild(part);
        return node && node->ActiveInHierarchy();
    }
    // Finds the node by its full path even while the hat is off, which lets tests check that it is
    // inactive.
    const engine::Node* Hat() const { return body->FindChild("Root/Hips/Spine/Chest/Neck/Head/HatSocket/Hat"); }
    std::shared_ptr<engine::Mesh> HandsMesh() const {
        return body->FindChild("Hands")->GetComponent<engine::SkinnedMeshRenderer>()->GetMesh();
    }

    engine::Node* made = nullptr;
    engine::Node* body = nullptr;
    OrrinOutfit* outfit = nullptr;
    int updates = 0;
};

TEST_F(OrrinOutfitTest, TheCatalogueDressesASlotsFirstItemForAnIdItLacks) {
    const auto& closet = *outfit->Closet();
    // Clothes and hats fall back to the slot's first item for an unknown id, and clothes do so for
    // an empty one too. Faces have no such fallback: the unknown "monocle" below gives null.
    EXPECT_EQ(closet.GetClothes("ballgown")->id, "casual");
    EXPECT_EQ(closet.GetClothes("")->id, "casual");
    EXPECT_EQ(closet.GetHat("crown")->id, "none");
    EXPECT_EQ(closet.GetShoes("sandals")->id, "sandals");
    EXPECT_EQ(closet.GetFace("monocle"), nullptr);
    EXPECT_GE(closet.PredefinedLookCount(), 2);
    for (const std::size_t items : {closet.lookHats.size(), closet.lookClothes.size(), closet.lookShoes.size(),
                                    closet.lookBackpacks.size(), closet.lookProps.size(), closet.lookFaces.size()})
        EXPECT_GE(items, 3u) << "every slot offers at least two items beside its first";
}

TEST_F(OrrinOutfitTest, ABrokenItemLeavesOnlyItsOwnSlotBare) {
    // The hat's model file does not exist while the clothes' model does, so one parse has to
    // report an error and still return a usable catalogue.
    const auto closet = OrrinOutfitCatalog::Parse(R"(<OrrinOutfitCatalog>
  <Hats><Hat id="none"/><Hat id="sun_hat" model="models/characters/outfit/hat/missing.glb"/></Hats>
  <Clothes><Clothes id="casual" model="models/characters/outfit/clothes/casual.glb" sleeves="true"/></Clothes>
</OrrinOutfitCatalog>)",
                                                  "broken.xml");
    ASSERT_TRUE(closet) << "the catalogue still dresses what it can";
    EXPECT_FALSE(TakeErrors().empty()) << "and names what is broken";
    // Replaces the catalogue the template came with; only looks set from here on use the broken
    // one.
    outfit->SetCloset(closet);
    outfit->SetLook({.hatId = "sun_hat", .clothesId = "casual"});
    EXPECT_FALSE(Hat()->ActiveInHierarchy()) << "the broken hat is not worn";
    // The loose hair shows because the hat is not worn, although the look asks for it.
    EXPECT_TRUE(Shown("Hair"));
    EXPECT_TRUE(Shown("ClothesBody")) << "the clothes are";
    EXPECT_TRUE(body->FindChild("ClothesBody")->GetComponent<engine::SkinnedMeshRenderer>()->GetMesh());
}

TEST_F(OrrinOutfitTest, AHatPressesTheHairFlatAndTakingItOffFreesIt) {
    outfit->SetLook({.hatId = "sun_hat"});
    EXPECT_TRUE(Hat()->ActiveInHierarchy());
    EXPECT_TRUE(Hat()->GetComponent<engine::MeshRenderer>()->GetMesh());
    // Two hair parts take turns: HairHat under a hat, Hair without one. Both are checked so that
    // neither overlap nor baldness passes.
    EXPECT_TRUE(Shown("HairHat"));
    EXPECT_FALSE(Shown("Hair"));

    outfit->SetLook({.hatId = "none"});
    EXPECT_FALSE(Hat()->ActiveInHierarchy());
    EXPECT_FALSE(Shown("HairHat"));
    EXPECT_TRUE(Shown("Hair"));
    // One update for each SetLook, the one that takes the hat off included.
    EXPECT_EQ(updates, 2);
}

TEST_F(OrrinOutfitTest, ClothesShoesAndBagsHangOnHisOwnJoints) {
    outfit->SetLook({.shoesId = "sandals", .clothesId = "trail_shirt", .backpackId = "rucksack"});
    EXPECT_TRUE(Shown("ShoesSub")) << "the sandals' bare feet";
    // Sleeves are a part of their own, shown or hidden by the clothes worn: off with the trail
    // shirt, on again with the default casual clothes.
    EXPECT_FALSE(Shown("Sleeves"));
    EXPECT_TRUE(Shown("Backpack"));
    const auto* shirt = body->FindChild("ClothesBody")->GetComponent<engine::SkinnedMeshRenderer>();
    const engine::Node* hips = body->FindChild("Root/Hips");
    bool followsHips = false;
    // Bones are compared by node address, so a second skeleton with the same joint names would not
    // pass.
    for (const auto& bone : shirt->Bones()) followsHips = followsHips || bone.Get() == hips;
    EXPECT_TRUE(followsHips) << "the shirt is bound to Orrin's skeleton, not to a copy";

    outfit->SetLook(Look::GetDefault());
    EXPECT_FALSE(Shown("ShoesSub"));
    EXPECT_TRUE(Shown("Sleeves"));
    EXPECT_FALSE(Shown("Backpack"));
}

TEST_F(OrrinOutfitTest, APropWithItsOwnGripTakesTheHandsUntilItIsPutAway) {
    outfit->SetLook(Look::GetDefault());
    // Holding the shared pointer keeps this mesh alive, so the later comparisons by address cannot
    // match a new mesh at the same place.
    const auto open = HandsMesh();
    outfit->PropShow("phone");
    EXPECT_EQ(outfit->CurrentLook().propId, "phone");
    EXPECT_NE(HandsMesh(), open);

    // Without force nothing takes the place of what he holds; with force anything does.
    outfit->PropShow("camera");
    EXPECT_EQ(outfit->CurrentLook().propId, "phone");
    outfit->PropShow("camera", true);
    EXPECT_EQ(outfit->CurrentLook().propId, "camera");
    // Hiding names the prop to put away; the phone is no longer held, so the camera stays.
    outfit->PropHide("phone");
    EXPECT_EQ(outfit->CurrentLook().propId, "camera");
    outfit->PropHide("camera");
    // Read through PropId(), which gives "none" for an empty slot as well, so either way of
    // storing bare hands passes.
    EXPECT_EQ(outfit->CurrentLook().PropId(), "none");
    EXPECT_EQ(HandsMesh(), open);
}

TEST_F(OrrinOutfitTest, TheMannequinDrawsEveryPartItsOwnWayAndLeavesTheWorldsOrrinAlone) {
    const auto* described = engine::TypeInfo::Find("OrrinOutfit");
    ASSERT_TRUE(described);
    const auto shader = engine::Shaders::Find("unlit");
    ASSERT_TRUE(shader);
    // The fields are set by name through the type description, so these strings must match the
    // described names.
    described->FindField("isManequin")->Set(described->Self(*outfit), true);
    described->FindField("dialogShader")->Set(described->Self(*outfit), shader);
    described->FindField("shadows")->Set(described->Self(*outfit), false);
    const auto* clothes = body->FindChild("ClothesBody")->GetComponent<engine::SkinnedMeshRenderer>();
    // Taken before dressing, to compare with the material the clothes have afterwards.
    const auto shared = clothes->GetMaterial();
    outfit->SetLook(Look::GetDefault());

    std::vector<engine::MeshRenderer*> renderers;
    made->GetComponentsInChildren(renderers, true);
    // With an empty list the loop below would pass without checking a single renderer.
    ASSERT_FALSE(renderers.empty());
    for (const engine::MeshRenderer* renderer : renderers) {
        SCOPED_TRACE(renderer->GetNode().Name());
        EXPECT_FALSE(renderer->CastShadows());
        EXPECT_FALSE(renderer->ReceiveShadows());
        const engine::MaterialValue* ambient = renderer->Values().Find("_Ambient");
        ASSERT_TRUE(ambient);
        EXPECT_FLOAT_EQ(ambient->value.x, 0.65f);
        ASSERT_TRUE(renderer->Values().Find("_ClipY"));
        EXPECT_FLOAT_EQ(renderer->Values().Find("_ClipY")->value.x, -0.01f);
        // A renderer may have no material, and then there is no shader to compare.
        if (renderer->GetMaterial()) EXPECT_EQ(renderer->GetMaterial()->GetShader(), shader);
    }
    EXPECT_NE(clothes->GetMaterial(), shared) << "the clothes have a material of their own";
    // Changing the shader on the shared material would have recoloured other characters that use
    // it, so its old shader must survive.
    EXPECT_NE(shared->GetShader(), shader) << "and the shared one, which the world's Orrin wears, is as it was";
}

TEST_F(OrrinOutfitTest, WithoutACatalogueTheLookIsKeptAndNothingChanges) {
    // With no catalogue SetLook still records the look, but dresses nothing and raises no update.
    outfit->SetCloset(nullptr);
    outfit->SetLook({.hatId = "sun_hat"});
    EXPECT_EQ(outfit->CurrentLook().hatId, "sun_hat");
    const auto* hat = Hat()->GetComponent<engine::MeshRenderer>();
    // The hat node may lack a renderer until a hat is first worn, so a missing renderer counts as
    // bare too.
    EXPECT_TRUE(!hat || !hat->GetMesh()) << "no hat was put on";
    EXPECT_EQ(updates, 0);
}

} // namespace
} // namespace brindlemoor
