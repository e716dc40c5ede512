#pragma once

#include "games/rummy/arrange/Card.h"

namespace zandrel::rummy::arrange {

/// One picture of a card's face.
struct FacePart {
    /// From the bottom up.
    enum class Role { Background, WildBackground, Rank, SmallSuit, Centre, WildMark };

    Role role;
    std::string frame;
};

/// The pictures of a face, from the bottom up. A printed joker is one picture and is never marked wild; a code that
/// is no card has none.
std::vector<FacePart> faceParts(std::uint8_t code, bool wild);

/// The two pictures that mark a face as wild: the one beneath the rank and the suits, and the one on top.
std::vector<FacePart> wildTagParts();

} // namespace zandrel::rummy::arrange
