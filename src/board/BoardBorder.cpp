#include "board/BoardBorder.h"

#include <algorithm>
#include <cmath>

#include <clipper.hpp>

#include "board/Board.h"
#include "board/BoardPictures.h"
#include "board/tiles/BoardTile.h"
#include "engine/core/Description.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "foundation/utils/Pooler.h"
#include "levels/definition/GameData.h"
#include "levels/play/Game.h"

namespace brindlemoor {
namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

constexpr double MITER_LIMIT = 2;
constexpr double ARC_TOLERANCE = 0.25;
constexpr double JITTER_MODULUS = 16;
constexpr double JITTER_HALF = 8;
constexpr double CORNER_SCALE = 100;

ClipperLib::cInt Truncate(double value) {
    return static_cast<ClipperLib::cInt>(std::trunc(value));
}

// Cuts every edge into pieces of at most `step` and moves each point by -8 to +7 units, the same way every time for
// the same point, so the line looks drawn by hand.
Paths AddPoints(const Paths& paths, double step) {
    Paths result;
    for (const Path& path : paths) {
        Path out;
        for (std::size_t k = 0; k < path.size(); ++k) {
            const IntPoint a = path[k];
            const IntPoint b = path[(k + 1) % path.size()];
            const double ex = double(b.X - a.X), ey = double(b.Y - a.Y);
            const int n = static_cast<int>(std::ceil(std::hypot(ex, ey) / step));
            for (int i = 0; i < n; ++i) {
                const double t = double(i) / n;
                const ClipperLib::cInt qx = Truncate(double(a.X) + ex * t);
                const ClipperLib::cInt qy = Truncate(double(a.Y) + ey * t);
                const ClipperLib::cInt x =
                    qx + Truncate(std::abs(std::fmod(double(qy) * 3, JITTER_MODULUS)) - JITTER_HALF);
                const ClipperLib::cInt y =
                    qy + Truncate(std::abs(std::fmod(double(x) * 1.5, JITTER_MODULUS)) - JITTER_HALF);
                out.push_back({x, y});
            }
        }
        result.push_back(std::move(out));
    }
    return result;
}

// Replaces every corner by two points at most `amount` hundred units from it, in one pass.
Paths Chaikin(const Paths& paths, double amount) {
    Paths result;
    for (const Path& p : paths) {
        Path out;
        const std::size_t m = p.size();
        for (std::size_t k = 0; k < m; ++k) {
            const IntPoint p0 = p[k], p1 = p[(k + 1) % m], p2 = p[(k + 2) % m];
            const double ax = double(p1.X - p0.X), ay = double(p1.Y - p0.Y);
            const double bx = double(p2.X - p1.X), by = double(p2.Y - p1.Y);
            const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
            if (la <= 0 || lb <= 0) continue;
            const double d = std::min({la / 2, lb / 2, amount * CORNER_SCALE});
            out.push_back({Truncate(double(p1.X) - ax * (d / la)), Truncate(double(p1.Y) - ay * (d / la))});
            out.push_back({Truncate(double(p1.X) + bx * (d / lb)), Truncate(double(p1.Y) + by * (d / lb))});
        }
        if (!out.empty()) result.push_back(std::move(out));
    }
    return result;
}

} // namespace

void BoardBorderLine::Describe(engine::Description<BoardBorderLine>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("lineRenderer", &BoardBorderLine::lineRenderer);
}
ENGINE_REGISTER(BoardBorderLine);

void BoardBorderLine::Init(std::shared_ptr<engine::Material> material) {
    if (lineRenderer) lineRenderer->SetMaterial(std::move(material));
}

void BoardBorderLine::SetPoints(const std::vector<glm::vec2>& points) {
    if (!lineRenderer) return;
    std::vector<glm::vec3> line;
    line.reserve(points.size() + 1);
    for (const glm::vec2 point : points) line.emplace_back(point, 0);
    if (!points.empty()) line.emplace_back(points.front(), 0);
    lineRenderer->SetPoints(std::move(line));
    lineRenderer->SetWorldSpace(false);
    // The line's width is in the world; the board's units are scaled into it.
    lineRenderer->SetWidth(WIDTH * GetNode().LossyScale().x);
    lineRenderer->SetSortingLayer("Background");
    lineRenderer->SetOrderInLayer(1);
}

void BoardBorderLine::Destroy() {
    if (lineRenderer) lineRenderer->SetMaterial(nullptr);
    Poolable::Destroy();
}

void BoardBorder::Describe(engine::Description<BoardBorder>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
}
ENGINE_REGISTER(BoardBorder);

