// The picture of a book entry or a dialogue choice: a picture by name, or a model rendered as a snapshot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace brindlemoor {

class BookIcon {
public:
    enum class Type : std::int32_t { NONE = 0, IMAGE = 1, PREFAB = 2 };

    /// A further model placed into the snapshot.
    struct Model {
        /// The template's name.
        std::string id;
        glm::vec3 offset{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
        std::string data;
    };

    Type type = Type::NONE;
    /// The picture's name (IMAGE) or the template's (PREFAB).
    std::string content;
    glm::vec3 viewOffset{0};
    glm::vec3 viewRotation{0};
    std::optional<std::vector<Model>> models;
    /// The key under which the snapshot renderer keeps the picture.
    std::string cache;
};

} // namespace brindlemoor
