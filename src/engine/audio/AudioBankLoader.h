// The banks that a scene's sounds come from.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Description.h"
#include "engine/scene/Component.h"

namespace engine {

/// Names the banks a scene needs, for whoever sets up its sound to load when the scene starts.
class AudioBankLoader : public Component {
public:
    static void Describe(Description<AudioBankLoader>& type);

    /// Loads every bank named, over frames unless `immediate` is set. Banks loaded already stay as they are.
    void Load();

    /// Names one more bank, once.
    void AddBank(std::string name);
    const std::vector<std::string>& Banks() const { return banks; }

private:
    std::vector<std::string> banks;
    bool immediate = false;
};

} // namespace engine
