// xscreensaver builds its settings page for Quorla from the installed XML: every
// control's range, default and command-line piece must be what the program takes.
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <map>
#include <string>
#include <vector>

#include "launcher/display_options.h"

namespace quorla {
namespace {

// One start tag of the config. Attribute values stay text, so callers convert numbers themselves,
// and attrs.at() throws, failing the test, when an expected attribute is absent.
struct Element {
  std::string name;
  std::map<std::string, std::string> attrs;
  std::string parent;
};

// Flattens the XML into a list in document order, so entry 0 is the root element. Nesting survives
// only as each element's parent name.
std::vector<Element> ReadConfig() {
  QFile f(QUORLA_XSCREENSAVER_XML);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << QUORLA_XSCREENSAVER_XML;
  QXmlStreamReader xml(&f);
  std::vector<Element> out;
  std::vector<std::string> stack;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      Element e;
      e.name = xml.name().toString().toStdString();
      for (const auto& a : xml.attributes())
        e.attrs[a.name().toString().toStdString()] = a.value().toString().toStdString();
      // Read the stack before pushing this element, or it would be its own parent. The root finds
      // the stack empty and gets "".
      e.parent = stack.empty() ? "" : stack.back();
      out.push_back(e);
      stack.push_back(e.name);
    } else if (token == QXmlStreamReader::EndElement) {
      // A self-closing tag also yields an EndElement, so each push is matched by one pop.
      stack.pop_back();
    }
  }
  // atEnd() also turns true on a parse error; without this check a malformed file would pass as a
  // shorter list.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return out;
}

// Splits on spaces only; quotes have no special meaning. Runs of spaces give no empty words: for
// "a  b", i goes 0, 2, 3, and at 2 the word is empty and skipped.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    const size_t j = text.find(' ', i);
    const size_t end = j == std::string::npos ? text.size() : j;
    if (end > i) words.push_back(text.substr(i, end - i));
    i = end + 1;
  }
  return words;
}

// The live value of key after running with these arguments (after --root).
int Runs(const SettingKey& key, std::vector<std::string> args) {
  args.insert(args.begin(), "--root");
  // The views point into args, so they are built after the insert, which may move the strings, and
  // args must outlive their use.
  const std::vector<std::string_view> views(args.begin(), args.end());
  DisplayOptions o = ParseDisplayOptions(views);
  EXPECT_EQ(o.action, DisplayOptions::Action::Run) << o.error;
  // Clears what an earlier call left behind: a setting that ApplyDisplaySettings doesn't write
  // reads back as -1.
  for (int i = 0; i < kSettingKeyCount; ++i) *SettingKeys()[i].variable = -1;
  ApplyDisplaySettings(o);
  return *key.variable;
}

// Returns a pointer into the settings table, or nullptr when no setting has this flag. The match
// is exact.
const SettingKey* KeyOfFlag(const std::string& flag) {
  for (int i = 0; i < kSettingKeyCount; ++i)
    if (SettingFlag(SettingKeys()[i]) == flag) return &SettingKeys()[i];
  return nullptr;
}

int DefaultOf(const SettingKey& k) {
  return k.def;
}

TEST(XscreensaverConfig, NamesTheProgramAndRunsItOnTheDaemonsWindow) {
  const auto config = ReadConfig();
  ASSERT_FALSE(config.empty());
  EXPECT_EQ(config[0].name, "screensaver");
  EXPECT_EQ(config[0].attrs.at("name"), "quorla");
  EXPECT_EQ(config[0].attrs.at("_label"), "Quorla");
  int commands = 0, descriptions = 0;
  for (const Element& e : config) {
    if (e.name == "command") {
      ++commands;
      // Parsed exactly as written, without the --root that Runs() adds, so the root check below
      // depends on the XML itself.
      std::vector<std::string> w = Words(e.attrs.at("arg"));
      const std::vector<std::string_view> views(w.begin(), w.end());
      const DisplayOptions o = ParseDisplayOptions(views);
      EXPECT_EQ(o.action, DisplayOptions::Action::Run) << o.error;
      EXPECT_TRUE(o.root);
    }
    if (e.name == "_description") ++descriptions;
  }
  EXPECT_EQ(commands, 1);
  EXPECT_EQ(descriptions, 1);
}

