// The base of every scene's controller: the scene's single controller, which brings the scene's objects up when
// the scene starts and is torn down before the next scene loads.
#pragma once

#include <string>

#include "engine/core/Description.h"
#include "engine/scene/Component.h"

namespace brindlemoor {

class Model;
class SaveWorld;

class ControllerLocal : public engine::Component {
public:
    static void Describe(engine::Description<ControllerLocal>& type);

    /// The current scene's controller, or none.
    static ControllerLocal* Instance();

    /// Brings the scene's objects up, once, when the scene starts. The scene's own controller supplies it.
    virtual void Init() {}
    /// Tears the scene's objects down before another scene opens; the base clears the single instance. (The
    /// component itself goes with `Component::Destroy`.)
    virtual void Destroy();

    /// The record of the world this scene was opened for, made when missing; none once the save game that the
    /// scene was opened with has been replaced, so that a scene never writes over another world's progress.
    SaveWorld* SaveRecord(Model& model) const;
    /// Whether the save game the model holds is the one this scene was opened with.
    bool OpenedWithSave(const Model& model) const;
    const std::string& OpenedForWorld() const { return openedForWorld; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    std::string openedForWorld;
    int saveGeneration = -1;
};

} // namespace brindlemoor
