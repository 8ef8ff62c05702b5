#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Description.h"
#include "engine/core/Engine.h"
#include "engine/scene/Content.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/utils/ListPool.h"
#include "foundation/utils/LogWatch.h"
#include "foundation/utils/ObjectPool.h"
#include "foundation/utils/Poolable.h"
#include "foundation/utils/PoolableUI.h"
#include "foundation/utils/Pooler.h"
#include "foundation/utils/PoolerPart.h"

namespace Harrowfen::Utils {

/// A pooled object that notes its enabling and can give itself back from its own callbacks.
class PoolTestCoin : public Poolable {
public:
    static void Describe(engine::Description<PoolTestCoin>& type) {
        type.Base<Poolable>();
        type.Field("label", &PoolTestCoin::label);
        type.Field("giveBackOnEnable", &PoolTestCoin::giveBackOnEnable);
        type.Field("giveBackAfter", &PoolTestCoin::giveBackAfter);
    }

    std::string label;
    bool giveBackOnEnable = false;
    float giveBackAfter = 0; // seconds after enabling; 0 for never
    bool giveBackOnDisable = false;
    std::string spawnOnEnable;  // a key to spawn a fellow from while enabling
    std::string spawnOnDisable; // and while being put away
    PoolTestCoin* fellow = nullptr;
    int enables = 0;
    std::string parentWhenEnabled;
    glm::vec3 positionWhenEnabled{-1};

protected:
    void OnEnable() override {
        ++enables;
        parentWhenEnabled = GetNode().Parent() ? GetNode().Parent()->Name() : "";
        positionWhenEnabled = GetNode().LocalPosition();
        if (giveBackOnEnable) Destroy();
        if (giveBackAfter > 0) StartRoutine(GiveBackLater(giveBackAfter));
        if (!spawnOnEnable.empty()) fellow = Pooler::Spawn<PoolTestCoin>(spawnOnEnable, GetNode().Parent());
    }
    void OnDisable() override {
        if (giveBackOnDisable) Destroy();
        if (!spawnOnDisable.empty()) fellow = Pooler::Spawn<PoolTestCoin>(spawnOnDisable, GetNode().Parent());
    }

private:
    engine::Routine GiveBackLater(float seconds) {
        co_await engine::Seconds{seconds};
        Destroy();
    }
};
ENGINE_REGISTER_AS(PoolTestCoin, "Harrowfen.Utils.PoolTestCoin");

/// Pooled, but not a coin.
class PoolTestLeaf : public Poolable {};
ENGINE_REGISTER_AS(PoolTestLeaf, "Harrowfen.Utils.PoolTestLeaf");

/// A pooled row of an interface list.
class PoolTestRow : public PoolableUI {};
ENGINE_REGISTER_AS(PoolTestRow, "Harrowfen.Utils.PoolTestRow");

namespace {

using engine::LogLevel;
using testing::LogWatch;

constexpr const char* POOLS_SCENE = R"(<Scene>
  <Node name="Pools">
    <Harrowfen.Utils.PoolerPart>
      <PoolDefinitions>
        <Pool templateObject="@Pools/Templates/Coin" initialInstanceCount="2" maxInstanceCount="3"/>
        <Pool templateObject="@Pools/Templates/Pair" maxInstanceCount="2"/>
        <Pool templateObject="@Pools/Templates/Bouncer"/>
        <Pool templateObject="@Pools/Templates/Flash" maxInstanceCount="0"/>
        <Pool templateObject="@Pools/Templates/Spark"/>
        <Pool templateObject="@Pools/Templates/Leaf"/>
        <Pool templateObject="@Pools/Templates/Row"/>
        <Pool templateObject="@Pools/Templates/Harrowfen.Utils.PoolTestCoin"/>
        <Pool templateObject="@Pools/Templates/Bare"/>
        <Pool resource="pool/items/Gem" maxInstanceCount="0"/>
        <Pool resource="pool/Missing"/>
        <Pool resource="pool/Plain"/>
        <Pool resource="pool/items/Lantern" warm="true"/>
        <Pool/>
      </PoolDefinitions>
    </Harrowfen.Utils.PoolerPart>
    <Node name="Templates" active="false">
      <Node name="Coin" position="5 6 7" scale="2"><Harrowfen.Utils.PoolTestCoin label="coin"/></Node>
      <Node name="Pair"><Harrowfen.Utils.PoolTestCoin/></Node>
      <Node name="Bouncer"><Harrowfen.Utils.PoolTestCoin giveBackOnEnable="true"/></Node>
      <Node name="Flash"><Harrowfen.Utils.PoolTestCoin giveBackOnEnable="true"/></Node>
      <Node name="Spark"><Harrowfen.Utils.PoolTestCoin giveBackAfter="0.25"/></Node>
      <Node name="Leaf"><Harrowfen.Utils.PoolTestLeaf/></Node>
      <Node name="Row"><RectTransform/><Harrowfen.Utils.PoolTestRow/></Node>
      <Node name="Harrowfen.Utils.PoolTestCoin"><Harrowfen.Utils.PoolTestCoin label="by type"/></Node>
      <Node name="Bare"/>
    </Node>
  </Node>
  <Node name="Board" position="10 0 0"/>
</Scene>)";

// The pool part that the level scene makes for a world: its templates travel with it.
constexpr const char* FARM_POOLS = R"(<Template name="FarmPools">
  <Harrowfen.Utils.PoolerPart>
    <PoolDefinitions><Pool templateObject="@Templates/Coin"/></PoolDefinitions>
  </Harrowfen.Utils.PoolerPart>
  <Node name="Templates" active="false">
    <Node name="Coin"><Harrowfen.Utils.PoolTestCoin label="farm"/></Node>
  </Node>
</Template>)";

