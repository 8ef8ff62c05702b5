// Swaps a picture for the player's language: a sign with words painted on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/utils/BaseBehaviour.h"

namespace engine {
class Image;
struct Sprite;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

/// One language's picture.
struct LocalizedPicture {
    static void Describe(engine::Description<LocalizedPicture>& type);

    std::string language;
    std::shared_ptr<engine::Sprite> picture;
};

/// Shows the picture of the current language, and hides the image when that language has none.
class LocalizeImage : public Harrowfen::Utils::BaseBehaviour {
public:
    static void Describe(engine::Description<LocalizeImage>& type);

    void UpdateImage();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool skipInTranslation = false;
    engine::Ref<engine::Image> image;
    std::vector<LocalizedPicture> images;
};

} // namespace brindlemoor
