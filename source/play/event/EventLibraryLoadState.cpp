/*
 * Loads an event's asset library while showing a percentage, then switches to the produced screen
 * or shows the failure with a way back. create builds the texts and the back action and wires the
 * loader's callbacks. Each callback holds a weak copy of lifeToken_, which destroy resets first,
 * so callbacks arriving later do nothing. onComplete runs the optional check before the switch,
 * and anything it throws goes to onError. onError lays out the failure line, the hint at the
 * bottom and the fitted reason between them. update watches the back action only once failureText_
 * exists.
 */
#include "play/event/EventLibraryLoadState.hpp"

#include "MainMenuState.hpp"

#include "engine/Globals.hpp"
#include "engine/TextWrap.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "engine/input/ActionInputDigitalPointerPress.hpp"
#include "engine/input/InputRegistry.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <stdexcept>

namespace brakmor {

using engine::G;

EventLibraryLoadState::EventLibraryLoadState(std::string library, Producer nextStateProducer, Check check)
    : library(std::move(library)), nextStateProducer(std::move(nextStateProducer)), check_(std::move(check)) {
    // Refused here, at construction, rather than when the load completes and the producer would be
    // called.
    if (!this->nextStateProducer)
        throw std::invalid_argument("EventLibraryLoadState needs the screen that follows the load");
}

std::shared_ptr<engine::Text> EventLibraryLoadState::makeText(double y, std::string content, int size,
                                                              std::uint32_t colour, double margin,
                                                              int lineSpacing) const {
    engine::TextFormat format;
    format.font = FONT;
    format.size = size;
    format.colour = colour;
    format.lineSpacing = lineSpacing;
    format.align = engine::TextAlign::Center;
    // The field spans the width minus a margin on each side: on a 320-pixel screen with margin 24,
    // it starts at x 24 and is 272 wide.
    return std::make_shared<engine::Text>(margin, y, G().width() - 2 * margin, std::move(content), format);
}

void EventLibraryLoadState::create() {
    engine::Screen::create();
    const double height = G().height();
    add(makeText(height * 0.25 - 16, TITLE));
    progressText = makeText(height * 0.5 - 16, "0%");
    add(progressText);

    using engine::InputPhase;
    actions_ = std::make_shared<engine::ActionSet>("eventLoad");
    G().inputs->add(actions_, this);
    backAction_ = actions_->add(std::make_shared<engine::DigitalAction>("back"));
    backAction_->add(std::make_shared<engine::ActionInputDigitalPointerPress>())
        .addKey(engine::Key::Escape, InputPhase::JustReleased);

    if (!G().assets) {
        // Failing before any load still sets failureText_, so the back action works and the player
        // can leave.
        onError("there is no asset system"); // nothing can load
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
    pending->onError([this, token](const std::string& reason) {
        if (!token.expired())
            onError(reason);
    });
}

void EventLibraryLoadState::update(double elapsed) {
    engine::Screen::update(elapsed);
    // leaving_ prevents a second switch if the action fires again before the screen changes.
    if (failureText_ && !leaving_ && backAction_->triggered()) {
        leaving_ = true;
        G().switchScreen(std::make_shared<MainMenuState>());
    }
}

void EventLibraryLoadState::destroy() {
    // Reset first, so any callback arriving during or after the teardown sees an expired token.
    lifeToken_.reset();
    if (actions_) {
        // The globals are looked up with find and checked, so destroy also works when no globals
        // or input registry exist.
        if (auto* g = engine::Globals::find(); g && g->inputs)
            g->inputs->remove(actions_);
        actions_->destroy();
    }
    engine::Screen::destroy();
}

void EventLibraryLoadState::updatePercent(int percent) {
    // Setting the same text again is skipped, so repeated reports of one percentage cost nothing.
    if (percent == currentPercent)
        return;
    currentPercent = percent;
    progressText->setText(std::to_string(percent) + "%");
}

void EventLibraryLoadState::onProgress(std::size_t loaded, std::size_t total) {
    if (total == 0)
        return;
    // Example: 3 of 8 gives 0.375, and 37.5 + 0.5 floored is 38%. A report of 9 of 8 is clamped to
    // 100%.
    const double fraction = std::min(static_cast<double>(loaded) / static_cast<double>(total), 1.0);
    updatePercent(static_cast<int>(std::floor(fraction * 100 + 0.5)));
}

void EventLibraryLoadState::onComplete() {
    // After a failure, or after the switch, completion is ignored, so the producer runs at most
    // once.
    if (switched_ || failureText_)
        return;
    if (check_) {
        // Whatever a check throws fails the load: nothing of it may reach the program's error handler.
        try {
            check_();
        } catch (const std::exception& error) {
            onError(error.what());
            return;
        } catch (...) {
            onError(UNKNOWN_CHECK_FAILURE);
            return;
        }
    }
    updatePercent(100);
    // switched_ is set before the switch, so a completion reported during it cannot call the
    // producer again.
    switched_ = true;
    G().switchScreen(nextStateProducer());
}

std::string EventLibraryLoadState::fitWords(const std::string& reason, double field) const {
    // One line as wide as its text, in the reason's format, measures every word.
    auto probe = makeText(0, "", DETAIL_FONT_SIZE);
    probe->setFieldWidth(0);
    auto lineWidth = [&probe](const std::string& text) {
        probe->setText(text);
        return probe->textWidth();
    };
    std::string out;
    std::size_t at = 0;
    while (at < reason.size()) {
        // find gives npos after the last space; the min turns that into the end, so the last word
        // runs to the end.
        const std::size_t space = std::min(reason.find(' ', at), reason.size());
        const std::string word = reason.substr(at, space - at);
        const double width = lineWidth(word);
        if (width <= field) {
            out += word;
        } else {
            // Its end, where a path has the file name: as many last characters as fit after "...".
            const std::size_t characters = engine::countCharacters(word);
            // The first guess is proportional: a word of 40 characters and 400 pixels in a
            // 272-pixel field keeps 27. The loop then drops characters until "..." and the tail
            // fit, down to "..." alone.
            auto keep = static_cast<std::size_t>(static_cast<double>(characters) * field / width);
            std::string shortened = "..." + std::string(engine::lastCharacters(word, keep));
            while (keep > 0 && lineWidth(shortened) > field)
                shortened = "..." + std::string(engine::lastCharacters(word, --keep));
            out += shortened;
        }
        // Single spaces between words are kept. Two spaces in a row give an empty word, which fits
        // and keeps both spaces.
        if (space < reason.size())
            out += ' ';
        // After the last word, `space` equals the size, so `at` passes the end and the loop stops.
        at = space + 1;
    }
    return out;
}

void EventLibraryLoadState::onError(const std::string& reason) {
    // Only the first failure is shown and logged; later ones return here.
    if (failureText_)
        return;
    std::cerr << "Event library \"" << library << "\": loading failed: " << reason << '\n';
    const double height = G().height();
    failureText_ = makeText(height * 0.75 - 16, FAILED);
    add(failureText_);

    backText_ = makeText(0, BACK_HINT, DETAIL_FONT_SIZE, 0xA0A0A0, DETAIL_MARGIN);
    // The hint's own measured height puts it at the bottom, HINT_BOTTOM_MARGIN above the edge.
    backText_->y = height - backText_->height - HINT_BOTTOM_MARGIN;

    // The reason, wrapped to the screen between the failure line and the hint.
    const double top = failureText_->y + failureText_->height;
    const double room = backText_->y - top;
    // The reason is cut at MAX_REASON_CHARACTERS characters, and " ..." shows that it was cut.
    std::string shown(engine::firstCharacters(reason, MAX_REASON_CHARACTERS));
    if (shown.size() < reason.size())
        shown += " ...";
    reasonText_ = makeText(top, fitWords(shown, G().width() - 2 * DETAIL_MARGIN), DETAIL_FONT_SIZE, 0xFFFFFF,
                           DETAIL_MARGIN, REASON_LINE_SPACING);
    // Longer than any reason the game gives: cut at a word (the log has it whole).
    shown = reasonText_->text();
    // Each pass drops the last word, or cuts a single remaining word to three quarters of its
    // characters. It stops once the text fits the room or nothing is left.
    while (reasonText_->height > room && !shown.empty()) {
        const std::size_t space = shown.find_last_of(' ');
        shown = space == std::string::npos
                    ? std::string(engine::firstCharacters(shown, engine::countCharacters(shown) * 3 / 4))
                    : shown.substr(0, space);
        reasonText_->setText(shown + " ...");
    }
    add(reasonText_);
    add(backText_);
}

} // namespace brakmor
