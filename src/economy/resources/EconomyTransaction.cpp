/*
 * Turns a change of the player's resources into an analytics event and, for spends, a report to
 * the offers service. The context picks both the event's text and its flow from one table, so
 * callers never state a direction themselves. Report is the entry that keeps failures from its
 * caller, while the constructor and lookups can throw.
 */
#include "economy/resources/EconomyTransaction.h"

#include <array>
#include <cstdint>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/save/GameSave.h"
#include "services/OffersService.h"

namespace brindlemoor {
namespace {

using Context = EconomyTransaction::Context;
using FlowType = EconomyTransaction::FlowType;

// The table below is indexed by the number of the Context, so its rows must stay in the order of
// the enum: WHEEL_REWARD is 14 and finds "wheel_reward" as a SOURCE. A new context needs its row
// at the matching place and a larger array size.
struct ContextEntry {
    std::string_view name;
    FlowType flow;
};

// A bought coin pack counts as a sink: the coins come from money, not from play.
constexpr std::array<ContextEntry, 16> CONTEXTS{{
    {"rush_task_book", FlowType::SINK},
    {"rush_task_world", FlowType::SINK},
    {"ad_for_coins", FlowType::SOURCE},
    {"booster_buy_start", FlowType::SINK},
    {"booster_buy_gameplay", FlowType::SINK},
    {"booster_buy_retry", FlowType::SINK},
    {"settings_fb_connect", FlowType::SOURCE},
    {"buy_moves", FlowType::SINK},
    {"buy_time", FlowType::SINK},
    {"level_win_reward", FlowType::SOURCE},
    {"popup_lives_click", FlowType::SINK},
    {"popup_lives_auto", FlowType::SINK},
    {"task_reward", FlowType::SOURCE},
    {"playfab_gift", FlowType::SOURCE},
    {"wheel_reward", FlowType::SOURCE},
    {"purchase_coins", FlowType::SINK},
}};

// The coin totals are read as the event is built, and both are 0 while there is no model or no
// save.
std::vector<FirebaseParam> Parameters(const ResourceValue& resource, Context context, std::string_view itemId) {
    std::int64_t bought = 0;
    std::int64_t spent = 0;
    if (const Model* model = Controller::Model(); model && model->GameSave()) {
        bought = model->GameSave()->analyticsData.coinsBought;
        spent = model->GameSave()->analyticsData.coinsSpent;
    }
    return {{"flow_type", EconomyTransaction::Name(EconomyTransaction::FlowOf(context))},
            {"item_type", EconomyTransaction::Name(context)},
            {"resource", ToString(resource.type)},
            {"amount", std::int64_t{resource.amount}},
            {"item_id", itemId},
            {"coins_bought", bought},
            {"coins_spent", spent}};
}

} // namespace

EconomyTransaction::EconomyTransaction(const ResourceValue& resource, Context context, std::string_view itemId)
    : BaseEvent("economy_transaction", Parameters(resource, context, itemId)) {}

FlowType EconomyTransaction::FlowOf(Context context) {
    // A value outside the table makes `at` throw, which Report swallows.
    return CONTEXTS.at(static_cast<std::size_t>(context)).flow;
}

std::string_view EconomyTransaction::Name(Context context) {
    return CONTEXTS.at(static_cast<std::size_t>(context)).name;
}

std::string_view EconomyTransaction::Name(FlowType flow) {
    return flow == FlowType::SINK ? "SINK" : "SOURCE";
}

void EconomyTransaction::Report(const ResourceValue& resource, Context context, std::string_view itemId,
                                std::optional<Consumption> consumed) noexcept {
    // As the function is noexcept, an exception that got past this block would end the program. If
    // sending the event throws, the offers report below is skipped too.
    try {
        EconomyTransaction(resource, context, itemId).Send();
        // What was bought matters for sinks alone, so a consumption passed with a SOURCE context
        // is ignored.
        if (consumed && FlowOf(context) == FlowType::SINK)
            services::OffersService::Get().ReportConsumption(ToString(resource.type), resource.amount, consumed->item,
                                                             consumed->count, Name(context));
    } catch (...) {
        // Reporting never stands in the way of the change it reports.
    }
}

} // namespace brindlemoor
