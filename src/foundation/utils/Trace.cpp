/*
 * Shows trace lines by rewriting the label's whole text with the new line at its end. Lines logged
 * before a trace is created are dropped.
 */
#include "foundation/utils/Trace.h"

#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"

namespace Harrowfen::Utils {

void Trace::Describe(engine::Description<Trace>& type) {
    type.Base<BaseBehaviour>();
    type.Field("text", &Trace::text);
}

ENGINE_REGISTER_AS(Trace, "Harrowfen.Utils.Trace");

// The newest trace takes over; an earlier one gets no further lines.
void Trace::OnCreate() {
    current = this;
}

void Trace::Log(std::string_view line) {
    Trace* trace = instance();
    if (!trace || !trace->text) return;
    std::string shown = trace->text->Text();
    shown.append(line).append("\n");
    trace->text->SetText(std::move(shown));
}

} // namespace Harrowfen::Utils
