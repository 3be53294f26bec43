// A rich text view that a screen reader reads line by line: the arrow keys
// move a text cursor through it, and screen readers get its text as shown,
// line for line, with the marks Qt keeps around tables and paragraphs
// given as line ends.
#pragma once

class QTextBrowser;

namespace trepix {

void MakeReadable(QTextBrowser* view);

}  // namespace trepix
