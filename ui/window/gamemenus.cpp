/*
 * Builds the window's menu bar and hands its actions back in a GameMenus, then turns their
 * shortcuts into readable key names. Texts, keys and starting states are set here, but apart from
 * the help and about items nothing is connected: the window's BuildMenus does that and then sets
 * what is enabled and ticked through UpdateActions. The key names are read back from the finished
 * actions, so a changed shortcut shows wherever they are used. ScaleMenuBar runs once during
 * building and again whenever the window applies a scale.
 */
#include "window/gamemenus.h"

#include "dialogs/helpdialog.h"
#include "dialogs/messageparent.h"
#include "panel/aidtooltips.h"
#include "grades.h"

#include <QActionGroup>
#include <QFontInfo>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include <algorithm>

namespace trepix {

namespace {

constexpr int SmallestMenuPixels = 8;

// The menu owns the new action, so the pointer returned is good only as long as the menu lives.
// The name goes through Latin-1 and has to stay plain ASCII or Latin-1.
QAction* Item(QMenu* menu, const QString& caption, const char* name)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

// The struct returned holds plain pointers; the objects belong to the menus under window and go
// with it.
GameMenus BuildGameMenus(QWidget* window, int puzzleCount)
{
    GameMenus menus;
    // Above the classic window, in the desktop's own font.
    menus.bar = new QMenuBar(window);
    menus.bar->setObjectName(QStringLiteral("MenuBar"));
    // Gives the bar its own font at once, because the window measures the bar's height for its
    // minimum and first size before it applies a scale.
    ScaleMenuBar(menus.bar, 1.0);

    // "Spiel": the game as a whole, from a new one to the end.
    QMenu* game = menus.bar->addMenu(QStringLiteral("&Spiel"));
    game->setObjectName(QStringLiteral("GameMenu"));
    // The letter after & picks the item while the menu is open. No two items of this menu share
    // one, so a new item needs a letter still free.
    menus.newGame = Item(game, QStringLiteral("&Neues Spiel"), "NewGameAction");
    menus.newGame->setShortcut(QKeySequence::New);
    menus.dayPuzzle = Item(game, QStringLiteral("&Rätsel des Tages"), "DayPuzzleAction");
    menus.dayPuzzle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    game->addSeparator();
    menus.copyCode = Item(game, QStringLiteral("Rätsel-Code &kopieren"), "CopyCodeAction");
    menus.enterCode = Item(game, QStringLiteral("Rätsel-Code &eingeben…"), "EnterCodeAction");
    menus.enterPuzzle = Item(game, QStringLiteral("Rätsel ein&geben…"), "EnterPuzzleAction");
    menus.enterPuzzle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    menus.copyText = Item(game, QStringLiteral("Rätsel als Te&xt kopieren"), "CopyTextAction");
    game->addSeparator();
    menus.bestTimes = Item(game, QStringLiteral("Bes&tzeiten…"), "BestTimesAction");
    menus.statistics = Item(game, QStringLiteral("&Statistik…"), "StatisticsAction");
    menus.print = Item(game, QStringLiteral("&Drucken…"), "PrintAction");
    menus.print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    game->addSeparator();
    menus.pause = Item(game, QStringLiteral("&Pause"), "PauseAction");
    // A plain letter works as a shortcut beside the entry box because a focused line edit claims
    // printable keys for itself before shortcuts are matched.
    menus.pause->setShortcuts({QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)});
    // The tick only displays the state: the window chooses between pausing and resuming by asking
    // the session, and UpdateActions sets the tick from it.
    menus.pause->setCheckable(true);
    game->addSeparator();
    menus.quit = Item(game, QStringLiteral("&Beenden"), "QuitAction");
    menus.quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // "Zug": what acts on the board, the aids among them with what they cost
    // in their tooltips.
    QMenu* move = menus.bar->addMenu(QStringLiteral("&Zug"));
    move->setObjectName(QStringLiteral("MoveMenu"));
    menus.undo = Item(move, QStringLiteral("&Rückgängig"), "UndoAction");
    menus.undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    menus.redo = Item(move, QStringLiteral("&Wiederholen"), "RedoAction");
    // The first sequence is the primary one, which the menu shows beside the item; the second
    // works just the same.
    menus.redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    move->addSeparator();
    menus.tip = Item(move, QStringLiteral("T&ipp"), "TipAction");
    menus.tip->setShortcut(QKeySequence(Qt::Key_H));
    menus.applyTip = Item(move, QStringLiteral("Tipp &anwenden"), "ApplyTipAction");
    menus.applyTip->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_H));
    menus.backToErrorFree = Item(move, QStringLiteral("Zurück zum letzten &fehlerfreien Stand"), "BackToErrorFreeAction");
    menus.backToErrorFree->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    menus.tip->setToolTip(AidToolTip(Aid::Tip));
    menus.applyTip->setToolTip(QStringLiteral("Macht nach der letzten Stufe eines Tipps den Schritt auf dem "
                                              "Spielfeld.\nKostet nichts."));
    menus.backToErrorFree->setToolTip(AidToolTip(Aid::BackToErrorFree));
    // A QMenu shows no tooltips of its actions unless told to, so the texts set above would stay
    // unseen.
    move->setToolTipsVisible(true);

    // "Einstellungen": what the player chooses once and keeps.
    QMenu* settings = menus.bar->addMenu(QStringLiteral("&Einstellungen"));
    settings->setObjectName(QStringLiteral("SettingsMenu"));
    // "Alle" is the classic draw from every puzzle; a grade limits it. The
    // puzzle on the board stays, as the title says.
    QMenu* difficulty = settings->addMenu(QStringLiteral("S&chwierigkeit (ab dem nächsten Spiel)"));
    difficulty->setObjectName(QStringLiteral("DifficultyMenu"));
    // The group is exclusive: ticking one grade unticks the one before. Ticking from code does not
    // emit triggered, so the window can show a stored choice without setting it again.
    auto* grades = new QActionGroup(difficulty);
    // The window reads this list with the grade as index, which holds only while AllGrades is 0
    // and the items are added in rising order.
    for (int grade = AllGrades; grade <= GradeCount; ++grade) {
        QAction* choice = difficulty->addAction(QString::fromUtf8(GradeName(grade)));
        choice->setObjectName(QStringLiteral("Difficulty%1").arg(grade));
        choice->setCheckable(true);
        choice->setChecked(grade == AllGrades);
        // The window's SetPuzzleGrades enables the other grades later, those the session can
        // choose.
        choice->setEnabled(grade == AllGrades);
        grades->addAction(choice);
        menus.difficulty << choice;
    }
    // The collection's puzzles, as ever, or new ones made for each game.
    // Like the difficulty it takes effect with the next game, and says so.
    QMenu* source = settings->addMenu(QStringLiteral("R&ätsel (ab dem nächsten Spiel)"));
    source->setObjectName(QStringLiteral("SourceMenu"));
    auto* sources = new QActionGroup(source);
    menus.fromCollection = Item(source, QStringLiteral("aus der &Sammlung"), "FromCollectionAction");
    menus.madeAnew = Item(source, QStringLiteral("&neu erzeugt"), "MadeAnewAction");
    for (QAction* choice : {menus.fromCollection, menus.madeAnew}) {
        choice->setCheckable(true);
        sources->addAction(choice);
    }
    // Only the starting tick; ShowChoices moves it to the source the session holds.
    menus.fromCollection->setChecked(true);
    settings->addSeparator();
    menus.saving = Item(settings, QStringLiteral("Spielstand und Bestzeiten &speichern"), "SavingAction");
    menus.saving->setCheckable(true);

    // "Hilfe": the rules and keys, the puzzle school, and what the program is.
    QMenu* help = menus.bar->addMenu(QStringLiteral("&Hilfe"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    menus.help = Item(help, QStringLiteral("Spielregeln und &Tasten"), "HelpAction");
    menus.help->setShortcut(QKeySequence::HelpContents);
    QObject::connect(menus.help, &QAction::triggered, window, [window, menus, puzzleCount] {
        // exec waits until the dialog is closed, so it can live on the stack.
        HelpDialog dialog(menus, puzzleCount, window);
        dialog.exec();
    });
    menus.school = Item(help, QStringLiteral("&Rätselschule…"), "SchoolAction");
    menus.school->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    QAction* about = Item(help, QStringLiteral("Ü&ber Trepix"), "AboutAction");
    QObject::connect(about, &QAction::triggered, window, [window, puzzleCount] {
        QMessageBox::about(MessageParent(window), QStringLiteral("Über Trepix"), AboutText(puzzleCount));
    });
    return menus;
}

QString KeyName(const QKeySequence& key)
{
    // An empty sequence has no first combination to name.
    if (key.isEmpty())
        return {};
    // Only the first combination counts: a sequence of several key presses in a row would lose the
    // rest.
    const QKeyCombination combination = key[0];
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    // The key is named without its modifiers and in Qt's untranslated form, and the modifiers go
    // along as flags. Ctrl+Shift+F becomes "F" with control and shift set, which gives
    // "Strg+Umschalt+F".
    const QString plain = QKeySequence(combination.key()).toString(QKeySequence::PortableText);
    return QString::fromStdString(wording::KeyCombination(modifiers.testFlag(Qt::ControlModifier),
                                                          modifiers.testFlag(Qt::ShiftModifier),
                                                          modifiers.testFlag(Qt::AltModifier), plain.toStdString()));
}

// The action must not be null; one without shortcuts gives an empty string.
QString KeyNames(const QAction* action)
{
    QStringList names;
    for (const QKeySequence& key : action->shortcuts())
        names << KeyName(key);
    return names.join(QStringLiteral(", "));
}

wording::TipKeys TipKeysOf(const GameMenus& menus)
{
    // Filled by position: tip, apply, back to error-free. The order must match the members of
    // wording::TipKeys.
    return {KeyNames(menus.tip).toStdString(), KeyNames(menus.applyTip).toStdString(),
            KeyNames(menus.backToErrorFree).toStdString()};
}

bool ScaleMenuBar(QMenuBar* bar, qreal scale)
{
    // Each call starts from the desktop's font, not from the bar's present one, so repeated
    // resizing never shrinks an already shrunken size.
    QFont font = QApplication::font("QMenuBar");
    // The desktop's font as it is: its style hint too, which the menu bar
    // would otherwise take from the window's own font. The desktop's font
    // is then the very one other widgets use, looked up and loaded once.
    font.setStyleHint(font.styleHint(), font.styleStrategy());
    // QFontInfo gives the size in pixels even where the font is set in points. From 15 pixels,
    // scale 0.8 gives 12, while 0.4 gives 6 and is raised to 8. At 1.0 or more the desktop's size
    // stays.
    if (scale < 1.0)
        font.setPixelSize(std::max(SmallestMenuPixels, qRound(QFontInfo(font).pixelSize() * scale)));
    // An equal font is not enough: it must be set on the bar itself, or the bar would follow the
    // window's font, which changes with the scale. False tells ApplyScale that the bar's height
    // still holds; after true it works out the scale again.
    if (bar->font() == font && bar->testAttribute(Qt::WA_SetFont))
        return false;
    bar->setFont(font);
    return true;
}

}  // namespace trepix
