/*
 * Sets up a board from the collection or from a given puzzle, and changes it for the aids. A
 * set-up from the collection finds the puzzle's header line, lays its block into the board and
 * then disguises it by inverting digits and moving cells; a given puzzle goes in undisguised.
 * LastPuzzle and LastVariants record the outcome, so a collection game can be set up again without
 * drawing. The aids look at Solution and Entry and write their results through StoreNotes.
 */
#include "game.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

namespace trepix {

namespace {

bool IsWrongFreeCell(const Board& b, int c, int r)
{
    return b.Kind[c][r] == ckFree && b.Entry[c][r] != b.Solution[c][r];
}

// The digits of notes that now lacks, each as often as notes held it. Only
// digits are ever struck, so every other character is still in now.
std::string Gone(std::string_view notes, std::string_view now)
{
    // Bit d stands for a digit d still present. Notes "1353" reduced to "15" give "33"; "335"
    // reduced to "35" gives nothing, because a 3 is still there.
    unsigned kept = 0;
    for (const char ch : now)
        if (ch >= '1' && ch <= '9')
            kept |= 1u << (ch - '0');
    std::string gone;
    for (const char ch : notes)
        if (ch >= '1' && ch <= '9' && !(kept & 1u << (ch - '0')))
            gone += ch;
    return gone;
}

}  // namespace

Game::Game(const PuzzleList& list, RandomSource& random) : list_(list), random_(random) {}

int Game::PuzzleCount() const
{
    const std::string& line = list_.Line(0);
    int n = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), n);
    // A number too large for int sets error, "12 " leaves end short of the line's end, and "-3"
    // parses but falls below 1.
    if (error != std::errc() || end != line.data() + line.size() || n < 1)
        return 0;
    return n;
}

void Game::SetAllowedPuzzles(std::vector<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    allowed_ = std::move(numbers);
}

// Needs a count of at least 1, which StartNewGame checks beforehand. A draw that hits LastPuzzle
// is repeated until it differs, provided there is a choice.
int Game::DrawPuzzleNumber()
{
    const int count = PuzzleCount();
    // The allowed numbers this collection has; the count line may differ
    // from the collection the limit was chosen for.
    std::vector<int> numbers;
    for (const int n : allowed_)
        if (n >= 1 && n <= count)
            numbers.push_back(n);
    if (numbers.empty()) {
        int n = random_.UniformInt(count) + 1;
        // A collection of one puzzle has no other to offer: play it again
        // rather than draw forever.
        while (n == LastPuzzle && count > 1)
            n = random_.UniformInt(count) + 1;
        return n;
    }
    const int k = static_cast<int>(numbers.size());
    int n = numbers[random_.UniformInt(k)];
    // Likewise a limit of one puzzle plays that one again.
    while (n == LastPuzzle && k > 1)
        n = numbers[random_.UniformInt(k)];
    return n;
}

bool Game::StartNewGame()
{
    if (Busy || list_.LineCount() <= 0 || PuzzleCount() < 1)
        return false;
    Busy = true;

    const int number = DrawPuzzleNumber();
    const int header = list_.IndexOf("[" + std::to_string(number));
    if (header < 0) {
        Busy = false;
        return false;
    }
    // Set only once the header is found, so a failed start keeps the number that belongs to the
    // board still in play.
    LastPuzzle = number;

    LayOut(header);
    // One draw for each disguise, in this order, applied below one half.
    int variants = 0;
    for (const int variant : {VariantInvert, VariantTranspose, VariantFlip, VariantMirror})
        if (random_.UniformReal() < 0.5)
            variants |= variant;
    Disguise(variants);
    Busy = false;
    return true;
}

bool Game::SetUpPuzzle(int number, int variants)
{
    if (Busy || number < 1 || variants < 0 || variants > AllVariants)
        return false;
    const int header = list_.IndexOf("[" + std::to_string(number));
    if (header < 0)
        return false;
    Busy = true;
    LastPuzzle = number;
    LayOut(header);
    Disguise(variants);
    Busy = false;
    return true;
}

bool Game::SetUpPuzzle(const Puzzle& puzzle)
{
    if (Busy || !puzzle.HasSolution())
        return false;
    // No drawn number is 0, so the next draw may pick any allowed puzzle.
    LastPuzzle = 0;
    board = BoardOf(puzzle);
    LastVariants = 0;
    return true;
}

void Game::LayOut(int header)
{
    const CollectionBlock block = ReadBlock(list_, header);
    board = BoardOf(block.puzzle);
    for (const auto [c, r] : AllCells)
        if (block.unmarked[static_cast<std::size_t>(Cell{c, r}.Index())])
            board.Notes[c][r].clear();
}