class PoolerTest : public ::testing::Test {
protected:
    PoolerTest() {
        files = {
            {"scenes/Pools.xml", POOLS_SCENE},
            {"templates/FarmPools.xml", FARM_POOLS},
            {"templates/pool/items/Gem.xml",
             R"(<Template name="Gem"><Harrowfen.Utils.PoolTestCoin label="gem"/></Template>)"},
            {"templates/pool/Plain.xml", R"(<Template name="Plain"/>)"},
            {"templates/pool/items/Lantern.xml",
             R"(<Template name="Lantern"><Harrowfen.Utils.PoolTestCoin label="lantern"/></Template>)"},
        };
        engine::Content::SetSource({
            [this](const std::string& path) -> std::optional<std::string> {
                const auto found = files.find(path);
                return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
            },
            [this](const std::string& folder, const std::string& extension) {
                std::vector<std::string> paths;
                for (const auto& [path, text] : files)
                    if (path.starts_with(folder + "/") && path.ends_with(extension)) paths.push_back(path);
                return paths;
            },
        });
        const auto load = engine::Scenes::Load("Pools");
        while (!load.IsDone()) engine.Step();
        EXPECT_FALSE(load.Failed());
        part = engine::Scenes::Find("Pools")->GetComponent<PoolerPart>();
        board = engine::Scenes::Find("Board");
        loading = log.Take();
    }

    // The template trees a test loaded go while the engine still lives.
    ~PoolerTest() override { engine::Content::ForgetTemplates(); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }

    std::size_t Idle(const PoolerPart& of, const std::string& key) const { return of.Pools().at(key).queue.size(); }

    std::map<std::string, std::string> files;
    LogWatch log;
    std::vector<LogWatch::Line> loading; // what loading the scene logged
    engine::Engine engine{engine::EngineOptions{.headless = true, .fixedFrameSeconds = 0.1, .seed = 1}};
    PoolerPart* part = nullptr;
    engine::Node* board = nullptr;
};

