/*
 * Runs the lessons of the puzzle school: it reads them from the book, deals out practice
 * positions, judges the player's board and keeps the progress. Open draws an order and disguises,
 * and Show(int) sets up one position with its step and tip, which Check and the public Show() then
 * work from. Both of these end in Record, at most once per position shown, and Record updates the
 * lesson's entry and saves it. Progress is filed under the form's key rather than the lesson's
 * index.
 */
#include "school.h"
#include "schoolfile.h"
#include "schoolpositions.h"

#include "stepsentence.h"
#include "storemessages.h"
#include "wording.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace trepix {

namespace {

using solver::StepForm;

struct LessonText {
    StepForm form;
    const char* title;
    const char* idea;
};

// In the words the tip uses: a run is a "Straße", a row a "Zeile", a column a
// "Spalte"; the digits a cell may still take are its candidates.
constexpr std::array<LessonText, 8> Texts = {{
    {StepForm::LastDigit, "Die letzte Ziffer eines Feldes",
     "In jeder Zeile und jeder Spalte steht jede Ziffer höchstens einmal, und weiße Ziffern auf schwarzen "
     "Feldern kommen dort gar nicht vor. Zeigen die Zeile und die Spalte eines Feldes zusammen schon acht "
     "verschiedene Ziffern, bleibt für das Feld nur die neunte."},
    {StepForm::OnlyPlace, "Die Ziffer, die eine Straße braucht",
     "Eine Straße enthält aufeinanderfolgende Ziffern, und ihre Länge und ihre Kandidaten lassen nur bestimmte "
     "Folgen zu. Eine Ziffer, die in jeder dieser Folgen vorkommt, muss in die Straße. Kann nur eines ihrer "
     "Felder sie aufnehmen, gehört sie dorthin."},
    {StepForm::RunRanges, "Welche Folgen in eine Straße passen",
     "Eine Straße aus vier Feldern enthält vier aufeinanderfolgende Ziffern, etwa 3 bis 6. Prüfe, welche "
     "solchen Folgen zu den Kandidaten ihrer Felder noch passen. Eine Ziffer, die in keiner passenden Folge "
     "vorkommt, wird in allen Feldern der Straße gestrichen."},
    {StepForm::Required, "Was eine Straße dem Rest der Linie nimmt",
     "Manche Ziffern kommen in jeder Folge vor, die in eine Straße passt: Die Straße muss sie enthalten. Da "
     "jede Ziffer in einer Zeile oder Spalte nur einmal steht, werden diese Ziffern in den übrigen Feldern der "
     "Zeile oder Spalte gestrichen."},
    {StepForm::NakedSet, "Felder, die sich wenige Ziffern teilen",
     "Lassen zwei Felder einer Zeile oder Spalte zusammen nur zwei Ziffern zu, drei Felder nur drei und so "
     "weiter, dann stehen genau diese Ziffern in diesen Feldern. In den übrigen Feldern der Zeile oder Spalte "
     "werden sie gestrichen."},
    {StepForm::HiddenSet, "Ziffern, die nur wenige Felder aufnehmen",
     "Muss eine Straße zwei Ziffern enthalten, die nur zwei ihrer Felder aufnehmen können, drei in drei "
     "Feldern und so weiter, dann stehen diese Ziffern genau dort. In diesen Feldern werden alle anderen "
     "Kandidaten gestrichen."},
    {StepForm::RunFilling, "Füllungen einer Straße",
     "Ein Kandidat kann nur stimmen, wenn sich die ganze Straße mit ihm füllen lässt: aufeinanderfolgende "
     "Ziffern, jede aus den Kandidaten ihres Feldes, keine doppelt. Lässt sich keine solche Füllung finden, "
     "wird der Kandidat gestrichen."},
    {StepForm::LineFilling, "Füllungen einer ganzen Zeile oder Spalte",
     "Alle Straßen einer Zeile oder Spalte werden zugleich gefüllt, ohne dass eine Ziffer doppelt vorkommt "
     "und ohne die weißen Ziffern ihrer schwarzen Felder. Ein Kandidat, der zu keiner solchen Füllung der "
     "ganzen Zeile oder Spalte passt, wird gestrichen."},
}};

// The search result is used unchecked, so each form that appears as a lesson needs an entry in
// Texts.
const LessonText& TextOf(StepForm form)
{
    return *std::find_if(Texts.begin(), Texts.end(), [form](const LessonText& text) { return text.form == form; });
}

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// Notes hold candidates as digit characters, so digit 7 is looked up as '7'.
bool Lacks(const std::string& notes, int digit)
{
    return notes.find(static_cast<char>('0' + digit)) == std::string::npos;
}

}  // namespace

