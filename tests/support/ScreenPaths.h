// The places on screen that several plays tap or wait for, as paths from the scene's root.
#pragma once

#include <string_view>

namespace brindlemoor::testing::paths {

/// The settings gear of the map's header: shown once the world is up and answering.
inline constexpr std::string_view WORLD_READY = "Header/Bar/Settings";
inline constexpr std::string_view COINS = "Header/Bar/Coins";
inline constexpr std::string_view PLAY = "WorldUI/Holder/Bottom/ButtonPlay";

inline constexpr std::string_view START_PLAY = "Dialogs/Holder/DialogLevelStart/Panel/PlayHolder/Play";
inline constexpr std::string_view MOVES_LEFT = "Interface/Header/Moves/Moves/Value";
inline constexpr std::string_view LOSE_CLOSE = "Dialogs/Holder/DialogLevelLose/Panel/Close";

inline constexpr std::string_view REFILL = "Dialogs/Holder/DialogLives/Panel/Body/Buy";
inline constexpr std::string_view SHOP_CLOSE = "Dialogs/Holder/DialogShop/Panel/Close";
inline constexpr std::string_view POUCH = "Dialogs/Holder/DialogShop/Panel/Body/List/pack.pouch.t01/Buy";
inline constexpr std::string_view CONFIRM = "PracticeStoreSheet/Sheet/Buttons/Confirm";

inline constexpr std::string_view LEFT_BUBBLE = "Dialogs/Holder/DialogLogbook/Chat/Content/Left/LogbookItemLeft/Bubble";
inline constexpr std::string_view RIGHT_BUBBLE =
    "Dialogs/Holder/DialogLogbook/Chat/Content/Right/LogbookItemRight/Bubble";

} // namespace brindlemoor::testing::paths
