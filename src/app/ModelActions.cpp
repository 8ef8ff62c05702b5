// The model's routines that others start: the action queue and the download of a newer level list.
#include "app/Model.h"
#include "app/Settings.h"
#include "app/WebClient.h"

namespace brindlemoor {
namespace {

constexpr int LEVELS_TIMEOUT_MS = LevelList::DOWNLOAD_TIMEOUT_SECONDS * 1000;

} // namespace

void Model::AddAction(std::shared_ptr<ActionItem> item) {
    actionItems.push_back(std::move(item));
    // The routine runs at once up to its first wait, so instant items added to an idle queue have run before
    // this returns.
    if (actionRun == 0) actionProcessRoutine = StartRoutine(ProcessActions());
}

void Model::AddAction(std::string_view /*debugLabel*/, std::shared_ptr<ActionItem> item) {
    AddAction(std::move(item));
}

engine::Routine Model::ProcessActions() {
    const int run = ++actionRuns;
    actionRun = run;
    // Marks the queue idle however this run ends: finished, stopped or failed.
    struct Mark {
        Model& model;
        int run;
        ~Mark() {
            if (model.actionRun == run) model.actionRun = 0;
        }
    } mark{*this, run};

    while (!actionItems.empty()) {
        const std::shared_ptr<ActionItem> item = std::move(actionItems.front());
        actionItems.pop_front();
        if (!item) continue;

        if (item->instant && item->action) {
            item->action(*item);
            item->Destroy();
            continue;
        }
        bool waited = false;
        if (item->waitBefore) {
            co_await engine::Seconds{*item->waitBefore};
            waited = true;
        }
        if (item->action) item->action(*item);
        if (item->waitAfter) {
            co_await engine::Seconds{*item->waitAfter};
            waited = true;
        }
        if (item->waitAfterCustom) {
            co_await engine::Until(item->waitAfterCustom);
            waited = true;
        }
        if (item->running) {
            co_await engine::Until([item] { return !item->running; });
            waited = true;
        }
        if (!waited) co_await engine::NextFrame{};
        item->Destroy();
    }
}

engine::RoutineHandle Model::CacheLevels(bool load) {
    if (!coCachingLevels.IsRunning()) coCachingLevels = StartRoutine(DownloadLevels(load));
    return coCachingLevels;
}

engine::Routine Model::DownloadLevels(bool load) {
    const std::string url = LevelList::GetLevelsURL(settings->levelServer, buildVersion);
    auto request = WebClient::Get(url, {.timeout = std::chrono::milliseconds(LEVELS_TIMEOUT_MS)});
    if (!request) {
        levels.FinishDownload({.error = "no web client"}, url, load, Now());
        co_return;
    }
    co_await engine::Until([&request] { return request->Done(); });
    levels.FinishDownload(request->Response(), url, load, Now());
}

} // namespace brindlemoor
