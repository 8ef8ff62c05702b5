/*
 * Checks how Model turns glTF bytes into nodes, meshes, materials, skins and clips in the engine's
 * left-handed space. Camp() and Arm() build the files in memory, and Read() hands their bytes to
 * Model::Parse; the last two tests write a file to a content folder and load it by path instead.
 * Where the log is checked, a LogRecorder is made before the step under test, so an unexpected
 * problem fails the test as a wrong value does. Tests that need nodes make an Engine first and
 * then a scene, in that order.
 */
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "GltfFixture.h"
#include "RenderTest.h"
#include "engine/animation/Clip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/Skeleton.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Content.h"
#include "engine/system/TestSupport.h"

namespace engine::test {
namespace {

using Json = nlohmann::json;

void ExpectNear(glm::vec3 a, glm::vec3 b, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// File space to engine space and back, as flipping z twice changes nothing. Expected values are
// made with this instead of the model's own conversion.
glm::vec3 Mirror(glm::vec3 v) {
    return {v.x, v.y, -v.z};
}

/// A camp: a turned, placed root with a tent of one triangle, a water surface and a slot with extras.
GlbFixture Camp() {
    // Order matters to the tests below, which address entries by number: meshes Tent 0 and Pool 1,
    // nodes Camp 0, slot_fire 1 and Water 2. Accessor 0 and view 0 hold the tent's positions.
    GlbFixture file;
    const int scenery = file.Material("Scenery");
    const int water = file.Material("Water", {1, 1, 1, 0.82f}, true);
    file.Material("Sky", glm::vec4(1), false, true);
    // Counter-clockwise seen from +z, the file's front; the second vertex is a warm linear orange.
    const int tent = file.Mesh("Tent", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                               {{1, 1, 1}, {1, 0.2158605f, 0}, {0, 0, 0}}, scenery);
    const int pool = file.Mesh("Pool", {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}}, {0, 1, 2}, {}, {}, water);
    // A quarter about y takes +z to +x, so in the file a child at (0, 0, 2) ends up two units
    // along x from the camp.
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const int camp = file.Node(
        "Camp",
        {{"translation", {1, 2, 3}}, {"rotation", {quarter.x, quarter.y, quarter.z, quarter.w}}, {"mesh", tent}});
    file.Node("slot_fire", {{"translation", {0, 0, 2}}, {"extras", {{"cameraPathPoint", 12.5}}}}, camp);
    file.Node("Water", {{"mesh", pool}}, camp);
    return file;
}

std::shared_ptr<Model> Read(const GlbFixture& file, std::string_view name = "models/camp.glb") {
    const auto bytes = file.Bytes();
    return Model::Parse(bytes, name);
}

// The file is right-handed and the engine left-handed: everything comes in mirrored along z, and still faces the
// way it did.
TEST(GltfModel, ReadsNodesMeshesColoursAndMaterialsIntoTheEnginesSpace) {
    testing::LogRecorder log;
    const auto model = Read(Camp());
    ASSERT_TRUE(model);
    EXPECT_TRUE(log.Problems().empty());

    ASSERT_EQ(model->Roots().size(), 1u);
    const ModelNode& camp = model->Nodes()[static_cast<std::size_t>(model->Roots()[0])];
    EXPECT_EQ(camp.name, "Camp");
    ExpectNear(camp.position, {1, 2, -3}, "position");
    // A turn of the file, mirrored, is the engine's turn of the mirrored direction.
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // For (1, 0, 0) the file's turn gives (0, 0, -1), so the engine's rotation must give (0, 0,
    // 1). Several directions are tried because one alone would leave a turn about itself
    // unnoticed.
    for (const glm::vec3 direction : {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0.3f, 0.5f, -0.8f)})
        ExpectNear(camp.rotation * Mirror(direction), Mirror(quarter * direction), "rotation");

    const ModelNode* slot = model->Find("slot_fire");
    ASSERT_TRUE(slot);
    EXPECT_EQ(model->Nodes()[static_cast<std::size_t>(slot->parent)].name, "Camp");
    ExpectNear(slot->position, {0, 0, -2}, "child position");
    EXPECT_EQ(Json::parse(slot->extras).at("cameraPathPoint").get<double>(), 12.5);

