/*
 * Fills a pooled list entry with one language, tints its face while that language is the current
 * one, and switches the game to it on request. Init stores the definition that the other methods
 * read. While enabled, the button listens to the localization's OnUpdate, so a choice made on one
 * button also repaints the other enabled ones.
 */
#include "presentation/localization/LanguageButton.h"

#include <fmt/format.h>

#include "app/Controller.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "presentation/localization/Localization.h"

namespace brindlemoor {

void LanguageButton::Describe(engine::Description<LanguageButton>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("face", &LanguageButton::face);
    type.Field("currentColor", &LanguageButton::currentColor);
    type.Field("flag", &LanguageButton::flag);
    type.Field("languageNameText", &LanguageButton::languageNameText);
    type.Operation("SetLanguage", &LanguageButton::SetLanguage);
}
ENGINE_REGISTER(LanguageButton);

std::string LanguageButton::NamePicture(std::string_view code) {
    return fmt::format("Localization/Languages/{}/languageButton", code);
}

LanguageButton* LanguageButton::Init(const LanguageDefinition& definition) {
    language = definition;
    if (engine::Image* image = flag.Get()) {
        auto picture = language.icon.empty() ? nullptr : engine::Sprites::Find(language.icon);
        // Without a flag picture the whole node is hidden; an entry used again for another
        // language shows it once more when a picture is found.
        image->GetNode().SetActive(picture != nullptr);
        if (picture) {
            image->SetSprite(std::move(picture));
            image->SetNativeSize();
        }
    }
    if (engine::Image* name = languageNameText.Get()) {
        name->SetSprite(engine::Sprites::Find(NamePicture(language.code)));
        name->SetNativeSize();
    }
    ShowCurrent();
    return this;
}

bool LanguageButton::IsCurrent() const {
    const Localization* texts = Controller::Localization();
    // A button that has no language yet has an empty code, and so may the localization before its
    // first language; the check keeps the two from matching.
    return texts && !language.code.empty() && texts->LanguageCode() == language.code;
}

void LanguageButton::OnEnable() {
    PoolableUI::OnEnable();
    if (auto* texts = Controller::Localization()) texts->OnUpdate.Add(this, &LanguageButton::ShowCurrent);
    // The language may have changed while the button was disabled and not listening.
    ShowCurrent();
}

void LanguageButton::OnDisable() {
    if (auto* texts = Controller::Localization()) texts->OnUpdate.Remove(this, &LanguageButton::ShowCurrent);
    PoolableUI::OnDisable();
}

void LanguageButton::ShowCurrent() {
    if (engine::Image* image = face.Get()) image->SetColor(IsCurrent() ? currentColor : engine::Color::White());
}

void LanguageButton::SetLanguage() {
    engine::LogInfo("SET LANGUAGE {}", language.code);
    // No repaint is needed here: Apply raises OnUpdate, which reaches ShowCurrent.
    if (auto* texts = Controller::Localization()) texts->SetLanguage(language.code);
}

void LanguageButton::Destroy() {
    if (engine::Image* image = flag.Get()) image->SetSprite(nullptr);
    PoolableUI::Destroy();
}

} // namespace brindlemoor
