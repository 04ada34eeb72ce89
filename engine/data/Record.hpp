#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::data {

/// A dynamic record (stage files, the save record, JSON replies): fields read and written by name, kept
/// in the order they were first set, since that order is written out.
using Record = nlohmann::ordered_json;

/// The field `key` of `record`; null when the field is absent or `record` is not a record.
const Record& field(const Record& record, std::string_view key);

/// A value where a number is expected: a number as it is; null and every other kind read 0.
double toNumber(const Record& value);

/// Int conversion: cuts toward zero. Not-a-number gives 0; values beyond the 32-bit range (infinities
/// included) give the nearest end of that range.
std::int32_t toInt(double value);
std::int32_t toInt(const Record& value);

/// Text conversion: at most 15 significant digits ("1", "0.2", "1e+20"); "nan", "inf" and "-inf" for the
/// non-finite values.
std::string toText(double value);
/// Text conversion of any value: integers in decimal, floats as above, "true"/"false", "null" for
/// null, a text as itself, lists and records as compact JSON.
std::string toText(const Record& value);

/// The shortest of the 15- and 17-significant-digit texts of a finite `value` that reads back exactly.
std::string exactText(double value);

} // namespace engine::data