TEST_F(PoolerTest, ScenePoolsHandOutTheOldestIdleCopyAndTakeItBack) {
    ASSERT_TRUE(part && board);
    EXPECT_TRUE(part->HasPoolKey("Coin"));
    EXPECT_TRUE(part->HasPoolKey("Gem"));   // a resource pool is keyed by its file name
    EXPECT_FALSE(part->HasPoolKey("Bare")); // a template with nothing pooled on it makes no pool
    EXPECT_EQ(Idle(*part, "Coin"), 2u);
    EXPECT_EQ(Idle(*part, "Gem"), 0u); // nothing is loaded in advance
    EXPECT_TRUE(loading.empty());

    const auto* first = dynamic_cast<PoolTestCoin*>(part->Pools().at("Coin").queue.front().Get());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsPooled());
    EXPECT_EQ(first->PoolKey(), "Coin");
    EXPECT_FALSE(first->GetNode().ActiveSelf());
    EXPECT_EQ(first->GetNode().Parent(), &part->GetNode());
    EXPECT_EQ(first->enables, 0); // made in advance without being enabled

    auto* coin = Pooler::Spawn<PoolTestCoin>("Coin", board);
    ASSERT_EQ(coin, first);
    EXPECT_FALSE(coin->IsPooled());
    EXPECT_TRUE(coin->GetNode().ActiveInHierarchy());
    EXPECT_EQ(coin->label, "coin");
    // Enabled last: under its new parent, at its origin.
    EXPECT_EQ(coin->enables, 1);
    EXPECT_EQ(coin->parentWhenEnabled, "Board");
    EXPECT_EQ(coin->positionWhenEnabled, glm::vec3(0));
    EXPECT_EQ(coin->GetNode().LocalScale(), glm::vec3(1));
    EXPECT_EQ(coin->GetNode().Position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(part->Pools().at("Coin").spawned.Count(), 1u);

    coin->Destroy();
    EXPECT_TRUE(coin->IsPooled());
    EXPECT_FALSE(coin->GetNode().ActiveSelf());
    EXPECT_EQ(coin->GetNode().Parent(), &part->GetNode());
    EXPECT_EQ(part->Pools().at("Coin").spawned.Count(), 0u);
    // First in, first out: the copy given back waits behind the one that never left.
    auto* second = Pooler::Spawn<PoolTestCoin>("Coin", board);
    EXPECT_NE(second, coin);
    EXPECT_EQ(Pooler::Spawn<PoolTestCoin>("Coin", board), coin);
    EXPECT_EQ(coin->enables, 2);
    EXPECT_TRUE(log.Take(LogLevel::WARNING).empty());
}

TEST_F(PoolerTest, GivingBackBeyondTheMostIdleDestroysTheRest) {
    std::vector<PoolTestCoin*> out;
    for (int i = 0; i < 3; ++i) out.push_back(Pooler::Spawn<PoolTestCoin>("Pair", board));
    std::vector<engine::Ref<PoolTestCoin>> refs(out.begin(), out.end());
    Pooler::DestroyPoolable(&out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(Idle(*part, "Pair"), 2u);
    EXPECT_TRUE(refs[0] && refs[1]);
    EXPECT_FALSE(refs[2]); // the third had no room and is gone
    Steps(1);
    // The next three: the two kept, oldest first, then a new copy.
    EXPECT_EQ(Pooler::Spawn<PoolTestCoin>("Pair", board), refs[0].Get());
    EXPECT_EQ(Pooler::Spawn<PoolTestCoin>("Pair", board), refs[1].Get());
    auto* fresh = Pooler::Spawn<PoolTestCoin>("Pair", board);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->enables, 1);
}

TEST_F(PoolerTest, TwoPartsWithOneKeyServeFromTheOlderUntilItGoes) {
    engine::Node* farm = engine::Scenes::InstantiateTemplate("FarmPools", board);
    ASSERT_TRUE(farm);
    auto* farmPart = farm->GetComponent<PoolerPart>();
    ASSERT_TRUE(farmPart && farmPart->HasPoolKey("Coin"));
    ASSERT_EQ(Pooler::Poolers()->size(), 2u);

    auto* older = Pooler::Spawn<PoolTestCoin>("Coin", board);
    EXPECT_EQ(older->label, "coin");
    auto* newer = farmPart->Spawn<PoolTestCoin>("Coin", board);
    ASSERT_TRUE(newer);
    EXPECT_EQ(newer->label, "farm"); // the copy's own template, not the scene's
    // Given back through the registry, both go to the older part.
    newer->Destroy();
    older->Destroy();
    EXPECT_EQ(newer->GetNode().Parent(), &part->GetNode());
    EXPECT_EQ(Idle(*part, "Coin"), 3u);
    EXPECT_EQ(Idle(*farmPart, "Coin"), 0u);

    // Once the older part goes, its idle copies go with it and the newer one serves.
    auto* stillOut = Pooler::Spawn<PoolTestCoin>("Coin", board);
    const engine::Ref<PoolTestCoin> outRef(stillOut);
    engine::Scenes::Find("Pools")->Destroy();
    EXPECT_EQ(Pooler::Poolers()->size(), 1u);
    EXPECT_EQ(Pooler::Spawn<PoolTestCoin>("Coin", board)->label, "farm");
    // An object out of a part that is gone stays where it is; the newer part takes it back by key.
    ASSERT_TRUE(outRef);
    stillOut->Destroy();
    EXPECT_EQ(stillOut->GetNode().Parent(), farm);
    EXPECT_TRUE(log.Take(LogLevel::WARNING).empty());
}

