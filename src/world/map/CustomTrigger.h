// Scene logic that quest effects address by a target name through the world: the car's drive away, the world
// tutorials, the day and night.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class StateMachine;
} // namespace engine

namespace brindlemoor {

class CustomTrigger : public engine::Component {
public:
    static void Describe(engine::Description<CustomTrigger>& type);

    virtual std::string_view Target() const = 0;
    virtual void Process(std::string_view content, float value) = 0;
};

/// "Car": "hide" drives the car off into the distance and puts up the sign.
class CustomTriggerCar : public CustomTrigger {
public:
    static void Describe(engine::Description<CustomTriggerCar>& type);

    std::string_view Target() const override { return "Car"; }
    void Process(std::string_view content, float value) override;

private:
    engine::Ref<engine::Node> car;
    engine::Ref<engine::StateMachine> carAnimator;
    engine::Ref<engine::Node> sign;
};

/// "Tutorial": starts the world tutorial that the content names.
class CustomTriggerTutorial : public CustomTrigger {
public:
    static void Describe(engine::Description<CustomTriggerTutorial>& type);

    std::string_view Target() const override { return "Tutorial"; }
    void Process(std::string_view content, float value) override;
};

} // namespace brindlemoor
