#pragma once

#include "engine/core/Singleton.h"
#include "engine/layout/Definitions.h"

namespace zandrel::layout {

/// A layout file with everything written out.
struct Document {
    Element root;
    std::optional<Element> timeline;
};

/// The file that holds the layout "x/Y.csb": "x/Y.xml".
std::string fileOf(std::string_view name);

/// Reads layout files and keeps them until the resources change.
class Library : public Singleton<Library> {
public:
    std::shared_ptr<const Document> document(std::string_view name);
    /// What every layout may use.
    const Definitions& theme();

private:
    void dropIfStale();

    std::map<std::string, std::shared_ptr<const Document>, std::less<>> documents_;
    std::shared_ptr<const Definitions> theme_;
    unsigned generation_ = 0;
};

} // namespace zandrel::layout