    const Mesh& tent = *model->Meshes()[static_cast<std::size_t>(camp.mesh)].parts.at(0).mesh;
    ExpectNear(tent.positions[2], {0, 1, 0}, "vertex");
    ExpectNear(tent.normals[0], {0, 0, -1}, "normal");
    // The corners run the other way round, so the front (clockwise, as the engine culls) still faces the normal.
    ASSERT_EQ(tent.indices, (std::vector<std::uint32_t>{0, 2, 1}));
    // With corners 0, 2, 1 the edges are (0, 1, 0) and (1, 0, 0), whose cross product is (0, 0,
    // -1), the normal's own direction; the file's order 0, 1, 2 would give the opposite sign.
    const glm::vec3 face = glm::cross(tent.positions[tent.indices[1]] - tent.positions[tent.indices[0]],
                                      tent.positions[tent.indices[2]] - tent.positions[tent.indices[0]]);
    EXPECT_GT(glm::dot(face, tent.normals[0]), 0);
    // Linear light comes in as the eye's bytes: linear 0.216 is sRGB 128.
    EXPECT_EQ(tent.colors[1], glm::u8vec4(255, 128, 0, 255));
    // The file gives colours of three components, so the alpha of 255 is filled in on reading.
    EXPECT_EQ(tent.colors[2], glm::u8vec4(0, 0, 0, 255));

    const auto& scenery = *model->Meshes()[static_cast<std::size_t>(camp.mesh)].parts[0].material;
    EXPECT_EQ(scenery.GetShader()->Name(), "lit");
    EXPECT_TRUE(scenery.IsOpaque());
    EXPECT_EQ(scenery.Cull(), CullMode::BACK);
    const auto& water = *model->Meshes()[1].parts[0].material;
    EXPECT_EQ(water.Name(), "Water");
    EXPECT_EQ(water.Blend(), BlendMode::ALPHA);
    EXPECT_TRUE(water.DepthTest());
    EXPECT_FALSE(water.DepthWrite());
    // Alpha is no light level, so unlike the vertex colours it comes through unconverted.
    EXPECT_NEAR(water.GetColor("color").a, 0.82f, 1e-6);
}

TEST(GltfModel, MakesANodeTreeThatContentNamesAndCopiesWhole) {
    testing::LogRecorder log;
    Engine engine(EngineOptions{.headless = true, .fixedFrameSeconds = 1.0 / 60, .seed = 1});
    Scene& scene = Scenes::Create("models");
    const auto model = Read(Camp());
    ASSERT_TRUE(model);

    Node& place = scene.AddRoot("place_camp");
    place.AddComponent<ModelInstance>().SetModel(model);
    Node* water = place.FindChild("Camp/Water");
    ASSERT_TRUE(water);
    // The slot's (0, 0, 2) turned a quarter about y is (2, 0, 0); added to the camp's (1, 2, 3) it
    // is (3, 2, 3), then mirrored to z -3.
    ExpectNear(place.FindChild("Camp/slot_fire")->Position(), Mirror({3, 2, 3}), "slot in the world");
    const auto* renderer = water->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->GetMesh(), model->Meshes()[1].parts[0].mesh);
    EXPECT_EQ(renderer->GetMaterial()->Name(), "Water");

    // A copy keeps the tree it copied, with the model's meshes, and makes no second one.
    Node* copy = Scenes::Instantiate(place);
    ASSERT_TRUE(copy);
    // Two children here would mean that the copied ModelInstance built its tree again beside the
    // one already copied.
    EXPECT_EQ(copy->ChildCount(), 1u);
    ASSERT_TRUE(copy->FindChild("Camp/Water"));
    EXPECT_EQ(copy->FindChild("Camp/Water")->GetComponent<MeshRenderer>()->GetMesh(), renderer->GetMesh());
    EXPECT_EQ(copy->GetComponent<ModelInstance>()->Made(), copy->FindChild("Camp"));
    EXPECT_TRUE(log.Problems().empty());
}

/// The skinned arm, whose root an animation also lifts.
GlbFixture Arm() {
    SkinnedArm arm;
    // Two keys, (0, 0, 0) at 0 s and (0, 1, 3) at 2 s; moving in z shows whether the mirroring
    // reaches the curves.
    arm.file.Animation("Lift", arm.root, "translation", {0, 2}, {0, 0, 0, 0, 1, 3});
    return std::move(arm.file);
}

