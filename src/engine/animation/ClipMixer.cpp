/*
 * Blends the poses of several clips on one node tree and writes the result to nodes and component
 * fields. Bind resolves a clip's tracks to targets, and tracks that drive the same property share
 * one target, so their values meet there. For each layer, Add gathers weighted samples and
 * EndLayer averages them over what the layers beneath left, or over the rest value read at
 * binding. Apply then writes the targets that were reached, once all layers have ended, and makes
 * them ready for the next round.
 */
#include "engine/animation/ClipMixer.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "engine/animation/Clip.h"
#include "engine/core/Color.h"
#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// A share of at least this lets a stepped value (active, bool, int) win over what lies beneath.
constexpr float STEP_SHARE = 0.5f;

// The number of curves a field of this type needs, or 0 for a type that a clip cannot drive, which
// makes BindTrack refuse the track.
std::size_t ArityOf(std::type_index type) {
    if (type == typeid(float) || type == typeid(bool) || type == typeid(int)) return 1;
    if (type == typeid(glm::vec2)) return 2;
    if (type == typeid(glm::vec3)) return 3;
    if (type == typeid(glm::vec4) || type == typeid(Color)) return 4;
    return 0;
}

const void* Self(Component& component) {
    return component.Type()->Self(component);
}

} // namespace

// Indexes that Bind returned earlier are void after this, since both lists start again from 0.
void ClipMixer::Clear() {
    bound.clear();
    targets.clear();
    root.Reset();
}

// Returns the index that Add takes. Another root drops all earlier bindings. A clip already bound,
// told by its pointer, gets its old index without being resolved again, so a track that found no
// node stays unbound until the mixer is cleared.
int ClipMixer::Bind(Node& node, const std::shared_ptr<Clip>& clip) {
    if (root.Get() != &node) {
        Clear();
        root = &node;
    }
    for (std::size_t i = 0; i < bound.size(); ++i)
        if (bound[i].clip == clip) return static_cast<int>(i);
    Bound entry{.clip = clip};
    // One slot for each track, in track order, with -1 for those that could not be bound; Add
    // relies on the two lists running in parallel.
    for (std::size_t track = 0; track < clip->Tracks().size(); ++track)
        entry.targets.push_back(BindTrack(node, *clip, track));
    bound.push_back(std::move(entry));
    return static_cast<int>(bound.size() - 1);
}

// The owner is compared as a bare address, so a target whose node and component are both gone is
// passed over even when the address matches.
int ClipMixer::FindTarget(Kind kind, const void* owner, const FieldInfo* field) const {
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Target& t = targets[i];
        if (t.kind == kind && t.owner == owner && t.field == field && (t.node || t.component))
            return static_cast<int>(i);
    }
    return -1;
}

// Returns an index into `targets`, or -1 after a warning, so one bad track does not stop the rest
// of its clip. For a field, the first live component of the named type or a subclass is taken, in
// component order.
int ClipMixer::BindTrack(Node& rootNode, const Clip& clip, std::size_t index) {
    const ClipTrack& track = clip.Tracks()[index];
    Node* node = track.path.empty() ? &rootNode : rootNode.FindChild(track.path);
    if (!node) {
        LogWarning("Clip '{}': no node '{}' under '{}'", clip.Name(), track.path, rootNode.Name());
        return -1;
    }
    Target target;
    target.node = node;
    target.owner = node;
    std::size_t arity = 3;
    switch (track.channel) {
        case ClipChannel::POSITION: target.kind = Kind::POSITION; break;
        case ClipChannel::ROTATION: target.kind = Kind::ROTATION; break;
        case ClipChannel::SCALE: target.kind = Kind::SCALE; break;
        case ClipChannel::ACTIVE:
            target.kind = Kind::ACTIVE;
            arity = 1;
            break;
        case ClipChannel::FIELD: {
            const TypeInfo* type = TypeInfo::Find(track.type);
            Component* component = nullptr;
            if (type)
                for (const auto& candidate : node->Components())
                    if (!candidate->IsDestroyed() && candidate->Type() && candidate->Type()->IsA(*type)) {
                        component = candidate.get();
                        break;
                    }
            const FieldInfo* field = component ? component->Type()->FindField(track.field) : nullptr;
            arity = field ? ArityOf(field->valueType) : 0;
            if (!component || !field || arity == 0) {
                LogWarning("Clip '{}': no {}.{} that a clip can drive on '{}'", clip.Name(), track.type, track.field,
                           node->Name());
                return -1;
            }
            target.kind = Kind::FIELD;
            target.component = component;
            target.owner = component;
            target.field = field;
            const std::type_index type_ = field->valueType;
            target.value = type_ == typeid(float)       ? Value::FLOAT
                           : type_ == typeid(glm::vec2) ? Value::VEC2
                           : type_ == typeid(glm::vec3) ? Value::VEC3
                           : type_ == typeid(glm::vec4) ? Value::VEC4
                           : type_ == typeid(Color)     ? Value::COLOR
                           : type_ == typeid(bool)      ? Value::BOOL
                                                        : Value::INT;
            break;
        }
    }
    // The count must match exactly. It also keeps Add inside the four floats of its sample, as no
    // arity is above 4.
    if (track.curves.size() != arity) {
        LogWarning("Clip '{}': the track on '{}' has {} values where {} are needed", clip.Name(), node->Name(),
                   track.curves.size(), arity);
        return -1;
    }
    // Looked up before the rest value is read: a clip bound later, while others are playing, then
    // keeps the first rest value and does not take an animated one for it.
    if (const int found = FindTarget(target.kind, target.owner, target.field); found >= 0) return found;
    ReadRest(target);
    target.mixed = target.rest;
    target.mixedRotation = target.restRotation;
    targets.push_back(target);
    return static_cast<int>(targets.size() - 1);
}

