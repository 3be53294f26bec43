// Every menu item and every key of the menus is described where a player
// looks for it: in the manual page and in the help (F1). The menus are
// built as the window builds them, so an item added to a menu fails here
// until both name it, each in the part about its own menu.
#include "dialogs/helpdialog.h"
#include "window/gamemenus.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

using namespace trepix;

namespace {

// The collection's size is named by the help, not looked for here.
constexpr int PuzzleCount = 88;

// A document as a reader sees it: the whole text, and the part about each
// menu by the menu's title as the document heads it.
struct Described {
    QString all;
    QMap<QString, QString> parts;
};

// The characters of the manual page's escapes: "\(mu" and "\[mu]" alike.
const QMap<QString, QString>& TroffCharacters()
{
    static const QMap<QString, QString> characters = {
        {"mu", "×"}, {"em", "—"}, {"en", "–"}, {"bu", "•"}, {"hy", "-"}, {"lq", "“"},
        {"rq", "”"}, {"Bq", "„"}, {"dq", "\""}, {"aq", "'"}, {"rs", "\\"}, {"ha", "^"},
    };
    return characters;
}

// One line of troff text with its escapes read: characters as what they
// stand for, font changes and zero-width marks gone. An escape it does
// not know is left as "<?\x>", which no item's name matches and the
// leftovers check reports.
QString ReadEscapes(const QString& line)
{
    QString text;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != '\\' || i + 1 == line.size()) {
            text += line[i];
            continue;
        }
        const QChar next = line[++i];
        if (next == '-' || next == 'e' || next == ' ' || next == '~') {
            text += next == 'e' ? QChar('\\') : next == '-' ? QChar('-') : QChar(' ');
        } else if (next == '&' || next == '|' || next == '^' || next == '%' || next == 'c') {
            // zero width
        } else if (next == 'f') {
            // \fB, \f(CW, \f[CW]: a font, nothing to read
            if (i + 1 < line.size() && line[i + 1] == '(')
                i += 3;
            else if (i + 1 < line.size() && line[i + 1] == '[')
                i = line.indexOf(']', i) < 0 ? line.size() : line.indexOf(']', i);
            else
                ++i;
        } else if (next == '(' || next == '[') {
            // \(xx or \[name]: a character by its name
            qsizetype end = next == '(' ? i + 3 : line.indexOf(']', i);
            if (end < 0 || end > line.size())
                end = line.size();
            const QString name = line.mid(i + 1, end - i - 1);
            text += TroffCharacters().value(name, QStringLiteral("<?\\%1%2>").arg(next).arg(name));
            i = next == '(' ? end - 1 : end;
        } else {
            text += QStringLiteral("<?\\%1>").arg(next);
        }
    }
    return text;
}

// A request's arguments: split at blanks, a quoted one kept whole ("" in
// quotes a quotation mark).
QStringList Arguments(const QString& rest)
{
    QStringList arguments;
    qsizetype i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && rest[i] == ' ')
            ++i;
        if (i == rest.size())
            break;
        QString argument;
        if (rest[i] == '"') {
            for (++i; i < rest.size(); ++i) {
                if (rest[i] == '"' && i + 1 < rest.size() && rest[i + 1] == '"') {
                    argument += '"';
                    ++i;
                } else if (rest[i] == '"') {
                    ++i;
                    break;
                } else {
                    argument += rest[i];
                }
            }
        } else {
            while (i < rest.size() && rest[i] != ' ')
                argument += rest[i++];
        }
        arguments << argument;
    }
    return arguments;
}

