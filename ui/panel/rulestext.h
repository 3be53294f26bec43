// The rules beside the board: a borderless text box that word-wraps its
// lines and picks the largest font size, down to a readable smallest one, at
// which the whole text fits the box, whatever face the desktop supplies. If
// even the smallest does not fit, a scroll bar keeps the rest within reach.
#pragma once

#include <QPlainTextEdit>

namespace trepix {

class RulesText final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit RulesText(QWidget* parent = nullptr);

    // Shows the game's rules as the side panel does: borderless on white,
    // reached by a click rather than by Tab.
    void showRules();

    // The face to use and the range of its height in pixels; the box takes
    // the largest height in the range at which the text fits.
    void setFontRange(const QFont& font, int largestPixels, int smallestPixels);
    // Whether the whole text shows without scrolling.
    bool textFits() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitText();
    void useFont(const QFont& font);

    QFont font_;
    int largest_ = 12;
    int smallest_ = 9;
    bool fitting_ = false;
};

}  // namespace trepix