// Values with nothing in between: they are picked whole by weight, not averaged.
bool ClipMixer::Stepped(const Target& target) {
    return target.kind == Kind::ACTIVE ||
           (target.kind == Kind::FIELD && (target.value == Value::BOOL || target.value == Value::INT));
}

// Samples a bound clip at `time` into the current layer. Nothing reaches the node yet, and a
// weight of 0 or less leaves the targets untouched.
void ClipMixer::Add(int index, float time, float weight) {
    if (weight <= 0 || index < 0 || static_cast<std::size_t>(index) >= bound.size()) return;
    const Bound& b = bound[index];
    const auto& tracks = b.clip->Tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (b.targets[i] < 0) continue;
        Target& target = targets[b.targets[i]];
        glm::vec4 value{0};
        const auto& curves = tracks[i].curves;
        for (std::size_t c = 0; c < curves.size(); ++c) value[static_cast<int>(c)] = curves[c].Evaluate(time);
        target.weight += weight;
        if (target.kind == Kind::ROTATION) {
            glm::quat q = QuatFromEuler(glm::vec3(value));
            // q and -q are the same rotation, but with opposite signs they would cancel in the
            // sum. The first sample of a layer meets a zero sum and is kept as it is.
            if (glm::dot(target.rotationSum, q) < 0) q = -q;
            target.rotationSum += q * weight;
        } else if (Stepped(target)) {
            // The heaviest sample wins; on equal weights the one added first stays.
            if (weight > target.stepWeight) {
                target.stepWeight = weight;
                target.stepValue = value;
            }
        } else {
            target.sum += value * weight;
        }
    }
}

// Closes a layer. Weights that add up to less than 1 let the layers beneath show through, and
// those above 1 count as 1. For example, values 2 and 4 at weight 0.25 each average to 3 with a
// share of 0.5 in a full layer; over a value of 1 beneath, that gives 1 + (3 - 1) * 0.5 = 2.
void ClipMixer::EndLayer(float layerWeight) {
    layerWeight = std::clamp(layerWeight, 0.0f, 1.0f);
    for (Target& target : targets) {
        // A target without samples in this layer keeps what the lower layers mixed.
        if (target.weight <= 0) continue;
        const float share = std::min(target.weight, 1.0f) * layerWeight;
        // The first layer to reach a target in a round starts from the rest value, not from the
        // result of the last round.
        const glm::vec4 below = target.reached ? target.mixed : target.rest;
        const glm::quat belowRotation = target.reached ? target.mixedRotation : target.restRotation;
        if (target.kind == Kind::ROTATION) {
            const glm::quat average = glm::normalize(target.rotationSum);
            target.mixedRotation = share >= 1 ? average : glm::slerp(belowRotation, average, share);
        } else if (Stepped(target)) {
            // With a layer weight of 0.4 the share cannot reach 0.5, so the value beneath stays.
            target.mixed = share >= STEP_SHARE ? target.stepValue : below;
        } else {
            const glm::vec4 average = target.sum / target.weight;
            target.mixed = share >= 1 ? average : below + (average - below) * share;
        }
        // A share of 0 does not mark the target, but a mark set by a lower layer is kept.
        target.reached = share > 0 || target.reached;
        // The sums belong to one layer; left standing, they would leak into the next.
        target.sum = glm::vec4(0);
        target.rotationSum = glm::quat(0, 0, 0, 0);
        target.weight = 0;
        target.stepWeight = 0;
    }
}

