/*
 * Both texts are built by plain string appending. The form walks the dialog's rows and joins each
 * row's controls with its entry in the settings table; the values come through the table's
 * pointers at the time of the call. No state is kept between calls.
 */
#include "platform/web/settings_form.h"

#include <string_view>

#include "config/config_dialog.h"
#include "platform/web/web_settings.h"
#include "settings/settings.h"

namespace quorla {

namespace {

// Only the quote and the backslash are escaped, so the text must hold no control characters.
std::string Quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out += '"';
}

}  // namespace

std::string FormRowsJson() {
  std::string json = "[";
  for (int r = 0; r < kRowCount; ++r) {
    const Row row = static_cast<Row>(r);
    const SettingId id = SettingOfRow(row);
    const SettingKey& key = SettingFor(id);
    // Each caption label stands just before its bar in tab order; a range label
    // shares the caption's line.
    const ControlSpec& caption = kDialogControls[static_cast<size_t>(BarControl(row) - 1)];
    std::string_view range;
    // Equal tops tie a range label to its row; a row without one keeps the empty text.
    for (const ControlSpec& c : kDialogControls)
      if (c.kind == ControlKind::RangeLabel && c.top == caption.top) range = c.text;
    std::string names;
    if (id == SettingId::Frisky)
      for (int16_t v = key.low; v <= key.high; ++v)
        names += (names.empty() ? "" : ",") + Quoted(ActivityLevelName(v));
    json += r ? ",{" : "{";
    json += "\"key\":" + Quoted(key.key);
    json += ",\"store\":" + Quoted(WebSettingsStore::StorageKey(key.key));
    json += ",\"param\":" + Quoted(WebSettingsStore::ParamName(key.key));
    json += ",\"caption\":" + Quoted(caption.text);
    json += ",\"low\":" + std::to_string(key.low) + ",\"high\":" + std::to_string(key.high);
    json += ",\"def\":" + std::to_string(key.def) + ",\"range\":" + Quoted(range);
    json += ",\"names\":[" + names + "]}";
  }
  return json += "]";
}

std::string ValuesJson() {
  std::string json = "{";
  // A size above 1 means something already follows the brace, so the first entry gets no comma.
  for (const SettingKey& k : kSettingKeys)
    json += (json.size() > 1 ? "," : "") + Quoted(k.key) + ":" + std::to_string(*k.variable);
  return json += "}";
}

}  // namespace quorla
