// Components that content tests read, copy and call.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Description.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

// Content gives a mood by name or by number, so the order counts: mood="2" reads as SLEEPY. The
// error for an unknown name lists the values in this order too.
enum class Mood { CALM, ANGRY, SLEEPY };
ENGINE_ENUM(Mood, CALM, ANGRY, SLEEPY)

struct Picture {
    std::string path;
};

// A plain struct, not a component. Its own Describe lets content write it as an element inside a
// list, as in <Slot target="@Row" weight="3"/>.
struct Slot {
    Ref<Node> target;
    int weight = 0;
    static void Describe(Description<Slot>& type) {
        type.Field("target", &Slot::target);
        type.Field("weight", &Slot::weight);
    }
};

class Shape : public Component {
public:
    static void Describe(Description<Shape>& type) {
        type.Field("size", &Shape::size);
        type.Field("tint", &Shape::tint);
        // Unlike a field, this is written on the node's element: <Node anchor="0
        // 1"><Shape/></Node> sets it.
        type.NodeAttribute("anchor", &Shape::anchor);
        type.Operation("Grow", &Shape::Grow);
    }
    void Grow(float by) { size += by; }
    float size = 1;
    Color tint;
    glm::vec2 anchor{0.5f};
};

class Holder : public Component {
public:
    static void Describe(Description<Holder>& type) {
        type.Field("count", &Holder::count);
        type.Field("label", &Holder::label);
        type.Field("mood", &Holder::mood);
        type.Field("offset", &Holder::offset);
        type.Field("node", &Holder::node);
        type.Field("shape", &Holder::shape);
        type.Field("shapes", &Holder::shapes);
        type.Field("maybe", &Holder::maybe);
        type.Field("slots", &Holder::slots);
        type.Field("picture", &Holder::picture);
        type.Field("onTap", &Holder::onTap);
        // A property goes through its getter and setter, so Level="4" in content calls
        // SetLevel(4).
        type.Property("Level", &Holder::Level, &Holder::SetLevel);
        type.Operation("Count", &Holder::Count);
        type.Operation("Say", &Holder::Say);
    }
    int Level() const { return level; }
    void SetLevel(int value) { level = value; }
    void Count() { ++count; }
    void Say(std::string text) { said.push_back(std::move(text)); }

    int count = 0;
    std::string label;
    Mood mood = Mood::CALM;
    glm::vec3 offset{0};
    Ref<Node> node;
    Ref<Shape> shape;
    std::vector<Ref<Shape>> shapes;
    std::optional<Ref<Node>> maybe;
    std::vector<Slot> slots;
    // Copies of a holder share this one asset, whereas node and component references move to the
    // copy's own parts.
    std::shared_ptr<Picture> picture;
    Binding onTap;
    int level = 0;
    // Texts passed to Say, oldest first, so that a test can see which holder a call reached.
    std::vector<std::string> said;
};

/// A subclass: its base's fields and operations come first, and content may name either type.
class LoudHolder : public Holder {
public:
    static void Describe(Description<LoudHolder>& type) {
        type.Base<Holder>();
        type.Field("volume", &LoudHolder::volume);
    }
    float volume = 0;
};

} // namespace engine::testing
