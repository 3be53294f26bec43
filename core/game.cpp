#include "game.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

namespace trepix {

namespace {

int DigitValue(char ch)
{
    return ch >= '0' && ch <= '9' ? ch - '0' : 0;
}

bool IsWrongFreeCell(const Board& b, int c, int r)
{
    return b.Kind[c][r] == ckFree && b.Entry[c][r] != b.Solution[c][r];
}

// The digits of notes that now lacks, each as often as notes held it. Only
// digits are ever struck, so every other character is still in now.
std::string Gone(std::string_view notes, std::string_view now)
{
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
    LastPuzzle = number;

    LayOut(list_, header);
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
    LayOut(list_, header);
    Disguise(variants);
    Busy = false;
    return true;
}

bool Game::SetUpSingle(const PuzzleList& single)
{
    const int header = single.IndexOf("[1");
    if (Busy || header < 0)
        return false;
    Busy = true;
    LastPuzzle = 0;
    LayOut(single, header);
    Disguise(0);
    Busy = false;
    return true;
}

void Game::LayOut(const PuzzleList& list, int header)
{
    ClearGrid(board.Entry);
    ClearGrid(board.Solution);
    ClearGrid(board.Kind);
    ParseSolutionRows(list, header);
    ClearGrid(board.Entry);
    ClearGrid(board.Kind);
    ClearNotes(board.Notes);
    ParseMaskRows(list, header);  // the kinds wait in Entry until the variants are done
}

void Game::Disguise(int variants)
{
    if (variants & VariantInvert)
        InvertDigits();
    if (variants & VariantTranspose)
        Transpose();
    if (variants & VariantFlip)
        FlipRows();
    if (variants & VariantMirror)
        MirrorColumns();
    LastVariants = variants;
    CopyGrid(board.Entry, board.Kind);
    ClearGrid(board.Entry);
}

void Game::ParseSolutionRows(const PuzzleList& list, int header)
{
    for (int r = 1; r <= BoardSide; ++r) {
        const std::string& row = list.Line(header + r);
        const int columns = std::min<int>(BoardSide, static_cast<int>(row.size()));
        for (int c = 1; c <= columns; ++c)
            board.Solution[c][r] = DigitValue(row[static_cast<std::size_t>(c - 1)]);
    }
}

void Game::ParseMaskRows(const PuzzleList& list, int header)
{
    for (int r = 1; r <= BoardSide; ++r) {
        const std::string& row = list.Line(header + BoardSide + r);
        const int columns = std::min<int>(BoardSide, static_cast<int>(row.size()));
        for (int c = 1; c <= columns; ++c) {
            switch (row[static_cast<std::size_t>(c - 1)]) {
            case '#':
                board.Entry[c][r] = ckFree;
                board.Notes[c][r] = AllCandidates;
                break;
            case 's':
                board.Entry[c][r] = ckBlackClue;
                board.Notes[c][r] = FixedNotes;
                break;
            case 'w':
                board.Entry[c][r] = ckGiven;
                board.Notes[c][r] = FixedNotes;
                break;
            default:
                break;  // the cell stays free with empty notes
            }
        }
    }
}

void Game::InvertDigits()
{
    for (int c = 1; c <= BoardSide; ++c)
        for (int r = 1; r <= BoardSide; ++r)
            if (board.Solution[c][r] != 0)
                board.Solution[c][r] = 10 - board.Solution[c][r];
}

// Writes every grid's cell [c, r] to the cell target(c, r) names, reading
// from a copy taken just before the grid is rewritten.
template <typename Map>
void Game::Rearrange(Map target)
{
    for (IntGrid* grid : {&board.Solution, &board.Kind, &board.Entry}) {
        CopyGrid(*grid, scratchInts_);
        for (int c = 1; c <= BoardSide; ++c)
            for (int r = 1; r <= BoardSide; ++r) {
                const auto [tc, tr] = target(c, r);
                (*grid)[tc][tr] = scratchInts_[c][r];
            }
    }
    CopyGrid(board.Notes, scratchNotes_);
    for (int c = 1; c <= BoardSide; ++c)
        for (int r = 1; r <= BoardSide; ++r) {
            const auto [tc, tr] = target(c, r);
            board.Notes[tc][tr] = scratchNotes_[c][r];
        }
}

void Game::Transpose()
{
    Rearrange([](int c, int r) { return std::pair{r, c}; });
}

void Game::FlipRows()
{
    Rearrange([](int c, int r) { return std::pair{c, BoardSide + 1 - r}; });
}

void Game::MirrorColumns()
{
    Rearrange([](int c, int r) { return std::pair{BoardSide + 1 - c, r}; });
}

std::optional<FilledCell> Game::FillOneCell()
{
    int wrong = 0;
    for (int c = 1; c <= BoardSide; ++c)
        for (int r = 1; r <= BoardSide; ++r)
            if (IsWrongFreeCell(board, c, r))
                ++wrong;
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

std::vector<StruckCandidates> Game::EliminateCandidates()
{
    // A neighbour accounts for its solution digit when the player can see it:
    // a given or clue, or a free cell holding a value.
    const auto strike = [this](std::string& text, int c, int r) {
        const int digit = board.Solution[c][r];
        if (digit <= 0)
            return;
        if (board.Kind[c][r] > ckFree || board.Entry[c][r] > 0) {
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
            std::string gone = changed ? Gone(board.Notes[c][r], text) : std::string();
            board.StoreNotes(c, r, text);
            if (changed)
                struck.push_back({{c, r}, std::move(gone), board.Entry[c][r]});
        }
    return struck;
}

void Game::RevealSolution()
{
    for (int c = 1; c <= BoardSide; ++c)
        for (int r = 1; r <= BoardSide; ++r)
            if (board.Solution[c][r] > 0)
                board.StoreNotes(c, r, std::to_string(board.Solution[c][r]));
}

}  // namespace trepix
