// The soft, slightly irregular line that follows the outline of the playable cells, around holes too.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "foundation/utils/BaseBehaviour.h"
#include "foundation/utils/Poolable.h"

namespace engine {
class LineRenderer;
class Material;
} // namespace engine

namespace brindlemoor {

class Board;

/// One closed outline, drawn by a pooled line.
class BoardBorderLine : public Harrowfen::Utils::Poolable {
public:
    static constexpr float WIDTH = 40;

    static void Describe(engine::Description<BoardBorderLine>& type);
    void Init(std::shared_ptr<engine::Material> material);
    /// Points in the board's own units; the line closes back to its first point.
    void SetPoints(const std::vector<glm::vec2>& points);
    void Destroy() override;

private:
    engine::Ref<engine::LineRenderer> lineRenderer;
};

class BoardBorder : public Harrowfen::Utils::BaseBehaviour {
public:
    /// How far the outline stands outside the cells, and the most it wobbles.
    static constexpr double GROWTH = 20;
    static constexpr double STEP = 50;
    static constexpr double CORNER_CUT = 0.15;
    /// The part of the border picture read along and across the line.
    static constexpr glm::vec2 TEXTURE_SCALE{0.01f, 1};

    static void Describe(engine::Description<BoardBorder>& type);

    void Init(Board& owner);
    void RebuildMesh();
    void Destroy();

    /// The outlines of a grid's playable cells (a mask of columns × rows, row by row from the bottom), in the
    /// board's units, centred on the origin.
    static std::vector<std::vector<glm::vec2>> Outline(const std::vector<bool>& playable, int columns, int rows,
                                                       glm::vec2 tileSize);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<BoardBorderLine*> items;
    engine::Ref<Board> board;
    std::shared_ptr<engine::Material> lineMaterial;
};

} // namespace brindlemoor
