/*
 * Turns shader sources into linked GL programs, one for each set of keywords that matters to the
 * shader. Shaders::Find fills a registry of named shaders on first use. Shader::Program then masks
 * the enabled keywords with the declared ones, looks for a variant with those bits and, failing
 * that, has ShaderProgram::Build compile both stages behind a block of defines and record the
 * active uniforms. Keyword bits come from one process-wide name table, so masks from different
 * shaders are comparable. Programs belong to a device generation and are dropped when the device
 * stops, while sources stay registered.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <map>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/DeviceState.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

namespace detail {
std::vector<ShaderSource> BuiltInShaders();
}

namespace {

// A keyword's index in this vector is its bit, so entries are only ever appended; removing or
// reordering one would change the meaning of every stored mask.
std::vector<std::string>& KeywordNames() {
    static std::vector<std::string> names;
    return names;
}

KeywordSet& Globals() {
    static KeywordSet globals;
    return globals;
}

std::string StageLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // Holds at least one character even when GL reports no log. The reported length counts the
    // terminating null, which the loop below trims along with trailing newlines.
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

// Returns 0 on failure, which is never a valid shader name, so Build can test the result directly.
GLuint CompileStage(std::string_view name, GLenum stage, const std::string& text) {
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        LogError("$Graphics# shader '{}' ({} stage) does not compile: {}", name,
                 stage == GL_VERTEX_SHADER ? "vertex" : "fragment", StageLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Types that map to OTHER stay in the uniform list, but the vec4 setter writes nothing for them.
UniformType TypeOf(GLenum type) {
    switch (type) {
        case GL_FLOAT: return UniformType::FLOAT;
        case GL_FLOAT_VEC2: return UniformType::VEC2;
        case GL_FLOAT_VEC3: return UniformType::VEC3;
        case GL_FLOAT_VEC4: return UniformType::VEC4;
        case GL_FLOAT_MAT4: return UniformType::MAT4;
        case GL_SAMPLER_2D:
        case GL_SAMPLER_2D_SHADOW: return UniformType::TEXTURE;
        default: return UniformType::OTHER;
    }
}

struct Registry {
    // The transparent comparator lets Find look up a string_view without building a string.
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    bool builtIns = false;
};

Registry& Shelf() {
    static Registry registry;
    return registry;
}

void ReleaseAllPrograms() {
    // Programs die with the context; the sources stay and compile again on the next start.
    for (auto& [name, shader] : Shelf().shaders) shader->ReleasePrograms();
}

} // namespace

// Looking up an unknown name also registers it, and Has comes through here too. With 64 names
// taken, bits 0 to 63 are in use and a new name gets -1.
int KeywordSet::Bit(std::string_view keyword) {
    auto& names = KeywordNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == keyword) return static_cast<int>(i);
    if (names.size() >= MAX_KEYWORDS) {
        LogError("$Graphics# more than {} shader keywords; '{}' is ignored", MAX_KEYWORDS, keyword);
        return -1;
    }
    names.emplace_back(keyword);
    return static_cast<int>(names.size() - 1);
}

const std::string& KeywordSet::Name(int bit) {
    return KeywordNames()[static_cast<std::size_t>(bit)];
}

void KeywordSet::Set(std::string_view keyword, bool on) {
    const int bit = Bit(keyword);
    if (bit < 0) return;
    // The one must be 64 bits wide, as shifting an int by 32 or more is undefined. The third name
    // registered has bit 2, hence mask 4.
    const std::uint64_t mask = std::uint64_t{1} << bit;
    bits = on ? bits | mask : bits & ~mask;
}

bool KeywordSet::Has(std::string_view keyword) const {
    const int bit = Bit(keyword);
    return bit >= 0 && (bits >> bit) & 1;
}

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const ShaderSource& source, const std::string& defines) {
    if (!device::Alive()) return nullptr;
    const std::string_view name = source.name;
    // Both stages are compiled before either result is checked, so one attempt logs the errors of
    // both.
    const GLuint vertexStage = CompileStage(name, GL_VERTEX_SHADER, defines + source.vertex);
    const GLuint fragmentStage = CompileStage(name, GL_FRAGMENT_SHADER, defines + source.fragment);
    if (!vertexStage || !fragmentStage) {
        if (vertexStage) glDeleteShader(vertexStage);
        if (fragmentStage) glDeleteShader(fragmentStage);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexStage);
    glAttachShader(program, fragmentStage);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it once the program is
    // deleted, so no path below has to track the stages.
    glDeleteShader(vertexStage);
    glDeleteShader(fragmentStage);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        LogError("$Graphics# shader '{}' does not link: {}", name, StageLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }

    std::unique_ptr<ShaderProgram> built(new ShaderProgram());
    built->handle = program;
    built->generation = device::Generation();
    // glUniform1i writes to the program in use, so this must precede the sampler assignments in
    // the loop.
    device::UseProgram(program);
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char text[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof(text), &length, &size, &type, text);
        Uniform uniform;
        uniform.name.assign(text, static_cast<std::size_t>(length));
        // GL reports an array by its first element: "joints[0]" is stored as "joints", the name
        // that Find is asked for.
        if (uniform.name.ends_with("[0]")) uniform.name.resize(uniform.name.size() - 3);
        uniform.location = glGetUniformLocation(program, text);
        uniform.type = TypeOf(type);
        // Scale 1 and offset 0 leave texture coordinates unchanged. The source's own defaults are
        // applied afterwards and so take precedence.
        if (uniform.name.ends_with("_ST")) uniform.fallback = {1, 1, 0, 0};
        for (const auto& [valueName, value] : source.defaults)
            if (valueName == uniform.name) uniform.fallback = value;
        if (uniform.type == UniformType::TEXTURE) {
            if (built->textureUnits >= device::TEXTURE_UNITS) {
                LogError("$Graphics# shader '{}' samples more than {} textures", name, device::TEXTURE_UNITS);
                continue;
            }
            // Units are handed out from 0 in the order GL lists the samplers and fixed in the
            // program once, so drawing only has to bind textures to them.
            uniform.unit = built->textureUnits++;
            glUniform1i(uniform.location, uniform.unit);
        }
        built->uniforms.push_back(std::move(uniform));
    }
    // A uniform the shader lacks, or that the GLSL compiler removed as unused, gives -1, which the
    // setters skip.
    auto location = [&](std::string_view uniform) {
        const Uniform* found = built->Find(uniform);
        return found ? found->location : -1;
    };
    built->viewProjection = location("viewProjection");
    built->view = location("view");
    built->projection = location("projection");
    built->model = location("model");
    built->time = location("time");
    built->screenSize = location("screenSize");
    built->joints = location("joints");
    gl::Check("shader build");
    return built;
}

ShaderProgram::~ShaderProgram() {
    // A program from a context that is gone must not be deleted by number, since the same number
    // may name another program in the new context.
    if (handle && device::Owns(generation)) {
        device::ForgetProgram(handle);
        glDeleteProgram(handle);
    }
}

const Uniform* ShaderProgram::Find(std::string_view name) const {
    for (const auto& uniform : uniforms)
        if (uniform.name == name) return &uniform;
    return nullptr;
}

void ShaderProgram::Set(int location, float value) {
    if (location >= 0) glUniform1f(location, value);
}

// The type decides how many components are sent: a FLOAT uniform with the value (0.25, 0.25, 0.25,
// 0.25) receives just x.
void ShaderProgram::Set(int location, const glm::vec4& value, UniformType type) {
    if (location < 0) return;
    switch (type) {
        case UniformType::FLOAT: glUniform1f(location, value.x); break;
        case UniformType::VEC2: glUniform2f(location, value.x, value.y); break;
        case UniformType::VEC3: glUniform3f(location, value.x, value.y, value.z); break;
        case UniformType::VEC4: glUniform4f(location, value.x, value.y, value.z, value.w); break;
        default: break;
    }
}

void ShaderProgram::Set(int location, const glm::mat4& value) {
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::Set(int location, const glm::mat4* values, int count) {
    // The count is tested before values is dereferenced, so an empty set of joints may come with a
    // null pointer.
    if (location >= 0 && count > 0) glUniformMatrix4fv(location, count, GL_FALSE, glm::value_ptr(*values));
}

struct Shader::Variant {
    std::uint64_t keywords = 0;
    std::unique_ptr<ShaderProgram> program;
};

Shader::Shader(ShaderSource source) : source(std::move(source)) {
    // The parameter hides the member and has already been moved from, hence `this->source`.
    for (const auto& keyword : this->source.keywords) declared.Set(keyword, true);
}

// Defined here because destroying the variants needs the complete Variant type, which the header
// only declares.
Shader::~Shader() = default;

// Undeclared keywords are masked out before the search: "sprite" declares only SHINE, so turning
// SHADOWS on selects the same variant. The pointer survives later compiles, because the vector
// holds variants by pointer, but not ReleasePrograms.
const ShaderProgram* Shader::Program(KeywordSet enabled) const {
    const std::uint64_t bits = Relevant(enabled).Bits();
    for (const auto& variant : variants)
        if (variant->keywords == bits) return variant->program.get();

    // GLSL requires the version directive ahead of everything else, so the defines follow it and
    // the stage's body comes last.
    std::string defines = "#version 300 es\n";
    for (int bit = 0; bit < KeywordSet::MAX_KEYWORDS; ++bit)
        if ((bits >> bit) & 1) defines += fmt::format("#define {} 1\n", KeywordSet::Name(bit));
    device::OnStop(ReleaseAllPrograms);
    auto variant = std::make_unique<Variant>();
    variant->keywords = bits;
    variant->program = ShaderProgram::Build(source, defines);
    // A failed variant is kept empty, so its error is logged once.
    variants.push_back(std::move(variant));
    return variants.back()->program.get();
}

void Shader::ReleasePrograms() const {
    variants.clear();
}

void Shader::SetGlobalKeyword(std::string_view keyword, bool on) {
    Globals().Set(keyword, on);
}

bool Shader::GlobalKeyword(std::string_view keyword) {
    return Globals().Has(keyword);
}

KeywordSet Shader::GlobalKeywords() {
    return Globals();
}

std::shared_ptr<Shader> Shaders::Find(std::string_view name, bool report) {
    auto& registry = Shelf();
    if (!registry.builtIns) {
        // Set before loading, so the built-in sources are added once, even if a later lookup finds
        // nothing.
        registry.builtIns = true;
        for (auto& source : detail::BuiltInShaders()) {
            auto shader = std::make_shared<Shader>(std::move(source));
            registry.shaders.emplace(shader->Name(), shader);
        }
    }
    const auto found = registry.shaders.find(name);
    if (found == registry.shaders.end()) {
        if (report) LogError("$Graphics# no shader named '{}'", name);
        return nullptr;
    }
    return found->second;
}

std::shared_ptr<Shader> Shaders::Register(ShaderSource source) {
    Find("sprite"); // the engine's own come first, so that a game shader may replace one
    auto shader = std::make_shared<Shader>(std::move(source));
    // Replaces an entry of the same name; whoever already holds the earlier shader keeps it alive
    // through their own pointer.
    Shelf().shaders.insert_or_assign(shader->Name(), shader);
    return shader;
}

} // namespace engine
