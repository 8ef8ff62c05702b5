#include "engine/render/ModelInstance.h"

#include "engine/scene/Node.h"

namespace engine {

void ModelInstance::Describe(Description<ModelInstance>& type) {
    type.Field("model", &ModelInstance::model);
    // Copied with the tree it names, so that a copy knows its tree is made.
    type.Field("made", &ModelInstance::made);
}
ENGINE_REGISTER(ModelInstance);

void ModelInstance::OnCreate() {
    if (!made) Make();
}

void ModelInstance::SetModel(std::shared_ptr<Model> value) {
    model = std::move(value);
    if (Node* old = made.Get()) old->Destroy();
    made.Reset();
    Make();
}

void ModelInstance::Make() {
    if (!model) return;
    const auto tops = model->Instantiate(GetNode());
    if (!tops.empty()) made = tops.front();
}

} // namespace engine