void BoardBorder::OnEnable() {
    lineMaterial = engine::Material::Create("sprite", "_LineMaterial_");
}

void BoardBorder::OnDisable() {
    lineMaterial.reset();
}

void BoardBorder::Init(Board& owner) {
    board = &owner;
    RebuildMesh();
}

void BoardBorder::Destroy() {
    board.Reset();
    const auto lines = std::exchange(items, {});
    for (BoardBorderLine* line : lines) line->Destroy();
}

std::vector<std::vector<glm::vec2>> BoardBorder::Outline(const std::vector<bool>& playable, int columns, int rows,
                                                         glm::vec2 tileSize) {
    const double sx = tileSize.x, sy = tileSize.y;
    const double ox = -columns * sx / 2, oy = -rows * sy / 2;
    Paths squares;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            if (!playable[static_cast<std::size_t>(y * columns + x)]) continue;
            squares.push_back({{Truncate(ox + sx * x), Truncate(oy + sy * y)},
                               {Truncate(ox + sx * (x + 1)), Truncate(oy + sy * y)},
                               {Truncate(ox + sx * (x + 1)), Truncate(oy + sy * (y + 1))},
                               {Truncate(ox + sx * x), Truncate(oy + sy * (y + 1))}});
        }
    ClipperLib::Clipper clipper;
    clipper.AddPaths(squares, ClipperLib::ptSubject, true);
    Paths united;
    clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftPositive, ClipperLib::pftPositive);

    ClipperLib::ClipperOffset offset(MITER_LIMIT, ARC_TOLERANCE);
    offset.AddPaths(united, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    Paths grown;
    offset.Execute(grown, GROWTH);

    const Paths smooth = Chaikin(AddPoints(grown, STEP), CORNER_CUT);
    std::vector<std::vector<glm::vec2>> outlines;
    for (const Path& path : smooth) {
        auto& outline = outlines.emplace_back();
        for (const IntPoint& point : path) outline.emplace_back(float(point.X), float(point.Y));
    }
    return outlines;
}

void BoardBorder::RebuildMesh() {
    Board* owner = board.Get();
    if (!owner) return;
    const GameData* rules = owner->Rules();
    if (lineMaterial && rules && !rules->border.empty())
        if (const auto sprite = BoardPicture(rules->border)) {
            lineMaterial->SetTexture("mainTexture", sprite->texture);
            // Along the outline the line reads a sliver of its picture, so the border shows the picture's
            // cross-section all the way round; the sliver is taken from the middle of the sprite's part of its page,
            // clear of its neighbours there.
            const glm::vec2 span{sprite->uv.z - sprite->uv.x, sprite->uv.w - sprite->uv.y};
            lineMaterial->SetTextureScale("mainTexture", {span.x * TEXTURE_SCALE.x, span.y * TEXTURE_SCALE.y});
            lineMaterial->SetTextureOffset("mainTexture",
                                           {sprite->uv.x + span.x * (1 - TEXTURE_SCALE.x) / 2, sprite->uv.y});
        }

    std::vector<std::vector<glm::vec2>> outlines;
    // A level without a board size has no grid to frame.
    if (!owner->Tiles().empty()) {
        int columns = 0;
        for (const BoardTile* cell : owner->Tiles()) columns = std::max(columns, cell->tile.x + 1);
        const int rows = columns > 0 ? static_cast<int>(owner->Tiles().size()) / columns : 0;
        std::vector<bool> playable(static_cast<std::size_t>(columns * rows), false);
        for (const BoardTile* cell : owner->Tiles())
            if (cell->tile.x < columns && cell->tile.y < rows && cell->State() && cell->State()->id != TState::BLANK)
                playable[static_cast<std::size_t>(cell->tile.y * columns + cell->tile.x)] = true;
        const Game* game = owner->GetGame();
        if (columns > 0 && rows > 0) outlines = Outline(playable, columns, rows, game ? game->tileSize : glm::vec2(60));
    }

    for (std::size_t i = 0; i < outlines.size(); ++i) {
        if (i >= items.size()) {
            auto* line = Harrowfen::Utils::Pooler::Spawn<BoardBorderLine>(&GetNode());
            if (!line) break;
            line->Init(lineMaterial);
            items.push_back(line);
        }
        items[i]->SetPoints(outlines[i]);
    }
    while (items.size() > outlines.size()) {
        BoardBorderLine* surplus = items.back();
        items.pop_back();
        surplus->Destroy();
    }
}

} // namespace brindlemoor
