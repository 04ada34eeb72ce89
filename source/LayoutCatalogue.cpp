/*
 * Adapts TextCatalogue to the layout toolkit. Texts pass straight through, while font faces are
 * turned into asset ids for the lookup and back into faces for the answer.
 */
#include "LayoutCatalogue.hpp"

#include <stdexcept>
#include <vector>

namespace brakmor {

namespace {

constexpr std::string_view kFontFolder = "assets/fonts/";
constexpr std::string_view kFontExtension = ".ttf";

std::string fontId(const std::string& face) {
    return std::string(kFontFolder) + face + std::string(kFontExtension);
}

} // namespace

LayoutCatalogue::LayoutCatalogue(std::shared_ptr<const TextCatalogue> texts) : texts_(std::move(texts)) {
    // Every other method dereferences texts_, so a null catalogue is refused here.
    if (!texts_)
        throw std::invalid_argument("LayoutCatalogue needs a text catalogue");
}

std::optional<std::string> LayoutCatalogue::text(const std::string& key, const std::string& context) const {
    return texts_->find(key, context);
}

std::string LayoutCatalogue::font(const std::string& name) const {
    const std::string use = texts_->font(fontId(name));
    // Only an answer strictly longer than the folder plus the extension maps back to a face. For
    // example, if a rule maps "assets/fonts/lunatic.ttf" to "assets/fonts/other.ttf", then
    // "lunatic" gives "other". An answer outside the folder, or with no face between folder and
    // extension, yields the name that was asked for.
    const bool inFolder = use.size() > kFontFolder.size() + kFontExtension.size() &&
                          use.starts_with(kFontFolder) && use.ends_with(kFontExtension);
    if (!inFolder)
        return name;
    return use.substr(kFontFolder.size(), use.size() - kFontFolder.size() - kFontExtension.size());
}

int LayoutCatalogue::fontSize(const std::string& name, int size) const {
    return texts_->fontSize(fontId(name), size);
}

std::string LayoutCatalogue::uiText(const engine::ui::Catalogue* catalogue, std::string_view key,
                                    std::initializer_list<TextCatalogue::Number> numbers) {
    std::string text = engine::ui::translate(catalogue, std::string(key), "ui");
    std::vector<std::string> values;
    for (const auto& number : numbers)
        values.push_back(number.text());
    return TextCatalogue::replace(std::move(text), {"<x>", "<y>"}, values);
}

} // namespace brakmor
