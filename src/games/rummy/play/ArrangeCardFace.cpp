/*
 * Builds a card's picture by stacking one centred sprite per part on a node of fixed size, each
 * part's role being passed as its child order; the wild tag is stacked the same way onto a face
 * that already exists.
 */
#include "games/rummy/play/ArrangeCardFace.h"

#include "engine/scene/Sprite.h"
#include "games/rummy/arrange/CardFace.h"

namespace zandrel::rummy::arrange {
namespace {

constexpr Size FaceSize{128, 175};

void addParts(Node& face, const std::vector<FacePart>& parts) {
    for (const FacePart& part : parts) {
        auto* sprite = face.addChild(create<Sprite>("game_res/arrange/" + part.frame), static_cast<int>(part.role));
        sprite->setPosition(face.size().center());
    }
}

} // namespace

std::shared_ptr<Node> createSprite(std::uint8_t code, bool wild) {
    auto face = create<Node>();
    face->setSize(FaceSize);
    face->setAnchor({0.5F, 0.5F});
    addParts(*face, faceParts(code, wild));
    return face;
}

void addWildTag(Node& face) {
    addParts(face, wildTagParts());
}

} // namespace zandrel::rummy::arrange
