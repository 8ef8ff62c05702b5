// Identity for everything that can be destroyed while others still point at it.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Slot and generation in the object table. A destroyed object's id never matches again.
struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

/// Base of nodes and components. An object is created live; `Destroy` makes every `Ref` to it null at once,
/// and its memory is freed at the end of the frame, so it may destroy itself inside its own callback.
/// Routines started on an object end when it is destroyed.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id; }
    bool IsDestroyed() const { return destroyed; }

    /// The live object with this id, or null.
    static Object* Find(ObjectId id);
    /// Objects alive now (a test's check that nothing leaked).
    static std::size_t LiveCount();

protected:
    /// Marks the object dead; the owner (node or scene) queues its memory for the end of the frame.
    void MarkDestroyed();
    bool OwnsRoutines() const { return routineCount != 0; }

private:
    friend class RoutineRunner;
    ObjectId id;
    bool destroyed = false;
    std::uint32_t routineCount = 0; // routines owned, so that ending an object without any costs nothing
};

} // namespace engine
