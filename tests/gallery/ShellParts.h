// The parts of the shell that the gallery's dialogs open over: the header and the dialogs' layer.
#pragma once

#include "Gallery.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/HeaderUI.h"

namespace gallery {

/// What the lives' counter says, in place of a time, while every life is there.
inline constexpr std::string_view LIVES_FULL = "full";
inline constexpr int LIVES_FULL_TEXT = 316;

/// The header on a canvas of its own above the dialogs, as the shell has it, with a player's amounts. A `time` of
/// `LIVES_FULL` shows the language's own word for it.
inline brindlemoor::HeaderUI& Header(Sheet& sheet, const char* time, const char* lives, const char* coins,
                                     const char* notes) {
    engine::Node& root = sheet.Canvas().GetScene()->AddRoot("Header");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().SetSortOrder(20);
    engine::Node& bar = sheet.Add("HeaderUI", &root);
    if (time == LIVES_FULL)
        sheet.SetGameText(bar, "Lives/Value", LIVES_FULL_TEXT, LIVES_FULL);
    else
        sheet.SetLiteral(bar, "Lives/Value", time, false);
    sheet.SetLiteral(bar, "Lives/Icon/Amount", lives, false);
    sheet.SetLiteral(bar, "Coins/Value", coins, false);
    sheet.SetLiteral(bar, "Notes/Value", notes, false);
    bar.FindChild("Lives/Full")->SetActive(false);
    bar.FindChild("Lives/Icon/Invincible")->SetActive(false);
    return *bar.GetComponent<brindlemoor::HeaderUI>();
}

/// The dialogs' layer on a root of its own, as the shell's scene has it; the pools of every dialog come with it.
inline brindlemoor::DialogView& Dialogs() {
    engine::Node* root = engine::Scenes::InstantiateTemplate("DialogView");
    auto* view = root->GetComponent<brindlemoor::DialogView>();
    view->Init();
    return *view;
}

} // namespace gallery
