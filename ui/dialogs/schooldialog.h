// "Rätselschule": the lessons on the left with their state, the open
// lesson on the right in two pages: "Idee" (the idea and the worked
// example, walked through with "Weiter" and "Zurück" by the tip's levels,
// then the step made) and "Üben" (a position on the game's board with its
// entry box, "Prüfen", "Zeigen", "Nächste Stellung"). "Ganzes Rätsel"
// closes the school and asks for a whole puzzle of the lesson. The
// dialog only shows what the school (flow/school.h) says.
#pragma once

#include "board.h"

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace trepix {

class BoardView;
class EntryBox;
class School;

class SchoolDialog final : public QDialog {
    Q_OBJECT

public:
    // The school outlives the dialog. Opens the first lesson.
    explicit SchoolDialog(School& school, QWidget* parent = nullptr);

    // The lesson whose whole puzzle was asked for, once the dialog is
    // accepted.
    std::optional<int> WholePuzzleLesson() const { return whole_; }

    // The step of the example on show: 0 the board, 1..3 the tip's levels,
    // 4 the step made.
    int ExampleStep() const { return exampleStep_; }
    static constexpr int ExampleSteps = 5;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OpenLesson(int lesson);
    void ShowExample();
    void ShowPosition();
    void ShowStates();
    void Check();
    void ShowLevel();
    void NextPosition();
    void OpenEntryBox(const Cell& at, const QString& typed);
    void Commit();
    void FitBoard(BoardView* view);
    void Say(const QString& line);

    School& school_;
    int lesson_ = -1;
    int exampleStep_ = 0;
    Board example_;
    std::optional<int> whole_;
    QString pendingLine_;

    QListWidget* lessons_ = nullptr;
    QLabel* title_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QLabel* idea_ = nullptr;
    BoardView* exampleView_ = nullptr;
    QLabel* exampleText_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
    QWidget* practiceArea_ = nullptr;
    BoardView* practiceView_ = nullptr;
    EntryBox* entry_ = nullptr;
    Cell entryCell_;
    QLabel* practiceState_ = nullptr;
    QLabel* verdict_ = nullptr;
    QPushButton* check_ = nullptr;
    QPushButton* show_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* wholeButton_ = nullptr;
};

}  // namespace trepix
