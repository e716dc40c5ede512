#pragma once

#include <functional>

namespace zandrel {

class Label;
class LoadingBar;
class Node;

/// The bar that fills between a login and the lobby. It measures nothing.
class LogonProgress {
public:
    /// `area` holds the bar and its label.
    explicit LogonProgress(Node& area);

    /// Counts to 100 in random steps. A count that is still running is dropped with its callback.
    void play(std::function<void()> onFull);
    void hide();

private:
    void step();
    void show(int percent);

    Node& area_;
    LoadingBar* bar_;
    Label* label_;
    Node* thumb_;
    int counter_ = 0;
    std::function<void()> onFull_;
};

} // namespace zandrel
