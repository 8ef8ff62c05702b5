/*
 * Independent helpers for numbers, colours, text, geometry, nodes, HTTP status and files. They
 * keep no state between calls, and most are plain calculations on their arguments. Failures are
 * reported in different ways: some log and return a fallback such as 0 or the input, `ReadVersion`
 * gives an empty string, and the clipboard calls throw.
 */
#include "foundation/utils/Utilities.h"

#include <cmath>

#include <md5.h>

#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/system/Http.h"
#include "engine/system/ReplaceFile.h"
#include "engine/system/Resources.h"
#include "engine/ui/UiRect.h"
#include "foundation/utils/ListPool.h"

namespace Harrowfen::Utils {
namespace {

constexpr float CHANNEL_MAX = 255.0f;

// `shift` is the lowest bit of the wanted byte: 0xFF8000 shifted by 8 leaves 0x80, and 128 / 255
// is about 0.5.
float Channel(std::uint32_t bits, int shift) {
    return static_cast<float>((bits >> shift) & 0xFFu) / CHANNEL_MAX;
}

// Appends each parent before its children and does not clear `out`, so the caller has to pass an
// empty list.
void CollectSubtree(engine::Node& node, std::vector<engine::Node*>& out) {
    out.push_back(&node);
    for (const auto& child : node.Children()) CollectSubtree(*child, out);
}

} // namespace

// Both ends belong to the range. Wrapping 7 into 1..5 has length 5 and offset 6 % 5 = 1, which
// gives 2. The sums are 64-bit because the full int range has a length that 32 bits cannot hold.
std::int32_t Utilities::Wrap(std::int32_t value, std::int32_t min, std::int32_t max) {
    if (max < min) {
        engine::LogWarning("Illegal min max values");
        return value;
    }
    // The same as stepping by the range's length until inside, in one step, so any distance costs the same.
    const std::int64_t length = static_cast<std::int64_t>(max) - min + 1;
    std::int64_t offset = (static_cast<std::int64_t>(value) - min) % length;
    // The remainder keeps the sign of the dividend: -1 in 0..3 leaves -1, and adding 4 gives 3.
    if (offset < 0) offset += length;
    return static_cast<std::int32_t>(min + offset);
}

engine::Color Utilities::GetColor(std::uint32_t rgb) {
    return {Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0), 1};
}

// Red is the top byte and alpha the lowest, so 0x336699FF gives 0.2, 0.4, 0.6 and 1. A value
// without an alpha byte belongs in `GetColor`.
engine::Color Utilities::GetColor32(std::uint32_t rgba) {
    return {Channel(rgba, 24), Channel(rgba, 16), Channel(rgba, 8), Channel(rgba, 0)};
}

std::string Utilities::MD5(std::string_view text) {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::uint8_t digest[MD5_DIGEST_LENGTH];
    MD5Final(digest, &context);
    std::string hex;
    hex.reserve(2 * MD5_DIGEST_LENGTH);
    // Two digits per byte, so 10 becomes "0a" and the text is always 32 characters long.
    for (const std::uint8_t byte : digest) hex += fmt::format("{:02x}", byte);
    return hex;
}

// Only the last six digits are grouped: 12345 gives "12 345", but 1234567890 gives "1234 567 890".
std::string Utilities::ToResourceValue(std::int32_t amount) {
    constexpr std::size_t GROUP = 3;
    constexpr std::size_t GROUPED_DIGITS = 6; // the last two groups; every digit before them forms the first
    // Widened first, as the magnitude of the lowest 32-bit value does not fit in 32 bits.
    const std::int64_t magnitude = std::abs(static_cast<std::int64_t>(amount));
    const std::string digits = std::to_string(magnitude);
    std::string text = amount < 0 ? "-" : "";
    const std::size_t head = digits.size() > GROUPED_DIGITS ? digits.size() - GROUPED_DIGITS : 0;
    if (head > 0) text += digits.substr(0, head);
    for (std::size_t start = head; start < digits.size();) {
        // Leaves a multiple of three digits after `end`, so only the first group can be short:
        // with five digits it ends at 2.
        const std::size_t end = digits.size() - ((digits.size() - start - 1) / GROUP) * GROUP;
        if (start > head || head > 0) text += ' ';
        text += digits.substr(start, end - start);
        start = end;
    }
    return text;
}

