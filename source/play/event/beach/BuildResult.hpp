#pragma once

#include "engine/data/Record.hpp"

namespace brakmor {

/// What the build phase hands back on Continue: a dynamic record with one field, "pointsSpent" (Int).
/// Readers take it by name, an absent field counting 0: toInt(field(result, "pointsSpent")).
using BuildResult = engine::data::Record;

} // namespace brakmor
