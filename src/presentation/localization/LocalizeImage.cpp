/*
 * Shows on an image the picture listed for the current language. While enabled, the component
 * follows the localization's OnUpdate, and UpdateImage searches the list again on each change.
 * Enabling also runs it once, since the language may have changed in the meantime.
 */
#include "presentation/localization/LocalizeImage.h"

#include "app/Controller.h"
#include "engine/core/Description.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "presentation/localization/Localization.h"

namespace brindlemoor {
namespace {

bool SameCode(std::string_view a, std::string_view b) {
    // Folds ASCII letters alone, which is enough for language codes: "fr" matches "FR".
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return upper(x) == upper(y); });
}

} // namespace

void LocalizedPicture::Describe(engine::Description<LocalizedPicture>& type) {
    type.Field("language", &LocalizedPicture::language);
    type.Field("picture", &LocalizedPicture::picture);
}

void LocalizeImage::Describe(engine::Description<LocalizeImage>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("skipInTranslation", &LocalizeImage::skipInTranslation);
    type.Field("image", &LocalizeImage::image);
    type.Field("images", &LocalizeImage::images);
}
ENGINE_REGISTER(LocalizeImage);

void LocalizeImage::OnCreate() {
    // An image named in content is kept; otherwise the one on the same node is used.
    if (!image) image = GetComponent<engine::Image>();
}

void LocalizeImage::OnEnable() {
    if (!Controller::Instance()) return;
    if (auto* texts = Controller::Localization()) {
        texts->OnUpdate.Add(this, &LocalizeImage::UpdateImage);
        UpdateImage();
    }
}

void LocalizeImage::OnDisable() {
    if (!Controller::Instance()) return;
    if (auto* texts = Controller::Localization()) texts->OnUpdate.Remove(this, &LocalizeImage::UpdateImage);
}

void LocalizeImage::UpdateImage() {
    const Localization* texts = Controller::Localization();
    engine::Image* target = image.Get();
    // With `skipInTranslation` set the image is left entirely as it is, neither swapped nor
    // hidden.
    if (!texts || skipInTranslation || !target) return;
    std::shared_ptr<engine::Sprite> picture;
    for (const LocalizedPicture& entry : images) {
        if (SameCode(entry.language, texts->LanguageCode())) {
            // The first entry for a language wins, even if it holds no picture.
            picture = entry.picture;
            break;
        }
    }
    // Tested before the next line moves the pointer away and leaves it empty.
    target->SetEnabled(picture != nullptr);
    target->SetSprite(std::move(picture));
}

} // namespace brindlemoor
