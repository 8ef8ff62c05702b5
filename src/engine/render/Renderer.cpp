/*
 * Supplies what a renderer hands to the draw list, its sort key and style, working out the layer's
 * place and copying the material only when needed.
 */
#include "engine/render/Renderer.h"

#include "engine/render/SortingLayers.h"

namespace engine {

void Renderer::Describe(Description<Renderer>& type) {
    type.Property("sortingLayer", &Renderer::SortingLayer, &Renderer::SetSortingLayer);
    type.Property("orderInLayer", &Renderer::OrderInLayer, &Renderer::SetOrderInLayer);
    type.Field("material", &Renderer::material);
}

void Renderer::SetSortingLayer(const std::string& name) {
    sortingLayer = name;
    layerVersion = 0;
}

const std::shared_ptr<Material>& Renderer::MaterialInstance() {
    // Once copied, the material is `instance` itself, so later calls return the same copy.
    if (material && material.get() != instance) {
        material = material->Copy();
        instance = material.get();
    }
    return material;
}

SortKey Renderer::Key() const {
    // The place is cached until the layers' version changes, which saves a lookup by name for each
    // key.
    if (layerVersion != SortingLayers::Version()) {
        layerPlace = SortingLayers::Place(sortingLayer);
        layerVersion = SortingLayers::Version();
    }
    return {layerPlace, orderInLayer};
}

DrawStyle Renderer::Style(const Texture* texture, const Material* fallback) const {
    return {.material = material ? material.get() : fallback,
            .values = values.Empty() ? nullptr : &values,
            .texture = texture};
}

} // namespace engine
