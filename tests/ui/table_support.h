// What a table widget shows, for tests that read a dialog's tables.
#pragma once

#include <QList>
#include <QStringList>
#include <QTableWidget>

namespace trepix::test {

// The texts of a table's rows, cell by cell.
inline QList<QStringList> RowTexts(const QTableWidget& table)
{
    QList<QStringList> rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table.columnCount(); ++c)
            row << table.item(r, c)->text();
        rows << row;
    }
    return rows;
}

}  // namespace trepix::test
