// A model named in content, made into nodes below the node that names it.
#pragma once

#include <memory>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/render/Model.h"
#include "engine/scene/Component.h"

namespace engine {

/// Makes its model's tree below its own node when it is created, so that a scene or a template can place a model
/// by its path (`<ModelInstance model="models/canyon/camp.glb"/>`) and code can find the model's parts by name
/// below it. A copy of a node that holds a made tree keeps the copied tree and makes no second one.
class ModelInstance : public Component {
public:
    static void Describe(Description<ModelInstance>& type);

    const std::shared_ptr<Model>& GetModel() const { return model; }
    /// Makes the new model's tree in place of the one made before, if any.
    void SetModel(std::shared_ptr<Model> value);
    /// The node made for the model's first root, or null before it is made.
    Node* Made() const { return made.Get(); }

protected:
    void OnCreate() override;

private:
    void Make();

    std::shared_ptr<Model> model;
    Ref<Node> made;
};

} // namespace engine
