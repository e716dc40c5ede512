/*
 * Hangs a picture beside a label and finds it again by the label's name plus `_mark`, so the label
 * needs a parent and a name of its own there.
 */
#include "presentation/TenThousandMark.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace zandrel {

void placeTenThousandMark(Label& label, bool show, float gap) {
    Node& holder = *label.parent();
    const std::string name = label.name() + "_mark";
    if (Node* earlier = holder.childByName(name)) {
        earlier->removeFromParent();
    }
    if (!show) {
        return;
    }
    auto mark = create<Sprite>();
    mark->setPicture("plaza/plaza_sp_rank_numW.png");
    mark->setName(name);
    // Takes both positions as centres: a label at 100 and 40 wide, gap 4 and a mark 20 wide give
    // 100 + 20 + 4 + 10 = 134.
    mark->setPosition(label.position().x + label.width() / 2 + gap + mark->width() / 2, label.position().y);
    holder.addChild(std::move(mark));
}

} // namespace zandrel
