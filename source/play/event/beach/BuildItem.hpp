#pragma once

#include "engine/Sprite.hpp"
#include "play/event/beach/BuildType.hpp"

namespace brakmor {

/// A castle placed on the build grid in this build phase but not built yet: the intact frame of its
/// castle's image at the top-left corner of its footprint. It has no behaviour of its own.
class BuildItem : public engine::Sprite {
public:
    /// SMALL and LARGE load their castle's image (needs the host's asset registry with the beach library);
    /// NONE loads nothing.
    BuildItem(double x, double y, BuildType type);

    /// The kind of castle that this item stands for.
    BuildType type;
};

} // namespace brakmor