std::string Utilities::GetHierarchyPath(const engine::Node& node) {
    std::string path = node.Name();
    for (const engine::Node* parent = node.Parent(); parent; parent = parent->Parent())
        path = parent->Name() + "/" + path;
    return path;
}

// The cubic curve as a nested polynomial in `t`: 0 gives `p0` and 1 gives `p3`. `t` is not
// clamped, so values outside that range run on past the ends.
glm::vec3 Utilities::Bezier(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
    return p0 + t * (3.0f * (p1 - p0) + t * (3.0f * (p0 + p2) - 6.0f * p1 + t * (-p0 + 3.0f * p1 - 3.0f * p2 + p3)));
}

bool Utilities::IsValid(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void Utilities::SetLayer(const engine::Component* component, int layer, bool recursive) {
    if (!component) return;
    engine::Node& node = component->GetNode();
    if (!recursive) {
        node.SetLayer(layer);
        return;
    }
    // Borrowed from the shared pool, so it has to be released below and not used afterwards.
    std::vector<engine::Node*>& nodes = ListPool<engine::Node*>::Get();
    CollectSubtree(node, nodes);
    for (engine::Node* each : nodes) each->SetLayer(layer);
    ListPool<engine::Node*>::Release(&nodes);
}

glm::vec2 Utilities::Max(const engine::UiRect& rect) {
    return rect.Max();
}

glm::vec2 Utilities::IntersectionWithRayFromCenter(const engine::UiRect& rect, glm::vec2 point) {
    const glm::vec2 center = rect.Center();
    const glm::vec2 d = point - center;
    if (d == glm::vec2(0)) return center;
    // The share of `d` needed to reach a side on each axis; the smaller is met first. With centre
    // (0, 0), half size (2, 1) and point (4, 1) it is (0.5, 1), so the right side is hit at (2,
    // 0.5). A zero in one axis of `d` gives infinity for a rectangle with size there, and the
    // other axis wins.
    const glm::vec2 r = (Max(rect) - center) / glm::abs(d);
    if (r.x < r.y) return {d.x > 0 ? rect.Max().x : rect.Min().x, r.x * d.y + center.y};
    return {r.y * d.x + center.x, d.y > 0 ? rect.Max().y : rect.Min().y};
}

glm::vec2 Utilities::Abs(glm::vec2 v) {
    return glm::abs(v);
}

glm::vec2 Utilities::DividedBy(glm::vec2 a, glm::vec2 b) {
    return a / b;
}

// Keeps the object's own x angle, takes the camera's y angle and drops any roll.
glm::quat Utilities::RotateBillboardToCameraPlane(const glm::quat& cameraRotation, const glm::quat& objectRotation) {
    const glm::vec3 camera = engine::EulerFromQuat(cameraRotation);
    const glm::vec3 object = engine::EulerFromQuat(objectRotation);
    return engine::QuatFromEuler({object.x, camera.y, 0});
}

// "HTTP/1.1 404 Not Found" gives 404. At least three parts are required, so "HTTP/1.1 200" with no
// space after the code logs an error and gives 0.
std::int32_t Utilities::ParseResponseCode(std::string_view statusLine) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t space = statusLine.find(' ', start);
        parts.push_back(statusLine.substr(start, space == std::string_view::npos ? space : space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    if (parts.size() < 3) {
        engine::LogError("invalid response status: {}", statusLine);
        return 0;
    }
    if (const auto code = engine::parse::Number<std::int32_t>(parts[1])) return *code;
    engine::LogError("invalid response code: {}", parts[1]);
    return 0;
}

std::int32_t Utilities::GetResponseCode(const engine::HttpResponse& response) {
    // The engine reads the status line itself; without an answer there is none to read.
    if (response.status == 0) {
        engine::LogError("no response headers.");
        return 0;
    }
    return response.status;
}

std::string Utilities::ReadVersion() {
    return engine::resources::ReadText("version").value_or("");
}

bool Utilities::WriteTextFile(const std::filesystem::path& path, std::string_view text) {
    std::string line(text);
    // Added even when the text already ends in a line feed.
    line += '\n';
    return engine::ReplaceFile(path, line);
}

std::string Utilities::clipBoard() {
    throw std::runtime_error("the platform gives no access to the clipboard");
}

void Utilities::SetClipBoard(std::string_view) {
    throw std::runtime_error("the platform gives no access to the clipboard");
}

} // namespace Harrowfen::Utils
