// A text made from a format and two whole numbers ("12 / 40"), built again only when a number changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brindlemoor {

class CachedText {
public:
    explicit CachedText(std::string format) : format(std::move(format)) {}

    /// True when the text was built again: the first time, or when either number differs.
    bool SetValues(std::int32_t first, std::int32_t second);
    /// The same, but only when the first number grows or the second falls.
    bool SetValuesIfLarger(std::int32_t first, std::int32_t second);
    /// The text; empty before the first numbers.
    const std::string& Text() const;

private:
    void Build(std::int32_t first, std::int32_t second);

    std::string format;
    std::optional<std::string> cached;
    std::int32_t val0 = 0;
    std::int32_t val1 = 0;
};

} // namespace brindlemoor
