// The base of the book's tab panels: one is spawned into the book's page when its tab is chosen.
#pragma once

#include "foundation/utils/PoolableUI.h"

namespace engine {
template <typename T>
class Description;
}

namespace brindlemoor {

class BookPanel : public Harrowfen::Utils::PoolableUI {
public:
    static void Describe(engine::Description<BookPanel>& type);

    /// Whether the book's page scrolls while this panel shows.
    bool UseScrollview() const { return useScrollview; }

private:
    bool useScrollview = true;
};

} // namespace brindlemoor
