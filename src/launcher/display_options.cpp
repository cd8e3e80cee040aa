/*
 * Turns option-style arguments into a DisplayOptions record, then settles the window and pixel
 * scale from that record and the environment. ParseDisplayOptions reads the arguments in one pass,
 * and its first failure ends the parse with an Error action whose text the launcher prints.
 * Setting flags stay plain text in the record's store until ApplyDisplaySettings loads them.
 */
#include "launcher/display_options.h"

#include <cctype>

#include "raster/numeric.h"
#include "raster/pixel_scale.h"

namespace quorla {

const char* const kDisplayUsage =
    "usage: quorla --root | --window-id ID  [--players 1-3] [--wickets 3-7] [--speed 1-9] "
    "[--frisky 2-6] [--scale 1-8]\n"
    "       quorla /s | /c | /p ID   (the screen-saver switches)";

namespace {

// "--name" or "-name" to "name"; empty when it is no option at all.
std::string_view OptionName(std::string_view arg) {
  // A lone "-" fails the length test, and "--" is left empty once its dashes are removed, so
  // neither counts as an option.
  if (arg.size() < 2 || arg[0] != '-') return {};
  arg.remove_prefix(arg[1] == '-' ? 2 : 1);
  return arg;
}

}  // namespace

std::optional<uint32_t> ParseWindowId(std::string_view text) {
  int base = 10;
  // The prefix is cut off here and passed on as the base: "0x1F" becomes "1F" in base 16, which is
  // 31.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  return ParseNumber<uint32_t>(text, 1, UINT32_MAX, base);
}

bool IsOptionCommandLine(const std::vector<std::string_view>& args) {
  return !args.empty() && !OptionName(args[0]).empty();
}

DisplayOptions ParseDisplayOptions(const std::vector<std::string_view>& args) {
  DisplayOptions o;
  // This moves o out, so a caller must return the result at once and not touch o again.
  auto fail = [&o](std::string message) {
    o.action = DisplayOptions::Action::Error;
    o.error = std::move(message);
    return std::move(o);
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    std::string_view name = OptionName(arg);
    if (name.empty()) return fail("unexpected argument '" + std::string(arg) + "'");
    // "--speed=7" as well as "--speed 7".
    std::optional<std::string_view> inlineValue;
    // Only the first '=' splits. "--speed=" gives a present but empty value, so the next argument
    // is not consumed for it.
    if (const size_t eq = name.find('='); eq != std::string_view::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    // Taking the next argument advances the loop's i, so a branch may call this only once. A
    // following argument is taken even if it starts with a dash.
    auto value = [&]() -> std::optional<std::string_view> {
      if (inlineValue) return inlineValue;
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    // The two dashes are put back so that "-speed" and "--speed" find the same setting.
    const SettingKey* key = SettingOfFlag("--" + std::string(name));
    if (name == "root" && !inlineValue) {
      o.root = true;
    } else if (name == "window-id") {
      const auto text = value();
      if (!text) return fail("option '" + std::string(arg) + "' needs a window id");
      o.windowId = ParseWindowId(*text);
      if (!o.windowId) return fail("'" + std::string(*text) + "' is no window id");
    } else if (name == "scale") {
      const auto text = value();
      if (!text) return fail("option '" + std::string(arg) + "' needs a value");
      // Repaired as the settings are: a bad value is the default, no scale forced.
      o.scale = ParseScale(*text);
    } else if (key) {
      const auto text = value();
      if (!text) return fail("option '" + std::string(arg) + "' needs a value");
      o.settings.values[std::string(key->key)] = std::string(*text);
    } else if ((name == "help" || name == "h") && !inlineValue) {
      // Parsing stops here, so later arguments go unread and no window has to be named.
      o.action = DisplayOptions::Action::Help;
      return o;
    } else if (name == "version" && !inlineValue) {
      o.action = DisplayOptions::Action::Version;
      return o;
    } else {
      return fail("unknown option '" + std::string(arg) + "'");
    }
  }
  if (!o.root && !o.windowId) return fail("give --root or --window-id ID to draw into a window");
  return o;
}

std::optional<uint32_t> DisplayTarget(const DisplayOptions& options,
                                      const char* xscreensaverWindow) {
  if (options.windowId) return *options.windowId;
  if (xscreensaverWindow && *xscreensaverWindow) return ParseWindowId(xscreensaverWindow);
  // ParseWindowId never yields 0, so 0 is free to stand for the root window.
  return 0;
}

int DisplayScale(const DisplayOptions& options, const char* quorlaScale, double dpi, int w, int h) {
  if (options.scale) return *options.scale;
  if (quorlaScale)
    if (const auto n = ParseScale(quorlaScale)) return *n;
  return ScaleFor(dpi, w, h);
}

void ApplyDisplaySettings(DisplayOptions& options) {
  LoadSettings(options.settings);
}

}  // namespace quorla
