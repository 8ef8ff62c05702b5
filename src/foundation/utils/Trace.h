// An on-screen label that collects trace lines, for looking at a device without a console.
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "foundation/utils/BaseBehaviour.h"

namespace engine {
class Label;
template <typename T>
class Description;
} // namespace engine

namespace Harrowfen::Utils {

class Trace : public BaseBehaviour {
public:
    static void Describe(engine::Description<Trace>& type);

    /// The trace created last; null once it is destroyed.
    static Trace* instance() { return current.Get(); }

    /// Adds the text and a line feed to the label of the trace; nothing without a trace.
    static void Log(std::string_view line);

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<Trace> current;

    engine::Ref<engine::Label> text;
};

} // namespace Harrowfen::Utils
