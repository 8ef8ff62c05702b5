/*
 * Registers the panel with the engine, adding useScrollview to what PoolableUI describes.
 */
#include "quests/book/BookPanel.h"

#include "engine/core/Description.h"

namespace brindlemoor {

void BookPanel::Describe(engine::Description<BookPanel>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("useScrollview", &BookPanel::useScrollview);
}
ENGINE_REGISTER(BookPanel);

} // namespace brindlemoor
