#pragma once

#include "engine/widgets/RichText.h"

// The inline markup of marquees and prompts: "<#FF0000>" or "<#EEE>" colours what follows, and "<35>" sizes it.
// "<<" is a "<", and whatever else is no tag shows as it stands.
namespace zandrel {

/// Replaces the content of `label`, starting from its base style. The label's size follows at the frame's end, or at
/// layoutNow().
void setMarkup(RichText& label, std::string_view markup);

/// Markup that shows `text` literally: for every name or message from outside.
std::string escapeMarkup(std::string_view text);

std::vector<TextRun> parseMarkup(std::string_view markup, const TextStyle& base);

} // namespace zandrel
