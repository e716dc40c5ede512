#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Signal.h"

#include <functional>
#include <memory>

namespace zandrel {

/// What a dependant that must not outlive its owner binds its life to, without knowing what that owner is: a session
/// or a web request binds to the screen that started it. Every scene node is one, and ends when it leaves the screen
/// or is cleaned up; an object that is not a node keeps an `AnchorPoint`. An anchor ends once a life, and then tells
/// each tie made to it, once.
class Anchor {
public:
    /// When a tie hears of its anchor's end.
    enum class Order {
        /// Before the anchor's own exit hooks, which find the dependant gone: a session.
        First,
        /// After them: a web request, which the exit cancels.
        Last,
    };

    /// One dependant's bond to an anchor. It holds until the anchor ends or goes, or until it is cut. Cut first, or
    /// dropped, it hears nothing; a tie made to an anchor that has ended holds nothing and hears nothing.
    class [[nodiscard]] Tie {
    public:
        /// What the anchor keeps of one tie, shared with the tie. Dropping it stops the tie from hearing the end.
        struct Link {
            virtual ~Link() = default;
            [[nodiscard]] virtual bool holds() const = 0;
            /// Lets the anchor go of the tie at once.
            virtual void cut() = 0;
        };

        Tie() = default;
        explicit Tie(std::shared_ptr<Link> link) : link_(std::move(link)) {}
        Tie(Tie&&) noexcept = default;
        Tie& operator=(Tie&&) noexcept = default;

        explicit operator bool() const { return link_ && link_->holds(); }
        void cut() {
            if (const auto link = std::exchange(link_, {})) {
                link->cut();
            }
        }

    private:
        std::shared_ptr<Link> link_;
    };

    Anchor() = default;
    Anchor(const Anchor&) = delete;
    Anchor& operator=(const Anchor&) = delete;
    virtual ~Anchor() = default;

    /// Alive from the anchor's making, or revival, until its end; `Weak<Anchor>` and `whileAlive` read it.
    [[nodiscard]] virtual const Lifetime& lifetime() const = 0;
    /// `onEnd` runs once, when the anchor ends, unless the tie is cut or dropped first.
    virtual Tie tie(std::function<void()> onEnd, Order order = Order::First) = 0;
};

/// The anchor of an object that is not a node: it ends when `end` is called and when it goes. A tie may end it, or
/// the object that holds it, while it tells of its end.
class AnchorPoint final : public Anchor {
public:
    AnchorPoint() = default;
    ~AnchorPoint() override { end(); }

    [[nodiscard]] const Lifetime& lifetime() const override { return lifetime_; }
    [[nodiscard]] bool hasEnded() const { return !lifetime_.isAlive(); }
    Tie tie(std::function<void()> onEnd, Order order = Order::First) override;

    /// Tells the ties, those of `Order::First` first, each in the order it was made. Once a life.
    void end();
    /// Begins a new life, for ties made from now on.
    void revive();

private:
    struct Ends {
        Signal<> first;
        Signal<> last;
    };

    Lifetime lifetime_;
    std::shared_ptr<Ends> ends_ = std::make_shared<Ends>();
};

} // namespace zandrel
