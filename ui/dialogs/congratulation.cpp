#include "dialogs/congratulation.h"

#include <QApplication>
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
        QMessageBox::showEvent(event);
        // A Wayland client cannot place its windows; the compositor puts the
        // box, a dialog of the game's window, over the game.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            return;
        const QScreen* shown = screen() ? screen() : QApplication::primaryScreen();
        if (shown) {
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

}  // namespace trepix
