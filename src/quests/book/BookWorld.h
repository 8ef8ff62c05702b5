// What the book and the logbook ask of the open world's interface. Every call is safe without a world: it does
// nothing and answers that nothing is there.
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {
class Node;
}

namespace brindlemoor::BookWorld {

bool HasInterface();
/// Shows or hides the world's buttons, at once or with their clip.
void SetInterfaceVisible(bool visible, bool instant);
/// Where the interface's book button shows, in the space of `space` (a dialog's parent); the middle without one.
glm::vec2 BookButtonPosition(const engine::Node* space);
/// A count the world keeps for a task (its progress and its maximum); none without a world or such a count.
struct Count {
    int value = 0;
    int max = 1;
};
std::optional<Count> Progress(std::string_view id);
void ShadeShow(float delay);
void ShadeHide();
/// The world's play button: the next level, or the lives dialog without a life.
void Play();
/// The first time ever, sends the tutorial step and marks `preference` as done.
void FirstTutorialStep(std::string_view preference, int step);

} // namespace brindlemoor::BookWorld
