#pragma once

#include "play/AbstractShield.hpp"

namespace brakmor {

/// A cell of the normal run's shield wall: the image "assets/images/defense.png", its health shown as its
/// opacity from its next update on.
class Shield : public AbstractShield {
public:
    static constexpr const char* IMAGE = "assets/images/defense.png";

    /// Needs the host's asset registry (the image is loaded here).
    explicit Shield(double x = 0, double y = 0);

    void revive() override;
    void update(double elapsed) override;
};

} // namespace brakmor
