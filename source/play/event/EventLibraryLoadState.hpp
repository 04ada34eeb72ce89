#pragma once

#include "engine/Screen.hpp"
#include "engine/Text.hpp"
#include "engine/input/ActionSet.hpp"
#include "engine/input/DigitalAction.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace brakmor {

/// The screen between the mode selection and an event's play screen: it loads the asset library of the
/// event, shows "Loading..." and a percentage meanwhile, and switches to the screen that the producer makes
/// once the library is ready. The library's loader checks what it can of each asset by its type; a check
/// given to the screen then checks what only the event knows (its stage files, say) before the switch, and
/// its failure counts as the load's, whatever it throws. A load that fails adds "Loading Failed!", the
/// reason under it (smaller, whole, wrapped to the screen; also written to the log) and a line saying how to
/// go back: a click, a tap or Escape then leads to a new main menu. Until a failure the screen takes no
/// input; a click or a tap counts only where and when a button would take it (an impatient second click on
/// the mode selection's button does not skip the failure).
///
/// Rules chosen here:
/// - A progress report with a total of 0 leaves the percentage unchanged (it says nothing about progress);
///   percentages are kept within 0 to 100.
/// - The load's callbacks reach the screen only until it is destroyed; the producer is called once.
/// - The reason shows whole between the failure line and the hint, in up to three lines; only a word wider
///   than a line (a long path) loses its start, and only a reason longer than any the game gives (more
///   lines, or past MAX_REASON_CHARACTERS) is cut at a word with " ...".
class EventLibraryLoadState : public engine::Screen {
public:
    using Producer = std::function<std::shared_ptr<engine::Screen>()>;
    /// Throws, with the reason, when the loaded library cannot serve the next screen.
    using Check = std::function<void()>;

    static constexpr const char* TITLE = "Loading...";
    static constexpr const char* FAILED = "Loading Failed!";
    static constexpr const char* BACK_HINT = "Click, tap or press Escape to return to the menu";
    static constexpr const char* FONT = "assets/fonts/lunatic.ttf";
    static constexpr int FONT_SIZE = 32;
    /// The reason shown when a check throws something that is no std::exception.
    static constexpr const char* UNKNOWN_CHECK_FAILURE = "the check of the loaded assets failed";
    /// The reason and the hint under the failure line.
    static constexpr int DETAIL_FONT_SIZE = 16;
    /// Between the tops of the reason's lines: closer than the font's own 24, so that three lines fit.
    static constexpr int REASON_LINE_SPACING = 19;
    /// More of a reason is never shown.
    static constexpr std::size_t MAX_REASON_CHARACTERS = 600;
    /// Left and right of the reason's and the hint's field.
    static constexpr double DETAIL_MARGIN = 24;
    /// Under the hint.
    static constexpr double HINT_BOTTOM_MARGIN = 2;

    /// `nextStateProducer` must be given; `check`, when given, runs once the library has loaded.
    EventLibraryLoadState(std::string library, Producer nextStateProducer, Check check = {});

    /// The texts, then the load of `library` with the progress, completion and error callbacks.
    void create() override;
    /// After a failure: back to the main menu on a click, a tap or Escape.
    void update(double elapsed) override;
    void destroy() override;

    /// Shows `percent` followed by "%", unless it is the percentage shown already.
    void updatePercent(int percent);
    void onProgress(std::size_t loaded, std::size_t total);
    /// The check, then 100% and the switch to the produced screen; a failed check goes to onError.
    void onComplete();
    /// Adds the failure line, the reason and the way back; logs the reason.
    void onError(const std::string& reason);
    /// `reason` with each word wider than `field` pixels replaced by "..." and as much of the word's end as
    /// fits.
    std::string fitWords(const std::string& reason, double field) const;

    std::string library;
    Producer nextStateProducer;
    std::shared_ptr<engine::Text> progressText;
    int currentPercent = 0;

    /// The failure line, once the load has failed.
    const std::shared_ptr<engine::Text>& failureText() const { return failureText_; }
    /// The reason under it, once the load has failed.
    const std::shared_ptr<engine::Text>& reasonText() const { return reasonText_; }
    /// The line that says how to go back, once the load has failed.
    const std::shared_ptr<engine::Text>& backText() const { return backText_; }

private:
    /// A centred text of the playfield's width at `y`.
    std::shared_ptr<engine::Text> makeText(double y, std::string content, int size = FONT_SIZE,
                                           std::uint32_t colour = 0xFFFFFF, double margin = 0,
                                           int lineSpacing = 0) const;

    Check check_;
    std::shared_ptr<engine::Text> failureText_;
    std::shared_ptr<engine::Text> reasonText_;
    std::shared_ptr<engine::Text> backText_;
    std::shared_ptr<engine::ActionSet> actions_;
    std::shared_ptr<engine::DigitalAction> backAction_;
    bool leaving_ = false;
    std::shared_ptr<void> lifeToken_ = std::make_shared<int>(0);
    bool switched_ = false;
};

} // namespace brakmor
