/*
 * Tells a screen reader lines that belong to no focused control, by way of one hidden child widget
 * in each window. Announce gets that note from NoteOf, stores the line in it and raises
 * accessibility events; the interface the factory builds for the note then gives the stored line
 * as its name. The Spoken functions only turn times, costs and command results into German text
 * and leave the telling to their callers.
 */
#include "access/announcer.h"

#include "access/accessiblefactories.h"
#include "access/boardaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>
#include <QWidget>

#include "wording.h"

namespace trepix {

namespace {

// The window's hidden notification; its name is the line last told.
class AnnouncerNote final : public QWidget {
public:
    // The class has no Q_OBJECT, so its meta object is QWidget's and the factory has to know it by
    // its object name. The window is the parent and deletes the note.
    explicit AnnouncerNote(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("Announcer"));
        // An explicit hide keeps the note hidden when its window is shown.
        hide();
    }
    QString line;
};

class AnnouncerAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* note) : QAccessibleWidget(note, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        // The cast holds because the factory builds this interface only for widgets named
        // "Announcer".
        if (t == QAccessible::Name)
            return static_cast<const AnnouncerNote*>(widget())->line;
        return QAccessibleWidget::text(t);
    }
};

}  // namespace

QAccessibleInterface* AnnouncerAccessibleFactory(const QString& className, QObject* object)
{
    // The note is a plain widget, known by its name.
    if (className == QLatin1String("QWidget") && object && object->isWidgetType() &&
        object->objectName() == QLatin1String("Announcer"))
        return new AnnouncerAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

namespace {

// The window's note, made when first needed.
AnnouncerNote* NoteOf(const QWidget* widget)
{
    QWidget* window = widget ? widget->window() : nullptr;
    if (!window)
        return nullptr;
    // Direct children only: a dialog below this window is a window itself and may have its own
    // note.
    auto* note = static_cast<AnnouncerNote*>(
        window->findChild<QWidget*>(QStringLiteral("Announcer"), Qt::FindDirectChildrenOnly));
    if (!note) {
        // Must come before the first event, or Qt would build a plain widget interface that knows
        // nothing of the line.
        InstallAccessibleFactories();
        note = new AnnouncerNote(window);
    }
    return note;
}

QString Counted(int count, const char* one, const char* many)
{
    return QString::fromStdString(wording::Counted(count, one, many));
}

}  // namespace

void Announce(QWidget* widget, const QString& line)
{
    // Nothing, not even the note, while no assistive technology listens.
    if (!QAccessible::isActive())
        return;
    AnnouncerNote* note = NoteOf(widget);
    if (!note)
        return;
    // Set before the events, as a listener may ask for the name while handling them.
    note->line = line;
    // A notification is read out when it appears: it appears with each line.
    QAccessibleEvent named(note, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    // Only the event says that the note appeared; the widget stays hidden.
    QAccessibleEvent shown(note, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

AccessibilitySilence::AccessibilitySilence()
    : previous_(QAccessible::installUpdateHandler([](QAccessibleEvent*) {}))
{
}

AccessibilitySilence::~AccessibilitySilence()
{
    // Puts back the handler found at construction, so nested silences must end in reverse order,
    // as scopes do.
    QAccessible::installUpdateHandler(previous_);
}

QString SpokenTime(const QString& clockText)
{
    const QStringList parts = clockText.split(QLatin1Char(':'));
    // Text without exactly three parts is passed on unchanged.
    if (parts.size() != 3)
        return clockText;
    const int hours = parts[0].toInt();
    const int minutes = parts[1].toInt();
    const int seconds = parts[2].toInt();
    QStringList said;
    if (hours > 0)
        said << Counted(hours, "Stunde", "Stunden");
    if (minutes > 0)
        said << QString::fromStdString(wording::MinutesText(minutes));
    // "01:00:00" gives only the hour, while "00:00:00" has left the list empty and so still says
    // its seconds.
    if (seconds > 0 || said.isEmpty())
        said << Counted(seconds, "Sekunde", "Sekunden");
    return said.join(QStringLiteral(", "));
}

QString SpokenCost(double days)
{
    return QString::fromStdString(wording::SpokenCost(days));
}

QString SpokenChange(const CommandResult& did)
{
    return QString::fromStdString(wording::SpokenChange(did));
}

QString SpokenTakeBack(const QString& caption, const CommandResult& did, const Board& board,
                       const BoardDisplay& display)
{
    // The single cell is described from the board as passed, so the board must already hold the
    // state after the undo or redo. No changed cells at all is counted too.
    const QString what =
        did.cells.size() == 1
            ? CellDescription(board, display, did.cells.front().col, did.cells.front().row)
            : Counted(static_cast<int>(did.cells.size()), "Feld geändert", "Felder geändert");
    return caption + QStringLiteral(", ") + what;
}

}  // namespace trepix