TEST_F(PoolerTest, ObjectsMayGiveThemselvesBackInsideTheirOwnCallbacks) {
    // Back during its own enabling: the caller gets nothing, and the pool holds the object once.
    EXPECT_EQ(Pooler::Spawn<PoolTestCoin>("Bouncer", board), nullptr);
    ASSERT_EQ(Idle(*part, "Bouncer"), 1u);
    auto* bouncer = dynamic_cast<PoolTestCoin*>(part->Pools().at("Bouncer").queue.front().Get());
    ASSERT_TRUE(bouncer);
    EXPECT_TRUE(bouncer->IsPooled());
    EXPECT_FALSE(bouncer->GetNode().ActiveSelf());
    EXPECT_EQ(bouncer->GetNode().Parent(), &part->GetNode());
    EXPECT_EQ(part->Pools().at("Bouncer").spawned.Count(), 0u);
    EXPECT_EQ(Pooler::Spawn<PoolTestCoin>("Bouncer", board), nullptr);
    EXPECT_EQ(bouncer->enables, 2); // the same object again
    EXPECT_EQ(Idle(*part, "Bouncer"), 1u);

    // With no room to keep it, the object is destroyed inside its own enabling.
    EXPECT_EQ(Pooler::Spawn<PoolTestCoin>("Flash", board), nullptr);
    EXPECT_EQ(Idle(*part, "Flash"), 0u);
    Steps(1);

    // Back from a routine of its own.
    auto* spark = Pooler::Spawn<PoolTestCoin>("Spark", board);
    ASSERT_TRUE(spark);
    Steps(2);
    EXPECT_FALSE(spark->IsPooled());
    Steps(2);
    EXPECT_TRUE(spark->IsPooled());
    EXPECT_EQ(spark->GetNode().Parent(), &part->GetNode());
    EXPECT_EQ(Pooler::Spawn<PoolTestCoin>("Spark", board), spark);

    // Back once more from its own disabling: refused, and still queued once.
    auto* coin = Pooler::Spawn<PoolTestCoin>("Coin", board);
    coin->giveBackOnDisable = true;
    coin->Destroy();
    EXPECT_EQ(log.Take(LogLevel::WARNING),
              std::vector<std::string>{"#Pooler# Item already despawned Coin (Harrowfen.Utils.PoolTestCoin)"});
    EXPECT_EQ(Idle(*part, "Coin"), 2u);
    EXPECT_TRUE(log.Take(LogLevel::ERROR).empty());
}

TEST_F(PoolerTest, ObjectsMaySpawnFromTheirOwnPoolInsideTheirCallbacks) {
    auto* coin = Pooler::Spawn<PoolTestCoin>("Pair", board);
    ASSERT_TRUE(coin);
    coin->spawnOnDisable = "Pair";
    coin->Destroy();
    // Put away while it spawned: not yet idle then, so the fellow is a new copy, and the object is queued once.
    PoolTestCoin* first = coin->fellow;
    ASSERT_TRUE(first);
    EXPECT_NE(first, coin);
    EXPECT_FALSE(first->IsPooled());
    EXPECT_EQ(first->GetNode().Parent(), board);
    EXPECT_TRUE(coin->IsPooled());
    EXPECT_EQ(coin->GetNode().Parent(), &part->GetNode());
    EXPECT_EQ(Idle(*part, "Pair"), 1u);
    EXPECT_EQ(part->Pools().at("Pair").spawned.Count(), 1u);

    // Spawned again, it spawns while enabling: it has left the queue by then, so again the fellow is new.
    coin->spawnOnDisable.clear();
    coin->spawnOnEnable = "Pair";
    EXPECT_EQ(Pooler::Spawn<PoolTestCoin>("Pair", board), coin);
    ASSERT_TRUE(coin->fellow);
    EXPECT_NE(coin->fellow, coin);
    EXPECT_NE(coin->fellow, first);
    EXPECT_EQ(Idle(*part, "Pair"), 0u);
    EXPECT_EQ(part->Pools().at("Pair").spawned.Count(), 3u);
    EXPECT_TRUE(log.Take(LogLevel::WARNING).empty());
}

