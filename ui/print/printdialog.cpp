/*
 * Builds the print dialog from an earlier PrintChoice and turns its fields back into one. The
 * constructor fills the fields and connects them, UpdateEnabled() keeps them consistent as the
 * kind of puzzle or its source changes, and Choice() reads them out. Which button accepted the
 * dialog is kept separately in action_. Several combo boxes are read by index, so the order of
 * their items is shared between these methods.
 */
#include "print/printdialog.h"

#include "dialogs/titlebar.h"
#include "grades.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace trepix {

namespace {

// The first entry is also the fallback: a perPage that is not listed, such as 3, matches nothing
// in the loop below, and the combo box stays on 1.
constexpr int PerPageChoices[] = {1, 2, 4, 6};

// Hands the widget back with its own type, so that naming fits into the assignment that creates
// it.
template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

// collectionHas may be called before the constructor returns, through UpdateEnabled(), and again
// on later changes, so whatever it captures must live as long as the dialog.
PrintDialog::PrintDialog(const PrintChoice& choice, bool hasPuzzle, std::function<bool(int)> collectionHas,
                         QWidget* parent)
    : QDialog(parent), collectionHas_(std::move(collectionHas))
{
    setObjectName(QStringLiteral("PrintDialog"));
    setWindowTitle(QStringLiteral("Drucken"));
    setMinimumWidth(TitleBarWidth(*this));

    auto* what = new QGroupBox(QStringLiteral("Was drucken?"), this);
    auto* grid = new QGridLayout(what);
    thisPuzzle_ = Named(new QRadioButton(QStringLiteral("&dieses Rätsel"), what), "ThisPuzzle");
    entries_ = Named(new QComboBox(what), "Entries");
    // Index 1 means with entries, both when set here and when read in Choice().
    entries_->addItems({QStringLiteral("wie gegeben"), QStringLiteral("mit den Einträgen bisher")});
    entries_->setCurrentIndex(choice.withEntries ? 1 : 0);
    // The radio buttons label the fields beside them for the eye; a screen
    // reader is told by name.
    entries_->setAccessibleName(QStringLiteral("dieses Rätsel drucken"));
    newPuzzles_ = Named(new QRadioButton(QStringLiteral("&neue Rätsel:"), what), "NewPuzzles");
    count_ = Named(new QSpinBox(what), "Count");
    count_->setRange(1, PrintChoice::MaxCount);
    count_->setValue(std::clamp(choice.count, 1, PrintChoice::MaxCount));
    count_->setAccessibleName(QStringLiteral("Anzahl der Rätsel"));
    source_ = Named(new QComboBox(what), "Source");
    // UpdateEnabled() takes index 0 as the collection and Choice() takes index 1 as made puzzles,
    // so the two items cannot be swapped on their own.
    source_->addItems({QStringLiteral("aus der Sammlung"), QStringLiteral("neu erzeugt")});
    source_->setCurrentIndex(choice.what == PrintChoice::What::Made ? 1 : 0);
    source_->setAccessibleName(QStringLiteral("neue Rätsel"));
    grade_ = Named(new QComboBox(what), "Grade");
    for (int grade = AllGrades; grade <= GradeCount; ++grade)
        grade_->addItem(QString::fromUtf8(GradeName(grade)), grade);
    // The grade serves directly as the index, here and in UpdateEnabled(). That holds only while
    // the list starts at AllGrades with the value 0 and has no gaps.
    grade_->setCurrentIndex(std::clamp(choice.grade, AllGrades, GradeCount));
    auto* gradeLabel = new QLabel(QStringLiteral("&Schwierigkeit:"), what);
    gradeLabel->setBuddy(grade_);
    grid->addWidget(thisPuzzle_, 0, 0);
    grid->addWidget(entries_, 0, 1, 1, 2);
    grid->addWidget(newPuzzles_, 1, 0);
    grid->addWidget(count_, 1, 1);
    grid->addWidget(source_, 1, 2);
    grid->addWidget(gradeLabel, 2, 0, Qt::AlignRight);
    grid->addWidget(grade_, 2, 1, 1, 2);

    perPage_ = Named(new QComboBox(this), "PerPage");
    for (const int count : PerPageChoices) {
        perPage_->addItem(QString::number(count), count);
        if (count == choice.sheets.perPage)
            perPage_->setCurrentIndex(perPage_->count() - 1);
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Rätsel je &Seite:"), perPage_);
    solutions_ = Named(new QCheckBox(QStringLiteral("&Lösungen am Ende"), this), "Solutions");
    solutions_->setChecked(choice.sheets.solutions);
    tonerSaving_ = Named(new QCheckBox(QStringLiteral("&tonersparend"), this), "TonerSaving");
    tonerSaving_->setChecked(choice.sheets.tonerSaving);
    tonerSaving_->setToolTip(QStringLiteral("Schwarze Felder in mittlerem Grau"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* preview = buttons->addButton(QStringLiteral("&Vorschau…"), QDialogButtonBox::AcceptRole);
    preview->setObjectName(QStringLiteral("PreviewButton"));
    preview->setDefault(true);
    QPushButton* pdf = buttons->addButton(QStringLiteral("Als &PDF speichern…"), QDialogButtonBox::AcceptRole);
    pdf->setObjectName(QStringLiteral("PdfButton"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // Both buttons have the accept role, so accepted() alone cannot tell preview from PDF; the
    // click of each records it.
    connect(preview, &QPushButton::clicked, this, [this] { action_ = Action::Preview; });
    connect(pdf, &QPushButton::clicked, this, [this] { action_ = Action::Pdf; });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(what);
    layout->addLayout(form);
    layout->addWidget(solutions_);
    layout->addWidget(tonerSaving_);
    layout->addStretch();
    layout->addWidget(buttons);

    // Without a puzzle on hand, a choice of ThisPuzzle falls back to new puzzles, and the disabled
    // radio button is never the checked one.
    const bool thisOne = hasPuzzle && choice.what == PrintChoice::What::ThisPuzzle;
    (thisOne ? thisPuzzle_ : newPuzzles_)->setChecked(true);
    thisPuzzle_->setEnabled(hasPuzzle);
    // The two radio buttons exclude each other, so this one toggles whichever is clicked and a
    // single connection is enough.
    connect(newPuzzles_, &QRadioButton::toggled, this, &PrintDialog::UpdateEnabled);
    connect(source_, &QComboBox::currentIndexChanged, this, &PrintDialog::UpdateEnabled);
    // The connections come after the first values are set, so the starting state has to be worked
    // out by hand.
    UpdateEnabled();
}

void PrintDialog::UpdateEnabled()
{
    const bool many = newPuzzles_->isChecked();
    entries_->setEnabled(!many);
    count_->setEnabled(many);
    source_->setEnabled(many);
    grade_->setEnabled(many);
    // The collection offers only the grades it holds; made puzzles come in
    // every grade.
    const bool collection = source_->currentIndex() == 0;
    // A combo box has no call to disable a single item; its default model is a QStandardItemModel,
    // whose items can be. With another model the items stay enabled, but the fallback below still
    // works.
    auto* model = qobject_cast<QStandardItemModel*>(grade_->model());
    for (int grade = AllGrades; grade <= GradeCount; ++grade) {
        // AllGrades is offered even if the collection holds nothing, so there is always a valid
        // item to fall back to. An empty collectionHas_ counts as holding no single grade.
        const bool offered = !collection || grade == AllGrades || (collectionHas_ && collectionHas_(grade));
        if (model)
            model->item(grade)->setEnabled(offered);
        // Disabling an item does not deselect it. The grade given up here is not remembered: going
        // back to made puzzles leaves AllGrades selected.
        if (!offered && grade_->currentIndex() == grade)
            grade_->setCurrentIndex(AllGrades);
    }
}

// Disabled fields are read as well, so count and grade survive a choice of ThisPuzzle. The source
// does not: what has room for one value, and a dialog opened with that choice starts on the
// collection.
PrintChoice PrintDialog::Choice() const
{
    PrintChoice choice;
    if (thisPuzzle_->isChecked())
        choice.what = PrintChoice::What::ThisPuzzle;
    else
        choice.what = source_->currentIndex() == 1 ? PrintChoice::What::Made : PrintChoice::What::Collection;
    choice.withEntries = entries_->currentIndex() == 1;
    choice.count = count_->value();
    choice.grade = grade_->currentData().toInt();
    choice.sheets.perPage = perPage_->currentData().toInt();
    choice.sheets.solutions = solutions_->isChecked();
    choice.sheets.tonerSaving = tonerSaving_->isChecked();
    return choice;
}

}  // namespace trepix
