#include "world/map/WorldDefinition.h"

namespace brindlemoor {

// TODO: Localization.GetLocalizedText (presentation/localization/) of the text id with this fallback, once the
// localization exists; until then the fallback text is what a player of any language sees.
std::string WorldDefinition::LoadingTitle() const {
    return loadingTitle;
}

std::string WorldDefinition::LoadingDescription() const {
    return loadingDescription;
}

} // namespace brindlemoor
