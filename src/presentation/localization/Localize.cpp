/*
 * Keeps a label showing one localized reference. The setters store the reference or its arguments
 * and then call UpdateTexts, which picks the font, asks the localization for the text and hands it
 * to the label. The same method runs on OnUpdate while the component is enabled, and after a
 * change of size when a wrapped right-to-left text must be broken anew.
 */
#include "presentation/localization/Localize.h"

#include <algorithm>

#include "app/Controller.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/system/Resources.h"
#include "engine/ui/Label.h"
#include "foundation/utils/Utilities.h"
#include "presentation/localization/Localization.h"
#include "presentation/localization/RightToLeftText.h"

namespace brindlemoor {

void Localize::Describe(engine::Description<Localize>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("numberId", &Localize::numberId);
    type.Field("dontChangeFont", &Localize::dontChangeFont);
    type.Field("localization", &Localize::localization);
    type.Operation("UpdateTexts", &Localize::UpdateTexts);
}
ENGINE_REGISTER(Localize);

engine::Label* Localize::textObject() const {
    return text.Get();
}

void Localize::OnCreate() {
    text = GetComponent<engine::Label>();
    // Only an untouched reference is filled from the older form, so one given in content, or set
    // before creation, wins over `numberId`.
    if (localization.id == 0 && localization.text.empty()) {
        localization = {numberId, text ? text->Text() : std::string()};
        if (numberId > 0)
            engine::LogWarning("*** Update Localize data @ {}",
                               Harrowfen::Utils::Utilities::GetHierarchyPath(GetNode()));
    }
}

void Localize::OnEnable() {
    if (!Controller::Instance()) return;
    if (auto* texts = Controller::Localization()) {
        texts->OnUpdate.Add(this, &Localize::UpdateTexts);
        // Catches up with a language or text set while the component was not listening.
        UpdateTexts();
    }
}

void Localize::OnDisable() {
    if (!Controller::Instance()) return;
    if (auto* texts = Controller::Localization()) texts->OnUpdate.Remove(this, &Localize::UpdateTexts);
}

void Localize::SetText(const L10n& value) {
    localization = value;
    UpdateTexts();
}

void Localize::SetText(const L10n& value, std::vector<engine::FormatArgument> arguments) {
    localization = value;
    parameters = std::move(arguments);
    UpdateTexts();
}

void Localize::SetText(std::string literal) {
    localization = {0, std::move(literal)};
    UpdateTexts();
}

void Localize::SetText(std::int32_t id, std::string fallback) {
    localization = {id, std::move(fallback)};
    UpdateTexts();
}

// The reference stays as it is, so a changing number can be refreshed without naming the text
// again.
void Localize::SetParametersObject(std::vector<engine::FormatArgument> arguments) {
    parameters = std::move(arguments);
    UpdateTexts();
}

void Localize::UpdateTexts() {
    const brindlemoor::Localization* texts = Controller::Localization();
    engine::Label* label = text.Get();
    if (!texts || !label || localization.IsDefault()) return;
    const LanguageDefinition& language = texts->Language();
    // A label with no font or material name keeps its font, as it does when the language names
    // none or the font's file does not exist.
    if (!dontChangeFont && label->FontAsset() != language.fontAsset && !label->MaterialName().empty() &&
        !label->FontAsset().empty() && !language.fontAsset.empty() && engine::resources::Exists(language.fontAsset))
        SetFont(language);
    // Clears what an earlier right-to-left language left; ShowRightToLeft turns it on again.
    label->SetRightToLeft(false);
    const std::string shown = texts->GetLocalizedText(localization, parameters);
    if (!texts->RightToLeft()) {
        label->SetText(shown);
        return;
    }
    // While this is set OnRectSizeChanged returns at once, so a size change caused by the new text
    // does not start another layout.
    updating = true;
    ShowRightToLeft(*label, shown);
    arrangedSize = label->Transform().Size();
    updating = false;
}

std::string_view Localize::FontName(std::string_view fontAsset) {
    const auto slash = fontAsset.rfind('/');
    if (slash != std::string_view::npos) fontAsset.remove_prefix(slash + 1);
    // A name without a dot is kept whole, as the failed search then takes everything.
    return fontAsset.substr(0, fontAsset.rfind('.'));
}

void Localize::SetFont(const LanguageDefinition& language) {
    engine::Label* label = text.Get();
    if (!label) return;
    std::string material = label->MaterialName();
    const std::string_view from = FontName(label->FontAsset());
    const std::string_view to = FontName(language.fontAsset);
    // Going from font "Sans" to "SansBold", material "Sans Outline" becomes "SansBold Outline".
    // The search goes on behind the inserted name; otherwise it would find "Sans" inside
    // "SansBold" again without end.
    if (!from.empty())
        for (auto at = material.find(from); at != std::string::npos; at = material.find(from, at + to.size()))
            material.replace(at, from.size(), to);
    label->SetFontAsset(language.fontAsset);
    const auto made = std::ranges::find(language.fontMaterials, material);
    label->SetMaterialName(made != language.fontMaterials.end() ? *made : std::string());
}

void Localize::OnRectSizeChanged() {
    // Right to left, the lines were laid out for one width; another width breaks them elsewhere.
    const engine::Label* label = text.Get();
    if (updating || !label || !label->RightToLeft() || !label->Wrap()) return;
    // The text was already broken into lines for this size.
    if (label->Transform().Size() == arrangedSize) return;
    UpdateTexts();
}

} // namespace brindlemoor
