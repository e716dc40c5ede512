#include "engine/io/Reactor.h"

#include "engine/core/Runtime.h"
#include "engine/io/HttpClient.h"

#include <cmath>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>

namespace zandrel {
namespace {

/// Keeps a peer that never stops sending from holding up the frame.
constexpr int maxHandlersPerPoll = 256;

struct ApplicationReactor {
    std::shared_ptr<Reactor> reactor = std::make_shared<Reactor>();
    Subscription poll = runtime().onPoll.connect([this] { reactor->framePoll(); });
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

void Reactor::framePoll() {
    if (!std::exchange(passNextPoll_, false)) {
        poll();
    }
}

bool Reactor::wait(double seconds) {
    context_->restart();
    const auto keepWaiting =
        boost::asio::require(context_->get_executor(), boost::asio::execution::outstanding_work.tracked);
    bool ran = true;
    // Rounded up: a wait that ends just before a timer is due costs a turn for nothing.
    const auto span = std::chrono::microseconds(static_cast<std::int64_t>(std::ceil(seconds * 1e6)));
    guarded("socket", [&] { ran = context_->run_one_for(span) > 0; });
    return poll() || ran;
}

struct ReadableWatch::State : std::enable_shared_from_this<State> {
    explicit State(boost::asio::io_context& context, int descriptor) : watched(context, descriptor) {}

    /// Asked again as soon as it is answered: the reactor hears of each change in readiness once only, so a change
    /// while no wait was asked for would be missed.
    void ask() {
        watched.async_wait(boost::asio::posix::descriptor_base::wait_read,
                           [self = shared_from_this()](const boost::system::error_code& error) {
                               if (!error) {
                                   self->readable = true;
                                   self->ask();
                               }
                           });
    }

    boost::asio::posix::stream_descriptor watched;
    bool readable = false;
    /// The last wait ran out its time with nothing ready.
    bool cameUpEmpty = false;
};

ReadableWatch::ReadableWatch(std::shared_ptr<Reactor> reactor, int descriptor)
    : reactor_(std::move(reactor)), state_(std::make_shared<State>(reactor_->context(), descriptor)) {
    state_->ask();
}

ReadableWatch::~ReadableWatch() {
    // Cancels the wait and hands the descriptor back to its owner, unclosed.
    boost::system::error_code ignored;
    state_->watched.cancel(ignored);
    (void)state_->watched.release();
}

bool ReadableWatch::wait(double seconds) {
    state_->cameUpEmpty = false;
    if (!state_->readable && seconds > 0) {
        // Runs the first thing that is ready, or nothing: what else is ready waits for the next poll, which the
        // frame after a wait begins with.
        auto& context = reactor_->context();
        context.restart();
        const auto keepWaiting =
            boost::asio::require(context.get_executor(), boost::asio::execution::outstanding_work.tracked);
        const auto span = std::chrono::microseconds(static_cast<std::int64_t>(std::ceil(seconds * 1e6)));
        guarded("socket", [&] { state_->cameUpEmpty = context.run_one_for(span) == 0; });
    }
    return std::exchange(state_->readable, false);
}

void ReadableWatch::spareNextPoll() {
    if (std::exchange(state_->cameUpEmpty, false)) {
        reactor_->passNextPoll();
    }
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
