#pragma once

#include "engine/ui/Catalogue.hpp"

#include <map>
#include <string>

namespace shot {

/// The few texts the sample layout looks up, so its "$" keys show as words.
class SampleCatalogue : public engine::ui::Catalogue {
public:
    std::optional<std::string> text(const std::string& key, const std::string& context) const override {
        static const std::map<std::string, std::string> texts{
            {"$PAUSED", "Paused"}, {"$CONTINUE", "Continue"}, {"$SETTINGS", "Settings"}, {"$EXIT", "Exit"}};
        const auto it = texts.find(key);
        if (context != "ui" || it == texts.end())
            return std::nullopt;
        return it->second;
    }
};

} // namespace shot
