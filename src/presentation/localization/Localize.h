// Drives one label from a localized text: it follows the language, fills in the text's arguments and lays right-to-left
// languages out as they read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/BaseBehaviour.h"
#include "presentation/localization/L10n.h"

namespace brindlemoor {
struct LanguageDefinition;
}

namespace engine {
class Label;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

/// Content names the text as `<Localize><localization id="35" text="SETTINGS"/></Localize>`; the older form
/// `numberId` takes the label's own text as the fallback. Every setter shows the new text at once. Without the game's
/// localization (in the first boot scene) the label keeps its text.
///
/// The label takes the language's font, with the language's material of the same look, unless `dontChangeFont` is
/// set (a label whose font is part of its art). The other fonts of the game stand in for characters a font lacks.
class Localize : public Harrowfen::Utils::BaseBehaviour, public engine::RectSizeHandler {
public:
    static constexpr char lessThan = '<';
    static constexpr char moreThan = '>';

    static void Describe(engine::Description<Localize>& type);

    const L10n& Localization() const { return localization; }
    engine::Label* textObject() const;

    void SetText(const L10n& value);
    void SetText(const L10n& value, std::vector<engine::FormatArgument> arguments);
    /// A literal, shown as it is.
    void SetText(std::string literal);
    void SetText(std::int32_t id, std::string fallback);
    template <typename... Args>
    void SetParameters(const Args&... arguments) {
        SetParametersObject({engine::FormatArgument(arguments)...});
    }
    void SetParametersObject(std::vector<engine::FormatArgument> arguments);
    const std::vector<engine::FormatArgument>& Parameters() const { return parameters; }

    /// Shows the text again in the current language.
    void UpdateTexts();
    /// Gives the label the language's font, and of the language's materials the one named as the label's material
    /// with its font's name changed to the new font's; none when the language has no such material.
    void SetFont(const LanguageDefinition& language);
    /// The name of a font, as materials made for it carry it: the file's stem, "Comfortaa-Bold".
    static std::string_view FontName(std::string_view fontAsset);

    void OnRectSizeChanged() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::int32_t numberId = 0;
    bool dontChangeFont = false;
    L10n localization;
    engine::Ref<engine::Label> text;
    std::vector<engine::FormatArgument> parameters;
    /// The size a right-to-left text was last broken into lines for; lines change with it.
    glm::vec2 arrangedSize{-1};
    bool updating = false;
};

} // namespace brindlemoor
