// What the page's settings form shows, from the dialog's control table and the one
// settings table, as JSON for its script.
#pragma once

#include <string>

namespace quorla {

// One object a row, in the dialog's order: "key" (the setting's), "store" (its
// localStorage key), "param" (its address name), "caption" ("&" before the access
// key), "low", "high", "def", "range" (the range label, empty where there is none)
// and "names" (the activity row's name of every value, else empty).
std::string FormRowsJson();
// {"Speed":5,...}: the four values in play.
std::string ValuesJson();

}  // namespace quorla
