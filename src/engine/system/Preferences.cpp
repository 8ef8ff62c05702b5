/*
 * Loads a JSON object into a map, answers reads from that map and writes the whole map back when
 * asked. The constructor reads the file once; after that only Save touches the disk, so changes
 * are lost unless the owner calls it. Set and DeleteKey raise the changed flag when the map really
 * changes, and Save clears it once the file has been replaced. A value's kind is read back from
 * its spelling, so the written text must keep ints and floats apart.
 */
#include "engine/system/Preferences.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/system/Folders.h"
#include "engine/system/ReplaceFile.h"

namespace engine {
namespace {

constexpr const char* FILE_NAME = "preferences.json";

// Shortest text that reads back as the same float, and always reads back as a float rather than an int.
std::string FloatText(float value) {
    // When 3.0f prints as 3, the parser would take it for an int and GetFloat would then give its
    // fallback, so it becomes 3.0. Text such as 0.25 or 1e+20 already reads as a float.
    std::string text = fmt::format("{}", value);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

} // namespace

std::filesystem::path Preferences::DefaultFile() {
    return DataFolder() / FILE_NAME;
}

Preferences::Preferences(std::filesystem::path file) : file(std::move(file)) {
    Load();
}

void Preferences::Load() {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return;
    std::stringstream buffer;
    buffer << stream.rdbuf();
    const std::string text = buffer.str();

    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // The parser counts bytes from 1, so one is taken off to make an offset into the text.
        LogWarning("$Preferences# {}:{}: damaged, so every preference is back to its default", file.string(),
                   parse::LineAt(text, static_cast<std::ptrdiff_t>(error.byte) - 1));
        return;
    }
    if (!document.is_object()) {
        LogWarning("$Preferences# {}:1: not an object, so every preference is back to its default", file.string());
        return;
    }
    // Filled aside and moved in at the end, so a bad entry halfway through leaves the store empty
    // rather than partly loaded.
    std::map<std::string, Value, std::less<>> loaded;
    for (const auto& [key, value] : document.items()) {
        // 3000000000 is too large for an int and is not a float either, so it ends in the last
        // branch and the load is given up.
        if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max()) {
            loaded.emplace(key, value.get<int>());
        } else if (value.is_number_float() && std::isfinite(value.get<double>())) {
            loaded.emplace(key, value.get<float>());
        } else if (value.is_string()) {
            loaded.emplace(key, value.get<std::string>());
        } else {
            LogWarning(
                "$Preferences# {}: \"{}\" holds no int, float or string, so every preference is back to its "
                "default",
                file.string(), key);
            return;
        }
    }
    values = std::move(loaded);
}

bool Preferences::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const auto found = values.find(key);
    if (found == values.end()) return fallback;
    // Null when the key holds another kind: a stored float 2.0 is not converted, and the fallback
    // comes back.
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const auto found = values.find(key);
    if (found == values.end()) return fallback;
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = values.find(key);
    if (found == values.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(fallback);
}

// Equal means the same kind and the same value: int 1 over float 1.0 is a change, while setting
// what is already there leaves the flag alone and spares a write.
void Preferences::Set(std::string_view key, Value value) {
    const auto found = values.find(key);
    if (found == values.end()) {
        values.emplace(std::string(key), std::move(value));
    } else if (found->second != value) {
        found->second = std::move(value);
    } else {
        return;
    }
    changed = true;
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        LogWarning("$Preferences# \"{}\" cannot hold {}", key, value);
        return;
    }
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

void Preferences::DeleteKey(std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) return;
    values.erase(found);
    changed = true;
}

bool Preferences::Save() {
    if (!changed) return true;
    // Written by hand for the floats' sake; keys and strings go through the JSON library's quoting.
    std::string text = "{";
    for (const auto& [key, value] : values) {
        text += text.size() == 1 ? "\n  " : ",\n  ";
        // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them.
        text += nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text += ": ";
        if (const int* number = std::get_if<int>(&value)) {
            text += fmt::format("{}", *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            // The library holds reals as doubles and would write 0.1f as 0.10000000149011612;
            // FloatText gives 0.1.
            text += FloatText(*real);
        } else {
            text += nlohmann::json(std::get<std::string>(value))
                        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    }
    text += values.empty() ? "}\n" : "\n}\n";
    // On failure the flag stays raised, so the next Save tries again.
    if (!ReplaceFile(file, text)) return false;
    changed = false;
    return true;
}

} // namespace engine
