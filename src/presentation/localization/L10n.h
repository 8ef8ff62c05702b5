// A reference to one localized text: its id in the tables, and the text shown when the tables have none.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
template <typename T>
class Description;
}

namespace brindlemoor {

/// Ids up to 1000 are interface texts, above 1000 the current world's quest texts; 0 or less is no id, and the
/// text is then the literal to show.
struct L10n {
    static void Describe(engine::Description<L10n>& type);

    L10n() = default;
    L10n(std::int32_t id, std::string text) : id(id), text(std::move(text)) {}

    /// No id and no text: nothing to show.
    bool IsDefault() const { return id <= 0 && text.empty(); }

    std::int32_t id = 0;
    std::string text;
};

} // namespace brindlemoor
