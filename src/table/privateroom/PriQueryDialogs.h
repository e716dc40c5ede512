#pragma once

#include "table/privateroom/PriRoomPorts.h"

namespace zandrel {

/// The private tables' questions, as the client's usual query dialogs.
class PriQueryDialogs final : public PriDialogs {
public:
    std::shared_ptr<Node> makeQuery(const std::string& text, bool confirmOnly,
                                    std::function<void(bool confirmed)> answer) override;
};

} // namespace zandrel
