// A component that writes every hook it sees into a shared journal, as "Node.Hook".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine::testing {

class Probe : public Component {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    /// Runs during the named hook, once.
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onEnable;

protected:
    void OnCreate() override { Write("OnCreate"); }
    void OnEnable() override {
        Write("OnEnable");
        if (auto call = std::exchange(onEnable, nullptr)) call(*this);
    }
    void OnDisable() override { Write("OnDisable"); }
    void OnStart() override { Write("OnStart"); }
    void Update() override {
        Write("Update");
        if (auto call = std::exchange(onUpdate, nullptr)) call(*this);
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* hook) { Journal().push_back(Name() + "." + hook); }
};

/// The journal since the last call.
inline std::vector<std::string> TakeJournal() {
    return std::exchange(Probe::Journal(), {});
}

} // namespace engine::testing
