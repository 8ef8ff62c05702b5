// A world's models mark their places with empties: `slot_<id>` where quest objects stand (its extras give the
// camera rail's distance from which it is seen), and `area_<id>`, a unit cube whose ground face is the walking
// area of the slot of the same id and whose whole box is the trigger the avatar walks into.
#pragma once

namespace engine {
class Node;
}

namespace brindlemoor {

class ModelMarkers {
public:
    /// Gives every marked empty below `root` its slot, or its trigger area, once; empties done already are left.
    static void Apply(engine::Node& root);
};

} // namespace brindlemoor
