// Fuzz target: arbitrary collection text goes through the reader and the
// new-game set-up, then an arbitrary sequence of clicks, commits and aids is
// played on the board. After every step the board's invariants must hold,
// and what an aid says it did must be what it did to the board.
//
// Input: collection text, a NUL byte, then the moves (see Moves below).
// Built with libFuzzer under clang; otherwise a small driver replays the
// inputs named on its command line.
#include "fuzz_check.h"
#include "game.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace trepix;

// Reads the move bytes front to back; past the end every read gives 0.
class Moves {
public:
    explicit Moves(std::string_view bytes) : bytes_(bytes) {}
    bool Done() const { return pos_ >= bytes_.size(); }
    std::uint8_t Byte() { return Done() ? 0 : static_cast<std::uint8_t>(bytes_[pos_++]); }
    int Cell() { return Byte() % 11; }  // 0..10: the border too
    std::string Text()
    {
        const std::size_t length = Byte() % 16;
        std::string text;
        while (text.size() < length && !Done())
            text += static_cast<char>(Byte());
        return text;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

void CheckInvariants(const Board& board)
{
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) {
            FUZZ_CHECK(board.Notes[c][r].size() <= MaxNotesLength);
            FUZZ_CHECK(board.Entry[c][r] == ValueOfNotes(board.Notes[c][r]));
            FUZZ_CHECK(board.Solution[c][r] >= 0 && board.Solution[c][r] <= 9);
            FUZZ_CHECK(board.Kind[c][r] >= ckFree && board.Kind[c][r] <= ckBlackClue);
        }
}

void CheckPlayDidNotTouchThePuzzle(const Board& before, const Board& after)
{
    FUZZ_CHECK(before.Solution == after.Solution);
    FUZZ_CHECK(before.Kind == after.Kind);
}

// "Feld ausfüllen" changed the cell it names, to its digit, and nothing else.
void CheckFilled(const Board& before, const Board& after, const std::optional<FilledCell>& filled)
{
    Board rest = after;
    if (filled) {
        const auto [col, row] = filled->cell;
        FUZZ_CHECK(after.Notes[col][row] == std::to_string(filled->digit));
        rest.StoreNotes(col, row, before.Notes[col][row]);
    }
    FUZZ_CHECK(rest == before);
}

// "Hilfe geben" lists, in the order of its sweep, every cell whose notes it
// changed: the characters gone from them and the value left.
void CheckStruck(const Board& before, const Board& after, const std::vector<StruckCandidates>& struck)
{
    std::size_t listed = 0;
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) {
            const std::string& was = before.Notes[c][r];
            const std::string& now = after.Notes[c][r];
            if (was == now)
                continue;
            FUZZ_CHECK(listed < struck.size());
            const StruckCandidates& cell = struck[listed++];
            FUZZ_CHECK(cell.cell == (Cell{c, r}));
            std::string gone;
            for (const char ch : was)
                if (now.find(ch) == std::string::npos)
                    gone += ch;
            FUZZ_CHECK(cell.digits == gone);
            FUZZ_CHECK(cell.value == after.Entry[c][r]);
        }
    FUZZ_CHECK(listed == struck.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const PuzzleList list = PuzzleList::FromText(input.substr(0, split));
    Moves moves(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));

    std::uint64_t seed = 0;
    for (int i = 0; i < 8; ++i)
        seed = seed << 8 | moves.Byte();
    StdRandomSource random(seed);
    Game game(list, random);

    game.StartNewGame();
    CheckInvariants(game.board);

    int selCol = 0, selRow = 0;  // the cell the entry box was last opened on
    for (int step = 0; step < 256 && !moves.Done(); ++step) {
        const Board before = game.board;
        switch (moves.Byte() % 7) {
        case 0: {  // a click that opens the entry box on an open cell
            const int c = moves.Cell(), r = moves.Cell();
            if (game.board.IsOpen(c, r)) {
                selCol = c;
                selRow = r;
            }
            break;
        }
        case 1:  // a commit into the last selected cell, open or not by now
            game.board.CommitEntry(selCol, selRow, moves.Text());
            break;
        case 2:  // a commit anywhere, the border included
            game.board.CommitEntry(moves.Cell(), moves.Cell(), moves.Text());
            break;
        case 3:
            CheckFilled(before, game.board, game.FillOneCell());
            break;
        case 4:
            CheckStruck(before, game.board, game.EliminateCandidates());
            break;
        case 5:
            game.RevealSolution();
            break;
        case 6:
            if (game.StartNewGame()) {
                CheckInvariants(game.board);
                continue;
            }
            break;
        }
        CheckPlayDidNotTouchThePuzzle(before, game.board);
        CheckInvariants(game.board);
    }
    return 0;
}