struct School::Detail {
    struct Lesson {
        solver::SchoolLesson book;
        Board example;
        BoardTip exampleTip;
    };
    std::vector<Lesson> lessons;
    SchoolProgress progress;
    std::unique_ptr<SchoolFile> file;
    solver::Step step;
};

School::School(std::span<const std::string_view> lines, RandomSource& random)
    : random_(random), d_(std::make_unique<Detail>())
{
    const solver::SchoolBook book = solver::ReadSchoolBook(lines);
    for (const solver::SchoolLesson& lesson : book.lessons) {
        // A lesson without positions has nothing to serve as its example and is left out. Lesson
        // numbers therefore index the kept lessons, not those of the book.
        if (lesson.positions.empty())
            continue;
        // The first position becomes the worked example, undisguised, and also stays among the
        // practice positions.
        Detail::Lesson entry{lesson, lesson.positions.front().board, {}};
        entry.exampleTip = solver::TipFor(entry.example);
        d_->lessons.push_back(std::move(entry));
    }
}

School::~School() = default;

int School::LessonCount() const { return static_cast<int>(d_->lessons.size()); }

bool School::HasFile() const { return d_->file != nullptr; }

int School::Streak(int lesson) const
{
    // A missing entry means that nothing has been recorded for the lesson yet; State tells
    // NotBegun by the same sign.
    const auto it = d_->progress.find(std::string(Key(lesson)));
    return it == d_->progress.end() ? 0 : it->second.streak;
}

QString School::Title(int lesson) const { return QString::fromUtf8(TextOf(d_->lessons[lesson].book.form).title); }

QString School::Idea(int lesson) const { return QString::fromUtf8(TextOf(d_->lessons[lesson].book.form).idea); }

std::string_view School::Key(int lesson) const { return solver::FormKey(d_->lessons[lesson].book.form); }

int School::PositionCount(int lesson) const { return static_cast<int>(d_->lessons[lesson].book.positions.size()); }

LessonState School::State(int lesson) const
{
    const auto it = d_->progress.find(std::string(Key(lesson)));
    if (it == d_->progress.end())
        return LessonState::NotBegun;
    return it->second.passed ? LessonState::Passed : LessonState::Begun;
}

int School::RightCount(int lesson) const
{
    const auto it = d_->progress.find(std::string(Key(lesson)));
    if (it == d_->progress.end())
        return 0;
    // Recorded numbers outside the lesson's present positions are ignored, so the count cannot
    // include positions it does not have.
    return static_cast<int>(std::count_if(it->second.right.begin(), it->second.right.end(),
                                          [&](int number) { return number >= 1 && number <= PositionCount(lesson); }));
}

QString School::StateText(int lesson) const
{
    switch (State(lesson)) {
    case LessonState::NotBegun:
        return QStringLiteral("nicht begonnen");
    case LessonState::Begun:
        return QStringLiteral("begonnen, %1 von %2 richtig").arg(RightCount(lesson)).arg(PositionCount(lesson));
    case LessonState::Passed:
        break;
    }
    return QStringLiteral("bestanden");
}

const Board& School::ExampleBoard(int lesson) const { return d_->lessons[lesson].example; }

const BoardTip& School::ExampleTip(int lesson) const { return d_->lessons[lesson].exampleTip; }

Board School::ExampleMade(int lesson) const
{
    Board made = d_->lessons[lesson].example;
    const BoardTip& tip = d_->lessons[lesson].exampleTip;
    // The last level is the one that carries the step to apply; a tip without levels leaves the
    // copy as it was.
    if (!tip.levels.empty())
        ApplyTipStep(made, tip.levels.back());
    return made;
}

