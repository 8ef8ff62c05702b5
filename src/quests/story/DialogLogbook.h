// The dialogue player of the world: a story effect's nodes as a chat between a speaker on the left and one on the
// right, one node at a time. Each node shown first does what it carries (rewards, wardrobe items, saved values),
// then speaks or leads straight on.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "presentation/dialogs/DialogBase.h"

namespace engine {
class Node;
class RectTransform;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class EffectData;
class LogbookItem;
class Node;
class TaskData;

class DialogLogbook : public DialogBase {
public:
    static constexpr float FIRST_NODE_DELAY_SECONDS = 0.2f;
    static constexpr float END_SECONDS = 0.4f;

    static void Describe(engine::Description<DialogLogbook>& type);

    using DialogBase::Init;
    /// Prepares the dialog for one story effect of the task and opens it.
    void Init(TaskData& task, const EffectData& effect);
    /// Shows the node with this id; -1 ends the dialogue.
    void AddNode(int id);
    void OnSkipClick();
    bool OnBackPress() override;
    /// A tap on the background is a tap on the speaker; it never closes the logbook.
    void OnShadeClick() override;
    /// Stores "key/value" among the save game's values.
    void SaveMiscData(std::string_view data);
    void Destroy() override;

    LogbookItem* ItemLeft() const;
    LogbookItem* ItemRight() const;
    bool CanSkip() const;

protected:
    void OnShowStart() override;
    void OnHideEnd() override;

private:
    const Node* FindNode(int id) const;
    void RunActions(const Node& node);
    void Speak(const Node& node);
    void End();
    engine::Routine StartFirstNode();
    engine::Routine RemoveNodesAndHide();
    void RemoveItems();

    engine::Ref<engine::Node> skipButton;
    engine::Ref<engine::RectTransform> chatLeftHolder;
    engine::Ref<engine::RectTransform> chatRightHolder;
    engine::Ref<LogbookItem> itemLeft;
    engine::Ref<LogbookItem> itemRight;
    /// The effect's nodes; the task, which the dialog keeps, owns them.
    const std::vector<Node>* nodes = nullptr;
    std::shared_ptr<TaskData> task;
};

} // namespace brindlemoor