TEST(GltfModel, ReadsSkinsJointsAndAnimations) {
    testing::LogRecorder log;
    const auto model = Read(Arm(), "models/arm.glb");
    ASSERT_TRUE(model);
    EXPECT_TRUE(log.Problems().empty());
    ASSERT_EQ(model->Skins().size(), 1u);
    const Skin& skin = *model->Skins()[0];
    EXPECT_EQ(skin.jointNames, (std::vector<std::string>{"Root", "Tip"}));
    // glm indexes columns first, so [1][3] is the last column of the tip's matrix, its
    // translation.
    ExpectNear(glm::vec3(skin.inverseBind[1][3]), {0, -1, 0}, "inverse bind");
    const Mesh& sleeve = *model->Meshes()[0].parts[0].mesh;
    ASSERT_TRUE(sleeve.IsSkinned());
    EXPECT_EQ(sleeve.joints[5], glm::u16vec4(0, 1, 0, 0));
    EXPECT_EQ(sleeve.weights[2], glm::vec4(0.5f, 0.5f, 0, 0));

    // Tracks start at the node the model is made under, and move the way the file does, mirrored.
    const auto lift = model->FindClip("Lift");
    ASSERT_TRUE(lift);
    EXPECT_FLOAT_EQ(lift->Length(), 2);
    ASSERT_EQ(lift->Tracks().size(), 1u);
    EXPECT_EQ(lift->Tracks()[0].path, "Armature/Root");
    EXPECT_EQ(lift->Tracks()[0].channel, ClipChannel::POSITION);
    // Curve 2 is z: half way from 0 to 3 is 1.5, mirrored to -1.5.
    EXPECT_NEAR(lift->Tracks()[0].curves[2].Evaluate(1), -1.5f, 1e-5);
    const auto bend = model->FindClip("Bend");
    ASSERT_TRUE(bend);
    // A rotation track is read here as three curves of Euler angles, not as the file's four
    // quaternion components.
    const auto& turn = bend->Tracks()[0];
    EXPECT_EQ(turn.path, "Armature/Root/Tip");
    EXPECT_EQ(turn.channel, ClipChannel::ROTATION);
    // Half way, the tip has turned half as far (about the mirrored axis, so the other way).
    const glm::quat half =
        QuatFromEuler({turn.curves[0].Evaluate(0.5f), turn.curves[1].Evaluate(0.5f), turn.curves[2].Evaluate(0.5f)});
    // Both sides should be about (-0.707, 0.707, 0): 45 degrees about z, with no z for the
    // mirroring to change.
    ExpectNear(half * glm::vec3(0, 1, 0),
               Mirror(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)) * glm::vec3(0, 1, 0)), "half way", 1e-3f);

    Engine engine(EngineOptions{.headless = true, .fixedFrameSeconds = 1.0 / 60, .seed = 1});
    Node& holder = Scenes::Create("arm").AddRoot("Orrin");
    model->Instantiate(holder);
    const auto* skeleton = holder.FindChild("Armature")->GetComponent<Skeleton>();
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->RootJoint(), holder.FindChild("Armature/Root"));
    EXPECT_EQ(skeleton->Find("Tip"), holder.FindChild("Armature/Root/Tip"));
    const auto* body = holder.FindChild("Body")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(body);
    ASSERT_EQ(body->Bones().size(), 2u);
    EXPECT_EQ(body->Bones()[1].Get(), skeleton->Find("Tip"));

    // A copy (a pooled character) wears its mesh on its own joints.
    Node* copy = Scenes::Instantiate(holder);
    ASSERT_TRUE(copy);
    const auto* copiedBody = copy->FindChild("Body")->GetComponent<SkinnedMeshRenderer>();
    // If the bones still pointed into the source's tree, moving one character would bend the
    // other.
    EXPECT_EQ(copiedBody->Bones()[1].Get(), copy->FindChild("Armature/Root/Tip"));
    EXPECT_EQ(copiedBody->GetSkin(), body->GetSkin());
    EXPECT_EQ(copy->FindChild("Armature")->GetComponent<Skeleton>()->RootJoint(), copy->FindChild("Armature/Root"));
}

