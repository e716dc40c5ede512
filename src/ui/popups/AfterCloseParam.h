/*
 * Carries the one callback with which BankruptcyLayer and RechargeActivityLayer are opened.
 */
#pragma once

#include <functional>

namespace zandrel {

struct AfterCloseParam {
    std::function<void()> afterCloseCb;
};

} // namespace zandrel
