// One compiled variant of a shader, with its uniforms found once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Shader.h"

namespace engine {

enum class UniformType : std::uint8_t { FLOAT, VEC2, VEC3, VEC4, MAT4, TEXTURE, OTHER };

struct Uniform {
    std::string name;
    int location = -1;
    UniformType type = UniformType::OTHER;
    /// The texture unit of a sampler.
    int unit = 0;
    /// What it holds when a material leaves it unset.
    glm::vec4 fallback{0};
};

class ShaderProgram {
public:
    /// Compiles and links; null, with the compiler's words in the log, when either stage fails.
    static std::unique_ptr<ShaderProgram> Build(const ShaderSource& source, const std::string& defines);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    std::uint32_t Handle() const { return handle; }
    const Uniform* Find(std::string_view name) const;
    const std::vector<Uniform>& Uniforms() const { return uniforms; }

    /// The engine's own uniforms, -1 where the shader lacks them.
    int viewProjection = -1;
    int view = -1;
    int projection = -1;
    int model = -1;
    int time = -1;
    int screenSize = -1;
    int joints = -1;

    // Setters for the program in use.
    static void Set(int location, float value);
    static void Set(int location, const glm::vec4& value, UniformType type);
    static void Set(int location, const glm::mat4& value);
    static void Set(int location, const glm::mat4* values, int count);

private:
    ShaderProgram() = default;
    std::uint32_t handle = 0;
    std::uint32_t generation = 0;
    std::vector<Uniform> uniforms;
    int textureUnits = 0;
};

} // namespace engine
