#include "play/event/EventLibraryLoadState.hpp"

#include "engine/Globals.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brakmor {

using engine::G;

EventLibraryLoadState::EventLibraryLoadState(std::string library, Producer nextStateProducer)
    : library(std::move(library)), nextStateProducer(std::move(nextStateProducer)) {
    if (!this->nextStateProducer)
        throw std::invalid_argument("EventLibraryLoadState needs the screen that follows the load");
}

std::shared_ptr<engine::Text> EventLibraryLoadState::makeText(double y, std::string content) const {
    engine::TextFormat format;
    format.font = FONT;
    format.size = FONT_SIZE;
    format.colour = 0xFFFFFF;
    format.align = engine::TextAlign::Center;
    return std::make_shared<engine::Text>(0, y, G().width(), std::move(content), format);
}

void EventLibraryLoadState::create() {
    engine::Screen::create();
    const double height = G().height();
    add(makeText(height * 0.25 - 16, TITLE));
    progressText = makeText(height * 0.5 - 16, "0%");
    add(progressText);

    if (!G().assets) {
        onError(); // no asset system: nothing can load
        return;
    }
    auto pending = G().assets->loadLibrary(library);
    std::weak_ptr<void> token = lifeToken_;
    pending->onProgress([this, token](std::size_t loaded, std::size_t total) {
        if (!token.expired())
            onProgress(loaded, total);
    });
    pending->onComplete([this, token](const auto&) {
        if (!token.expired())
            onComplete();
    });
    pending->onError([this, token](const std::string&) {
        if (!token.expired())
            onError();
    });
}

void EventLibraryLoadState::destroy() {
    lifeToken_.reset();
    engine::Screen::destroy();
}

void EventLibraryLoadState::updatePercent(int percent) {
    if (percent == currentPercent)
        return;
    currentPercent = percent;
    progressText->setText(std::to_string(percent) + "%");
}

void EventLibraryLoadState::onProgress(std::size_t loaded, std::size_t total) {
    if (total == 0)
        return;
    const double fraction = std::min(static_cast<double>(loaded) / static_cast<double>(total), 1.0);
    updatePercent(static_cast<int>(std::floor(fraction * 100 + 0.5)));
}

void EventLibraryLoadState::onComplete() {
    updatePercent(100);
    if (switched_)
        return;
    switched_ = true;
    G().switchScreen(nextStateProducer());
}

void EventLibraryLoadState::onError() {
    if (failureText_)
        return;
    failureText_ = makeText(G().height() * 0.75 - 16, FAILED);
    add(failureText_);
}

} // namespace brakmor
