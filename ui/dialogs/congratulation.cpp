/*
 * Builds the message boxes for a solved game, handed to the caller unshown and owned by it. The
 * day's box is the plain one with the streak, the result and a copy button added, so both place
 * themselves the same way when shown.
 */
#include "dialogs/congratulation.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace trepix {

namespace {

class CongratulationBox final : public QMessageBox {
public:
    explicit CongratulationBox(QWidget* parent) : QMessageBox(parent) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        // The base class positions the box itself on showing, so the move below has to come after
        // it.
        QMessageBox::showEvent(event);
        // A Wayland client cannot place its windows; the compositor puts the
        // box, a dialog of the game's window, over the game.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            return;
        const QScreen* shown = screen() ? screen() : QApplication::primaryScreen();
        if (shown) {
            // A 400 by 200 box on a 1920 by 1080 screen at the origin goes to (760, 440).
            QRect place(QPoint(0, 0), size());
            place.moveCenter(shown->geometry().center());
            move(place.topLeft());
        }
    }
};

}  // namespace

std::unique_ptr<QMessageBox> MakeCongratulationBox(QWidget* parent)
{
    auto box = std::make_unique<CongratulationBox>(parent);
    box->setWindowTitle(QStringLiteral("Trepix"));
    box->setText(QStringLiteral("Gratulation! Aufgabe wurde erfolgreich gelöst!"));
    box->setIcon(QMessageBox::NoIcon);
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

std::unique_ptr<QMessageBox> MakeDayCongratulationBox(QWidget* parent, int streak, int longest,
                                                      const QString& result)
{
    auto box = MakeCongratulationBox(parent);
    // Dative after "an": 1 gives "an 1 Tag", 3 gives "an 3 Tagen".
    const auto days = [](int n) { return n == 1 ? QStringLiteral("1 Tag") : QStringLiteral("%1 Tagen").arg(n); };
    box->setText(box->text() + QStringLiteral("\n\nRätsel des Tages: an %1 in Folge gelöst (längste Serie: an %2).")
                                   .arg(days(streak), days(longest)));
    box->setInformativeText(result);
    QPushButton* copy = box->addButton(QStringLiteral("Ergebnis kopieren"), QMessageBox::ActionRole);
    copy->setObjectName(QStringLiteral("CopyResultButton"));
    // The lambda keeps its own copy of result, as the click comes after this function has
    // returned.
    QObject::connect(copy, &QPushButton::clicked, box.get(),
                     [result] { QGuiApplication::clipboard()->setText(result); });
    return box;
}

}  // namespace trepix
