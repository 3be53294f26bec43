// The seed files of the store fuzz target (tests/fuzz/corpus/store) say by
// their names what the reader must make of them: "valid-…" files load,
// "damaged-…" files are refused with a reason; "…game-file…" ones are the
// game in progress's own file. If a change to the file
// format turned the valid seeds into damaged ones, the fuzzer would lose
// its way into the deeper checks without anyone noticing.
#include "store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

TEST(StoreFuzzSeeds, ValidOnesLoadDamagedOnesAreRefused)
{
    const QDir dir(QStringLiteral(TREPIX_STORE_SEEDS));
    const QStringList names = dir.entryList(QDir::Files);
    int valid = 0, damaged = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString reason;
        // The game in progress has a file of its own.
        const QByteArray bytes = file.readAll();
        const bool loads = name.contains(QLatin1String("game-file"))
                               ? trepix::ParseGame(bytes, 500, &reason).has_value()
                               : trepix::ParseStore(bytes, 500, &reason).has_value();
        if (name.startsWith(QLatin1String("valid-"))) {
            ++valid;
            EXPECT_TRUE(loads) << reason.toStdString();
        } else {
            ASSERT_TRUE(name.startsWith(QLatin1String("damaged-"))) << "named neither valid- nor damaged-";
            ++damaged;
            EXPECT_FALSE(loads);
            EXPECT_FALSE(reason.isEmpty());
        }
    }
    EXPECT_GE(valid, 3);
    EXPECT_GE(damaged, 3);
}

}  // namespace
