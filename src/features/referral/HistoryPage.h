#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace zandrel {

class Node;
class Widget;

/// One of the referral history's lists, which the server hands out a page at a time.
class HistoryPage {
public:
    /// Asks the server for a page, counted from 1.
    using Request = std::function<void(int page, int capacity)>;

    /// `panel` holds the list and the two buttons so named, and must not outlive this. Asks for the first page.
    HistoryPage(Node& panel, std::string_view previous, std::string_view next, int capacity, Request request);
    HistoryPage(const HistoryPage&) = delete;
    HistoryPage& operator=(const HistoryPage&) = delete;

    /// Empties the list for the `rows` of a reply. `isLast` bars the way on, whatever the page count says.
    void beginPage(std::uint32_t rows, std::uint32_t total, bool isLast);
    Node& addRow();

private:
    void goBack();
    void goOn();

    Node& panel_;
    Widget& previous_;
    Widget& next_;
    int capacity_;
    Request request_;
    int page_ = 1;
    std::int64_t pageCount_ = 0;
};

} // namespace zandrel
