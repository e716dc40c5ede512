#include "net/Session.h"

#include "engine/scene/Node.h"
#include "net/SessionManager.h"

#include <fmt/format.h>

namespace zandrel {

Session::Session(SessionManager& manager) : manager_(manager) {}

Session::~Session() = default;

void Session::setViewFrame(Node* view) {
    viewFrame_ = view;
}

Node* Session::getViewFrame() const {
    return viewFrame_.get();
}

Session& Session::addTo(Node* view) {
    if (!view) {
        return *this;
    }
    if (anchored_) {
        onClean();
    }
    anchorTo(*view);
    dying_ = false;
    waiting_ = false;
    return *this;
}

void Session::moveTo(Node* view) {
    if (!view || isDie()) {
        return;
    }
    anchorEvents_.cancel();
    if (const auto anchor = std::exchange(anchor_, {})) {
        anchor->removeFromParent();
    }
    anchorTo(*view);
}

void Session::anchorTo(Node& view) {
    Node* anchor = view.add<Node>();
    anchor->setName(fmt::format("session{}", id_));
    anchorEvents_ = anchor->observe([this](NodeEvent event) {
        if (event == NodeEvent::Exit) {
            dying_ = true;
        } else if (event == NodeEvent::ExitTransitionStart || event == NodeEvent::Cleanup) {
            dying_ = true;
            unsubscribe();
        }
    });
    anchor_ = anchor;
    anchored_ = true;
}

void Session::onClean() {
    viewFrame_.reset();
    forgetOwner();
    dying_ = true;
    anchorEvents_.cancel();
    if (const auto anchor = std::exchange(anchor_, {})) {
        anchor->removeFromParent();
    }
}

void Session::unsubscribe() {
    viewFrame_.reset();
    forgetOwner();
    if (manager_) {
        manager_->removeSession(*this);
    }
}

bool Session::isDie() const {
    return dying_ || !manager_ || (anchored_ && !anchor_);
}

void Session::init() {
    if (isDie()) {
        return;
    }
    const auto self = shared_from_this();
    waiting_ = true;
    manager_->bindConnection(*this);
}

void Session::connectIfNeeded() {
    if (connectionActive_) {
        onConnectCompeleted();
    } else {
        init();
    }
}

bool Session::isSocketServer() const {
    return manager_ && manager_->onConnectionIsActive(port_);
}

bool Session::sendSocketData(const OutPutStream& packet) {
    if (isDie() || port_ == 0) {
        return false;
    }
    manager_->sendSocketData(port_, packet);
    return true;
}

void Session::onCloseSocket() {
    if (!isDie()) {
        manager_->closeSessionById(*this);
    }
}

void Session::disconnectSession() {
    if (isDie()) {
        return;
    }
    const auto self = shared_from_this();
    manager_->closeSession(*this);
    onInitData();
}

void Session::notifyComplete() {
    waiting_ = false;
    connectionActive_ = true;
    onConnectCompeleted();
}

void Session::onConnectionErrorClose(const SocketError& error) {
    if (hasCallback()) {
        onSocketError(error);
    } else {
        errorMsg_ = error.message;
    }
}

void Session::onConnectionClose() {
    connectionActive_ = false;
    if (hasCallback()) {
        reportClosed(std::exchange(errorMsg_, {}));
    }
}

} // namespace zandrel
