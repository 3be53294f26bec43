// The rules as the side panel shows them, one string per line (UTF-8); the
// help shows the same text.
#pragma once

namespace trepix {

extern const char* const RulesLines[21];

}  // namespace trepix