TEST_F(PoolerTest, ResourcePoolsLoadTheirTemplateWhenFirstSpawned) {
    auto* gem = Pooler::Spawn<PoolTestCoin>("Gem", board);
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->label, "gem");
    EXPECT_EQ(gem->PoolKey(), "Gem");
    EXPECT_EQ(log.Take(LogLevel::INFO), std::vector<std::string>{"pool/items/Gem"});
    // Keeping none idle, the pool lets its template go, the engine's copy too, and loads it again at the next spawn.
    const engine::Node* loaded = engine::Content::Template("Gem");
    ASSERT_TRUE(loaded);
    const engine::Ref<const engine::Node> held{loaded};
    gem->Destroy();
    EXPECT_FALSE(part->Pools().at("Gem").template_);
    EXPECT_FALSE(held);
    ASSERT_TRUE(Pooler::Spawn<PoolTestCoin>("Gem", board));
    EXPECT_EQ(log.Take(LogLevel::INFO), std::vector<std::string>{"pool/items/Gem"});

    // A template that is missing is looked for again at every spawn, until it is there.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Pooler::Spawn("Missing", board), nullptr);
        EXPECT_EQ(log.Take(LogLevel::WARNING),
                  std::vector<std::string>{"Cannot load poolable object from resources: pool/Missing"});
    }
    files["templates/pool/Missing.xml"] = R"(<Template name="Missing"><Harrowfen.Utils.PoolTestCoin/></Template>)";
    engine::Content::ForgetTemplates();
    EXPECT_TRUE(Pooler::Spawn("Missing", board));

    EXPECT_EQ(Pooler::Spawn("Plain", board), nullptr);
    EXPECT_EQ(log.Take(LogLevel::WARNING), std::vector<std::string>{"Object is not poolable object: pool/Plain"});
}

TEST_F(PoolerTest, WarmPoolsReadTheirTemplatesAheadEachOnce) {
    EXPECT_FALSE(part->Pools().at("Lantern").template_);
    ASSERT_TRUE(part->CreatePool(nullptr, "pool/Absent", 0, 1, true));
    ASSERT_TRUE(part->CreatePool(nullptr, "pool/Cold", 0, 1));
    EXPECT_TRUE(Pooler::WarmNext());
    EXPECT_TRUE(Pooler::WarmNext());
    // A template that is not there is not looked for again and again: its spawn tries once more.
    EXPECT_FALSE(Pooler::WarmNext());
    EXPECT_EQ(log.Take(LogLevel::WARNING),
              std::vector<std::string>{"Cannot load poolable object from resources: pool/Absent"});
    EXPECT_TRUE(part->Pools().at("Lantern").template_);
    EXPECT_FALSE(part->Pools().at("Cold").template_);

    auto* lantern = Pooler::Spawn<PoolTestCoin>("Lantern", board);
    ASSERT_TRUE(lantern);
    EXPECT_EQ(lantern->label, "lantern");
    EXPECT_EQ(log.Take(LogLevel::INFO), std::vector<std::string>{}); // nothing was read at the spawn
}

