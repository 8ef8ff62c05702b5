// Labels of one kind that read at one size.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"

namespace engine {

template <typename T>
class Description;
class Label;

/// Draws its labels (a dialog's buttons, a row of tabs) at the size of the one that fits least, so that a long word
/// in one language does not leave it smaller than its neighbours. Each label keeps its own fitting; inactive ones
/// have no say.
class LabelSizeGroup : public Component, public LayoutCompleteHandler {
public:
    static void Describe(Description<LabelSizeGroup>& type);

    void SetLabels(std::vector<Ref<Label>> value) { labels = std::move(value); }

    /// The size the labels share now; 0 while none of them has text to fit.
    float SharedSize() const { return shared; }

    void OnLayoutComplete() override { Share(); }

protected:
    void OnEnable() override { Share(); }
    void OnDisable() override;
    void LateUpdate() override { Share(); }

private:
    void Share();

    std::vector<Ref<Label>> labels;
    float shared = 0;
};

} // namespace engine
