#pragma once

#include "engine/ui/Catalogue.hpp"

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetRegistry;
}

namespace brakmor {

/// The localisation catalogue: every text the game shows, by key ("$CONTINUE") and context ("ui"), for
/// one locale. The files are text assets of the default library: the index "<folder>index.xml" names
/// the locales and their CSV files (formats in README.md). `init` reads them at once and then calls the
/// completion callback, also when they are missing or malformed: the catalogue then holds what it could
/// read (a malformed row of the texts file costs only that row), every other lookup shows the key itself,
/// and `problems()` says what went wrong, with the file and line.
///
/// It is also the layout toolkit's catalogue (G().catalogue): `text`, `font` and `fontSize` are what the
/// toolkit asks of it. A font is named as its user names it: layouts by face name ("lunatic"), texts drawn
/// in code by asset id; a locale's font rules use the same names. Lookups are const and may be made from
/// any thread once `init` has returned.
class TextCatalogue : public engine::ui::Catalogue {
public:
    using FinishedCallback = std::function<void()>;

    /// Where the catalogue files lie unless told otherwise (an asset-id prefix).
    static constexpr std::string_view DEFAULT_FOLDER = "assets/locales/";

    /// A number for a placeholder: whole numbers in decimal, floats with at most 15 significant digits.
    class Number {
    public:
        template <std::integral T> Number(T value) : text_(std::to_string(value)) {}
        template <std::floating_point T> Number(T value) : text_(fromFloat(static_cast<double>(value))) {}
        const std::string& text() const { return text_; }

    private:
        static std::string fromFloat(double value);
        std::string text_;
    };

    /// Reads the index and the texts of `locale` from `assets` (the files "<folder>index.xml" and the one
    /// the index names), then calls `finished` once.
    void init(const engine::AssetRegistry& assets, std::string locale, const FinishedCallback& finished,
              std::string_view folder = DEFAULT_FOLDER);

    /// The text of `key` in `context`; the key itself when the catalogue has no text for it.
    std::string lookup(std::string_view key, std::string_view context = "ui") const;
    /// The text of `key` in `context`, or nothing.
    std::optional<std::string> find(std::string_view key, std::string_view context = "ui") const;
    /// The toolkit's lookup: the text of `key` in `context`, or nothing.
    std::optional<std::string> text(const std::string& key, const std::string& context) const override;
    /// The font to draw this locale's texts with in place of `font`.
    std::string font(const std::string& font) const override;
    /// The size to draw `font` at in this locale in place of `size`.
    int fontSize(const std::string& font, int size) const override;

    /// For each token in order, every occurrence in `text` is replaced by the value at the same index
    /// (tokens beyond the shorter list are left alone). Replaced values are not scanned again.
    static std::string replace(std::string text, const std::vector<std::string>& tokens,
                               const std::vector<std::string>& values);
    /// The game's text helper: the text of `key` in the context "ui", with "<x>" replaced by the first
    /// number and "<y>" by the second (further numbers are not used).
    std::string uiText(std::string_view key, std::initializer_list<Number> numbers = {}) const;

    bool loaded() const { return loaded_; }
    const std::string& locale() const { return locale_; }
    /// What could not be read, one line each (also written to the log).
    const std::vector<std::string>& problems() const { return problems_; }

private:
    struct FontRule {
        std::string use;
        double sizeScale = 1.0;
    };

    void load(const engine::AssetRegistry& assets, const std::string& folder);
    void readTexts(const std::string& csv, const std::string& id);
    void report(std::string problem);

    std::string locale_;
    bool loaded_ = false;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> texts_;
    std::map<std::string, FontRule, std::less<>> fonts_;
    std::vector<std::string> problems_;
};

} // namespace brakmor
