// What cameras draw: components that add their geometry to a camera's draw list.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Description.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class Frustum;

/// What a renderer is given when a camera collects it.
struct RenderContext {
    DrawList& list;
    const CameraView& view;
    const Camera& camera;
    /// Seconds since the engine started, for shaders that move.
    float time = 0;
    /// What the view sees: a renderer that knows its bounds adds nothing that lies outside. Null sees everything.
    const Frustum* frustum = nullptr;
    /// Set while the sun's shadow map is drawn: only renderers that cast shadows are collected, with the view of
    /// the sun.
    bool shadowCasters = false;
};

/// The base of everything drawn. A camera collects the active, enabled renderers on nodes whose layer is in its
/// mask, in the order of the scene tree; the draw list sorts them by sorting layer, order in layer and that order.
/// A renderer may carry values of its own over its material's, which keeps it in one batch with renderers that
/// carry the same.
class Renderer : public Component {
public:
    static void Describe(Description<Renderer>& type);

    /// Adds this renderer's geometry to the camera's list.
    virtual void Collect(RenderContext& context) = 0;
    /// Whether it is drawn into the sun's shadow map too; only solid geometry is.
    virtual bool CastsShadows() const { return false; }

    const std::string& SortingLayer() const { return sortingLayer; }
    void SetSortingLayer(const std::string& name);
    int OrderInLayer() const { return orderInLayer; }
    void SetOrderInLayer(int order) { orderInLayer = order; }
    SortKey Key() const;

    /// The material, or null for the renderer's default.
    const std::shared_ptr<Material>& GetMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<Material> value) {
        material = std::move(value);
        instance = nullptr;
    }
    /// This renderer's own copy of its material, made on the first call and kept until `SetMaterial`: changing it
    /// changes no other renderer, not even a copy of this one, which makes its own. Null without a material.
    const std::shared_ptr<Material>& MaterialInstance();

    /// Values of this renderer alone, set over its material's.
    MaterialValues& Values() { return values; }
    const MaterialValues& Values() const { return values; }
    void SetMaterialFloat(std::string_view name, float value) { values.SetFloat(name, value); }
    void SetMaterialVector(std::string_view name, const glm::vec4& value) { values.SetVector(name, value); }
    void SetMaterialColor(std::string_view name, Color color) {
        values.SetColor(name, {color.r, color.g, color.b, color.a});
    }

protected:
    /// The style of a draw of this renderer; `fallback` stands in for an unset material.
    DrawStyle Style(const Texture* texture, const Material* fallback) const;

    std::shared_ptr<Material> material;
    MaterialValues values;

private:
    // The copy `MaterialInstance` made, while it is still the material; a copied renderer starts without one.
    const Material* instance = nullptr;
    std::string sortingLayer = "Default";
    int orderInLayer = 0;
    mutable int layerPlace = 0;
    mutable int layerVersion = 0;
};

} // namespace engine
