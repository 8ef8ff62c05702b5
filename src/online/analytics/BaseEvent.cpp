/*
 * Sends an event to the analytics platform together with values that describe the player. Send
 * copies the event's own parameters, lets AppendCommonParameters add nine more from the model and
 * its save game, and cuts the list to the platform's limit. Without a game state the event still
 * goes, with its own parameters only.
 */
#include "online/analytics/BaseEvent.h"

#include <stdexcept>

#include "app/Controller.h"
#include "app/Model.h"
#include "economy/resources/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/system/Device.h"
#include "online/analytics/AnalyticsData.h"

namespace brindlemoor {
namespace {

std::string_view FilterName(FilterType type) {
    switch (type) {
        case FilterType::NONE: return "NONE";
        case FilterType::JAILBROKEN: return "JAILBROKEN";
        case FilterType::ROOTED: return "ROOTED";
        case FilterType::TEST: return "TEST";
        case FilterType::CHEATER: return "CHEATER";
        case FilterType::DEVELOPMENT: return "DEVELOPMENT";
    }
    // Reached only by a number that has no enumerator; filter_type is then empty text.
    return {};
}

// Taking a FirebaseParam lets callers pass a braced pair, whose value type picks the constructor.
void Add(std::vector<services::AnalyticsParameter>& parameters, FirebaseParam parameter) {
    parameters.push_back(std::move(parameter.parameter));
}

} // namespace

void AppendCommonParameters(std::vector<services::AnalyticsParameter>& parameters) {
    Model* model = Controller::Model();
    // Tested before the first append, so this throw leaves the caller's list unchanged.
    if (!model || !model->GetResourceManager() || !model->GameSave()) throw std::runtime_error("no game state yet");
    const AnalyticsData& analytics = model->GameSave()->analyticsData;
    Add(parameters, {"coin_balance", model->GetResourceManager()->GetResource(ResourceType::COIN).amount});
    Add(parameters, {"current_level", model->CurrentLevelId()});
    Add(parameters, {"ab_test_group", analytics.ABTestGroup});
    // TODO: without an id in the save game, the backend's current player id (PlayfabManager.PlayfabId,
    // online/backend), followed by "_fb" when its account has a linked social identity (PlayfabLogin.FacebookLinked);
    // until the backend client exists there is no other id.
    Add(parameters, {"playfab_id", std::string_view(analytics.playfabID)});
    Add(parameters, {"total_spent_in_usd", analytics.totalSpentInUSD});
    Add(parameters, {"days_retained", analytics.daysRetained});
    Add(parameters, {"platform", "iOS"});
    Add(parameters, {"client_version", engine::ApplicationVersion()});
    Add(parameters, {"filter_type", FilterName(analytics.filterType)});
}

bool BaseEvent::Send() const {
    engine::LogInfo("#Analytics#SendEvent {}", eventName);
    if (eventName.empty() || data.empty()) {
        engine::LogWarning("Event name or data undefined!");
        return false;
    }
    std::vector<services::AnalyticsParameter> parameters;
    // Copied, not moved, so the event stays intact and can be sent again.
    for (const auto& entry : data) parameters.push_back(entry.parameter);
    try {
        AppendCommonParameters(parameters);
    } catch (const std::exception& error) {
        engine::LogInfo("Could not get all common field data");
        engine::LogInfo("{}", error.what());
    }
    // Cuts from the end, so common parameters go first: 20 own and 9 common make 29, and the last
    // four, days_retained to filter_type, are dropped.
    if (parameters.size() > MAX_PARAMETERS) parameters.resize(MAX_PARAMETERS);
    services::AnalyticsPlatform::Get().LogEvent(eventName, parameters);
    return true;
}

} // namespace brindlemoor
