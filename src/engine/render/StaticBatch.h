// Still scenery merged into few meshes, so that a valley of rocks and trees costs a handful of draws.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer;

/// Merges the meshes below its node that never move into one mesh for each material, layer and square of
/// `cellSize` world units (by where each mesh's bounds are centred), so that the merged meshes still fall out of
/// view apart. It merges when the scene starts, or when asked. The merged meshes hang below this node, which may
/// then move no more than what it merged; the originals stay where they were, their renderers switched off, so
/// that code still finds every part by name and reads its mesh. Skinned meshes and meshes whose renderer is off
/// are left alone.
class StaticBatch : public Component {
public:
    static void Describe(Description<StaticBatch>& type);

    float CellSize() const { return cellSize; }
    void SetCellSize(float value) { cellSize = value; }

    /// Merges what is below and not merged yet; gives the number of merged meshes made.
    int Combine();

protected:
    void OnStart() override;

private:
    float cellSize = 40;
    std::vector<Ref<MeshRenderer>> merged;
};

} // namespace engine
