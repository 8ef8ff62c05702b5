/*
 * Plays a story effect as a dialogue by walking a graph of nodes linked by id. Init stores the
 * node list and the task that owns it, OnShowStart begins the walk after a short delay, and
 * AddNode is the one entrance for each further step, called by the speaking item, by the skip
 * button and by the start routine. AddNode runs a node's actions, then either hands it to a
 * speaker through Speak or follows its link. Ends of the dialogue reached through AddNode or Speak
 * pass through End, which removes the speakers, waits for the dialog to be open and hides it.
 */
#include "quests/story/DialogLogbook.h"

#include <algorithm>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/save/GameSave.h"
#include "economy/resources/EconomyTransaction.h"
#include "economy/resources/ResourceManager.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pooler.h"
#include "presentation/audio/AudioManager.h"
#include "quests/book/BookWorld.h"
#include "quests/quests/EffectData.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/QuestWorld.h"
#include "quests/quests/StoryNode.h"
#include "quests/quests/TaskData.h"
#include "quests/story/LogbookItem.h"

namespace brindlemoor {
namespace {

constexpr std::string_view FIRST_WORLD = "canyon";

} // namespace

void DialogLogbook::Describe(engine::Description<DialogLogbook>& type) {
    type.Base<DialogBase>();
    type.Field("skipButton", &DialogLogbook::skipButton);
    type.Field("chatLeftHolder", &DialogLogbook::chatLeftHolder);
    type.Field("chatRightHolder", &DialogLogbook::chatRightHolder);
    type.Operation("OnSkipClick", &DialogLogbook::OnSkipClick);
}
ENGINE_REGISTER(DialogLogbook);

void DialogLogbook::Init(TaskData& shown, const EffectData& effect) {
    Model* model = Controller::Model();
    // Shared ownership keeps the task, and with it the node list that nodes points into, alive
    // while the dialog plays.
    task = model ? model->QuestManager().Share(&shown) : nullptr;
    // Speakers still under the holders from an earlier dialogue are destroyed, and the two
    // references cleared, so that Speak makes new ones.
    for (engine::RectTransform* holder : {chatLeftHolder.Get(), chatRightHolder.Get()}) {
        if (!holder) continue;
        std::vector<LogbookItem*> items;
        holder->GetNode().GetComponentsInChildren(items);
        for (LogbookItem* item : items) item->Destroy();
    }
    itemLeft.Reset();
    itemRight.Reset();
    // A new game's dialogues cannot be skipped until the player is past the first level.
    const GameSave* save = model ? model->GameSave() : nullptr;
    // Level 1 of the first world counts as the start; level 2 there, or level 1 of another world,
    // is past it. Without a save game there is no skipping.
    const bool pastStart = save && (save->currentLevel > 1 || save->activeWorld != FIRST_WORLD);
    if (engine::Node* button = skipButton.Get()) button->SetActive(effect.skippable && pastStart);
    nodes = effect.storyNodes ? &*effect.storyNodes : nullptr;
    // Comes last because it opens the dialog, and the opening reads the nodes and the button set
    // above.
    DialogBase::Init();
}

// The button's own active flag, set in Init, is the record of whether skipping is allowed; without
// a button it is not.
bool DialogLogbook::CanSkip() const {
    const engine::Node* button = skipButton.Get();
    return button && button->ActiveSelf();
}

void DialogLogbook::OnShowStart() {
    DialogBase::OnShowStart();
    // Clears routines of an earlier showing before the start routine is added; the other way round
    // it would stop the new one.
    StopAllRoutines();
    BookWorld::ShadeShow(0);
    if (engine::RectTransform* rect = rectTransform()) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    StartRoutine(StartFirstNode());
    QuestWorld::CinematicSet(QuestWorld::Cinematic::LOGBOOK);
}

engine::Routine DialogLogbook::StartFirstNode() {
    // AddNode begins by stopping the dialog's routines, this one included, so nothing may follow
    // the call below.
    co_await engine::Seconds{FIRST_NODE_DELAY_SECONDS};
    // A list without nodes has nothing to say: the dialogue ends.
    AddNode(nodes && !nodes->empty() ? nodes->front().id : -1);
}

// With duplicate ids the first node in the list wins.
const Node* DialogLogbook::FindNode(int id) const {
    if (!nodes) return nullptr;
    const auto found = std::ranges::find_if(*nodes, [id](const Node& node) { return node.id == id; });
    return found == nodes->end() ? nullptr : &*found;
}

void DialogLogbook::AddNode(int id) {
    StopAllRoutines();
    // Nodes without lines lead straight on; a ring of them would never say anything, so it ends the dialogue.
    std::vector<int> passed;
    // Textless nodes 5 and 7 linked in a ring act once each: on meeting 5 again the loop ends
    // before RunActions, so no reward is given twice. A ring with a speaking node in it is
    // allowed, since speaking leaves the loop and the next call starts a new list.
    for (;;) {
        if (id == -1 || !nodes) break;
        const Node* node = FindNode(id);
        if (!node) {
            engine::LogWarning("Cannot find node {}", id);
            break;
        }
        if (node->texts.empty() && std::ranges::find(passed, id) != passed.end()) {
            engine::LogWarning("Story nodes lead round in a ring without a line, at node {}", id);
            break;
        }
        Model* model = Controller::Model();
        if (model && !node->data.empty()) model->QuestManager().effectData = node->data;
        RunActions(*node);
        if (!node->texts.empty()) {
            Speak(*node);
            return;
        }
        // A textless node has no line to tap on and shows no choices, so its delayed link is the
        // one way onward.
        if (!node->choiceDelay || node->choiceDelay->linkNode == -1) break;
        passed.push_back(id);
        id = node->choiceDelay->linkNode;
    }
    End();
}

void DialogLogbook::Speak(const Node& node) {
    const PersonData* person = node.person.get();
    const PersonData::Type side = person ? person->type : PersonData::Type::NONE;
    if (side == PersonData::Type::NONE) {
        engine::LogWarning("No person defined");
        End();
        return;
    }
    const bool right = side == PersonData::Type::RIGHT;
    // References to the two members, so the code below serves either side and the assignment to
    // speaking lands in the right one.
    engine::Ref<LogbookItem>& speaking = right ? itemRight : itemLeft;
    engine::Ref<LogbookItem>& other = right ? itemLeft : itemRight;
    Harrowfen::Utils::Pooler::RemovePoolable(other);
    // A speaker already on this side is kept and just gets the new node; one is spawned when the
    // side is empty.
    if (!speaking) {
        engine::RectTransform* holder = right ? chatRightHolder.Get() : chatLeftHolder.Get();
        auto* item = Harrowfen::Utils::Pooler::Spawn<LogbookItem>(right ? "LogbookItemRight" : "LogbookItemLeft",
                                                                  holder ? &holder->GetNode() : nullptr);
        if (!item) {
            End();
            return;
        }
        // The dialog is set before the item starts, since the item reports back through it when it
        // wants the next node.
        speaking = item->SetDialog<LogbookItem>(this)->Init(task);
    }
    // The item keeps this pointer into the node list rather than a copy, so the list must outlive
    // its use of the node.
    speaking->SetData(&node, 0);
}

// Runs before the node's line is shown and in the order of the list. An entry with no resource
// type or an unknown item type is passed over without stopping the rest.
void DialogLogbook::RunActions(const Node& node) {
    if (!node.actions) return;
    Model* model = Controller::Model();
    if (!model) return;
    for (const NodeAction& action : *node.actions) {
        switch (action.type) {
            case NodeAction::Type::REWARD:
                if (action.reward.type == ResourceType::NONE) break;
                if (ResourceManager* resources = model->GetResourceManager())
                    resources->AddResource(action.reward, false);
                // Coins alone are reported to the economy, under a name made from the task's id: a
                // task "t3" gives "coins_task_t3".
                if (action.reward.type == ResourceType::COIN)
                    EconomyTransaction::Report(action.reward, EconomyTransaction::Context::TASK_REWARD,
                                               "coins_task_" + (task ? task->id : std::string()));
                break;
            case NodeAction::Type::MISC:
                if (!action.content.empty()) SaveMiscData(action.content);
                break;
            case NodeAction::Type::INVENTORY:
                if (action.inventory.type == InventoryItem::Type::UNKNOWN) break;
                model->Inventory().Add(InventoryItem(action.inventory.type, action.inventory.content,
                                                     action.inventory.amount, false, model->Now()));
                break;
            case NodeAction::Type::CONNECT_FACEBOOK:
                // TODO: ConnectionFacebook.Login(force true, no callback) when PlayfabManager.Facebook is not logged in
                // (online/social), once the social login exists.
                break;
            case NodeAction::Type::NONE: break;
        }
    }
}

void DialogLogbook::SaveMiscData(std::string_view data) {
    const auto slash = data.find('/');
    // Takes text with exactly one slash: "mood/happy" stores "happy" under "mood", while "mood"
    // and "a/b/c" are dropped.
    if (slash == std::string_view::npos || data.find('/', slash + 1) != std::string_view::npos) return;
    Model* model = Controller::Model();
    GameSave* save = model ? model->GameSave() : nullptr;
    if (!save) return;
    const std::string_view key = data.substr(0, slash);
    save->SetMisc(key, data.substr(slash + 1));
    model->Save(false);
    // The rating key goes on to record the current level and call RateApp; other keys are done
    // once stored.
    if (key != GameSave::KEY_RATE_APP) return;
    save->SetMisc(GameSave::KEY_RATE_APP_LEVEL, std::to_string(model->CurrentLevelId()));
    model->RateApp(false);
}

void DialogLogbook::End() {
    // Stops a pending start or an earlier ending, so that one closing routine runs at a time.
    StopAllRoutines();
    StartRoutine(RemoveNodesAndHide());
}

void DialogLogbook::RemoveItems() {
    Harrowfen::Utils::Pooler::RemovePoolable(itemRight);
    Harrowfen::Utils::Pooler::RemovePoolable(itemLeft);
}

engine::Routine DialogLogbook::RemoveNodesAndHide() {
    // The speakers are sent off before the first wait, so they leave while the logbook is still
    // up.
    RemoveItems();
    const Model* model = Controller::Model();
    // A higher logbook speed shortens the pause: 0.4 seconds at speed 2 becomes 0.2. Without a
    // model the speed counts as 1.
    co_await engine::Seconds{END_SECONDS / (model ? model->LogbookSpeed() : 1.0f)};
    // The dialogue may end while the logbook is still opening: it closes once it is open.
    co_await engine::Until([this] { return State() == DialogState::OPEN; });
    Hide();
}

void DialogLogbook::OnSkipClick() {
    if (AudioManager* audio = Controller::AudioManager()) audio->PlayOneShot(AudioManager::SoundEventName::tap);
    // Takes the same way out as a story that reaches its end, the closing pause included.
    AddNode(-1);
}

bool DialogLogbook::OnBackPress() {
    // While skipping is not allowed the key leaves the logbook open; otherwise it hides at once,
    // without the pause that End makes.
    if (!CanSkip()) return false;
    Hide();
    return true;
}

void DialogLogbook::OnShadeClick() {
    // The left speaker is asked first, and the right one only when there is none on the left, so
    // one tap goes to one speaker.
    if (LogbookItem* item = itemLeft.Get()) {
        item->TrySkip();
    } else if (LogbookItem* item = itemRight.Get()) {
        item->TrySkip();
    }
}

void DialogLogbook::OnHideEnd() {
    DialogBase::OnHideEnd();
    // Undoes the cinematic and the shade that OnShowStart switched on, once the dialog has gone.
    QuestWorld::CinematicClear(QuestWorld::Cinematic::LOGBOOK);
    BookWorld::ShadeHide();
}

void DialogLogbook::Destroy() {
    task.reset();
    StopAllRoutines();
    // The list belongs to the task released above, so the pointer must not stay behind it.
    nodes = nullptr;
    Harrowfen::Utils::Pooler::DestroyPoolable(itemLeft);
    Harrowfen::Utils::Pooler::DestroyPoolable(itemRight);
    DialogBase::Destroy();
}

LogbookItem* DialogLogbook::ItemLeft() const {
    return itemLeft.Get();
}

LogbookItem* DialogLogbook::ItemRight() const {
    return itemRight.Get();
}

} // namespace brindlemoor