// A broken file is refused with its name and the reason, whatever is broken, and nothing else happens.
TEST(GltfModel, RefusesBrokenFilesWithTheFileAndTheReason) {
    const auto base = [] { return Camp(); };
    // `bytes` makes the file only when its case runs, `reason` is a part of the one log line
    // expected, and `name` labels a failed check.
    const struct {
        const char* name;
        std::function<std::vector<std::byte>()> bytes;
        const char* reason;
    } cases[] = {
        {"not a model", [] { return std::vector<std::byte>(40, std::byte{7}); }, "not a glTF 2.0 model"},
        {"cut short",
         [&] {
             auto b = base().Bytes();
             // The header still states the full length, so it no longer agrees with the bytes
             // there are.
             b.resize(b.size() / 2);
             return b;
         },
         "not a glTF 2.0 model"},
        {"accessor past its view",
         [&] {
             auto f = base();
             // Accessor 0 is the tent's three positions, a view of 36 bytes, so an offset of 400
             // starts well beyond it.
             f.Document()["accessors"][0]["byteOffset"] = 400;
             return f.Bytes();
         },
         "runs past"},
        {"view past its buffer",
         [&] {
             auto f = base();
             f.Document()["bufferViews"][0]["byteLength"] = 1 << 20;
             return f.Bytes();
         },
         ""},
        {"index past the positions",
         [&] {
             GlbFixture f;
             f.Node("Bad", {{"mesh", f.Mesh("Bad", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 7})}});
             return f.Bytes();
         },
         "index 7 is past its 3 positions"},
        {"broken triangles",
         [&] {
             GlbFixture f;
             f.Node("Bad", {{"mesh", f.Mesh("Bad", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1})}});
             return f.Bytes();
         },
         "not whole triangles"},
        {"a node that is its own ancestor",
         [&] {
             auto f = base();
             // Camp (0) already lists slot_fire (1); giving 1 the child 0 closes a loop.
             f.Document()["nodes"][1]["children"] = Json::array({0});
             // The scene then starts at Water (2), outside the loop, so a walk from the scene's
             // roots alone would not meet it.
             f.Document()["scenes"][0]["nodes"] = Json::array({2});
             return f.Bytes();
         },
         "its own ancestor"},
        {"a buffer in another file",
         [&] {
             auto f = base();
             auto bytes = f.Bytes();
             // Bytes() would put its own `buffers` in place of this one, so the case dumps the
             // document itself and returns plain JSON text, not a binary file.
             f.Document()["buffers"] = Json::array({{{"byteLength", 12}, {"uri", "../../secret.bin"}}});
             Json json = f.Document();
             std::string text = json.dump();
             return std::vector<std::byte>(reinterpret_cast<const std::byte*>(text.data()),
                                           reinterpret_cast<const std::byte*>(text.data()) + text.size());
         },
         "secret.bin"},
        {"a joint the skin lacks",
         [&] {
             auto f = Arm();
             f.Document()["skins"][0]["joints"] = Json::array({1});
             // The matrix count is cut to match the shortened joint list, so that the joint the
             // vertices still name is the one thing wrong.
             f.Document()["accessors"][f.Document()["skins"][0]["inverseBindMatrices"].get<int>()]["count"] = 1;
             return f.Bytes();
         },
         "follows joint 1 of a skin of 1"},
        {"a texture the file lacks",
         [&] {
             GlbFixture f;
             f.Node("Bad", {{"mesh", f.Mesh("Bad", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {}, {},
                                            f.TexturedMaterial("Eyes", 3))}});
             return f.Bytes();
         },
         "names texture 3, which the file lacks"},
        {"a position that is not a number",
         [&] {
             GlbFixture f;
             f.Node("Bad", {{"mesh", f.Mesh("Bad", {{0, 0, 0}, {NAN, 0, 0}, {0, 1, 0}}, {0, 1, 2})}});
             return f.Bytes();
         },
         "not a number"},
    };
    for (const auto& [name, bytes, reason] : cases) {
        testing::LogRecorder log;
        const auto data = bytes();
        EXPECT_FALSE(Model::Parse(data, "models/broken.glb")) << name;
        const auto problems = log.Problems();
        ASSERT_EQ(problems.size(), 1u) << name;
        EXPECT_THAT(problems[0], ::testing::HasSubstr("models/broken.glb")) << name;
        EXPECT_THAT(problems[0], ::testing::HasSubstr(reason)) << name << ": " << problems[0];
    }
}