// The manual page's source as its reader sees it: text lines and the text
// of the font and heading requests, escapes read, other requests left out.
// Its parts are its subsections (.SS), by their headings.
Described ReadManualPage(const QString& source)
{
    static const QStringList joinedBySpaces = {"B", "I", "SM", "SB", "SH", "SS"};
    static const QStringList alternating = {"BR", "RB", "IR", "RI", "BI", "IB"};
    Described page;
    QString* part = nullptr;
    for (const QString& line : source.split('\n')) {
        QString text;
        if (line.startsWith('.') || line.startsWith('\'')) {
            const qsizetype blank = line.indexOf(' ');
            const QString request = line.mid(1, blank < 0 ? -1 : blank - 1);
            const QStringList arguments = Arguments(blank < 0 ? QString() : line.mid(blank + 1));
            if (joinedBySpaces.contains(request))
                text = ReadEscapes(arguments.join(' '));
            else if (alternating.contains(request))
                text = ReadEscapes(arguments.join(QString()));
            else
                continue;  // comments, paragraphs, fill and the title line
            if (request == "SH")
                part = nullptr;
            if (request == "SS") {
                page.all += text + ' ';
                part = &page.parts[text];
                continue;
            }
        } else {
            text = ReadEscapes(line);
        }
        page.all += text + ' ';
        if (part)
            *part += text + ' ';
    }
    page.all = page.all.simplified();
    for (QString& text : page.parts)
        text = text.simplified();
    return page;
}

Described ReadManualPage()
{
    QFile file(QStringLiteral(TREPIX_MANUAL_PAGE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", TREPIX_MANUAL_PAGE);
    return ReadManualPage(QString::fromUtf8(file.readAll()));
}

// The help as the dialog shows it; its parts are the paragraphs of its
// overview of the menus, each headed by the menu's title and key:
// „Zug“ (Alt+Z): …
Described ReadHelp(const GameMenus& menus)
{
    QTextDocument document;
    document.setHtml(HelpDialog::HelpText(menus, PuzzleCount));
    Described help;
    for (const QString& paragraph : document.toPlainText().split('\n')) {
        static const QRegularExpression heading(QStringLiteral("^„([^“]+)“ (\\(Alt\\+.\\)):"));
        const QRegularExpressionMatch match = heading.match(paragraph);
        if (match.hasMatch())
            help.parts[match.captured(1) + ' ' + match.captured(2)] = paragraph.simplified();
    }
    help.all = document.toPlainText().simplified();
    return help;
}

// Names as the documents write them: no access key's '&', no ellipsis
// (the manual page writes three dots).
QString Plain(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&');
    return text.remove(QStringLiteral("…")).remove(QStringLiteral("...")).simplified();
}

// Whether text names name: not as part of a longer word or key name, so
// that "H" is not found in "Umschalt+H", nor "Rätsel eingeben" in
// "Rätsel-Code eingeben".
bool Names(const QString& text, const QString& name)
{
    const QRegularExpression whole(
        QStringLiteral("(?<![\\w+-])%1(?![\\w+])").arg(QRegularExpression::escape(name)),
        QRegularExpression::UseUnicodePropertiesOption);
    return whole.match(Plain(text)).hasMatch();
}

// A menu of the bar: its title (with the key that opens it, as the
// documents head its part) and what a reader must find in that part: its
// items and the keys of each.
struct MenuNames {
    QString heading;
    QStringList items;
    QStringList keys;
};

void AddItem(QAction* item, QStringList& items, QStringList& keys)
{
    items << Plain(item->text());
    for (const QKeySequence& key : item->shortcuts())
        keys << KeyName(key);
}

QList<MenuNames> NamesOf(const GameMenus& menus)
{
    QList<MenuNames> named;
    for (QAction* title : menus.bar->actions()) {
        MenuNames menu;
        menu.heading = Plain(title->text()) + QStringLiteral(" (%1)").arg(KeyName(QKeySequence::mnemonic(title->text())));
        for (QAction* item : title->menu()->actions()) {
            if (!item->isSeparator())
                AddItem(item, menu.items, menu.keys);
        }
        named << menu;
    }
    return named;
}

// Every item of every menu and submenu, and every key.
void AllNames(const GameMenus& menus, QStringList& items, QStringList& keys)
{
    QList<QMenu*> open;
    for (QAction* title : menus.bar->actions()) {
        AddItem(title, items, keys);
        keys << KeyName(QKeySequence::mnemonic(title->text()));
        open << title->menu();
    }
    for (int i = 0; i < open.size(); ++i) {
        for (QAction* item : open[i]->actions()) {
            if (item->isSeparator())
                continue;
            AddItem(item, items, keys);
            if (item->menu())
                open << item->menu();
        }
    }
}

// What of the menus document does not name, one line each.
QStringList Missing(const GameMenus& menus, const Described& document)
{
    QStringList missing;
    QStringList items;
    QStringList keys;
    AllNames(menus, items, keys);
    for (const QString& name : items + keys)
        if (!Names(document.all, name))
            missing << QStringLiteral("„%1“ nowhere").arg(name);
    for (const MenuNames& menu : NamesOf(menus)) {
        if (!document.parts.contains(menu.heading)) {
            missing << QStringLiteral("no part headed „%1“").arg(menu.heading);
            continue;
        }
        for (const QString& name : menu.items + menu.keys)
            if (!Names(document.parts[menu.heading], name))
                missing << QStringLiteral("„%1“ not under „%2“").arg(name, menu.heading);
    }
    return missing;
}

}  // namespace

class MenusDescribedTest : public QObject {
    Q_OBJECT

private:
    QWidget window;
    GameMenus menus = BuildGameMenus(&window, PuzzleCount);

private slots:
    void manualPageIsRead_data();
    void manualPageIsRead();
    void everyItemAndKeyIsDescribed_data();
    void everyItemAndKeyIsDescribed();
    void aForgottenItemIsFound();
};

// The manual page's troff read as its reader sees it.
void MenusDescribedTest::manualPageIsRead_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("text");
    QTest::newRow("alternating fonts") << ".BR Strg+Umschalt+Z \", \" Strg+Y" << "Strg+Umschalt+Z, Strg+Y";
    QTest::newRow("quoted argument") << ".B \"Tipp anwenden\"\n(Umschalt+H)" << "Tipp anwenden (Umschalt+H)";
    QTest::newRow("escapes") << "9\\(mu9, GPL\\-3.0 \\(em \\[bu] \\fBfett\\fR \\&." << "9×9, GPL-3.0 — • fett .";
    QTest::newRow("requests and comments") << ".\\\" a comment\n.TH X 6\n.TP\n.B Pause\n.PP\nhält"
                                           << "Pause hält";
    QTest::newRow("unknown escape") << "a \\(xx b \\*q" << "a <?\\(xx> b <?\\*>q";
}

