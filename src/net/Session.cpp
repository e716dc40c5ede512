/*
 * Runs a session's life between its anchor and the manager. The manager reports connection events
 * here, and they reach the owner only while the session has one and is not dying. Ending the
 * anchor makes the session dying, clears its owner and takes it out of the manager's list.
 */
#include "net/Session.h"

#include "net/SessionManager.h"

namespace zandrel {

Session::Session(SessionManager& manager) : manager_(manager) {}

Session::~Session() = default;

void Session::setViewFrame(Anchor* view) {
    viewFrame_ = view;
}

Anchor* Session::getViewFrame() const {
    return viewFrame_.get();
}

Session& Session::addTo(Anchor* view) {
    if (!view) {
        return *this;
    }
    if (anchored_) {
        onClean();
    }
    dying_ = false;
    waiting_ = false;
    anchorTo(*view);
    return *this;
}

void Session::moveTo(Anchor* view) {
    if (!view || isDie()) {
        return;
    }
    tie_.cut();
    anchorTo(*view);
}

void Session::anchorTo(Anchor& view) {
    tie_ = view.tie([this] { onAnchorEnd(); });
    anchored_ = true;
    // An empty tie means that the view has already ended, so its end is handled now.
    if (!tie_) {
        onAnchorEnd();
    }
}

void Session::onAnchorEnd() {
    dying_ = true;
    unsubscribe();
}

void Session::onClean() {
    viewFrame_.reset();
    forgetOwner();
    dying_ = true;
    tie_.cut();
}

void Session::unsubscribe() {
    viewFrame_.reset();
    forgetOwner();
    if (manager_) {
        manager_->removeSession(*this);
    }
}

bool Session::isDie() const {
    return dying_ || !manager_ || (anchored_ && !tie_);
}

void Session::init() {
    if (isDie()) {
        return;
    }
    // A link that is already up runs `onConnectCompeleted` inside this call, and that may drop the
    // session.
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
    // The port is still 0 until the manager has filed the session, so a constructor cannot send.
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

// Runs before the closure is reported; without an owner only the text is kept.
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
        // Taking the text out stops a later closure from repeating it.
        reportClosed(std::exchange(errorMsg_, {}));
    }
}

} // namespace zandrel
