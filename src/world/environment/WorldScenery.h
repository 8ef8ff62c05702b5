// Dresses a world's terrain, made by the model beside it on the same node, with what the scene needs of it: each
// place's own model at its `place_` empty, in the state the story finds it in; colliders for taps and walking on
// the solid parts, and water on a layer of its own that nobody walks on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Description.h"
#include "engine/scene/Component.h"

namespace brindlemoor {

class WorldScenery : public engine::Component {
public:
    static void Describe(engine::Description<WorldScenery>& type);

    /// Gives a part of the scenery colliders for taps and walking, all but its grass and flowers (`Plants`), which
    /// the avatar walks through and taps pass, as they pass the terrain's own.
    static void MakeSolid(engine::Node& part);

protected:
    void OnCreate() override;

private:
    void PlaceModels(engine::Node& made);

    /// Where the places' models lie: `<folder>/<name>.glb` for the empty `<prefix><name>`.
    std::string folder = "models/canyon";
    std::string prefix = "place_";
    /// The states a place shows only once its task is done.
    std::vector<std::string> laterStates{"Mended", "Upright", "Aside"};
    /// Parts of the terrain (paths below the model's root) that taps meet and the avatar walks on or round.
    std::vector<std::string> solid{"Ground", "Scenery", "Cliffs", "Places"};
    /// Parts that take shadows but throw none worth drawing.
    std::vector<std::string> flat{"Ground"};
    /// Nodes of the places named so are water.
    std::string water = "Water";
    int waterLayer = 4;
};

} // namespace brindlemoor
