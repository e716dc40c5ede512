#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The wealth and win-count rankings of the older rank list: a field of made-up players, with the player placed
/// among them by balance. "state.rankings.wins" gives the player's wins.
class Rankings : public Module {
public:
    explicit Rankings(Sandbox& sandbox);

private:
    Json answer() const;

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
