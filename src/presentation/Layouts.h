#pragma once

#include "engine/widgets/Widget.h"

namespace zandrel {

class Timeline;

/// Makes layouts and setTextKey look their keys up with tr(). The loaders below do so themselves.
void installTranslator();

/// Brings the texts in and below `root` that came from keys to the current language, and with them each picture whose
/// node name holds "txt_language": in Hindi it becomes "hindi/<node name>_hi.png" if there is such a picture.
void applyLanguage(Node& root);

/// Gives `node` a text that may be a key or, say, a server's own words. It follows the language.
void setMessage(Node& node, std::string message);

/// A loaded layout that removes itself when an animation of its timeline has played once.
class TimelineNode : public Node {
public:
    explicit TimelineNode(std::string file) : file_(std::move(file)) {}

    TimelineNode& playAnimation(std::string_view name, bool isLoop, std::function<void()> callback = {});
    TimelineNode& playAnimationByIndex(int startIndex, int endIndex, bool isLoop, std::function<void()> callback = {});
    /// Removes the node if it is playing.
    TimelineNode& stopAnimation();

private:
    void ctor() override;
    std::function<void()> removalThen(std::function<void()> callback);

    std::string file_;
    std::shared_ptr<Timeline> ani_;
};

// Each loader gives the layout's root and throws LayoutError.
namespace ExternalFun {

/// Adds the layout to `parent` and keeps it as large as the screen: how a pop-up or a screen is loaded.
Widget* loadRootCSBNew(std::string_view csbFile, Node& parent);
/// The same for a screen shown in portrait, even before the display has turned.
Widget* loadRootCSBNew_portrait(std::string_view csbFile, Node& parent);
/// At the size that the layout gives itself.
std::shared_ptr<Widget> loadCSB(std::string_view csbFile);
Widget* loadCSB(std::string_view csbFile, Node& parent);
/// As loadCSB, with the children "root" and "bg" stretched over the screen.
Widget* loadCSBNew(std::string_view csbFile, Node& parent);
/// Inside a container of the design size, which is added to `parent`.
Widget* loadRootCSB(std::string_view csbFile, Node& parent);

std::shared_ptr<Timeline> loadTimeLine(std::string_view csbFile);
std::shared_ptr<TimelineNode> newTimelineToNode(std::string file);

/// Gives `node` the listener from the end of its entry transition to its exit. Without `began` it claims no touch.
void registerTouchEvent(Node& node, TouchListener listener);

} // namespace ExternalFun

namespace appdf {

/// A direct child of that name, else the first found depth first; null when there is none.
Node* getNodeByName(const Node& node, std::string_view name);

} // namespace appdf
} // namespace zandrel
