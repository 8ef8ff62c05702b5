// Orrin, Virer and Mags close up, as the dialogue bubbles show them: a face for every mood, the three side by side,
// and Orrin in every outfit of his wardrobe and with everything he can hold.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "Gallery.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "quests/book/OrrinOutfit.h"
#include "quests/book/OrrinOutfitCatalog.h"
#include "quests/story/ChatCharacter.h"

namespace {

using brindlemoor::ChatCharacter;
using brindlemoor::Look;

constexpr float SPACING = 4; // metres between the sitters, so that no camera sees a neighbour

/// A warm sun from the front left and a pale sky behind.
void Studio(gallery::Sheet& sheet) {
    engine::Node& sun = sheet.Canvas().GetScene()->AddRoot("Sun");
    sun.SetLocalEulerAngles({32, -28, 0});
    auto& light = sun.AddComponent<engine::Light>();
    light.SetColor(engine::Color{1.0f, 0.92f, 0.8f, 1});
    light.SetIntensity(1.15f);
    light.SetAmbientSky(engine::Color{0.62f, 0.7f, 0.82f, 1});
    light.SetAmbientGround(engine::Color{0.5f, 0.42f, 0.34f, 1});
}

/// A character of `templateName` in cell `index` of a grid of `columns` by `rows` over the screen, seen from the
/// front at `height`, `distance` away, with its name under it.
ChatCharacter& Sitter(gallery::Sheet& sheet, std::string_view templateName, int index, int columns, int rows,
                      float height, float distance, const std::string& caption) {
    engine::Scene& scene = *sheet.Canvas().GetScene();
    engine::Node& seat = scene.AddRoot(fmt::format("Seat{}", index));
    seat.SetPosition({index * SPACING, 0, 0});
    engine::Node* made = engine::Scenes::InstantiateTemplate(templateName, &seat);
    auto* character = made ? made->GetComponent<ChatCharacter>() : nullptr;
    if (!character) {
        engine::LogError("gallery: no {} to sit", templateName);
        std::exit(2);
    }
    made->SetLocalRotation(glm::quat(glm::radians(glm::vec3(0, 180, 0))));
    character->Init();

    const int column = index % columns, row = index / columns;
    engine::Node& eye = scene.AddRoot(fmt::format("Camera{}", index));
    // A little above the eyes, looking down on them past the caption's place at the bottom.
    eye.SetPosition({index * SPACING, height + distance * 0.1f, -distance});
    eye.LookAt({index * SPACING, height - distance * 0.06f, 0});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetFieldOfView(30);
    camera.SetNearPlane(0.1f);
    camera.SetFarPlane(20);
    camera.SetBackground(row % 2 == column % 2 ? engine::Color{0.75f, 0.87f, 0.93f, 1}
                                               : engine::Color{0.83f, 0.92f, 0.86f, 1});
    const float width = 1.0f / columns, tall = 1.0f / rows;
    camera.SetRect({column * width, 1 - (row + 1) * tall, width, tall});

    engine::Node& label = sheet.Add("ButtonLabel", {column * width + width / 2, 1 - (row + 1) * tall}, {0, 34});
    sheet.SetLiteral(label, "", caption, false);
    return *character;
}

void Moods(gallery::Sheet& sheet, std::string_view templateName, int columns, int rows, float height) {
    Studio(sheet);
    engine::Node* probe = engine::Scenes::InstantiateTemplate(templateName, nullptr);
    const std::vector<brindlemoor::MoodStateData> moods = probe->GetComponent<ChatCharacter>()->States();
    probe->Destroy();
    for (std::size_t i = 0; i < moods.size(); ++i)
        Sitter(sheet, templateName, static_cast<int>(i), columns, rows, height, 1.9f, moods[i].id)
            .SetState(moods[i].id);
}

} // namespace

GALLERY_SCREEN(chat_orrin_moods) {
    Moods(sheet, "ChatOrrin", 2, 5, 0.82f);
}

GALLERY_SCREEN(chat_virer_moods) {
    Moods(sheet, "ChatVirer", 2, 4, 0.9f);
    // And the whole of her, as tall as the world shows her.
    Sitter(sheet, "ChatVirer", 7, 2, 4, 0.62f, 3.6f, "Virer").SetState("Happy");
}

GALLERY_SCREEN(chat_editor_moods) {
    Moods(sheet, "ChatEditor", 2, 2, 0.8f);
}

// The three who speak, whole above and close up below, framed alike, so that their heads, builds and heights can be
// compared.
GALLERY_SCREEN(chat_speakers) {
    Studio(sheet);
    const struct {
        const char* templateName;
        /// The story's text of the speaker's name, and its English.
        int nameId;
        const char* name;
        const char* mood;
        float eyes;
    } speakers[] = {{"ChatOrrin", 1001, "Orrin", "Happy", 0.82f},
                    {"ChatVirer", 1002, "Virer", "Suspicious", 0.9f},
                    {"ChatEditor", 1003, "Mags", "Busy", 0.8f}};
    for (int i = 0; i < 3; ++i) {
        const auto& speaker = speakers[i];
        const std::string name = sheet.Text(speaker.nameId, speaker.name);
        Sitter(sheet, speaker.templateName, i, 3, 2, 0.6f, 3.0f, name).SetState(speaker.mood);
        Sitter(sheet, speaker.templateName, i + 3, 3, 2, speaker.eyes, 1.9f, name).SetState(speaker.mood);
    }
}

// Every predefined look of the catalogue after the clothes he arrives in: between them they wear every hat, face,
// coat, pair of shoes and bag.
GALLERY_SCREEN(orrin_outfits) {
    Studio(sheet);
    const auto catalog = brindlemoor::OrrinOutfitCatalog::Load();
    std::vector<Look> looks{Look::GetDefault()};
    looks.insert(looks.end(), catalog->predefinedLooks.begin(), catalog->predefinedLooks.end());
    for (std::size_t i = 0; i < looks.size(); ++i) {
        ChatCharacter& orrin = Sitter(sheet, "ChatOrrin", static_cast<int>(i), 2, 3, 0.53f, 3.0f, looks[i].id);
        orrin.GetNode().GetComponent<brindlemoor::OrrinOutfit>()->SetLook(looks[i]);
        orrin.SetState("Happy");
    }
}

// Everything he can hold, as he holds it up to look at.
GALLERY_SCREEN(orrin_props) {
    Studio(sheet);
    const auto catalog = brindlemoor::OrrinOutfitCatalog::Load();
    int index = 0;
    for (const auto& prop : catalog->lookProps) {
        if (prop.id == Look::NONE) continue;
        ChatCharacter& orrin = Sitter(sheet, "ChatOrrin", index++, 2, 2, 0.62f, 2.6f, prop.id);
        Look look = Look::GetDefault();
        look.propId = prop.id;
        orrin.GetNode().GetComponent<brindlemoor::OrrinOutfit>()->SetLook(look);
        orrin.SetState("Neutral");
    }
}