void School::Open(int lesson)
{
    open_ = lesson;
    const int count = PositionCount(lesson);
    order_.resize(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        order_[k] = k;
    // Shuffles in place, swapping each slot from the last down with one at or before it.
    for (int k = count - 1; k > 0; --k)
        std::swap(order_[k], order_[random_.UniformInt(k + 1)]);
    // Disguises belong to the slots of the order drawn, not to the book's positions, so both are
    // looked up with at_.
    disguises_.clear();
    for (int k = 0; k < count; ++k)
        disguises_.push_back(random_.UniformInt(DisguiseCount));
    shownCount_ = 0;
    Show(0);
}

// Takes a slot of the drawn order, not a position number. With order_ = {2, 0, 1}, Show(1) brings
// up position index 0, which PositionNumber reports as 1.
void School::Show(int order)
{
    at_ = order;
    ++shownCount_;
    const solver::SchoolPosition& position = d_->lessons[open_].book.positions[order_[at_]];
    start_ = solver::DisguiseBoard(position.board, disguises_[at_]);
    board_ = start_;
    // Step and tip are worked out on the disguised board, so that their cells and digits match
    // what the player sees.
    d_->step = solver::FindStep(start_);
    tip_ = solver::TipFor(start_);
    level_ = 0;
    checked_ = false;
}

// Counts from 1 in the book's order, so a position keeps its number however the round is shuffled;
// 0 means no lesson is open.
int School::PositionNumber() const { return open_ < 0 ? 0 : order_[at_] + 1; }

bool School::CommitEntry(int col, int row, std::string_view text)
{
    return open_ >= 0 && board_.CommitEntry(col, row, text);
}

// Leaves checked_ and level_ alone: starting over does not give a position a second chance to
// count.
void School::Restart() { board_ = start_; }

void School::Next()
{
    if (open_ < 0)
        return;
    if (at_ + 1 < static_cast<int>(order_.size())) {
        Show(at_ + 1);
        return;
    }
    // Open sets the count back and shows one position, leaving it at 1. After 40 positions shown,
    // the first of the new order thus becomes number 41.
    const int shown = shownCount_;
    Open(open_);
    shownCount_ = shown + 1;
}

// Compares the board with the solution first, then with the expected step. Errors outweigh missing
// parts, and moves that are correct but not part of the step do no harm.
SchoolVerdict School::Check()
{
    SchoolVerdict verdict;
    // What is wrong: a value that is not the cell's digit, the cell's digit
    // struck, a cell left without candidate.
    std::vector<std::string> wrong;
    for (const auto [col, row] : AllCells) {
        if (!board_.IsOpen(col, row) || board_.Kind[col][row] != ckFree)
            continue;
        const int digit = board_.Solution[col][row];
        const std::string& notes = board_.Notes[col][row];
        const std::string place = wording::CellPlace(Cell{col, row});
        // A value entered is judged by itself; the notes are looked at only in cells without one.
        if (board_.Entry[col][row] != 0) {
            if (board_.Entry[col][row] != digit)
                wrong.push_back("die " + std::to_string(board_.Entry[col][row]) + " in " + place + " ist falsch");
            else
                continue;
        } else if (notes.empty() && !start_.Notes[col][row].empty()) {
            // Cells that had no candidates at the start are not blamed for being empty.
            wrong.push_back("in " + place + " ist kein Kandidat mehr übrig");
        } else if (notes.size() >= 2 && Lacks(notes, digit)) {
            wrong.push_back("in " + place + " ist ein Kandidat gestrichen, der bleiben muss");
        } else {
            continue;
        }
        verdict.wrong.push_back({col, row});
    }
    // What is still missing of the step.
    bool complete = true;
    // A negative cell means the step places no digit and consists of strikes alone.
    if (d_->step.cell >= 0) {
        const auto [col, row] = Cell::OfIndex(d_->step.cell);
        complete = board_.Entry[col][row] == d_->step.value;
    }
    for (const solver::Strike& strike : d_->step.strikes) {
        const auto [col, row] = Cell::OfIndex(strike.cell);
        // A cell that already holds its correct digit needs no more striking.
        if (board_.Entry[col][row] == board_.Solution[col][row])
            continue;
        // strike.digits is a bit set. The step stays incomplete as long as one of its digits is
        // still among the cell's notes.
        for (int digit = 1; digit <= 9; ++digit)
            if ((strike.digits & solver::Bit(digit)) && !Lacks(board_.Notes[col][row], digit))
                complete = false;
    }

    const QString why = Utf8(solver::StepSentence(d_->step));
    if (!wrong.empty()) {
        verdict.kind = SchoolVerdict::Wrong;
        std::string said = wording::Joined(wrong);
        // Each message starts with a plain ASCII letter, so raising the first byte is enough. The
        // cast is needed because toupper is undefined for negative values.
        said[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(said[0])));
        verdict.text = QStringLiteral("Falsch. ") + Utf8(said) + QStringLiteral(". So geht es richtig. ") + why;
    } else if (!complete) {
        verdict.kind = SchoolVerdict::PartlyRight;
        // Gives only the tip's second level here, whereas the other two verdicts state the whole
        // step.
        verdict.text = QStringLiteral("Teilweise richtig. Es fehlt noch etwas. ") +
                       Utf8(solver::LevelSentence(d_->step, 2));
    } else {
        verdict.kind = SchoolVerdict::Right;
        verdict.text = QStringLiteral("Richtig! ") + why;
    }
    // Later checks of the same position still return a verdict but leave the record untouched, as
    // do checks after Show().
    if (!checked_) {
        checked_ = true;
        verdict.counted = verdict.kind == SchoolVerdict::Right && level_ == 0;
        // Must be read before Record, which may set passed; only the change from before to after
        // shows that this very answer passed the lesson.
        const bool passedBefore = State(open_) == LessonState::Passed;
        Record(verdict.counted);
        verdict.passedNow = !passedBefore && State(open_) == LessonState::Passed;
        if (verdict.passedNow)
            verdict.text += QStringLiteral(" Fünf richtig hintereinander, die Lektion ist bestanden!");
    }
    return verdict;
}