TEST(XscreensaverConfig, EverySettingHasOneControlWithTheProgramsRangeAndDefault) {
  std::map<std::string, int> controls;  // setting key -> controls that set it
  for (const Element& e : ReadConfig()) {
    if (e.name != "number") continue;
    SCOPED_TRACE(e.attrs.at("id"));
    EXPECT_EQ(e.attrs.at("type"), "spinbutton");
    const auto arg = Words(e.attrs.at("arg"));
    ASSERT_EQ(arg.size(), 2u);
    EXPECT_EQ(arg[1], "%");
    const SettingKey* k = KeyOfFlag(arg[0]);
    ASSERT_NE(k, nullptr) << arg[0] << " sets no setting";
    // Tallied here for number controls and once below for the menu; the loop at the end expects 1
    // for each setting.
    ++controls[std::string(k->key)];
    const int low = std::stoi(e.attrs.at("low")), high = std::stoi(e.attrs.at("high"));
    const int def = std::stoi(e.attrs.at("default"));
    EXPECT_EQ(low, k->low);
    EXPECT_EQ(high, k->high);
    EXPECT_EQ(def, DefaultOf(*k));
    // Each value of the range is taken as it is; one step outside is repaired to
    // the default, and the default is what runs when the page leaves the flag out.
    for (int v = low; v <= high; ++v) EXPECT_EQ(Runs(*k, {arg[0], std::to_string(v)}), v);
    EXPECT_EQ(Runs(*k, {arg[0], std::to_string(low - 1)}), def);
    EXPECT_EQ(Runs(*k, {arg[0], std::to_string(high + 1)}), def);
    EXPECT_EQ(Runs(*k, {}), def);
  }
  std::vector<std::string> names;
  const SettingKey* selected = nullptr;
  // position is the entry's zero-based place in the menu, so the third entry must set low + 2.
  int withoutArg = 0, position = 0, defaultPosition = -1;
  for (const Element& e : ReadConfig()) {
    if (e.name != "option" || e.parent != "select") continue;
    names.push_back(e.attrs.at("_label"));
    if (!e.attrs.contains("arg-set")) {
      ++withoutArg;
      // The default entry has no flag to run, but still takes a place: if it is third,
      // defaultPosition is 2 and the next entry is checked against low + 3.
      defaultPosition = position++;
      continue;
    }
    const auto arg = Words(e.attrs.at("arg-set"));
    ASSERT_EQ(arg.size(), 2u) << e.attrs.at("arg-set");
    const SettingKey* k = KeyOfFlag(arg[0]);
    ASSERT_NE(k, nullptr) << arg[0];
    if (selected) {
      EXPECT_EQ(selected, k) << "one switch for the whole menu";
    }
    selected = k;
    // The menu runs through the range in order, one value per entry.
    EXPECT_EQ(Runs(*k, {arg[0], arg[1]}), k->low + position) << e.attrs.at("_label");
    ++position;
  }
  ASSERT_NE(selected, nullptr);
  // The whole menu counts as one control, however many options it has.
  ++controls[std::string(selected->key)];
  // The menu has no heading in the settings page: each entry names what it sets.
  EXPECT_EQ(names,
            (std::vector<std::string>{"Sleepy hedgehogs", "Calm hedgehogs", "Average hedgehogs",
                                      "Itchy hedgehogs", "Frisky hedgehogs"}));
  EXPECT_EQ(withoutArg, 1) << "exactly the default goes without a flag";
  // position now equals the number of entries, so the five labels above require a range of five
  // values.
  EXPECT_EQ(position, selected->high - selected->low + 1);
  EXPECT_EQ(selected->low + defaultPosition, DefaultOf(*selected));
  // Indexing the map gives 0 for a setting without a control, so a missing one fails here just as
  // a duplicate does.
  for (int i = 0; i < kSettingKeyCount; ++i)
    EXPECT_EQ(controls[std::string(SettingKeys()[i].key)], 1) << SettingKeys()[i].key;
}

}  // namespace
}  // namespace quorla
