#pragma once

#include "Main.hpp"

namespace brakmor {

/// The document root as the start-up makes it (ApplicationMain::start): a Main, and nothing more.
class DocumentClass : public Main {
public:
    DocumentClass() = default;
};

} // namespace brakmor
