#include "engine/io/Reactor.h"

#include "engine/core/Runtime.h"
#include "engine/io/HttpClient.h"

#include <utility>

#include <boost/asio/io_context.hpp>

namespace zandrel {
namespace {

/// Keeps a peer that never stops sending from holding up the frame.
constexpr int maxHandlersPerPoll = 256;

struct ApplicationReactor {
    std::shared_ptr<Reactor> reactor = std::make_shared<Reactor>();
    Subscription poll = runtime().onPoll.connect([this] { reactor->poll(); });
};

} // namespace

Reactor::Reactor() : context_(std::make_shared<boost::asio::io_context>(1)) {}

Reactor::~Reactor() = default;

bool Reactor::poll() {
    int handled = 0;
    for (bool more = true; more && handled < maxHandlersPerPoll; handled += more) {
        context_->restart();
        guarded("socket", [&] { more = context_->poll_one() > 0; });
    }
    return handled > 0;
}

bool Reactor::wait(double seconds) {
    context_->restart();
    const auto keepWaiting =
        boost::asio::require(context_->get_executor(), boost::asio::execution::outstanding_work.tracked);
    bool ran = true;
    guarded("socket", [&] { ran = context_->run_one_for(std::chrono::milliseconds(std::lround(seconds * 1000))) > 0; });
    return poll() || ran;
}

std::shared_ptr<Reactor> reactor() {
    return runtime().obtain<ApplicationReactor>().reactor;
}

bool pollNetwork() {
    auto* sockets = runtime().find<ApplicationReactor>();
    auto* web = runtime().find<HttpClient>();
    const bool socketsMoved = sockets && sockets->reactor->poll();
    return (web && web->transfer()) || socketsMoved;
}

} // namespace zandrel
