// The model's side of the save game: what goes into the file, what comes back from it, and the saves that others
// push in.
#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "app/Settings.h"
#include "app/save/SaveBuffer.h"
#include "app/save/SaveFile.h"
#include "economy/resources/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/system/Preferences.h"
#include "levels/play/ControllerLocal.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/localization/Localization.h"
#include "quests/quests/QuestManager.h"
#include "world/map/World.h"

namespace brindlemoor {

void Model::BuildSaveGame() {
    if (!gameSave || !resourceManager) return;
    gameSave->resources.clear();
    for (const Resource* resource : resourceManager->GetValues())
        gameSave->resources.push_back({resource->Type(), resource->Amount(), resource->LastTimeAdded()});

    // A scene writes only into the record of the world it was opened for, and nothing once the save game it was
    // opened with has been replaced.
    if (World* world = World::Current()) world->Save(*gameSave);
    const ControllerLocal* scene = ControllerLocal::Instance();
    if (const GameModel* level = Game::Model(); level && (!scene || scene->OpenedWithSave(*this)))
        level->Save(*gameSave);
}

void Model::Save(bool /*force*/) {
    engine::LogInfo("$Model# Begin Save");
    if (!gameSave) {
        engine::LogInfo("$Model# No save data");
        return;
    }
    BuildSaveGame();
    if (Controller::Instance()) {
        if (const auto* audio = Controller::AudioManager()) audioStatus = audio->GetAudioStatus();
        if (const auto* texts = Controller::Localization(); texts && texts->Loaded())
            gameSave->language = texts->LanguageCode();
    }
    const auto bytes = SaveBuffer::Write(*gameSave, inventory, audioStatus, gameSave->language.value_or(std::string()));
    if (!SaveFile().Write(bytes)) return;
    // TODO: hand the same bytes to the backend for the cloud copy (PlayfabManager.SaveGame, online/backend).
}

void Model::Load() {
    gameSave.reset();
    SetGameData(nullptr);

    SaveReadRules rules;
    rules.now = Now();
    rules.gameUnfinished = Prefs().GetInt("GameUnfinished", 0) > 0;
    if (settings) rules.livesFull = settings->lifeRefill;
    if (resourceManager)
        rules.knowsResource = [this](ResourceType type) { return resourceManager->GetResourceObject(type) != nullptr; };
    // TODO: keep only the achievements that AchievementsManager.GetAchievement knows (online/achievements) once
    // it exists; until then every stored achievement is kept.
    auto loaded = SaveFile().Load(rules);
    if (!loaded) return;

    if (loaded->unfinishedLevelSettled) {
        Prefs().SetInt("GameUnfinished", 0);
        Prefs().Save();
    }
    gameSave = std::make_unique<brindlemoor::GameSave>(std::move(loaded->game));
    ++saveGeneration;
    if (resourceManager) {
        for (const SaveResource& saved : loaded->resources)
            if (Resource* resource = resourceManager->GetResourceObject(saved.type))
                resource->Load(saved.amount, saved.lastTimeAdded);
        resourceManager->SetAnalytics(&gameSave->analyticsData);
    }
    inventory.Clear();
    for (InventoryItem& item : loaded->inventory) inventory.Add(std::move(item));
    audioStatus = loaded->audioStatus;
    if (Controller::Instance())
        if (auto* audio = Controller::AudioManager()) audio->SetAudioStatus(audioStatus);
    ApplyLifeMaximum();
}

void Model::DeleteSave() {
    SaveFile().Delete();
    gameSave = std::make_unique<brindlemoor::GameSave>(Now());
    gameSave->currentWorld = settings ? settings->defaultWorld : std::string(NEW_GAME_WORLD);
    ++saveGeneration;
    if (resourceManager) {
        resourceManager->ResetResources();
        resourceManager->SetAnalytics(&gameSave->analyticsData);
    }
}

void Model::OverrideSaveGame(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    if (SaveBuffer::Check(bytes) != SaveBuffer::Verdict::GOOD) {
        engine::LogWarning("$Model# Ignoring a replacement save that fails its checks ({} bytes)", bytes.size());
        return;
    }
    // The latest replacement wins; it waits until nothing could save over it or lose it.
    pendingOverride.emplace(bytes.begin(), bytes.end());
    if (!overrideRoutine.IsRunning()) overrideRoutine = StartRoutine(ApplyOverrideWhenFree());
}

engine::Routine Model::ApplyOverrideWhenFree() {
    co_await engine::Until([] {
        const Controller* controller = Controller::Instance();
        return controller && controller->Inited() && !controller->IsOpeningScene();
    });
    const auto bytes = std::exchange(pendingOverride, std::nullopt);
    if (!bytes || !SaveFile().Override(*bytes)) co_return;
    Controller::Instance()->Reload();
}

} // namespace brindlemoor
