#include "tip.h"

#include <algorithm>

namespace trepix {

const TipCell* BoardTip::ConclusionAt(int col, int row) const
{
    const auto at = std::find_if(concluded.begin(), concluded.end(),
                                 [&](const TipCell& cell) { return cell.col == col && cell.row == row; });
    return at == concluded.end() ? nullptr : &*at;
}

bool BoardTip::IsReason(int col, int row) const
{
    return std::any_of(reasons.begin(), reasons.end(),
                       [&](const TipCell& cell) { return cell.col == col && cell.row == row; });
}

}  // namespace trepix
