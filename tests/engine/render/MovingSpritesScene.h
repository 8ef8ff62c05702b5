// A busy screen for checks and measures of the 2-D batch: a thousand moving, tweened sprites from one atlas page and
// fifty labels, seen by one orthographic camera.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextPages.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"

namespace engine::test {

/// A label as the interface draws one: laid out once, its glyph quads added every frame.
class SceneLabel : public Renderer {
public:
    // Only the address of the font set is kept, so the set must outlive the label.
    void Show(FontSet& set, std::string_view text, const TextSettings& settings) {
        fonts = &set;
        LayoutText(set, text, settings, layout);
    }
    void Collect(RenderContext& context) override {
        // A label that was never given a text adds nothing to the frame.
        if (!fonts) return;
        // The layout is measured in sprite units, so it is scaled down to world units before the
        // node's own transform applies.
        const glm::mat4 units = glm::scale(GetNode().LocalToWorld(), glm::vec3(1.0f / SPRITE_UNITS_PER_WORLD_UNIT));
        TextPages::For(fonts->Atlas()).Emit(context.list, Key(), layout, units, TextMaterials::Standard());
    }

private:
    FontSet* fonts = nullptr;
    TextLayout layout;
};

// Owns the page and sprites, while the nodes, tweens and camera live in the engine, which
// therefore must outlast any use of the camera pointer.
struct MovingSpritesScene {
    static constexpr int SPRITES = 1000;
    static constexpr int LABELS = 50;
    // Tied to the 4 x 4 grid of the page: the cell arithmetic and the quarter-wide texture
    // coordinates below both assume sixteen.
    static constexpr int KINDS = 16;

    /// Builds the scene in a new scene of its own; the engine must exist.
    explicit MovingSpritesScene(FontSet& fonts) {
        // One page of sixteen coloured cells, as an atlas holds many sprites.
        constexpr int CELL = 32;
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < CELL * 4; ++y)
            for (int x = 0; x < CELL * 4; ++x) {
                // Cells are numbered along rows: pixel (70, 40) lies in column 2 of row 1, so its
                // kind is 6.
                const int kind = (y / CELL) * 4 + x / CELL;
                // A disc of radius 14 around the middle of a 32-pixel cell, leaving at least two
                // clear pixels at the edges so that neighbouring cells do not bleed into each
                // other.
                const bool inside =
                    (x % CELL - CELL / 2) * (x % CELL - CELL / 2) + (y % CELL - CELL / 2) * (y % CELL - CELL / 2) <
                    (CELL / 2 - 2) * (CELL / 2 - 2);
                // The largest kind, 15, gives 240, 80 and 225, so the channels stay within a byte.
                pixels.insert(pixels.end(),
                              {static_cast<std::uint8_t>(60 + kind * 12), static_cast<std::uint8_t>(200 - kind * 8),
                               static_cast<std::uint8_t>(90 + kind * 9), static_cast<std::uint8_t>(inside ? 255 : 0)});
            }
        page = Texture::Create({CELL * 4, CELL * 4}, TextureFormat::RGBA8, pixels, {}, "moving sprites");
        for (int kind = 0; kind < KINDS; ++kind) {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = "bench/" + std::to_string(kind);
            sprite->texture = page;
            const float u = (kind % 4) * 0.25f, v = (kind / 4) * 0.25f;
            // The first v is the larger because rows are stored from the top. Kind 6 gets {0.5,
            // 0.5, 0.75, 0.25}.
            sprite->uv = {u, v + 0.25f, u + 0.25f, v};
            sprite->size = {40, 40};
            sprites.push_back(std::move(sprite));
        }

        Scene& scene = Scenes::Create("moving sprites");
        Node& eye = scene.AddRoot("Camera");
        eye.SetLocalPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();
        camera->SetProjection(ProjectionKind::ORTHOGRAPHIC);
        // Half the visible height: the view spans 13.34 units, enough for the sprite rows from -6
        // to 4.8 and the label rows from -6 to 5.7.
        camera->SetOrthographicSize(6.67f);

        Node& field = scene.AddRoot("Sprites");
        for (int i = 0; i < SPRITES; ++i) {
            Node& node = field.AddChild("Sprite");
            const glm::vec3 from(-3.5f + (i % 40) * 0.18f, -6 + (i / 40) * 0.45f, 0);
            node.SetLocalPosition(from);
            auto& renderer = node.AddComponent<SpriteRenderer>();
            renderer.SetSprite(sprites[static_cast<std::size_t>(i % KINDS)]);
            renderer.SetOrderInLayer(i % 3); // orders interleave; the shared page and material still merge
            // Durations from 0.5 to 1.1 seconds put neighbours out of step, and endless loops keep
            // positions and tints changing however long the scene runs.
            Tween::Move(node, from + glm::vec3(0.3f, 0.2f, 0), 0.5f + (i % 7) * 0.1f).Loops(-1, LoopType::YOYO);
            Tween::Tint(renderer, Color{1, 0.6f, 0.6f, 0.8f}, 0.7f).Loops(-1, LoopType::YOYO);
        }
        Node& texts = scene.AddRoot("Labels");
        for (int i = 0; i < LABELS; ++i) {
            Node& node = texts.AddChild("Label");
            node.SetLocalPosition({-3.5f + (i % 5) * 1.5f, -6 + (i / 5) * 1.3f, 0});
            auto& label = node.AddComponent<SceneLabel>();
            // Labels draw from the glyph page, so a layer of their own keeps them from
            // interleaving with the sprites and splitting the batches.
            label.SetSortingLayer("GUI");
            // Alternates two text materials, 25 labels of each.
            label.Show(fonts, i % 2 ? "<material=outline_brown>Level 12</material>" : "Coins 1,250",
                       {.size = 30, .box = {140, 40}});
            Tween::MoveLocal(node, node.LocalPosition() + glm::vec3(0, 0.3f, 0), 1).Loops(-1, LoopType::YOYO);
        }
    }

    std::shared_ptr<Texture> page;
    std::vector<std::shared_ptr<Sprite>> sprites;
    // Not owned: the camera belongs to its node in the scene.
    Camera* camera = nullptr;
};

} // namespace engine::test
