/*
 * Builds two message boxes that differ in lifetime: the question lives on the stack and runs its
 * own event loop until answered, the warning lives on the heap and outlasts the call that made it.
 */
#include "dialogs/savingdialogs.h"

#include "dialogs/messageparent.h"

#include <QMessageBox>
#include <QPushButton>

namespace trepix {

SavedFileChoice AskAboutSavedFile(QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Trepix"),
                    QStringLiteral("Spielstand und Bestzeiten nicht mehr speichern?"), QMessageBox::NoButton,
                    MessageParent(parent));
    box.setInformativeText(QStringLiteral("Die gespeicherten Daten können gelöscht oder für später aufbewahrt "
                                          "werden; sie kommen zurück, wenn das Speichern wieder eingeschaltet "
                                          "wird."));
    // Each answer has its key: A, L, and Escape for "Abbrechen".
    QPushButton* keep = box.addButton(QStringLiteral("&Aufbewahren"), QMessageBox::AcceptRole);
    QPushButton* remove = box.addButton(QStringLiteral("&Löschen"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    // Return picks the answer that deletes nothing.
    box.setDefaultButton(keep);
    box.exec();
    if (box.clickedButton() == keep)
        return SavedFileChoice::PutAside;
    if (box.clickedButton() == remove)
        return SavedFileChoice::Delete;
    // Escape and closing the window count as the one button with the reject role, so whatever is
    // neither of the two answers above ends here.
    return SavedFileChoice::Cancel;
}

void ShowStoreProblem(QWidget* parent, const QString& line)
{
    auto* box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Trepix"), line, QMessageBox::Ok, MessageParent(parent));
    // Nobody keeps the pointer, so the box has to free itself once closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    OpenMessage(*box);
}

}  // namespace trepix
