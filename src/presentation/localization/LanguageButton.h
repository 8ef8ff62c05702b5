// One entry of the list of languages: the language's flag and its name, written in its own script, as a picture.
#pragma once

#include "app/Settings.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "foundation/utils/PoolableUI.h"

namespace engine {
class Image;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class LanguageButton : public Harrowfen::Utils::PoolableUI {
public:
    static void Describe(engine::Description<LanguageButton>& type);

    /// The picture of a language's name, beside its texts: "Localization/Languages/FR/languageButton".
    static std::string NamePicture(std::string_view code);

    LanguageButton* Init(const LanguageDefinition& definition);
    /// The button's handler: the game speaks this language from now on.
    void SetLanguage();
    void Destroy() override;

    const LanguageDefinition& Language() const { return language; }
    /// The game speaks this button's language now: its face wears `currentColor`.
    bool IsCurrent() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCurrent();

    engine::Ref<engine::Image> face;
    engine::Color currentColor{1, 0.85f, 0.45f, 1};
    engine::Ref<engine::Image> flag;
    engine::Ref<engine::Image> languageNameText;
    LanguageDefinition language;
};

} // namespace brindlemoor
