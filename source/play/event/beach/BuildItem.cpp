/*
 * Gives a queued build item the intact look of its castle, using that castle class's image and
 * size.
 */
#include "play/event/beach/BuildItem.hpp"

#include "play/GraphicAsset.hpp"
#include "play/event/beach/CastleLarge.hpp"
#include "play/event/beach/CastleSmall.hpp"

namespace brakmor {

BuildItem::BuildItem(double x, double y, BuildType type) : Sprite(x, y), type(type) {
    switch (type) {
    case BuildType::SMALL:
        loadGraphic(graphicAsset(CastleSmall::IMAGE, CastleSmall::SIZE, CastleSmall::SIZE));
        break;
    case BuildType::LARGE:
        loadGraphic(graphicAsset(CastleLarge::IMAGE, CastleLarge::SIZE, CastleLarge::SIZE));
        break;
    // NONE returns before setFrame(0), because no graphic was loaded to pick a frame from.
    case BuildType::NONE:
        return;
    }
    setFrame(0);
}

} // namespace brakmor
