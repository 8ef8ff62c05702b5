// The in-level tutorial manager, as the board asks it whether a tutorial holds the player's hand.
#pragma once

#include "engine/core/Description.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace brindlemoor {

class BoardTile;

class TutorialManager : public engine::Component {
public:
    static void Describe(engine::Description<TutorialManager>& type);

    /// A tutorial is showing.
    virtual bool HasTutorial() const;
    /// A modal one is showing.
    virtual bool HasModalTutorial() const;
    /// Taps are allowed while the tutorial shows.
    virtual bool AllowTap() const;
    virtual bool IsInTutorialLayer(int layer) const;
    /// The cell onto which the tutorial forces the drop, or null.
    virtual BoardTile* ForceDropTarget() const;

    engine::Event<> OnTutorialClose;
};

} // namespace brindlemoor
