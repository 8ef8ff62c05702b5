/*
 * Gives a world's loading-screen title and description by looking up their number ids, with the
 * stored text as the fallback when there is no controller or no localization.
 */
#include "world/map/WorldDefinition.h"

#include "app/Controller.h"
#include "presentation/localization/Localization.h"

namespace brindlemoor {
namespace {

std::string Localized(std::int32_t id, const std::string& fallback) {
    const Localization* texts = Controller::Instance() ? Controller::Localization() : nullptr;
    return texts ? texts->GetLocalizedText({id, fallback}) : fallback;
}

} // namespace

std::string WorldDefinition::LoadingTitle() const {
    return Localized(loadingTitleNumberId, loadingTitle);
}

std::string WorldDefinition::LoadingDescription() const {
    return Localized(loadingDescriptionNumberId, loadingDescription);
}

} // namespace brindlemoor