const TipLevel& School::Show()
{
    if (!checked_) {
        // Shown before the first check: the position no longer counts.
        checked_ = true;
        Record(false);
    }
    // Stops at the last level: with three levels, repeated calls give 1, 2, 3, 3. The tip needs at
    // least one level, as the index below is level_ - 1.
    level_ = std::min(level_ + 1, tip_.LevelCount());
    return tip_.levels[static_cast<std::size_t>(level_ - 1)];
}

void School::Record(bool counted)
{
    // Creates the entry if there is none, so even a wrong first answer turns the lesson from not
    // begun to begun.
    LessonRecord& record = d_->progress[std::string(Key(open_))];
    if (counted) {
        const int number = PositionNumber();
        // Each position is listed once, but answering it again in a later round still adds to the
        // streak.
        if (std::find(record.right.begin(), record.right.end(), number) == record.right.end()) {
            record.right.push_back(number);
            std::sort(record.right.begin(), record.right.end());
        }
        ++record.streak;
        // Once set, passed is not taken back here: a later mistake resets the streak only.
        if (record.streak >= RightInARowToPass)
            record.passed = true;
    } else {
        record.streak = 0;
    }
    // Overwritten on each change, so a successful save clears an earlier problem.
    saveProblem_ = SaveProgress();
}

QString School::SaveProgress()
{
    // Having no file counts as success, since progress then lives in memory only.
    if (!d_->file || d_->file->Save(d_->progress))
        return {};
    // A failed save with error code 0 is reported as a lock rather than a write error.
    const QString reason = d_->file->Error() != 0 ? WriteErrorText(d_->file->Error()) : LockedText();
    return QStringLiteral("Der Fortschritt der Rätselschule wurde nicht gespeichert, %1.").arg(reason);
}

std::optional<PuzzleRef> School::WholePuzzle(int lesson, int puzzleCount)
{
    // Searches from the asked lesson onwards and takes the first that has whole puzzles, without
    // going back to earlier ones.
    for (int k = lesson; k < LessonCount(); ++k) {
        const std::vector<std::string>& wholes = d_->lessons[k].book.wholes;
        if (wholes.empty())
            continue;
        const std::string& code = wholes[static_cast<std::size_t>(random_.UniformInt(static_cast<int>(wholes.size())))];
        const CodeReading reading = ReadPuzzleCode(code, puzzleCount);
        // An unreadable code ends the search with nothing; no other puzzle is tried in its place.
        if (!reading.ref)
            return std::nullopt;
        PuzzleRef ref = *reading.ref;
        // Only collection puzzles get a drawn disguise; other references are returned just as the
        // code gives them.
        if (ref.kind == PuzzleRef::Kind::Collection)
            ref.variants = random_.UniformInt(DisguiseCount);
        return ref;
    }
    return std::nullopt;
}

QString School::UseFile(std::unique_ptr<SchoolFile> file)
{
    d_->file = std::move(file);
    if (!d_->file)
        return {};
    SchoolLoad load = d_->file->Load();
    // Noted before the merge, because afterwards progress from this session and from the file
    // can't be told apart. Only if the session had some is the merged result written back.
    const bool had = !d_->progress.empty();
    d_->progress = MergeProgress(d_->progress, load.progress);
    QString line = load.problem;
    // A problem from loading takes precedence; one from saving is told only when loading had none.
    if (had)
        if (const QString problem = SaveProgress(); !problem.isEmpty() && line.isEmpty())
            line = problem;
    return line;
}

}  // namespace trepix
