#pragma once

#include <string>

namespace zandrel {

/// Tells the tracker how logins begin and end. One screen has one, which counts its attempts.
class LoginTracking {
public:
    void phoneButton();
    void guestButton();
    void automaticLogin();

    static void succeeded();
    /// The server said no, with this text.
    static void refused(const std::string& message);
    /// Any outcome but success, counted against the server that was last reached.
    static void failed();

private:
    int nClickPhoneLogin_ = 0;
    int nClickGestLogin_ = 0;
    int nClickAutoLogin_ = 0;
};

} // namespace zandrel
