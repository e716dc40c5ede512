#pragma once

#include "tools/drive/Driver.h"

// The long runs that look for faults: a player at the rummy table while links fail, a monkey over every scenario, and
// the real program killed while it writes. Each is repeated exactly by its seed; docs/soak.md describes them.
namespace zandrel::soak {

using drive::CommandError;
using drive::Driver;
using drive::NotYet;

struct SoakOptions {
    /// Hands, events or kills.
    std::int64_t count = 0;
    std::uint64_t seed = 1;
    bool verbose = false;
    /// The monkey's scenarios, if not all.
    std::vector<std::string> scenarios;
    /// The monkey's routes to the friend features, if not all.
    std::vector<std::string> routes;
};

/// What a soak found. The message says what went wrong and where; the caller adds the seed that repeats it.
class SoakFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Each prints one line of figures at its end, and throws SoakFailure on the first fault.
void soakHands(const SoakOptions& options);
void soakMonkey(const SoakOptions& options);
/// `program` is the zandrel program to start and kill.
void soakKills(const SoakOptions& options, const Path& program);

} // namespace zandrel::soak
