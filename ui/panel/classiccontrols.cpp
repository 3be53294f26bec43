/*
 * Small factories that create a widget, give it its object name and return it ready for a layout,
 * plus the conversion of aid captions to Qt strings. The parent passed in owns the widget; with a
 * null parent that falls to the caller.
 */
#include "panel/classiccontrols.h"

#include <QPalette>

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

#include <string_view>

namespace trepix {

QFrame* WhitePanel(const char* name, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    MakeWhitePanel(panel, name);
    return panel;
}

void MakeWhitePanel(QFrame* panel, const char* name)
{
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::NoFrame);
    // A child widget does not fill its own background by default, so without this the white set
    // below would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    panel->setPalette(palette);
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QCheckBox* CheckBox(const char* name, const QString& caption, bool ticked, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    // Set before the caller can connect anything, so the starting state triggers no handler.
    box->setChecked(ticked);
    return box;
}

QString Caption(Aid aid)
{
    const std::string_view caption = AidCaption(aid);
    // The size is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

QStringList Captions(const AidList& aids)
{
    QStringList captions;
    // Keeps the order of aids, so an index into the result fits the list too.
    for (const Aid aid : aids)
        captions << Caption(aid);
    return captions;
}

}  // namespace trepix
