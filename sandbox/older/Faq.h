#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The questions and answers of the older help screen, out of order as a server may keep them.
class Faq : public Module {
public:
    explicit Faq(Sandbox& sandbox);
};

} // namespace zandrel::sandbox
