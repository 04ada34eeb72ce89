#pragma once

#include "engine/Screen.hpp"

namespace shot {

/// A quiet play field under the sample overlay: the menu backdrop, a few wasps in formation and a shield
/// column. It opens the sample overlay when created.
class LayoutSampleScreen : public engine::Screen {
public:
    void create() override;
};

} // namespace shot