TEST_F(PoolerTest, TypesSpawnByTheirRegisteredNameAndAWrongTypeStaysIdle) {
    auto* byType = Pooler::Spawn<PoolTestCoin>(board);
    ASSERT_TRUE(byType);
    EXPECT_EQ(byType->label, "by type");

    EXPECT_THROW(Pooler::Spawn<PoolTestCoin>("Leaf", board), std::bad_cast);
    ASSERT_EQ(Idle(*part, "Leaf"), 1u);
    EXPECT_EQ(part->Pools().at("Leaf").spawned.Count(), 0u);
    auto* leaf = Pooler::Spawn<PoolTestLeaf>("Leaf", board);
    ASSERT_TRUE(leaf);
    EXPECT_EQ(Idle(*part, "Leaf"), 0u);
    EXPECT_TRUE(leaf->GetNode().ActiveInHierarchy());
    // Any pooled object can be asked for by its contract alone.
    EXPECT_TRUE(Pooler::Spawn("Coin", board));

    auto* row = Pooler::Spawn<PoolTestRow>("Row", board);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->rectTransform());
    row->Remove();
    EXPECT_TRUE(row->IsPooled());
    EXPECT_EQ(Idle(*part, "Row"), 1u);
}

TEST_F(PoolerTest, RefusalsAreLoggedAndChangeNothing) {
    EXPECT_EQ(Pooler::Spawn("", board), nullptr);
    EXPECT_EQ(log.Take(LogLevel::ERROR), std::vector<std::string>{"#Pooler# Cannot Spawn object with key="});
    EXPECT_EQ(Pooler::Spawn("Dragon", board), nullptr);
    EXPECT_EQ(part->Spawn("Dragon", board), nullptr);
    EXPECT_EQ(log.Take(LogLevel::WARNING),
              (std::vector<std::string>{"#Pooler#P ooler does not contain Dragon", "Pooler does not contain Dragon"}));

    auto* coin = Pooler::Spawn<PoolTestCoin>("Coin", board);
    coin->Destroy();
    coin->Destroy();
    Pooler::Despawn(nullptr);
    EXPECT_EQ(log.Take(LogLevel::WARNING),
              (std::vector<std::string>{"#Pooler# Item already despawned Coin (Harrowfen.Utils.PoolTestCoin)",
                                        "#Pooler# Item already despawned "}));
    EXPECT_EQ(Idle(*part, "Coin"), 2u);

    // Made outside any pool, an object has no key to go back by.
    auto& stray = board->AddChild("Stray").AddComponent<PoolTestCoin>();
    stray.Destroy();
    EXPECT_EQ(log.Take(LogLevel::WARNING),
              std::vector<std::string>{"#Pooler# KeyPool is null or empty: Stray (Harrowfen.Utils.PoolTestCoin)"});
    EXPECT_TRUE(stray.GetNode().ActiveSelf());

    // A second registration is reported and kept; unregistering takes one entry away.
    Pooler::RegisterPooler(*part);
    EXPECT_EQ(log.Take(LogLevel::WARNING),
              std::vector<std::string>{"#Pooler# Cannot register pooler to poolermanager. It is already registered"});
    EXPECT_EQ(Pooler::Poolers()->size(), 2u);
    Pooler::UnregisterPooler(*part);
    EXPECT_EQ(Pooler::Poolers()->size(), 1u);
    EXPECT_FALSE(part->CreatePool(nullptr, "", 0, 1));
    EXPECT_FALSE(part->CreatePool(nullptr, "other/Coin", 0, 1)); // the key is taken
}

