// The names Quorla is known by outside the program: where the settings are stored,
// and the window captions by which one copy finds another (a second dialog or
// saver) and the display settings window it sits over.
#pragma once

#include <string_view>

namespace quorla {

inline constexpr std::string_view kSettingsApplication = "Morvane";
inline constexpr std::string_view kSettingsSection = "Quorla";

inline constexpr std::string_view kConfigCaption = "Quorla Configure";
// The dialog's own message boxes: not its caption, which a second start looks for.
inline constexpr std::string_view kMessageCaption = "Quorla";
inline constexpr std::string_view kSaverCaption = "Quorla Screen Saver";
inline constexpr std::string_view kHostCaption = "Display Properties";
inline constexpr std::string_view kApplicationTitle = "SCRNSAVE:Quorla";

// The switch with which a saver starts its follower on a further monitor.
inline constexpr std::string_view kFollowerSwitch = "--quorla-follower";

}  // namespace quorla