void Game::Disguise(int variants)
{
    if (variants & VariantInvert)
        InvertDigits();
    // The invert bit is taken out because it moves no cell; with that bit alone Rearrange gets 0
    // and returns at once.
    Rearrange(variants & ~VariantInvert);
    LastVariants = variants;
}

void Game::InvertDigits()
{
    for (const auto [c, r] : AllCells)
        board.Solution[c][r] = DisguisedDigit(board.Solution[c][r], VariantInvert);
}

void Game::Rearrange(int variants)
{
    if (variants == 0)
        return;
    // Each grid is read from a copy taken just before it is rewritten.
    for (IntGrid* grid : {&board.Solution, &board.Kind, &board.Entry}) {
        // Without the copy a move would overwrite cells not yet read: in a transposition [2, 5]
        // and [5, 2] change places, and whichever is written first would be lost. All chosen
        // disguises are applied in one pass through DisguisedCell.
        CopyGrid(*grid, scratchInts_);
        for (const Cell cell : AllCells) {
            const auto [tc, tr] = DisguisedCell(cell, variants);
            (*grid)[tc][tr] = scratchInts_[cell.col][cell.row];
        }
    }
    CopyGrid(board.Notes, scratchNotes_);
    for (const Cell cell : AllCells) {
        const auto [tc, tr] = DisguisedCell(cell, variants);
        board.Notes[tc][tr] = scratchNotes_[cell.col][cell.row];
    }
}

void Game::Transpose()
{
    Rearrange(VariantTranspose);
}

void Game::FlipRows()
{
    Rearrange(VariantFlip);
}

void Game::MirrorColumns()
{
    Rearrange(VariantMirror);
}

std::optional<FilledCell> Game::FillOneCell()
{
    int wrong = 0;
    for (int c = 1; c <= BoardSide; ++c)
        for (int r = 1; r <= BoardSide; ++r)
            if (IsWrongFreeCell(board, c, r))
                ++wrong;
    // With two or more wrong cells the drawing loop below has a target to hit, and the aid never
    // puts right the last wrong cell itself.
    if (wrong < 2)
        return std::nullopt;

    for (;;) {
        const int c = random_.UniformInt(BoardSide) + 1;
        const int r = random_.UniformInt(BoardSide) + 1;
        if (IsWrongFreeCell(board, c, r)) {
            const int digit = board.Solution[c][r];
            board.StoreNotes(c, r, std::to_string(digit));
            return FilledCell{{c, r}, digit};
        }
    }
}

// Each cell is stored before the next is looked at, so a cell brought down to a single digit gets
// its value at once and already counts as a visible neighbour for later cells of the same sweep.
std::vector<StruckCandidates> Game::EliminateCandidates()
{
    // A neighbour accounts for its solution digit when the player can see it:
    // a given or clue, or a free cell holding a value.
    const auto strike = [this](std::string& text, int c, int r) {
        const int digit = board.Solution[c][r];
        if (digit <= 0)
            return;
        if (board.Kind[c][r] > ckFree || board.Entry[c][r] > 0) {
            // Takes out one copy per neighbour: "335" loses one 3 to a 3 in the row, and the
            // second only if the column accounts for a 3 too.
            const auto at = text.find(static_cast<char>('0' + digit));
            if (at != std::string::npos)
                text.erase(at, 1);
        }
    };

    std::vector<StruckCandidates> struck;
    for (int c = 1; c <= BoardSide; ++c)
        for (int r = 1; r <= BoardSide; ++r) {
            std::string text = board.Notes[c][r];
            if (text.size() < 2)
                continue;
            for (int k = 1; k <= BoardSide; ++k)
                if (k != r)
                    strike(text, c, k);
            for (int k = 1; k <= BoardSide; ++k)
                if (k != c)
                    strike(text, k, r);
            if (board.Solution[c][r] <= 0)
                continue;
            const bool changed = text != board.Notes[c][r];
            // Worked out before StoreNotes replaces the old notes; the value reported below is
            // read after it, when Entry is up to date.
            std::string gone = changed ? Gone(board.Notes[c][r], text) : std::string();
            board.StoreNotes(c, r, text);
            if (changed)
                struck.push_back({{c, r}, std::move(gone), board.Entry[c][r]});
        }
    return struck;
}

void Game::RevealSolution()
{
    // Cells whose solution is 0 have no digit to show and are left as they are.
    for (int c = 1; c <= BoardSide; ++c)
        for (int r = 1; r <= BoardSide; ++r)
            if (board.Solution[c][r] > 0)
                board.StoreNotes(c, r, std::to_string(board.Solution[c][r]));
}

}  // namespace trepix
