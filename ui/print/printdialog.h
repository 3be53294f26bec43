// "Drucken…": what to print (the puzzle on the board, as given or with the
// entries so far, or 1 to 100 puzzles from the collection or made anew, of
// a difficulty), how many to a page, the solutions at the end and the
// toner-saving gray; then on to the preview or straight into a PDF file.
#pragma once

#include "print/puzzlesheets.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

namespace trepix {

struct PrintChoice {
    enum class What { ThisPuzzle, Collection, Made };
    What what = What::ThisPuzzle;
    bool withEntries = false;  // this puzzle with the values entered so far
    int count = 6;             // new puzzles, 1..MaxCount
    int grade = 0;             // AllGrades or a grade
    SheetOptions sheets;

    static constexpr int MaxCount = 100;
};

class PrintDialog final : public QDialog {
    Q_OBJECT

public:
    enum class Action { Preview, Pdf };

    // hasPuzzle: a puzzle is on the board; collectionHas(grade): the
    // collection holds puzzles of the grade.
    PrintDialog(const PrintChoice& choice, bool hasPuzzle, std::function<bool(int)> collectionHas,
                QWidget* parent = nullptr);

    PrintChoice Choice() const;
    // The button the player left by.
    Action ChosenAction() const { return action_; }

private:
    void UpdateEnabled();

    std::function<bool(int)> collectionHas_;
    Action action_ = Action::Preview;
    QRadioButton* thisPuzzle_ = nullptr;
    QComboBox* entries_ = nullptr;
    QRadioButton* newPuzzles_ = nullptr;
    QSpinBox* count_ = nullptr;
    QComboBox* source_ = nullptr;
    QComboBox* grade_ = nullptr;
    QComboBox* perPage_ = nullptr;
    QCheckBox* solutions_ = nullptr;
    QCheckBox* tonerSaving_ = nullptr;
};

}  // namespace trepix
