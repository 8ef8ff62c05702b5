// Folds a picture towards a point of the screen, as a genie goes into its lamp: it tells the picture's material
// where the point is and how far the fold has gone.
#pragma once

#include "engine/core/Ref.h"
#include "foundation/utils/BaseBehaviour.h"

namespace engine {
class Camera;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class SubdividedRawImage;

class GenieItem : public Harrowfen::Utils::BaseBehaviour {
public:
    static constexpr const char* TARGET = "_Target";
    static constexpr const char* PROGRESS = "_Progress";

    static void Describe(engine::Description<GenieItem>& type);

    /// The picture's place on the screen, from −1 to 1 on each axis, becomes the fold's target.
    void SetPosition();
    float Progress() const;
    void SetProgress(float value);

protected:
    void OnCreate() override;

private:
    /// What the picture is seen through: the dialogs' camera unless content names another.
    engine::Ref<engine::Camera> viewCamera;
    engine::Ref<SubdividedRawImage> image;
    float progress = 0;
};

} // namespace brindlemoor
