// Small choices kept on this device between runs.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// A key-value store of ints, floats and strings, kept as one JSON object in a small file. A key holds one kind
/// of value at a time; reading it as another kind gives the fallback.
class Preferences {
public:
    /// The store's file in the data folder.
    static std::filesystem::path DefaultFile();

    /// Reads `file`. A missing file is an empty store; a damaged one is too, with a log line.
    explicit Preferences(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    /// A value that is not finite is refused with a log line, since the file could not hold it.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);

    /// Writes the store through ReplaceFile if it changed since the last save. False when that failed.
    bool Save();

    const std::filesystem::path& File() const { return file; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void Set(std::string_view key, Value value);

    std::filesystem::path file;
    std::map<std::string, Value, std::less<>> values;
    bool changed = false;
};

} // namespace engine
