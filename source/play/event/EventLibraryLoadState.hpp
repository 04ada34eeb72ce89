#pragma once

#include "engine/Screen.hpp"
#include "engine/Text.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace brakmor {

/// The screen between the mode selection and an event's play screen: it loads the asset library of the
/// event, shows "Loading..." and a percentage meanwhile, and switches to the screen that the producer makes
/// once the library is ready. A load that fails adds "Loading Failed!" and the screen stays as it is.
///
/// Rules chosen here:
/// - A progress report with a total of 0 leaves the percentage unchanged (it says nothing about progress);
///   percentages are kept within 0 to 100.
/// - The load's callbacks reach the screen only until it is destroyed; the producer is called once.
class EventLibraryLoadState : public engine::Screen {
public:
    using Producer = std::function<std::shared_ptr<engine::Screen>()>;

    static constexpr const char* TITLE = "Loading...";
    static constexpr const char* FAILED = "Loading Failed!";
    static constexpr const char* FONT = "assets/fonts/lunatic.ttf";
    static constexpr int FONT_SIZE = 32;

    /// `nextStateProducer` must be given.
    EventLibraryLoadState(std::string library, Producer nextStateProducer);

    /// The texts, then the load of `library` with the progress, completion and error callbacks.
    void create() override;
    void destroy() override;

    /// Shows `percent` followed by "%", unless it is the percentage shown already.
    void updatePercent(int percent);
    void onProgress(std::size_t loaded, std::size_t total);
    /// 100%, then the switch to the produced screen.
    void onComplete();
    /// Adds the failure line.
    void onError();

    std::string library;
    Producer nextStateProducer;
    std::shared_ptr<engine::Text> progressText;
    int currentPercent = 0;

    /// The failure line, once the load has failed.
    const std::shared_ptr<engine::Text>& failureText() const { return failureText_; }

private:
    /// A centred text of the playfield's width at `y`.
    std::shared_ptr<engine::Text> makeText(double y, std::string content) const;

    std::shared_ptr<engine::Text> failureText_;
    std::shared_ptr<void> lifeToken_ = std::make_shared<int>(0);
    bool switched_ = false;
};

} // namespace brakmor
