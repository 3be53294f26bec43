// Where new games come from: the collection, as ever, or the generator. The
// game session switches between them and the saved data keeps the choice.
#pragma once

namespace trepix {

enum class PuzzleSource { Collection, Made };

}  // namespace trepix
