// The base of interface components: a component that knows its node's layout rectangle.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
template <typename T>
class Description;
} // namespace engine

namespace Harrowfen::Utils {

class BaseBehaviour : public engine::Component {
public:
    static void Describe(engine::Description<BaseBehaviour>& type);

    /// The node's layout rectangle, looked up once and kept while it lives; null, and looked up again at the
    /// next call, on a node that has none.
    engine::RectTransform* rectTransform();

private:
    engine::Ref<engine::RectTransform> _rectTransform;
};

} // namespace Harrowfen::Utils
