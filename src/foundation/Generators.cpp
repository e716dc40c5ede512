#include "foundation/Generators.h"

#include "engine/core/Runtime.h"
#include "engine/io/Digest.h"

namespace zandrel::ExternalFun {
namespace {

constexpr std::string_view alphabet = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

/// Ten blocks, each named by its first two bytes, that belong to no host on the internet.
constexpr std::array<std::pair<int, int>, 10> addressBlocks{
    {{10, 0}, {10, 64}, {10, 128}, {10, 192}, {100, 64}, {100, 96}, {172, 16}, {172, 24}, {192, 168}, {198, 18}}};

using Combination = std::vector<int>;

/// Fills the first `open` places of `partial` in every way from numbers up to `highest`, the last place first.
void combine(Combination& partial, int open, int highest, std::vector<Combination>& all) {
    if (open == 0) {
        all.push_back(partial);
        return;
    }
    for (int number = highest; number >= open; --number) {
        partial[open - 1] = number;
        combine(partial, open - 1, number - 1, all);
    }
}

} // namespace

std::string random_alphabet(std::size_t count) {
    std::string text(count, ' ');
    std::ranges::generate(text, [] { return alphabet[secureRandomBelow(alphabet.size())]; });
    return text;
}

std::int32_t random_longip() {
    const auto [first, second] = rng().pick(addressBlocks);
    return static_cast<std::int32_t>(appdf::VersionValue(first, second) + rng().between(0, UINT16_MAX));
}

appdf::VersionParts long2ip(std::int64_t value) {
    return appdf::ValuetoVersion(static_cast<std::uint32_t>(value));
}

std::vector<Combination> idx_combine(int num, int need, bool sorted) {
    std::vector<Combination> all;
    if (need < 1 || need > num) {
        return all;
    }
    Combination partial(need);
    combine(partial, need, num, all);
    if (sorted) {
        std::ranges::sort(all);
    }
    return all;
}

} // namespace zandrel::ExternalFun