// Damage anywhere in a file, to its text or its numbers, is refused or read, and never reads past what is there.
TEST(GltfModel, SurvivesDamagedBytes) {
    const auto intact = Arm().Bytes();
    std::uint32_t state = 12345;
    // A small generator with a fixed start gives the same damage in each run. The unsigned
    // arithmetic wraps at 32 bits, which is well defined.
    const auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    testing::LogRecorder log;
    int refused = 0;
    for (int trial = 0; trial < 400; ++trial) {
        auto bytes = intact;
        const int damage = 1 + static_cast<int>(next() % 6);
        // The right side of an assignment runs first, so the new value is drawn before the
        // position. It takes the top eight bits, as the low bits of such a generator repeat after
        // few steps.
        for (int i = 0; i < damage; ++i) bytes[next() % bytes.size()] = static_cast<std::byte>(next() >> 24);
        // Every seventh trial, from the first on, is also cut to a random length, which can be
        // zero.
        if (trial % 7 == 0) bytes.resize(next() % bytes.size());
        if (const auto model = Model::Parse(bytes, "models/damaged.glb")) {
            // What still parses must also survive being made into nodes, where a wrong index would
            // be followed. Scenes are unloaded before the engine of that trial goes away.
            Engine engine(EngineOptions{.headless = true, .fixedFrameSeconds = 1.0 / 60, .seed = 1});
            Node& holder = Scenes::Create("damaged").AddRoot("Holder");
            model->Instantiate(holder);
            Scenes::UnloadAll();
        } else {
            ++refused;
        }
    }
    // Shows that the damage bites: were nearly all files still read, the trials would prove little
    // about refusing.
    EXPECT_GT(refused, 100);
}

TEST(GltfModel, LoadsByPathOnceAndSaysWhatIsMissing) {
    TestContent content;
    const auto bytes = Camp().Bytes();
    // The size is passed along because a binary file holds zero bytes, at which a plain C string
    // would end.
    content.Write("models/camp.glb", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(content.Mount());
    testing::LogRecorder log;
    const auto first = Model::Load("models/camp.glb");
    ASSERT_TRUE(first);
    // The same object comes back, not a second reading of the file, while `first` is still held.
    EXPECT_EQ(Model::Load("models/camp.glb"), first);
    EXPECT_FALSE(Model::Load("models/none.glb"));
    EXPECT_FALSE(Model::Load("../camp.glb"));
    const auto problems = log.Problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_THAT(problems[0], ::testing::HasSubstr("no model models/none.glb"));
    EXPECT_THAT(problems[1], ::testing::HasSubstr("not a model path"));
}

// Content places a model by its path; each copy of the template gets the model's tree once.
TEST(GltfModel, ContentPlacesModelsByPath) {
    TestContent content;
    const auto bytes = Camp().Bytes();
    content.Write("models/camp.glb", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    content.Write("templates/CampSite.xml",
                  R"(<Template name="CampSite"><ModelInstance model="models/camp.glb"/></Template>)");
    ASSERT_TRUE(content.Mount());
    RegisterRenderAssets();
    Content::SetSource(Content::FolderSource(content.Root().string()));
    testing::LogRecorder log;
    {
        // The inner block ends the engine before the source is changed back below.
        Engine engine(EngineOptions{.headless = true, .fixedFrameSeconds = 1.0 / 60, .seed = 1});
        Scenes::Create("camp");
        Node* site = Scenes::InstantiateTemplate("CampSite");
        ASSERT_TRUE(site);
        EXPECT_EQ(site->ChildCount(), 1u);
        ASSERT_TRUE(site->FindChild("Camp/Water"));
        EXPECT_TRUE(site->FindChild("Camp/Water")->GetComponent<MeshRenderer>());
        // A second site from the same template again has one child, so the first did not leave its
        // tree in the template.
        EXPECT_EQ(Scenes::InstantiateTemplate("CampSite")->ChildCount(), 1u);
    }
    // Replaces this test's folder as the source, so that later tests do not look into it.
    Content::SetSource(Content::FolderSource("."));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Problems().empty()) << log.Problems().front();
}

} // namespace
} // namespace engine::test
