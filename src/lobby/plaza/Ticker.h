#pragma once

#include "engine/scene/Node.h"
#include "protocol/LobbyRecords.h"

#include <deque>

namespace zandrel {

/// Slides in a banner from the left edge for each announced win or withdrawal, one at a time.
class Ticker final : public Node {
public:
    using Message = CMD_GR_SendMessage;

    /// Seconds between one banner's leaving and the next one's coming.
    static constexpr double PAO_MAO_DENG_INTERVAL = 20;

    void push(const Message& message);

private:
    void showNext();

    std::deque<Message> queue_;
};

} // namespace zandrel