void MenusDescribedTest::manualPageIsRead()
{
    QFETCH(QString, source);
    QFETCH(QString, text);
    QCOMPARE(ReadManualPage(source).all, text);
}

void MenusDescribedTest::everyItemAndKeyIsDescribed_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("manual page") << "manual page";
    QTest::newRow("help") << "help";
}

void MenusDescribedTest::everyItemAndKeyIsDescribed()
{
    QFETCH(QString, document);
    const Described described = document == "help" ? ReadHelp(menus) : ReadManualPage();
    QVERIFY2(!described.all.contains(QStringLiteral("<?\\")), "an escape the test does not read");
    const QStringList missing = Missing(menus, described);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
}

// The check finds what a document leaves out: an item and a key taken out
// of the manual page, and a menu's heading.
void MenusDescribedTest::aForgottenItemIsFound()
{
    Described page = ReadManualPage();
    const QString lost = QStringLiteral("Tipp anwenden");
    page.all.replace(lost, QStringLiteral("Tipp"));
    for (QString& part : page.parts)
        part.replace(lost, QStringLiteral("Tipp"));
    page.parts.remove(QStringLiteral("Hilfe (Alt+H)"));
    page.all.replace(QStringLiteral("Umschalt+H"), QStringLiteral("Umschalt"));
    for (QString& part : page.parts)
        part.replace(QStringLiteral("Umschalt+H"), QStringLiteral("Umschalt"));
    const QStringList missing = Missing(menus, page);
    QCOMPARE(missing, QStringList({"„Tipp anwenden“ nowhere", "„Umschalt+H“ nowhere",
                                   "„Tipp anwenden“ not under „Zug (Alt+Z)“",
                                   "„Umschalt+H“ not under „Zug (Alt+Z)“", "no part headed „Hilfe (Alt+H)“"}));
}

QTEST_MAIN(MenusDescribedTest)
#include "menus_described_test.moc"
