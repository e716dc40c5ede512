#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace zandrel {

// The codes that the sessions share, each with the one outcome that carries it. Every other code belongs to one
// session's own outcomes.
inline constexpr int SESSION_CB_READY = 0;
inline constexpr int SESSION_CB_FAILED = -1;
inline constexpr int SESSION_CB_CLOSED = -1000;
inline constexpr int SESSION_CB_CONNECTED = -2000;

/// The session's connection closed, with the text of the failure that closed it, if one was kept.
struct SessionClosed {
    static constexpr int code = SESSION_CB_CLOSED;
    std::string text;
};

/// An operation failed, with a text for the player.
struct SessionFailed {
    static constexpr int code = SESSION_CB_FAILED;
    std::string text;
};

/// The session's connection came up.
struct SessionConnected {
    static constexpr int code = SESSION_CB_CONNECTED;
};

/// The session has finished what it was made for.
struct SessionReady {
    static constexpr int code = SESSION_CB_READY;
};

/// What the session was asked for under `Code` is done, and in the user record if it brought anything.
template <auto Code>
struct Done {
    static constexpr int code = static_cast<int>(Code);
};

/// A reply that the session hands on as it came, under `Code`.
template <auto Code, typename Record>
struct Reply {
    static constexpr int code = static_cast<int>(Code);
    Record record;
};

/// A session's outcomes: a variant whose every alternative has a `code`, fixed or carried, a number or a named one.
template <typename Outcome>
concept SessionOutcome = requires(const Outcome& outcome) {
    std::variant_size<Outcome>::value;
    {std::visit([](const auto& one) { return static_cast<int>(one.code); }, outcome)};
};

/// The code under which `outcome` goes in logs and in the protocol's terms.
template <SessionOutcome Outcome>
int codeOf(const Outcome& outcome) {
    return std::visit([](const auto& one) { return static_cast<int>(one.code); }, outcome);
}

/// The text that comes with `outcome`, or nothing.
template <SessionOutcome Outcome>
std::string_view textOf(const Outcome& outcome) {
    return std::visit(
        [](const auto& one) -> std::string_view {
            if constexpr (requires { one.text; }) {
                return one.text;
            } else {
                return {};
            }
        },
        outcome);
}

/// Joins lambdas into one visitor of an outcome.
template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

template <typename Outcome, typename Alternative>
inline constexpr bool canReport = false;
template <typename... Alternatives, typename Alternative>
inline constexpr bool
    canReport<std::variant<Alternatives...>, Alternative> = (std::is_same_v<Alternatives, Alternative> || ...);

} // namespace zandrel
