/*
 * Runs the main menu. The base layout screen builds the buttons, while this screen adds a
 * backdrop, a wasp group and a laser below them and animates them in each update. Timers drive
 * spawning and firing: a shot tweens the aim point across one wasp, and while the laser is
 * visible, each update casts the ray against the wasps and hurts what it hits. Clicks arrive
 * through getEvent and switch screens, open settings, quit or open the store page. Save notices
 * and the update check are polled in each update.
 */
#include "MainMenuState.hpp"

#include "CreditsState.hpp"
#include "GameConstants.hpp"
#include "MenuLinks.hpp"
#include "ModeSelectState.hpp"
#include "RestartMusic.hpp"
#include "SettingsMenuState.hpp"
#include "TextCatalogue.hpp"
#include "play/GraphicAsset.hpp"
#include "play/RayCollision.hpp"

#include "engine/Desktop.hpp"
#include "engine/Globals.hpp"
#include "engine/Random.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/ui/Catalogue.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

namespace brakmor {

using engine::G;

namespace {

/// A file's path as the player reads it: below the home folder it begins with "~", and a long one keeps
/// its first folder, the folder of the file and the file's name, with "..." for the folders between.
std::string displayPath(const std::filesystem::path& file) {
    // With HOME set to /home/u, /home/u/.local/share/x/save.json becomes
    // ~/.local/share/x/save.json. A path longer than 64 characters with at least four parts, such
    // as ~/a/b/c/d/save.json with long names, shortens to ~/.../d/save.json.
    constexpr std::size_t kLongest = 64;
    std::string text = file.string();
    const char* home = std::getenv("HOME");
    std::string prefix = home ? std::filesystem::path(home).lexically_normal().string() : "";
    // Trailing slashes are dropped so the prefix test below matches. A home of "/" stays too short
    // to be replaced.
    while (prefix.size() > 1 && prefix.back() == '/')
        prefix.pop_back();
    // The "/" after the prefix keeps a sibling such as /home/user2 from matching a home of
    // /home/user.
    if (prefix.size() > 1 && text.starts_with(prefix + "/"))
        text = "~" + text.substr(prefix.size());
    const std::filesystem::path shown(text);
    std::vector<std::string> parts;
    for (const auto& part : shown.relative_path())
        parts.push_back(part.string());
    if (text.size() <= kLongest || parts.size() < 4)
        return text;
    return shown.root_path().string() + parts.front() + "/.../" + parts[parts.size() - 2] + "/" +
           parts.back();
}

} // namespace

engine::Transition MainMenuState::installDefaultTransitions() {
    const engine::Transition fade = engine::Transition::fade(FADE_COLOUR, FADE_SECONDS);
    G().setDefaultTransitions(fade, fade);
    return fade;
}

MainMenuState::MainMenuState() : LayoutScreen(0xFF000000, "", installDefaultTransitions(), std::nullopt) {}

void MainMenuState::create() {
    // The backdrop, wasps, laser and dim layer are added before the layout builds its widgets,
    // which keeps them behind the buttons.
    createBackground();
    layoutId = "MainMenu";
    LayoutScreen::create();
    // These lookups come after the base create, when the layout's widgets exist.
    updateButton_ = find<engine::Basic>("btn-update");
    saveNotice_ = find<engine::Text>("txt-save-notice");
    restartMusic(MUSIC, "Main menu");
}

void MainMenuState::createBackground() {
    auto background = std::make_shared<engine::Sprite>(0, 0);
    background->loadGraphic(graphicAsset(BACKGROUND));
    add(background);
    add(enemy_);
    add(explosion_);

    turretRay_ = std::make_unique<Ray>();
    engine::Point& a = *turretRay_->a;
    // The turret sits 16 pixels beyond the right edge, at mid-height. The maximum length is its
    // distance to the top-left corner, as far as any point of the screen. On an 853×480 field, a
    // is (869, 240) and the length is ceil(901.5) = 902.
    a = {G().width() + 16.0, G().height() * 0.5};
    laserMaxLength_ = std::ceil(std::sqrt(a.x * a.x + a.y * a.y));

    laserSpr_ = std::make_shared<engine::Sprite>(a.x, a.y);
    laserSpr_->loadGraphic(graphicAsset(BEAM));
    laserSpr_->scale = {laserMaxLength_, 1.0};
    laserSpr_->origin = {0, 2};
    laserSpr_->offset = {0, 2};
    laserSpr_->visible = false;
    add(laserSpr_);

    auto dim = std::make_shared<engine::Sprite>(0, 0);
    // Added last of these, the dim layer covers the backdrop, the wasps and the laser.
    dim->makeGraphic(G().width(), G().height(), DIM_COLOUR);
    add(dim);
}

void MainMenuState::update(double elapsed) {
    LayoutScreen::update(elapsed);

    // The check is read only once: the latch stops further polling, and the button is only ever
    // revealed, never hidden again.
    if (!updateChecked_ && isUpdateCheckFinished()) {
        updateChecked_ = true;
        if (isUpdateAvailable())
            updateButton_->visible = true;
    }
    if (auto notice = Save::takeNotice())
        showSaveNotice(*notice);

    // spawnTimer_ starts at 0, so the first wasp comes on the first update, while the first shot
    // waits FIRST_FIRE seconds.
    spawnTimer_ -= elapsed;
    if (spawnTimer_ <= 0)
        spawnWasp();

    fireTimer_ -= elapsed;
    if (fireTimer_ <= 0)
        fire();

    if (laserSpr_->visible)
        updateBeam();
}

void MainMenuState::spawnWasp() {
    engine::Random& random = *G().random;
    spawnTimer_ = random.float_(SPAWN_MIN, SPAWN_MAX);
    auto wasp = enemy_->recycleExact<BasicEnemy>([] { return std::make_shared<BasicEnemy>(); });
    // Wasps enter left of the screen at a random height: on a 480-high field, between 100 and 380.
    wasp->reset(SPAWN_X, random.float_(SPAWN_MARGIN, G().height() - SPAWN_MARGIN));
    wasp->setExplosionGroup(explosion_);
    wasp->setKillCallback([](int, int) {}, 0);
}

void MainMenuState::fire() {
    engine::Random& random = *G().random;
    // The next shot is scheduled even when no wasp is in range, so a turn without a target just
    // waits for the timer.
    fireTimer_ = random.float_(FIRE_MIN, FIRE_MAX);
    targets_.clear();
    // Only wasps left of 70% of the width are targets, which is 597.1 pixels on an 853-wide field.
    const double zone = G().width() * TARGET_ZONE;
    enemy_->forEachAlive([&](const std::shared_ptr<BasicEnemy>& wasp) {
        if (wasp->x < zone)
            targets_.push_back(wasp.get());
    });
    if (targets_.empty())
        return;
    const BasicEnemy& target = *targets_[static_cast<std::size_t>(random.pickIndex(targets_.size()))];
    // Even odds pick the sweep's direction. With o = 64 and a target at y 200, the aim starts at
    // 136 and tweens to 264 over 0.7 s, and the end of the tween hides the laser.
    const double o = random.float_(0, 100) < 50 ? SWEEP_OFFSET : -SWEEP_OFFSET;
    aimPoint_ = {target.x, target.y - o};
    laserSpr_->visible = true;
    G().tweens().tween({{aimPoint_.y, target.y + o}}, SWEEP_SECONDS,
                       {engine::Ease::Linear, [this] { laserSpr_->visible = false; }});
    targets_.clear();
}

void MainMenuState::updateBeam() {
    Ray& ray = *turretRay_;
    const engine::Point& a = *ray.a;
    engine::Point& b = *ray.b;
    // The aim point only sets the direction. b is then pushed out to the full length, so the ray
    // reaches past the target to the far side of the screen.
    b = aimPoint_;
    const double theta = std::atan2(b.y - a.y, b.x - a.x);
    b = {a.x + laserMaxLength_ * std::cos(theta), a.y + laserMaxLength_ * std::sin(theta)};

    engine::Point end = b;
    // Each reported hit overwrites the end point, so the drawn beam stops at the last hit reported
    // and each hit wasp is hurt. Without a hit, the beam keeps its full length.
    RayCollision::pixelPerfectRayCheck(ray, *enemy_, 1.0, [&](engine::Point* hit, BasicEnemy& wasp) {
        end = *hit;
        G().points().put(hit);
        onEnemyHit(wasp);
    });

    // The thickness jitters as 0.5 × the flicker value + 0.8. The length is the turret-to-end
    // distance, and the angle is converted from radians to degrees.
    laserScale_ = 0.5 * flicker_.next() + 0.8;
    laserSpr_->scale = {std::hypot(end.x - a.x, end.y - a.y), laserScale_};
    laserSpr_->angle = std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi;
}

void MainMenuState::onEnemyHit(engine::Object& enemy) {
    enemy.hurt(BEAM_DAMAGE);
}

void MainMenuState::showSaveNotice(const Save::Notice& notice) {
    using Kind = Save::Notice::Kind;
    // Each kind maps to one key. With a failure, the reset and repaired kinds use the variant that
    // also names the cause.
    const char* key = "";
    switch (notice.kind) {
    case Kind::Reset:
        key = notice.failure ? "$SAVE_RESET_UNSAVED_X_Y" : "$SAVE_RESET_X";
        break;
    case Kind::Repaired:
        key = notice.failure ? "$SAVE_REPAIRED_UNSAVED_X_Y" : "$SAVE_REPAIRED_X";
        break;
    case Kind::HeldBack:
        key = "$SAVE_HELD_BACK_X_Y";
        break;
    case Kind::NoBackup:
        key = "$SAVE_NO_BACKUP_X_Y";
        break;
    case Kind::Failed:
        key = "$SAVE_FAILED_X_Y";
        break;
    case Kind::NoFolder:
        key = "$SAVE_NO_FOLDER";
        break;
    }
    const std::string text = engine::ui::translate(catalogue.get(), key, "ui");
    // A held-back notice passes reading, which only changes how a permission failure is worded.
    const std::string cause =
        notice.failure ? saveFailureText(*notice.failure, notice.kind == Kind::HeldBack) : "";
    // The cause first: a path may hold anything, even "<y>".
    saveNotice_->setText(TextCatalogue::replace(text, {"<y>", "<x>"}, {cause, displayPath(notice.file)}));
    saveNotice_->visible = true;
}

std::string MainMenuState::saveFailureText(const engine::data::FileFailure& failure, bool reading) const {
    using Cause = engine::data::FileFailure::Cause;
    const char* key = nullptr;
    switch (failure.cause) {
    case Cause::NoSpace:
        key = "$SAVE_NO_SPACE";
        break;
    case Cause::NoPermission:
        key = reading ? "$SAVE_NO_READ_PERMISSION" : "$SAVE_NO_WRITE_PERMISSION";
        break;
    case Cause::NotAFile:
        key = "$SAVE_NOT_A_FILE";
        break;
    case Cause::Other:
        break;
    }
    // Known causes get a translated sentence. Other falls through to the system's own text with
    // its first letter lowered, so "Disk quota exceeded" becomes "disk quota exceeded".
    if (key)
        return engine::ui::translate(catalogue.get(), key, "ui");
    // The system's own words, run into the sentence.
    std::string text = failure.text;
    if (!text.empty())
        text.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
    return text;
}

void MainMenuState::destroy() {
    // The ray is destroyed before the base tears the screen down. A screen whose create never ran
    // has no ray to destroy.
    if (turretRay_)
        turretRay_->destroy();
    LayoutScreen::destroy();
}

void MainMenuState::getEvent(const std::string& name, engine::ui::Widget*, const nlohmann::json&,
                             const std::vector<std::string>& params) {
    if (name == "click_button")
        onClickButton(params);
}

void MainMenuState::onClickButton(const std::vector<std::string>& params) {
    // An empty parameter list, or an unknown button name, is ignored.
    if (params.empty())
        return;
    const std::string& what = params[0];
    if (what == "start")
        onStart();
    else if (what == "credits")
        onCredits();
    else if (what == "settings")
        onSettings();
    else if (what == "exit")
        onExit();
    else if (what == "update")
        onUpdate();
}

void MainMenuState::onStart() {
    G().switchScreen(std::make_shared<ModeSelectState>());
}

void MainMenuState::onCredits() {
    G().switchScreen(std::make_shared<CreditsState>());
}

void MainMenuState::onSettings() {
    // Settings open over this menu rather than replacing it, so the menu stays underneath.
    SettingsMenuState::openOver(*this);
}

void MainMenuState::onExit() {
    // Every screen has saved what it changed: nothing is written on the way out.
    G().quit(0);
}

void MainMenuState::onUpdate() {
    engine::openUrl(std::string(kStorePage));
}

bool MainMenuState::isUpdateCheckFinished() const {
    return MenuLinks::updateChecked();
}

bool MainMenuState::isUpdateAvailable() const {
    return MenuLinks::updateAvailable();
}

} // namespace brakmor
