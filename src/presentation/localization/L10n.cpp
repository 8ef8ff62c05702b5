/*
 * Registers the id and the text under the names that content uses.
 */
#include "presentation/localization/L10n.h"

#include "engine/core/Description.h"

namespace brindlemoor {

void L10n::Describe(engine::Description<L10n>& type) {
    type.Field("id", &L10n::id);
    type.Field("text", &L10n::text);
}

} // namespace brindlemoor
