#include "engine/layout/Library.h"

#include "engine/io/Files.h"

namespace zandrel::layout {
namespace {

constexpr const char* themeFile = "theme/theme.xml";
constexpr int maxImportDepth = 8;

Element readFile(const std::string& file, std::string_view rootTag) {
    const auto xml = files().read(file);
    if (!xml) {
        throw LayoutError(fmt::format("the layout file \"{}\" is missing", file));
    }
    auto root = parseXml(*xml, file);
    if (root.tag != rootTag) {
        root.fail(fmt::format("stands where <{}> must", rootTag));
    }
    return root;
}

void importFile(const std::string& file, Definitions& definitions, int depth);

bool takeDefinition(const Element& element, Definitions& definitions, int depth) {
    if (element.tag != "import") {
        return definitions.define(element);
    }
    if (depth >= maxImportDepth) {
        element.fail("imports in a circle");
    }
    importFile(Attributes(element).required("src"), definitions, depth + 1);
    return true;
}

void importFile(const std::string& file, Definitions& definitions, int depth) {
    for (const auto& element : readFile(file, "theme").children) {
        if (!takeDefinition(element, definitions, depth)) {
            element.fail("is not a color, style, component or import");
        }
    }
}

Document compile(Element root, Definitions definitions) {
    Document document;
    for (auto& child : std::exchange(root.children, {})) {
        if (child.tag == "timeline") {
            document.timeline = std::move(child);
        } else if (!takeDefinition(child, definitions, 0)) {
            root.children.push_back(std::move(child));
        }
    }
    auto expanded = definitions.expand(root);
    if (expanded.size() != 1) {
        root.fail("cannot be repeated or left out");
    }
    document.root = std::move(expanded.front());
    return document;
}

} // namespace

void Library::dropIfStale() {
    if (const auto now = files().generation(); std::exchange(generation_, now) != now) {
        documents_.clear();
        theme_.reset();
    }
}

const Definitions& Library::theme() {
    dropIfStale();
    if (!theme_) {
        Definitions definitions;
        if (files().exists(themeFile)) {
            importFile(themeFile, definitions, 0);
        }
        theme_ = std::move(definitions);
    }
    return *theme_;
}

std::string fileOf(std::string_view name) {
    return Path(name).replace_extension(".xml").string();
}

std::shared_ptr<const Document> Library::document(std::string_view name) {
    dropIfStale();
    const std::string file = fileOf(name);
    if (const auto found = documents_.find(file); found != documents_.end()) {
        return found->second;
    }
    auto compiled = std::make_shared<const Document>(compile(readFile(file, "layout"), theme()));
    return documents_[file] = std::move(compiled);
}

} // namespace zandrel::layout