TEST_F(PoolerTest, ListsAndCachesGiveTheirObjectsBackTogether) {
    std::vector<PoolTestCoin*> list = {Pooler::Spawn<PoolTestCoin>("Coin", board), nullptr,
                                       Pooler::Spawn<PoolTestCoin>("Coin", board)};
    Pooler::DestroyPoolable(&list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Idle(*part, "Coin"), 2u);

    std::optional<std::vector<PoolTestCoin*>> held = std::vector<PoolTestCoin*>{};
    Pooler::DestroyPoolable(held);
    EXPECT_TRUE(held.has_value()); // an empty list is left as it is
    held->push_back(Pooler::Spawn<PoolTestCoin>("Coin", board));
    Pooler::DestroyPoolable(held);
    EXPECT_FALSE(held.has_value());

    PoolTestCoin* single = Pooler::Spawn<PoolTestCoin>("Coin", board);
    engine::Ref<PoolTestCoin> ref = Pooler::Spawn<PoolTestCoin>("Coin", board);
    Pooler::RemovePoolable(single);
    Pooler::DestroyPoolable(ref);
    EXPECT_EQ(single, nullptr);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Idle(*part, "Coin"), 2u);

    // A set and a cache give their objects back in the order they were added.
    const auto idleTail = [this](std::size_t count) {
        const auto& queue = part->Pools().at("Coin").queue;
        std::vector<engine::Component*> tail;
        for (auto at = queue.end() - static_cast<std::ptrdiff_t>(count); at != queue.end(); ++at)
            tail.push_back(at->Get());
        return tail;
    };
    OrderedSet<PoolTestCoin*> set;
    std::vector<engine::Component*> added;
    for (int i = 0; i < 3; ++i) {
        added.push_back(Pooler::Spawn<PoolTestCoin>("Coin", board));
        set.Add(static_cast<PoolTestCoin*>(added.back()));
    }
    Pooler::DestroyPoolable(&set);
    EXPECT_TRUE(set.Empty());
    EXPECT_EQ(idleTail(3), added);

    Pooler::PoolableCache cache;
    cache.RemovePoolable(nullptr);
    cache.Destroy();
    auto* kept = Pooler::Spawn<PoolTestCoin>("Coin", board);
    added.clear();
    for (int i = 0; i < 2; ++i) {
        added.push_back(Pooler::Spawn<PoolTestCoin>("Coin", board));
        cache.AddPoolable(static_cast<PoolTestCoin*>(added.back()));
    }
    cache.AddPoolable(kept);
    cache.RemovePoolable(kept);
    EXPECT_EQ(cache.Count(), 2u);
    cache.Destroy();
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(idleTail(2), added);
    EXPECT_FALSE(kept->IsPooled());
    EXPECT_EQ(Idle(*part, "Coin"), 2u);
    EXPECT_TRUE(log.Take(LogLevel::WARNING).empty());
}

TEST_F(PoolerTest, DestroyingAPoolLeavesTheObjectsThatAreOut) {
    auto* out = Pooler::Spawn<PoolTestCoin>("Coin", board);
    const engine::Ref<PoolTestCoin> idle(dynamic_cast<PoolTestCoin*>(part->Pools().at("Coin").queue.front().Get()));
    part->DestroyPool("Coin");
    EXPECT_FALSE(part->HasPoolKey("Coin"));
    EXPECT_FALSE(idle);
    EXPECT_TRUE(out->GetNode().ActiveInHierarchy());
    out->Destroy(); // no part holds its key any more: it stays out
    EXPECT_FALSE(out->IsPooled());
    EXPECT_EQ(out->GetNode().Parent(), board);
}

TEST(ListPool, AReleasedListComesBackEmpty) {
    LogWatch log;
    std::vector<int>& list = ListPool<int>::Get();
    list = {1, 2, 3};
    ListPool<int>::Release(&list);
    std::vector<int>& again = ListPool<int>::Get();
    EXPECT_EQ(&again, &list);
    EXPECT_TRUE(again.empty());
    EXPECT_NE(&ListPool<int>::Get(), &again); // none idle: a new one
    ListPool<int>::Release(nullptr);
    EXPECT_TRUE(log.Take().empty());
}

TEST(ObjectPool, ElementsAreCountedAndReleasedOnce) {
    LogWatch log;
    int gets = 0;
    ObjectPool<std::string> pool([&gets](std::string&) { ++gets; }, [](std::string& text) { text = "released"; });
    std::string& a = pool.Get();
    std::string& b = pool.Get();
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_EQ(pool.countActive(), 2);
    pool.Release(a);
    pool.Release(b);
    pool.Release(a); // released already, though not the last
    EXPECT_EQ(log.Take(LogLevel::ERROR),
              std::vector<std::string>{"Internal error. Trying to destroy object that is already released to pool."});
    EXPECT_EQ(pool.countInactive(), 2);
    EXPECT_EQ(&pool.Get(), &b);
    EXPECT_EQ(&pool.Get(), &a);
    EXPECT_EQ(a, "released");
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_EQ(gets, 4);
}

} // namespace
} // namespace Harrowfen::Utils