// Targets that no layer reached are not written and keep whatever the node or component holds now.
// Clearing the mark makes the next round begin at the rest value again.
void ClipMixer::Apply() {
    for (Target& target : targets) {
        if (!target.reached) continue;
        target.reached = false;
        Write(target);
    }
}

// Takes the present value as the base for blending. BindTrack has just set the node or component,
// so neither is checked here.
void ClipMixer::ReadRest(Target& target) {
    Node* node = target.node.Get();
    switch (target.kind) {
        case Kind::POSITION: target.rest = glm::vec4(node->LocalPosition(), 0); return;
        case Kind::ROTATION: target.restRotation = node->LocalRotation(); return;
        case Kind::SCALE: target.rest = glm::vec4(node->LocalScale(), 0); return;
        case Kind::ACTIVE: target.rest = glm::vec4(node->ActiveSelf() ? 1 : 0); return;
        case Kind::FIELD: break;
    }
    const void* self = Self(*target.component.Get());
    const FieldInfo& field = *target.field;
    switch (target.value) {
        // Single values live in x, where Add puts the first curve.
        case Value::FLOAT: target.rest.x = field.Get<float>(self).value_or(0); return;
        case Value::VEC2: target.rest = glm::vec4(field.Get<glm::vec2>(self).value_or(glm::vec2(0)), 0, 0); return;
        case Value::VEC3: target.rest = glm::vec4(field.Get<glm::vec3>(self).value_or(glm::vec3(0)), 0); return;
        case Value::VEC4: target.rest = field.Get<glm::vec4>(self).value_or(glm::vec4(0)); return;
        case Value::COLOR: {
            const Color c = field.Get<Color>(self).value_or(Color{});
            target.rest = {c.r, c.g, c.b, c.a};
            return;
        }
        case Value::BOOL: target.rest.x = field.Get<bool>(self).value_or(false) ? 1 : 0; return;
        case Value::INT: target.rest.x = static_cast<float>(field.Get<int>(self).value_or(0)); return;
    }
}

void ClipMixer::Write(const Target& target) {
    Node* node = target.node.Get();
    // The node or component may have been destroyed since binding; the target is then passed over.
    if (!node) return;
    const glm::vec4& v = target.mixed;
    switch (target.kind) {
        case Kind::POSITION: node->SetLocalPosition(glm::vec3(v)); return;
        case Kind::ROTATION: node->SetLocalRotation(glm::normalize(target.mixedRotation)); return;
        case Kind::SCALE: node->SetLocalScale(glm::vec3(v)); return;
        case Kind::ACTIVE:
            // Set only on a change, so a held value does not call SetActive every frame.
            if (node->ActiveSelf() != (v.x >= STEP_SHARE)) node->SetActive(v.x >= STEP_SHARE);
            return;
        case Kind::FIELD: break;
    }
    Component* component = target.component.Get();
    if (!component) return;
    void* self = component->Type()->Self(*component);
    const FieldInfo& field = *target.field;
    switch (target.value) {
        case Value::FLOAT: field.Set(self, v.x); return;
        case Value::VEC2: field.Set(self, glm::vec2(v)); return;
        case Value::VEC3: field.Set(self, glm::vec3(v)); return;
        case Value::VEC4: field.Set(self, v); return;
        case Value::COLOR: field.Set(self, Color{v.x, v.y, v.z, v.w}); return;
        case Value::BOOL: field.Set(self, v.x >= STEP_SHARE); return;
        // Rounded to the nearest whole number, halves away from zero: 2.5 becomes 3, where a plain
        // cast would give 2.
        case Value::INT: field.Set(self, static_cast<int>(std::lround(v.x))); return;
    }
}

} // namespace engine
