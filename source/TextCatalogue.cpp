/*
 * Loads one locale's texts and font rules from text assets and answers lookups on them. `init`
 * resets all state; `load` reads the XML index, finds the locale's entry, collects its font rules
 * and passes the named CSV to `readTexts`, which fills a context-to-key-to-text map. Every problem
 * goes through `report`, which logs it and keeps it; a problem that leaves nothing further to read
 * ends loading instead of throwing. Lookups read the two maps, whose transparent comparators let
 * string_view keys be searched without building strings, and `replace` and `uiText` fill
 * placeholders in a found text.
 */
#include "TextCatalogue.hpp"

#include "engine/assets/AssetPath.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "engine/data/CsvSplitter.hpp"
#include "engine/data/Record.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <utility>

namespace brakmor {

namespace {

// The order pairs with the numbers given to `uiText`: the first fills "<x>", the second "<y>".
const std::vector<std::string> kPlaceholders = {"<x>", "<y>"};
// Compared field by field with vector equality, so the header must match exactly, case included.
const std::vector<std::string> kHeader = {"key", "context", "text"};

} // namespace

std::string TextCatalogue::Number::fromFloat(double value) {
    return engine::data::toText(value);
}

void TextCatalogue::init(const engine::AssetRegistry& assets, std::string locale,
                         const FinishedCallback& finished, std::string_view folder) {
    // Clearing everything makes a second `init` start from nothing rather than merge with the last
    // locale.
    locale_ = std::move(locale);
    texts_.clear();
    fonts_.clear();
    problems_.clear();
    load(assets, engine::normaliseRootPath(std::string(folder)));
    // Set even when loading reported problems, so `loaded()` means finished, not succeeded.
    loaded_ = true;
    if (finished)
        finished();
}

void TextCatalogue::load(const engine::AssetRegistry& assets, const std::string& folder) {
    const std::string indexId = folder + "index.xml";
    std::string index;
    try {
        // Any exception from the registry becomes a reported problem; the catalogue then stays
        // empty and every lookup shows its key.
        index = assets.text(indexId);
    } catch (const std::exception& e) {
        report(e.what());
        return;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(index.data(), index.size());
    if (!parsed) {
        report(indexId + ": " + parsed.description() + " at byte " + std::to_string(parsed.offset));
        return;
    }
    const pugi::xml_node root = document.child("locales");
    if (!root) {
        report(indexId + ": no <locales> element");
        return;
    }
    // The first `<locale>` child whose `id` matches is taken.
    const pugi::xml_node entry = root.find_child_by_attribute("locale", "id", locale_.c_str());
    if (!entry) {
        report(indexId + ": no locale \"" + locale_ + "\"");
        return;
    }
    // The file name comes from the asset data and is checked against the folder before being
    // joined to it; when the check fails nothing further loads, font rules included, since they
    // are read after it.
    const std::string file = entry.attribute("file").as_string();
    try {
        engine::checkPathBelowRoot(file, indexId + ", locale \"" + locale_ + "\"");
    } catch (const std::runtime_error& e) {
        report(e.what());
        return;
    }
    for (const pugi::xml_node font : entry.children("font")) {
        const std::string id = font.attribute("id").as_string();
        // `use` defaults to the id itself and `sizeScale` to 1.0, so a rule with only an id and a
        // scale keeps the face and only resizes it.
        FontRule rule{font.attribute("use").as_string(id.c_str()),
                      font.attribute("sizeScale").as_double(1.0)};
        if (id.empty() || rule.use.empty() || !std::isfinite(rule.sizeScale) || rule.sizeScale <= 0) {
            report(indexId + ": a <font> of locale \"" + locale_ + "\" needs an id, a font to use and a " +
                   "positive sizeScale");
            continue;
        }
        // `emplace` keeps the first rule for a repeated id; later ones are dropped without a
        // report.
        fonts_.emplace(id, std::move(rule));
    }

    const std::string textsId = folder + file;
    try {
        // The font rules already stored stay when the texts file cannot be read or parsed.
        readTexts(assets.text(textsId), textsId);
    } catch (const std::exception& e) {
        report(e.what());
    }
}

void TextCatalogue::readTexts(const std::string& csv, const std::string& id) {
    // Rows the splitter rejects are reported, and the remaining rows are still read.
    const auto split = engine::data::CsvSplitter::split(csv);
    for (const auto& bad : split.badRows)
        report(id + " line " + std::to_string(bad.line) + ": " + bad.reason + "; the row is skipped");
    const auto& rows = split.rows;
    std::size_t first = 0;
    if (!rows.empty() && rows.front().line == 1 && rows.front().fields == kHeader)
        first = 1;
    else
        report(id + ": the first row must be \"key,context,text\"; the rows are read as texts all the same");
    for (std::size_t i = first; i < rows.size(); ++i) {
        const auto& row = rows[i].fields;
        const std::string where = id + " line " + std::to_string(rows[i].line);
        // Comment rows are skipped before the field count is checked, so a comment may have any
        // number of fields.
        if (row.front().starts_with('#'))
            continue; // a comment
        if (row.size() != 3) {
            report(where + ": " + std::to_string(row.size()) + " fields instead of 3; the row is skipped");
            continue;
        }
        const std::string& key = row[0];
        const std::string& context = row[1];
        if (key.empty() || context.empty()) {
            report(where + ": no key or no context; the row is skipped");
            continue;
        }
        // An empty text is not stored, so a later row with the same key and context is taken
        // without a duplicate report.
        if (row[2].empty())
            continue; // not written yet: the key shows
        // `operator[]` creates the context's map on first use; `emplace` keeps the first text for
        // a repeated key.
        if (!texts_[context].emplace(key, row[2]).second)
            report(where + ": \"" + key + "\" in \"" + context + "\" is given twice; the first text stays");
    }
}

void TextCatalogue::report(std::string problem) {
    std::cerr << "Texts: " << problem << '\n';
    problems_.push_back(std::move(problem));
}

// The two levels are searched in turn; there is no fallback to another context.
std::optional<std::string> TextCatalogue::find(std::string_view key, std::string_view context) const {
    const auto inContext = texts_.find(context);
    if (inContext == texts_.end())
        return std::nullopt;
    const auto text = inContext->second.find(key);
    if (text == inContext->second.end())
        return std::nullopt;
    return text->second;
}

// A missing text shows the key as given, such as "$CONTINUE".
std::string TextCatalogue::lookup(std::string_view key, std::string_view context) const {
    return find(key, context).value_or(std::string(key));
}

std::optional<std::string> TextCatalogue::text(const std::string& key, const std::string& context) const {
    return find(key, context);
}

std::string TextCatalogue::font(const std::string& font) const {
    const auto rule = fonts_.find(font);
    // A font with no rule is drawn as named.
    return rule == fonts_.end() ? font : rule->second.use;
}

int TextCatalogue::fontSize(const std::string& font, int size) const {
    const auto rule = fonts_.find(font);
    if (rule == fonts_.end())
        return size;
    // Scaled and rounded half up: size 12 with scale 1.3 gives 15.6 + 0.5 = 16.1, floored to 16;
    // an unknown font keeps its size.
    return engine::data::toInt(std::floor(size * rule->second.sizeScale + 0.5));
}

std::string TextCatalogue::replace(std::string text, const std::vector<std::string>& tokens,
                                   const std::vector<std::string>& values) {
    // Tokens or values beyond the shorter list are ignored.
    const std::size_t count = std::min(tokens.size(), values.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& token = tokens[i];
        // An empty token would match at every position, so it is skipped.
        if (token.empty())
            continue;
        std::size_t at = text.find(token);
        while (at != std::string::npos) {
            text.replace(at, token.size(), values[i]);
            // The search resumes after the inserted value: "a<x>b" with "<x>" replaced by "<x>"
            // gives "a<x>b" once and stops.
            at = text.find(token, at + values[i].size());
        }
    }
    return text;
}

std::string TextCatalogue::uiText(std::string_view key, std::initializer_list<Number> numbers) const {
    std::vector<std::string> values;
    for (const Number& number : numbers) {
        // At most two numbers are used, one per placeholder.
        if (values.size() == kPlaceholders.size())
            break;
        values.push_back(number.text());
    }
    // Placeholders without a number stay as written: one number leaves "<y>" in the text.
    return replace(lookup(key, "ui"), kPlaceholders, values);
}

} // namespace brakmor
