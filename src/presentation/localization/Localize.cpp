#include "presentation/localization/Localize.h"

#include "app/Controller.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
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

void Localize::SetParametersObject(std::vector<engine::FormatArgument> arguments) {
    parameters = std::move(arguments);
    UpdateTexts();
}

void Localize::UpdateTexts() {
    const brindlemoor::Localization* texts = Controller::Instance() ? Controller::Localization() : nullptr;
    engine::Label* label = text.Get();
    if (!texts || !label || localization.IsDefault()) return;
    label->SetRightToLeft(false);
    const std::string shown = texts->GetLocalizedText(localization, parameters);
    if (!texts->RightToLeft()) {
        label->SetText(shown);
        return;
    }
    updating = true;
    ShowRightToLeft(*label, shown);
    arrangedSize = label->Transform().Size();
    updating = false;
}

void Localize::OnRectSizeChanged() {
    // Right to left, the lines were laid out for one width; another width breaks them elsewhere.
    const engine::Label* label = text.Get();
    if (updating || !label || !label->RightToLeft() || !label->Wrap()) return;
    if (label->Transform().Size() == arrangedSize) return;
    UpdateTexts();
}

} // namespace brindlemoor
