#include "engine/layout/Library.h"

#include "engine/io/Files.h"
#include "engine/io/ParsedFiles.h"

namespace zandrel::layout {
namespace {

constexpr const char* themeFile = "theme/theme.xml";
constexpr int maxImportDepth = 8;

/// An installed file that cannot be read as its kind is set aside, and the one that it hid, such as the packaged one,
/// read in its place: a damaged update costs the update, not the screen.
Element readFile(const std::string& file, std::string_view rootTag, ParsedFiles::Sources& sources) {
    while (true) {
        const auto found = files().find(file);
        const auto xml = found ? zandrel::readFile(*found) : std::nullopt;
        if (!xml) {
            sources.add(file);
            throw LayoutError(fmt::format("the layout file \"{}\" is missing", file));
        }
        try {
            auto root = parseXml(*xml, file);
            if (root.tag != rootTag) {
                root.fail(fmt::format("stands where <{}> must", rootTag));
            }
            sources.add(file);
            return root;
        } catch (const LayoutError& error) {
            if (!files().setAsideInstalled(file)) {
                throw;
            }
            log::warn("{}", error.what());
        }
    }
}

void importFile(const std::string& file, Definitions& definitions, int depth, ParsedFiles::Sources& sources);

bool takeDefinition(const Element& element, Definitions& definitions, int depth, ParsedFiles::Sources& sources) {
    if (element.tag != "import") {
        return definitions.define(element);
    }
    if (depth >= maxImportDepth) {
        element.fail("imports in a circle");
    }
    importFile(Attributes(element).required("src"), definitions, depth + 1, sources);
    return true;
}

void importFile(const std::string& file, Definitions& definitions, int depth, ParsedFiles::Sources& sources) {
    for (const auto& element : readFile(file, "theme", sources).children) {
        if (!takeDefinition(element, definitions, depth, sources)) {
            element.fail("is not a color, style, component or import");
        }
    }
}

/// A layout, and the theme that it was written out with.
struct CompiledLayout {
    std::shared_ptr<const Definitions> theme;
    Document document;
};

void markFixedTexts(Element& element) {
    element.fixedTexts = true;
    for (auto& child : element.children) {
        markFixedTexts(child);
    }
}

Document compile(Element root, Definitions definitions, ParsedFiles::Sources& sources) {
    Document document;
    // The mark belongs to the whole file: every element that it builds, imported components included, carries it, so
    // that a node built again from a template keeps it too.
    const auto fixedTexts = Attributes(root).flag("fixedTexts").value_or(false);
    root.attributes.erase("fixedTexts");
    for (auto& child : std::exchange(root.children, {})) {
        if (child.tag == "timeline") {
            document.timeline = std::move(child);
        } else if (!takeDefinition(child, definitions, 0, sources)) {
            root.children.push_back(std::move(child));
        }
    }
    auto expanded = definitions.expand(root);
    if (expanded.size() != 1) {
        root.fail("cannot be repeated or left out");
    }
    document.root = std::move(expanded.front());
    if (fixedTexts) {
        markFixedTexts(document.root);
    }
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
        theme_ = parsedFiles().get<Definitions>("layout theme", [](ParsedFiles::Sources& sources) {
            Definitions definitions;
            sources.add(themeFile);
            if (files().exists(themeFile)) {
                importFile(themeFile, definitions, 0, sources);
            }
            return definitions;
        });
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
    theme();
    // The theme is part of the key: a layout written out with an older one is never taken for a new one's.
    const auto compiled = parsedFiles().get<CompiledLayout>(
        fmt::format("layout {} {}", file, static_cast<const void*>(theme_.get())), [&](ParsedFiles::Sources& sources) {
            return CompiledLayout{theme_, compile(readFile(file, "layout", sources), *theme_, sources)};
        });
    return documents_[file] = std::shared_ptr<const Document>(compiled, &compiled->document);
}

} // namespace zandrel::layout
